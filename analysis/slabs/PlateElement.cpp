// The rectangular plate bending element with twelve freedoms: stiffness, load shares and corner moments.
#include "analysis/slabs/PlateElement.h"

#include <cmath>
#include <utility>

namespace {

// Powers of x and y of the twelve terms.
constexpr int kPowers[12][2] = {{0, 0}, {1, 0}, {0, 1}, {2, 0}, {1, 1}, {0, 2},
                                {3, 0}, {2, 1}, {1, 2}, {0, 3}, {3, 1}, {1, 3}};

// The value of d^dx/dx^dx d^dy/dy^dy of term i at (x, y).
double TermDerivative(int i, int dx, int dy, double x, double y) {
  int px = kPowers[i][0], py = kPowers[i][1];
  if (px < dx || py < dy) return 0;
  double c = 1;
  for (int k = 0; k < dx; ++k) c *= px - k;
  for (int k = 0; k < dy; ++k) c *= py - k;
  return c * std::pow(x, px - dx) * std::pow(y, py - dy);
}

// A derivative of term i as a single monomial: coefficient and powers.
struct Monomial {
  double c;
  int px;
  int py;
};

Monomial Derived(int i, int dx, int dy) {
  int px = kPowers[i][0], py = kPowers[i][1];
  if (px < dx || py < dy) return {0, 0, 0};
  double c = 1;
  for (int k = 0; k < dx; ++k) c *= px - k;
  for (int k = 0; k < dy; ++k) c *= py - k;
  return {c, px - dx, py - dy};
}

// The integral of the product of two monomials over [0, a] × [0, b].
double Integral(const Monomial& p, const Monomial& q, double a, double b) {
  if (p.c == 0 || q.c == 0) return 0;
  const int m = p.px + q.px, n = p.py + q.py;
  return p.c * q.c * std::pow(a, m + 1) / (m + 1) * std::pow(b, n + 1) / (n + 1);
}

// The corner freedoms in terms of the polynomial's coefficients, inverted: column j of the inverse gives the
// coefficients of the shape belonging to freedom j.
PlateMatrix ShapeCoefficients(double a, double b) {
  const double corners[4][2] = {{0, 0}, {a, 0}, {a, b}, {0, b}};
  PlateMatrix c{};
  for (int k = 0; k < 4; ++k) {
    const double x = corners[k][0], y = corners[k][1];
    for (int i = 0; i < 12; ++i) {
      c[3 * k][i] = TermDerivative(i, 0, 0, x, y);
      c[3 * k + 1][i] = TermDerivative(i, 1, 0, x, y);
      c[3 * k + 2][i] = -TermDerivative(i, 0, 1, x, y);
    }
  }
  // Gauss-Jordan with row exchanges; the matrix is regular for any a, b > 0.
  PlateMatrix inverse{};
  for (int i = 0; i < 12; ++i) inverse[i][i] = 1;
  for (int col = 0; col < 12; ++col) {
    int pivot = col;
    for (int r = col + 1; r < 12; ++r)
      if (std::fabs(c[r][col]) > std::fabs(c[pivot][col])) pivot = r;
    std::swap(c[col], c[pivot]);
    std::swap(inverse[col], inverse[pivot]);
    const double p = c[col][col];
    for (int k = 0; k < 12; ++k) {
      c[col][k] /= p;
      inverse[col][k] /= p;
    }
    for (int r = 0; r < 12; ++r) {
      if (r == col || c[r][col] == 0) continue;
      const double f = c[r][col];
      for (int k = 0; k < 12; ++k) {
        c[r][k] -= f * c[col][k];
        inverse[r][k] -= f * inverse[col][k];
      }
    }
  }
  return inverse;
}

}  // namespace

PlateMatrix PlateElementStiffness(double a, double b, double nu, double D) {
  // The energy D/2 ∫ (wxx² + wyy² + 2ν wxx wyy + 2(1 − ν) wxy²) between the polynomial's terms.
  PlateMatrix terms{};
  for (int i = 0; i < 12; ++i)
    for (int j = 0; j < 12; ++j) {
      const Monomial xxi = Derived(i, 2, 0), yyi = Derived(i, 0, 2), xyi = Derived(i, 1, 1);
      const Monomial xxj = Derived(j, 2, 0), yyj = Derived(j, 0, 2), xyj = Derived(j, 1, 1);
      terms[i][j] =
          D * (Integral(xxi, xxj, a, b) + Integral(yyi, yyj, a, b) +
               nu * (Integral(xxi, yyj, a, b) + Integral(yyi, xxj, a, b)) + 2 * (1 - nu) * Integral(xyi, xyj, a, b));
    }
  const PlateMatrix shape = ShapeCoefficients(a, b);
  PlateMatrix half{};
  for (int i = 0; i < 12; ++i)
    for (int j = 0; j < 12; ++j) {
      double sum = 0;
      for (int k = 0; k < 12; ++k) sum += terms[i][k] * shape[k][j];
      half[i][j] = sum;
    }
  PlateMatrix k{};
  for (int i = 0; i < 12; ++i)
    for (int j = i; j < 12; ++j) {
      double sum = 0;
      for (int m = 0; m < 12; ++m) sum += shape[m][i] * half[m][j];
      k[i][j] = sum;
      k[j][i] = sum;
    }
  return k;
}

PlateVector PlateLoadDistribution(double a, double b) {
  const double x = a / 24, y = b / 24;
  return {0.25, x, -y, 0.25, -x, -y, 0.25, -x, y, 0.25, x, y};
}

PlateMomentRows PlateCornerMomentRows(double a, double b, double nu, double D) {
  const PlateMatrix shape = ShapeCoefficients(a, b);
  const double corners[4][2] = {{0, 0}, {a, 0}, {a, b}, {0, b}};
  PlateMomentRows rows{};
  for (int c = 0; c < 4; ++c)
    for (int j = 0; j < 12; ++j) {
      double wxx = 0, wyy = 0;
      for (int i = 0; i < 12; ++i) {
        wxx += shape[i][j] * TermDerivative(i, 2, 0, corners[c][0], corners[c][1]);
        wyy += shape[i][j] * TermDerivative(i, 0, 2, corners[c][0], corners[c][1]);
      }
      rows[2 * c][j] = -D * (wxx + nu * wyy);
      rows[2 * c + 1][j] = -D * (wyy + nu * wxx);
    }
  return rows;
}
