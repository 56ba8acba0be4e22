// The viewing transform of a camera: the eye goes to the origin and the model's origin to the camera's distance
// straight ahead, whichever way the camera looks; a refused camera leaves the matrix alone.
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/ViewMatrix.h"

namespace {

constexpr double kEps = 1e-9;

Point3D Transformed(const Matrix4& m, const Point3D& p) {
  Point3D out{};
  TransformPoint3D(m, p, out);
  return out;
}

TEST(ViewMatrix, TheEyeGoesToTheOriginAndTheOriginStraightAhead) {
  const CameraRecord cameras[] = {
      {10, 0.3, 1.0},                     // the general case
      {5, 2.0, 2.5},                      // from below
      {7, 0, 0},                          // straight down
      {7, 0, GEOM_PI},                    // straight up
      {4, GEOM_PI / 2, GEOM_PI / 2},      // along -y
      {4, 3 * GEOM_PI / 2, GEOM_PI / 2},  // along +y
      {6, 0, GEOM_PI / 2},                // along -x: the general case
  };
  for (const CameraRecord& camera : cameras) {
    Point3D eye{};
    ASSERT_EQ(SphericalToCartesian(camera, eye), 0);
    Matrix4 m;
    m.SetIdentity();
    ASSERT_EQ(BuildViewMatrix(camera, m), 0);
    const Point3D atEye = Transformed(m, eye);
    EXPECT_NEAR(atEye.x, 0, 1e-6) << camera.azimuth << " " << camera.polar;
    EXPECT_NEAR(atEye.y, 0, 1e-6);
    EXPECT_NEAR(atEye.z, 0, 1e-6);
    const Point3D origin = Transformed(m, {0, 0, 0});
    EXPECT_NEAR(std::hypot(origin.x, origin.y), 0, 1e-6) << camera.azimuth << " " << camera.polar;
    EXPECT_NEAR(std::fabs(origin.z), camera.distance, 1e-6);
  }
}

TEST(ViewMatrix, TheGeneralCaseHasTheRowsOfTheSphericalFrame) {
  const CameraRecord camera{10, 0.3, 1.0};
  Matrix4 m;
  m.SetIdentity();
  ASSERT_EQ(BuildViewMatrix(camera, m), 0);
  const double st = std::sin(0.3), ct = std::cos(0.3), sp = std::sin(1.0), cp = std::cos(1.0);
  const Point3D p = Transformed(m, {1, 2, 3});
  EXPECT_NEAR(p.x, -st * 1 + ct * 2, kEps);
  EXPECT_NEAR(p.y, -cp * ct * 1 - cp * st * 2 + sp * 3, kEps);
  EXPECT_NEAR(p.z, -sp * ct * 1 - sp * st * 2 - cp * 3 + 10, kEps);
}

TEST(ViewMatrix, TheViewActsAfterWhatTheMatrixAlreadyHolds) {
  const CameraRecord camera{7, 0, 0};
  Matrix4 m;
  m.SetIdentity();
  m.Translate(1, 2, 3);
  ASSERT_EQ(BuildViewMatrix(camera, m), 0);
  // (0, 0, 0) moves to (1, 2, 3), then to (1, 2, 3 - 7) and is mirrored in z.
  const Point3D p = Transformed(m, {0, 0, 0});
  EXPECT_NEAR(p.x, 1, kEps);
  EXPECT_NEAR(p.y, 2, kEps);
  EXPECT_NEAR(p.z, 4, kEps);
}

TEST(ViewMatrix, ARefusedCameraLeavesTheMatrixAsItWas) {
  const CameraRecord refused[] = {{5, -0.1, 1}, {5, 1, -0.1}, {5, 1, 4}};
  for (const CameraRecord& camera : refused) {
    Matrix4 m;
    m.SetIdentity();
    m.Translate(1, 2, 3);
    const Matrix4 before = m;
    EXPECT_NE(BuildViewMatrix(camera, m), 0);
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) EXPECT_EQ(m.m[i][j], before.m[i][j]);
  }
}

}  // namespace
