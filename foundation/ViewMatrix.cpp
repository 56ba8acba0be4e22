// The viewing transform of a camera given by spherical angles.
#include "foundation/ViewMatrix.h"

#include <cmath>

namespace {

bool Near(double value, double target, double tolerance) { return std::fabs(value - target) <= tolerance; }

}  // namespace

int BuildViewMatrix(const CameraRecord& camera, Matrix4& matrix) {
  Point3D eye{};
  const int status = SphericalToCartesian(camera, eye);
  // A refused camera has no eye to look from: the matrix stays as it was.
  if (status != 0) return status;
  Matrix4 m;
  m.SetIdentity();
  const double theta = camera.azimuth;
  const double phi = camera.polar;
  // The tolerances are tol() of the target angle, written out as the values they take.
  if (Near(theta, 0, 1e-7) && Near(phi, 0, 1e-7)) {
    m.Translate(-eye.x, -eye.y, -eye.z);
    MirrorMatrix4(2, m);
  } else if (Near(theta, 0, 1e-7) && Near(phi, GEOM_PI, 4.1415926536e-7)) {
    m.Translate(-eye.x, -eye.y, -eye.z);
    MirrorMatrix4(0, m);
    MirrorMatrix4(1, m);
  } else if (Near(theta, GEOM_PI / 2, 2.5707963268e-7) && Near(phi, GEOM_PI / 2, 2.5707963268e-7)) {
    m.Translate(-eye.x, -eye.y, -eye.z);
    BuildRotationMatrix(ROTATE_ABOUT_X, nullptr, 90, m);
    MirrorMatrix4(0, m);
  } else if (Near(theta, 3 * GEOM_PI / 2, 5.7123889804e-7) && Near(phi, GEOM_PI / 2, 2.5707963268e-7)) {
    m.Translate(-eye.x, -eye.y, -eye.z);
    BuildRotationMatrix(ROTATE_ABOUT_X, nullptr, 90, m);
    MirrorMatrix4(2, m);
  } else {
    const double st = std::sin(theta), ct = std::cos(theta), sp = std::sin(phi), cp = std::cos(phi);
    const double rows[4][4] = {
        {-st, -cp * ct, -sp * ct, 0}, {ct, -cp * st, -sp * st, 0}, {0, sp, -cp, 0}, {0, 0, camera.distance, 1}};
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) m.m[i][j] = rows[i][j];
  }
  AppendMatrix4(m, matrix);
  return 0;
}
