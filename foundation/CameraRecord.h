// The camera of the 3D views as a distance and two angles, and its eye point in space.
#pragma once

#include "foundation/GeometryRecords.h"

// Distance r, azimuth theta counterclockwise from +x in the plan, polar angle phi from +z; radians.
struct CameraRecord {
  double distance;
  double azimuth;
  double polar;
};

// Results of SphericalToCartesian that give no point.
inline constexpr int STATUS_NEGATIVE_ANGLE = 59;
inline constexpr int STATUS_POLAR_ABOVE_PI = 60;

// The eye point (r sin phi cos theta, r sin phi sin theta, r cos phi) and 0; the origin for a distance within
// GEOM_EPS. An angle below -GEOM_EPS, or a polar angle above pi + tol(pi), gives its status with out untouched.
// The azimuth is reduced by whole turns while above 2 pi.
int SphericalToCartesian(const CameraRecord& camera, Point3D& out);
