// The twelve-freedom plate element against the stiffness integrated here by Gauss quadrature from its deflection
// polynomial, against the tabulated coefficients of the square element, and its corner moments against the
// polynomial's curvatures.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <utility>

#include "analysis/slabs/PlateElement.h"
#include "tests/analysis/PlateReference.h"

namespace {

using orv::testing::IntegratedPlateStiffness;
using orv::testing::PlateShapes;
using orv::testing::PlateTerms;
using orv::testing::PlateTermsAt;
using Matrix12 = orv::testing::PlateMatrix;

// The square element's table: every entry E t³ / (180 (1 − ν²)) = D / 15 times its coefficient.
Matrix12 TabulatedSquare(double s, double nu, double D) {
  // The powers of s follow the pairing: deflection with deflection over s², deflection with slope
  // over s, slope with slope free of s. A quick check on the first row is that a pure lift gives
  // no force, A + 2P + N = 0; for ν = 0.2 and s = 1 that is 159.6 − 139.2 − 20.4.
  const double A = (162 - 12 * nu) / (s * s), P = (12 * nu - 72) / (s * s), N = -(18 + 12 * nu) / (s * s);
  const double J = (33 + 12 * nu) / s, E = (33 - 3 * nu) / s, Dp = (12 * nu - 12) / s, I = -(12 + 3 * nu) / s;
  const double m = 24 - 4 * nu, o = 6 + 4 * nu, u = 9 + nu, C = 6 - nu, q = 15 * nu;
  // Rows and columns run corner by corner, each with w, ∂w/∂x and −∂w/∂y. The zeros below the
  // diagonal are placeholders: the loop below starts j at i, so it never reads them and mirrors
  // the upper half instead.
  const double upper[12][12] = {
      {A, J, -J, P, E, Dp, N, -I, I, P, -Dp, -E}, {0, m, -q, -E, u, 0, I, C, 0, -Dp, o, 0},
      {0, 0, m, Dp, 0, o, -I, 0, C, E, 0, u},     {0, 0, 0, A, -J, -J, P, Dp, -E, N, I, I},
      {0, 0, 0, 0, m, q, Dp, o, 0, -I, C, 0},     {0, 0, 0, 0, 0, m, E, 0, u, -I, 0, C},
      {0, 0, 0, 0, 0, 0, A, -J, J, P, -E, -Dp},   {0, 0, 0, 0, 0, 0, 0, m, -q, E, u, 0},
      {0, 0, 0, 0, 0, 0, 0, 0, m, -Dp, 0, o},     {0, 0, 0, 0, 0, 0, 0, 0, 0, A, J, J},
      {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, m, q},       {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, m},
  };
  Matrix12 k{};
  for (int i = 0; i < 12; ++i)
    for (int j = i; j < 12; ++j) k[i][j] = k[j][i] = upper[i][j] * D / 15;
  return k;
}

// Largest magnitude in the matrix. The tests scale their tolerance by it, since the entries grow
// with D and with 1/s².
double Largest(const Matrix12& k) {
  double largest = 0;
  for (const auto& row : k)
    for (double v : row) largest = std::max(largest, std::fabs(v));
  return largest;
}

}  // namespace

TEST(PlateElement, StiffnessEqualsTheQuadratureOfItsPolynomialForSquaresAndLongCells) {
  struct Case {
    double a, b, nu;
  };
  // The cells that are not square matter most here: with a equal to b, an exchange of the two
  // sides in a formula would leave the numbers unchanged.
  const Case cases[] = {{1, 1, 0.2}, {1, 1, 0.3}, {0.35, 0.35, 0.2}, {2, 1, 0.2}, {2, 1, 0.3}, {0.5, 1, 0.3}};
  for (const Case& c : cases) {
    const double D = 1234.5;
    const PlateMatrix k = PlateElementStiffness(c.a, c.b, c.nu, D);
    const Matrix12 expected = IntegratedPlateStiffness(c.a, c.b, c.nu, D);
    const double tolerance = Largest(expected) * 1e-11;
    for (int i = 0; i < 12; ++i)
      for (int j = 0; j < 12; ++j)
        EXPECT_NEAR(expected[i][j], k[i][j], tolerance)
            << c.a << " x " << c.b << " nu " << c.nu << " at " << i + 1 << ", " << j + 1;
  }
}

// At s = 1 a wrong power of the side would not show. At s = 0.35 the factors 1/s and 1/s² become
// about 2.86 and 8.16, so it does.
TEST(PlateElement, TheSquareElementIsTheTabulatedOne) {
  for (const double nu : {0.2, 0.3})
    for (const double s : {1.0, 0.35}) {
      const double D = 2.0;
      const PlateMatrix k = PlateElementStiffness(s, s, nu, D);
      const Matrix12 table = TabulatedSquare(s, nu, D);
      const double tolerance = Largest(table) * 1e-12;
      for (int i = 0; i < 12; ++i)
        for (int j = 0; j < 12; ++j)
          EXPECT_NEAR(table[i][j], k[i][j], tolerance) << "s " << s << " nu " << nu << " at " << i + 1 << ", " << j + 1;
    }
}

TEST(PlateElement, ARigidMotionNeedsNoForce) {
  // Lifted by 1 and tilted by 0.3 along x and −0.2 along y: w = 1 + 0.3 x − 0.2 y.
  const double a = 2, b = 1;
  const double corners[4][2] = {{0, 0}, {a, 0}, {a, b}, {0, b}};
  PlateVector u{};
  for (int c = 0; c < 4; ++c) {
    // The freedoms follow the element's order, and the third is −∂w/∂y, so a slope of −0.2 along y
    // enters as +0.2. Corner (2, 1) is lifted by 1 + 0.6 − 0.2 = 1.4.
    u[3 * c] = 1 + 0.3 * corners[c][0] - 0.2 * corners[c][1];
    u[3 * c + 1] = 0.3;
    u[3 * c + 2] = 0.2;
  }
  const PlateMatrix k = PlateElementStiffness(a, b, 0.2, 100);
  for (int i = 0; i < 12; ++i) {
    // One row of k times u. The polynomial holds the terms 1, x and y, whose second derivatives
    // vanish, so this motion bends nothing and each force must cancel to rounding.
    double f = 0;
    for (int j = 0; j < 12; ++j) f += k[i][j] * u[j];
    EXPECT_NEAR(0, f, 1e-10) << i + 1;
  }
}

TEST(PlateElement, CornerMomentRowsAreThePolynomialsCurvaturesAtTheCorners) {
  struct Case {
    double a, b, nu;
  };
  const Case cases[] = {{1, 1, 0.2}, {2, 1, 0.3}};
  for (const Case& c : cases) {
    const double D = 3;
    const PlateMomentRows rows = PlateCornerMomentRows(c.a, c.b, c.nu, D);
    const Matrix12 shapes = PlateShapes(c.a, c.b);
    const double corners[4][2] = {{0, 0}, {c.a, 0}, {c.a, c.b}, {0, c.b}};
    for (int corner = 0; corner < 4; ++corner) {
      const PlateTerms t = PlateTermsAt(corners[corner][0], corners[corner][1]);
      for (int f = 0; f < 12; ++f) {
        // Curvatures at the corner for a unit value of freedom f: column f of the shapes holds
        // that shape's polynomial coefficients, each weighted by its term's second derivative.
        double xx = 0, yy = 0;
        for (int i = 0; i < 12; ++i) {
          xx += t.wxx[i] * shapes[i][f];
          yy += t.wyy[i] * shapes[i][f];
        }
        // Each corner owns two consecutive rows, M1 in the even one and M2 in the odd one. The two
        // differ in which curvature ν multiplies.
        EXPECT_NEAR(-D * (xx + c.nu * yy), rows[2 * corner][f], 1e-9) << corner + 1 << " M1 " << f + 1;
        EXPECT_NEAR(-D * (yy + c.nu * xx), rows[2 * corner + 1][f], 1e-9) << corner + 1 << " M2 " << f + 1;
      }
    }
  }
}

TEST(PlateElement, TheSquaresCornerMomentRowsAreTheTabulatedOnes) {
  // D / s² times the coefficients, corner by corner (freedom: coefficient), for s = 0.5 and ν = 0.2.
  const double s = 0.5, nu = 0.2, D = 1;
  struct Entry {
    int freedom;
    double value;
  };
  // For ν = 0.2 this is 7.2, and D / s² = 4, so a corner's own deflection gives 28.8. In each row
  // the deflection coefficients sum to zero, p − 6 − 6ν, because a pure lift causes no moment.
  const double p = 6 + 6 * nu;
  const std::vector<std::vector<Entry>> table = {
      {{1, p}, {2, 4 * s}, {3, -4 * nu * s}, {4, -6}, {5, 2 * s}, {10, -6 * nu}, {12, -2 * nu * s}},
      {{1, p}, {2, 4 * nu * s}, {3, -4 * s}, {4, -6 * nu}, {5, 2 * nu * s}, {10, -6}, {12, -2 * s}},
      {{1, -6}, {2, -2 * s}, {4, p}, {5, -4 * s}, {6, -4 * nu * s}, {7, -6 * nu}, {9, -2 * nu * s}},
      {{1, -6 * nu}, {2, -2 * nu * s}, {4, p}, {5, -4 * nu * s}, {6, -4 * s}, {7, -6}, {9, -2 * s}},
      {{4, -6 * nu}, {6, 2 * nu * s}, {7, p}, {8, -4 * s}, {9, 4 * nu * s}, {10, -6}, {11, -2 * s}},
      {{4, -6}, {6, 2 * s}, {7, p}, {8, -4 * nu * s}, {9, 4 * s}, {10, -6 * nu}, {11, -2 * nu * s}},
      {{1, -6 * nu}, {3, 2 * nu * s}, {7, -6}, {8, 2 * s}, {10, p}, {11, 4 * s}, {12, 4 * nu * s}},
      {{1, -6}, {3, 2 * s}, {7, -6 * nu}, {8, 2 * nu * s}, {10, p}, {11, 4 * nu * s}, {12, 4 * s}},
  };
  const PlateMomentRows rows = PlateCornerMomentRows(s, s, nu, D);
  for (int r = 0; r < 8; ++r) {
    // Starts at zero so that a freedom the table does not list is expected to contribute nothing.
    // The table counts freedoms from 1, hence the shift by one when an entry is placed.
    std::array<double, 12> expected{};
    for (const Entry& e : table[static_cast<size_t>(r)])
      expected[static_cast<size_t>(e.freedom - 1)] = e.value * D / (s * s);
    for (int f = 0; f < 12; ++f)
      EXPECT_NEAR(expected[static_cast<size_t>(f)], rows[r][f], 1e-9) << "row " << r << " freedom " << f + 1;
  }
}
