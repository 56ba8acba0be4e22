// The camera of the 3D views as a distance and two angles, and its eye point in space.
#include "foundation/CameraRecord.h"

#include <cmath>

int SphericalToCartesian(const CameraRecord& camera, Point3D& out) {
  const double r = camera.distance;
  if (r <= GEOM_EPS) {
    out.Set(0, 0, 0);
    return STATUS_DONE;
  }
  double theta = camera.azimuth;
  const double phi = camera.polar;
  if (theta < TOL_BELOW_ZERO || phi < TOL_BELOW_ZERO) return STATUS_NEGATIVE_ANGLE;
  if (phi > RAD_PI_PLUS_TOL) return STATUS_POLAR_ABOVE_PI;
  if (!std::isfinite(theta)) return STATUS_NEGATIVE_ANGLE;  // no direction to reduce to
  if (theta > 1e6) theta = std::fmod(theta, GEOM_TWO_PI);
  while (theta > GEOM_TWO_PI) theta -= GEOM_TWO_PI;
  out.Set(r * std::sin(phi) * std::cos(theta), r * std::sin(phi) * std::sin(theta), r * std::cos(phi));
  return STATUS_DONE;
}
