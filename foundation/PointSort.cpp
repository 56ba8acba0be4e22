// Ordering of points by their distance from a reference point.
#include "foundation/PointSort.h"

#include <cmath>
#include <utility>

void SortPointsByDistance(const Point3D& reference, Point3D* points, int32_t n) {
  if (!points) return;
  auto distance = [&](const Point3D& p) {
    const double dx = p.x - reference.x, dy = p.y - reference.y, dz = p.z - reference.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
  };
  // The last point needs no pass of its own, and an n of 1 or less leaves the array untouched.
  for (int32_t i = 0; i + 1 < n; ++i) {
    int32_t nearest = i;
    double best = distance(points[i]);
    for (int32_t j = i + 1; j < n; ++j) {
      const double d = distance(points[j]);
      // With best at 9 the margin is 1e-6, so a point at 8.9999995 does not displace it.
      if (d < best - (std::fabs(best) + 1) * 1e-7) {
        nearest = j;
        best = d;
      }
    }
    if (nearest != i) std::swap(points[i], points[nearest]);
  }
}
