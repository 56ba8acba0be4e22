// Degrees of the architectural objects' angles in radians, and the point reached along such an angle; shared by the
// architecture's sources. The factor is the full-precision pi over 180, not the kernel's rounded DEG_TO_RAD.
#pragma once

#include <cmath>

#include "foundation/GeometryRecords.h"

inline constexpr double RADIANS_PER_DEGREE = 3.14159265358979323846 / 180.0;

// The point `distance` from `p` in the direction `angleDegrees`.
inline Point2D PointAlong(const Point2D& p, double angleDegrees, double distance) {
  return Point2D{p.x + distance * std::cos(angleDegrees * RADIANS_PER_DEGREE),
                 p.y + distance * std::sin(angleDegrees * RADIANS_PER_DEGREE)};
}
