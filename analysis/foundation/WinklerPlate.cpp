// The plate element of the foundation plates: bending stiffness and the springs of the bed.
#include "analysis/foundation/WinklerPlate.h"

namespace {

// ∫ h_i h_j over a length L of the cubic Hermite shapes with freedoms (w, w′) at its start and end, times 420 / L.
void HermiteProducts(double L, double m[4][4]) {
  const double table[4][4] = {{156, 22 * L, 54, -13 * L},
                              {22 * L, 4 * L * L, 13 * L, -3 * L * L},
                              {54, 13 * L, 156, -22 * L},
                              {-13 * L, -3 * L * L, -22 * L, 4 * L * L}};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) m[i][j] = table[i][j];
}

}  // namespace

PlateMatrix WinklerSpringMatrix(double a, double b, double springs) {
  double mx[4][4], my[4][4];
  HermiteProducts(a, mx);
  HermiteProducts(b, my);
  // Corners (0,0), (a,0), (a,b), (0,b); at each the freedoms w, ∂w/∂x and −∂w/∂y.
  static constexpr int kCorner[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  int xs[12], ys[12];
  double signs[12];
  for (int i = 0; i < 12; ++i) {
    const int n = i / 3, f = i % 3;
    xs[i] = 2 * kCorner[n][0] + (f == 1 ? 1 : 0);
    ys[i] = 2 * kCorner[n][1] + (f == 2 ? 1 : 0);
    signs[i] = f == 2 ? -1.0 : 1.0;
  }
  const double factor = springs * a * b / (420.0 * 420.0);
  PlateMatrix m{};
  for (int i = 0; i < 12; ++i)
    for (int j = 0; j < 12; ++j) m[i][j] = factor * signs[i] * signs[j] * mx[xs[i]][xs[j]] * my[ys[i]][ys[j]];
  return m;
}

PlateMatrix WinklerPlateMatrix(double a, double b, double t, double e, double nu, double springs) {
  const double rigidity = e * t * t * t / (12.0 * (1.0 - nu * nu));
  PlateMatrix m = PlateElementStiffness(a, b, nu, rigidity);
  if (springs > 1e-7) {
    const PlateMatrix w = WinklerSpringMatrix(a, b, springs);
    for (int i = 0; i < 12; ++i)
      for (int j = 0; j < 12; ++j) m[i][j] += w[i][j];
  }
  return m;
}
