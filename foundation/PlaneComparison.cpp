// Comparison of planes.
#include "foundation/PlaneComparison.h"

#include <cmath>

namespace {

// Coefficients are compared as stored, without scaling: (0, 0, 1, 5) matches (0, 0, -1, -5) with
// sign -1, but matches (0, 0, 2, 10) with neither sign.
bool PlaneCoefficientsMatch(const Plane3D& p, const Plane3D& q, double sign) {
  const double ps[4] = {p.a, p.b, p.c, p.d}, qs[4] = {q.a, q.b, q.c, q.d};
  for (int k = 0; k < 4; ++k)
    if (std::fabs(ps[k] - sign * qs[k]) > (std::fabs(qs[k]) + 1) * 1e-7) return false;
  return true;
}

}  // namespace

bool PlanesEqual(const Plane3D& p, const Plane3D& q) {
  return PlaneCoefficientsMatch(p, q, 1) || PlaneCoefficientsMatch(p, q, -1);
}
