// The render scene's view against a pinhole camera written here: the eye, three turns about the x, y and z axes
// applied in that order, a view plane 0.4 m ahead and a picture at most 0.4 m by 0.3 m on it; the image sizes, the
// fog switch and the ground plane.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "foundation/ColourPalette.h"
#include "model/3DScene.h"
#include "model/ObjectSettings.h"
#include "tests/model/ProjectGlobals.h"

namespace {

constexpr double kViewTestPi = 3.14159265358979323846;

struct ViewVec {
  double x, y, z;
};

// A right-handed turn of the vector about a co-ordinate axis (0 x, 1 y, 2 z) by degrees.
ViewVec ViewTurnAbout(int axis, double degrees, ViewVec v) {
  const double a = degrees * kViewTestPi / 180, c = std::cos(a), s = std::sin(a);
  switch (axis) {
    case 0:
      return {v.x, c * v.y - s * v.z, s * v.y + c * v.z};
    case 1:
      return {c * v.x + s * v.z, v.y, -s * v.x + c * v.z};
    default:
      return {c * v.x - s * v.y, s * v.x + c * v.y, v.z};
  }
}

// Camera space (x right, y ahead, z up) to world directions: about x first, then y, then z.
struct ViewPinhole {
  double aboutX, aboutY, aboutZ;
  int width, height;
  ViewVec World(ViewVec v) const { return ViewTurnAbout(2, aboutZ, ViewTurnAbout(1, aboutY, ViewTurnAbout(0, aboutX, v))); }
  double PixelSize() const { return std::max(0.3 / height, 0.4 / width); }
};

// The program turns degrees into radians with a rounded factor: a few parts in 1e9 at the far ends of the edge lines.
void ExpectViewVec(const Point3D& actual, ViewVec expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-8 * (1 + std::fabs(expected.x))) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-8 * (1 + std::fabs(expected.y))) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-8 * (1 + std::fabs(expected.z))) << what;
}

class SceneView : public ::testing::Test {
 protected:
  void SetUp() override { orv::testing::MakeProjectGlobals(); }
  void TearDown() override { orv::testing::DropProjectGlobals(); }
  CRenderSettings& Settings() { return g_objectSettings->m_render; }
};

TEST_F(SceneView, TheCameraAgreesWithAPinholeModel) {
  const ViewPinhole cases[] = {
      {0, 0, 0, 640, 480}, {10, 0, 30, 640, 480}, {-20, 5, 135, 800, 300}, {0, 0, 90, 300, 800}, {45, -30, 250, 641, 480},
  };
  for (const ViewPinhole& c : cases) {
    Settings().m_angleAboutX = c.aboutX;
    Settings().m_angleAboutY = c.aboutY;
    Settings().m_angleAboutZ = c.aboutZ;
    Settings().m_imageWidth = c.width;
    Settings().m_imageHeight = c.height;
    Settings().m_cameraX = 3;
    Settings().m_cameraY = -7;
    Settings().m_cameraZ = 1.6;
    C3DScene scene(0);
    SCOPED_TRACE(testing::Message() << c.aboutX << " " << c.aboutY << " " << c.aboutZ);
    EXPECT_EQ(scene.m_eye.x, 3);
    EXPECT_EQ(scene.m_eye.y, -7);
    EXPECT_EQ(scene.m_eye.z, 1.6);
    EXPECT_NEAR(scene.m_pixelSize, c.PixelSize(), 1e-12);
    const ViewVec right = c.World({1, 0, 0}), ahead = c.World({0, 1, 0}), up = c.World({0, 0, 1});
    ExpectViewVec(scene.m_viewDirection, ahead, "view direction");
    ExpectViewVec(scene.m_verticalCentre.direction, up, "up");
    ExpectViewVec(scene.m_horizontalCentre.direction, right, "right");
    ExpectViewVec(scene.m_topEdge.direction, right, "top edge");
    ExpectViewVec(scene.m_leftEdge.direction, up, "left edge");
    const double halfW = c.width * c.PixelSize() / 2, halfH = c.height * c.PixelSize() / 2;
    // The edges pass through the picture's top and left borders on the view plane.
    const ViewVec top = c.World({-1000, 0.4, halfH});
    ExpectViewVec(scene.m_topEdge.origin, top, "top edge origin");
    const ViewVec left = c.World({-halfW, 0.4, -1000});
    ExpectViewVec(scene.m_leftEdge.origin, left, "left edge origin");
    // The view plane is 0.4 m ahead of the eye, facing along the view direction either way.
    const double facing = scene.m_viewPlane.a * ahead.x + scene.m_viewPlane.b * ahead.y + scene.m_viewPlane.c * ahead.z;
    EXPECT_NEAR(std::fabs(facing), 1, 1e-9);
    EXPECT_NEAR(std::fabs(scene.m_viewPlane.d), 0.4, 1e-9);
  }
}

TEST_F(SceneView, PixelSizesFollowTheNarrowerSideAndBadSidesBecomeTen) {
  struct Case {
    int width, height;
    int expectWidth, expectHeight;
    double pixel;
  };
  const Case cases[] = {
      {640, 480, 640, 480, 0.000625}, {800, 300, 800, 300, 0.001},  {300, 800, 300, 800, 0.4 / 300},
      {-5, 480, 10, 480, 0.04},       {0, 480, 10, 480, 0.04},      {640, 0, 640, 10, 0.03},
  };
  for (const Case& c : cases) {
    Settings().m_imageWidth = c.width;
    Settings().m_imageHeight = c.height;
    C3DScene scene(0);
    EXPECT_EQ(scene.m_width, c.expectWidth) << c.width << "x" << c.height;
    EXPECT_EQ(scene.m_height, c.expectHeight) << c.width << "x" << c.height;
    EXPECT_EQ(scene.m_halfWidth, c.expectWidth / 2);
    EXPECT_EQ(scene.m_halfHeight, c.expectHeight / 2);
    EXPECT_NEAR(scene.m_pixelSize, c.pixel, 1e-9) << c.width << "x" << c.height;
    EXPECT_TRUE(std::isfinite(scene.m_topEdge.origin.z));
  }
}

TEST_F(SceneView, FogNeedsABandAheadOfTheEye) {
  struct Case {
    BYTE on;
    double start, end;
    BYTE expected;
  };
  const Case cases[] = {{1, 5, 5, 0}, {1, 0, 20, 0}, {1, 5, 20, 1}, {0, 5, 20, 0}, {1, 5, 4, 0}};
  for (const Case& c : cases) {
    Settings().m_fog = c.on;
    Settings().m_fogMin = c.start;
    Settings().m_fogMax = c.end;
    C3DScene scene(0);
    EXPECT_EQ(scene.m_fog, c.expected) << c.start << " " << c.end;
  }
}

TEST_F(SceneView, FogColourAndAmbientDarkenAtNight) {
  Settings().m_fogColor = 7;
  BYTE r = 0, g = 0, b = 0;
  ColorIndexToRGB(7, r, g, b);
  for (BYTE night : {0, 1}) {
    Settings().m_night = night;
    C3DScene scene(0);
    const double dusk = night ? 0.1 : 1.0;
    EXPECT_DOUBLE_EQ(scene.m_fogRed, r * dusk);
    EXPECT_DOUBLE_EQ(scene.m_fogGreen, g * dusk);
    EXPECT_DOUBLE_EQ(scene.m_fogBlue, b * dusk);
    EXPECT_DOUBLE_EQ(scene.m_ambient, night ? 0.15 : 0.3);
  }
}

TEST_F(SceneView, TheGroundLiesAtItsLevelBelowTheEye) {
  struct Case {
    double eyeZ, level;
    double normalZ;
  };
  const Case cases[] = {{1.6, 0, 1}, {1.6, -0.5, 1}, {-2, 0, -1}, {0, 0, -1}};
  for (const Case& c : cases) {
    Settings().m_cameraZ = c.eyeZ;
    Settings().m_groundLevel = c.level;
    C3DScene scene(0);
    const double g = c.level - c.eyeZ;
    EXPECT_DOUBLE_EQ(scene.m_groundBelowEye, g);
    EXPECT_NEAR(scene.m_groundPlane.a, 0, 1e-12);
    EXPECT_NEAR(scene.m_groundPlane.b, 0, 1e-12);
    EXPECT_NEAR(scene.m_groundPlane.c, 1, 1e-12);
    // On the plane z = g the plane's value vanishes.
    EXPECT_NEAR(scene.m_groundPlane.c * g + scene.m_groundPlane.d, 0, 1e-12);
    EXPECT_NEAR(scene.m_groundDistance, g, 1e-12);
    EXPECT_EQ(scene.m_groundNormal.z, c.normalZ) << c.eyeZ;
  }
}

}  // namespace
