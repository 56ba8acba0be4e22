// The twelve-freedom rectangular plate element worked out independently of the program: its deflection polynomial,
// the shapes of its corner freedoms and its bending stiffness integrated by Gauss quadrature.
#pragma once

#include <array>
#include <cmath>
#include <utility>

namespace orv::testing {

using PlateMatrix = std::array<std::array<double, 12>, 12>;

// The polynomial's terms, their slopes and their second derivatives at (x, y).
struct PlateTerms {
  std::array<double, 12> w, wx, wy, wxx, wyy, wxy;
};

inline PlateTerms PlateTermsAt(double x, double y) {
  PlateTerms t{};
  t.w = {1, x, y, x * x, x * y, y * y, x * x * x, x * x * y, x * y * y, y * y * y, x * x * x * y, x * y * y * y};
  t.wx = {0, 1, 0, 2 * x, y, 0, 3 * x * x, 2 * x * y, y * y, 0, 3 * x * x * y, y * y * y};
  t.wy = {0, 0, 1, 0, x, 2 * y, 0, x * x, 2 * x * y, 3 * y * y, x * x * x, 3 * x * y * y};
  t.wxx = {0, 0, 0, 2, 0, 0, 6 * x, 2 * y, 0, 0, 6 * x * y, 0};
  t.wyy = {0, 0, 0, 0, 0, 2, 0, 0, 2 * x, 6 * y, 0, 6 * x * y};
  t.wxy = {0, 0, 0, 0, 1, 0, 0, 2 * x, 2 * y, 0, 3 * x * x, 3 * y * y};
  return t;
}

// Column j: the polynomial coefficients of the shape of corner freedom j (w, ∂w/∂x, −∂w/∂y at (0,0), (a,0), (a,b),
// (0,b)), the inverse of the freedoms' values of the terms by elimination with row exchanges.
inline PlateMatrix PlateShapes(double a, double b) {
  const double corners[4][2] = {{0, 0}, {a, 0}, {a, b}, {0, b}};
  PlateMatrix m{}, inverse{};
  for (int k = 0; k < 4; ++k) {
    const PlateTerms t = PlateTermsAt(corners[k][0], corners[k][1]);
    for (int i = 0; i < 12; ++i) {
      m[3 * k][i] = t.w[i];
      m[3 * k + 1][i] = t.wx[i];
      m[3 * k + 2][i] = -t.wy[i];
    }
  }
  for (int i = 0; i < 12; ++i) inverse[i][i] = 1;
  for (int c = 0; c < 12; ++c) {
    int p = c;
    for (int r = c + 1; r < 12; ++r)
      if (std::fabs(m[r][c]) > std::fabs(m[p][c])) p = r;
    std::swap(m[c], m[p]);
    std::swap(inverse[c], inverse[p]);
    for (int r = 0; r < 12; ++r) {
      if (r == c) continue;
      const double f = m[r][c] / m[c][c];
      for (int k = 0; k < 12; ++k) {
        m[r][k] -= f * m[c][k];
        inverse[r][k] -= f * inverse[c][k];
      }
    }
  }
  for (int r = 0; r < 12; ++r)
    for (int k = 0; k < 12; ++k) inverse[r][k] /= m[r][r];
  return inverse;  // rows: terms, columns: freedoms
}

// The bending stiffness ∫ κᵀ D κ over the a × b rectangle, D the plate rigidity, by 4 × 4 Gauss points: the
// curvature products are at most cubic in each direction, so the rule is exact.
inline PlateMatrix IntegratedPlateStiffness(double a, double b, double nu, double D) {
  const double g[4] = {-0.8611363115940526, -0.3399810435848563, 0.3399810435848563, 0.8611363115940526};
  const double wg[4] = {0.3478548451374538, 0.6521451548625461, 0.6521451548625461, 0.3478548451374538};
  const PlateMatrix shapes = PlateShapes(a, b);
  PlateMatrix k{};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      const double x = a * (g[i] + 1) / 2, y = b * (g[j] + 1) / 2, weight = wg[i] * wg[j] * a * b / 4;
      const PlateTerms t = PlateTermsAt(x, y);
      std::array<double, 12> xx{}, yy{}, xy{};
      for (int f = 0; f < 12; ++f)
        for (int c = 0; c < 12; ++c) {
          xx[f] += t.wxx[c] * shapes[c][f];
          yy[f] += t.wyy[c] * shapes[c][f];
          xy[f] += t.wxy[c] * shapes[c][f];
        }
      for (int p = 0; p < 12; ++p)
        for (int q = 0; q < 12; ++q)
          k[p][q] +=
              weight * D *
              (xx[p] * xx[q] + yy[p] * yy[q] + nu * (xx[p] * yy[q] + yy[p] * xx[q]) + 2 * (1 - nu) * xy[p] * xy[q]);
    }
  return k;
}

}  // namespace orv::testing
