// Tests of the banded LU factorisation and substitution against a dense Gaussian elimination.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "foundation/BandSolver.h"

namespace {

using Vector = std::vector<double>;

struct BandSystem {
  int32_t n;
  int32_t m;
  Vector band;  // n * (2m + 1)
  double& At(int32_t i, int32_t j) { return band[static_cast<size_t>(i) * (2 * m + 1) + m + (j - i)]; }
};

// A random band matrix whose diagonal outweighs the rest of its row, so that no pivot is needed.
BandSystem RandomBand(int32_t n, int32_t m, uint32_t seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> value(-1, 1);
  BandSystem s{n, m, Vector(static_cast<size_t>(n) * (2 * m + 1), 0)};
  for (int32_t i = 0; i < n; ++i) {
    double sum = 0;
    for (int32_t j = std::max(0, i - m); j <= std::min(n - 1, i + m); ++j) {
      if (j == i) continue;
      s.At(i, j) = value(random);
      sum += std::fabs(s.At(i, j));
    }
    s.At(i, i) = (value(random) < 0 ? -1 : 1) * (sum + 0.5 + std::fabs(value(random)));
  }
  return s;
}

// Textbook Gaussian elimination with partial pivoting on the dense matrix.
Vector DenseSolve(BandSystem s, Vector b) {
  const int32_t n = s.n;
  std::vector<Vector> a(n, Vector(n, 0));
  for (int32_t i = 0; i < n; ++i)
    for (int32_t j = std::max(0, i - s.m); j <= std::min(n - 1, i + s.m); ++j) a[i][j] = s.At(i, j);
  for (int32_t col = 0; col < n; ++col) {
    int32_t pivot = col;
    for (int32_t r = col + 1; r < n; ++r)
      if (std::fabs(a[r][col]) > std::fabs(a[pivot][col])) pivot = r;
    std::swap(a[col], a[pivot]);
    std::swap(b[col], b[pivot]);
    for (int32_t r = col + 1; r < n; ++r) {
      const double f = a[r][col] / a[col][col];
      for (int32_t c = col; c < n; ++c) a[r][c] -= f * a[col][c];
      b[r] -= f * b[col];
    }
  }
  Vector x(n);
  for (int32_t i = n - 1; i >= 0; --i) {
    double v = b[i];
    for (int32_t c = i + 1; c < n; ++c) v -= a[i][c] * x[c];
    x[i] = v / a[i][i];
  }
  return x;
}

double RelativeError(const Vector& x, const Vector& reference) {
  double diff = 0, norm = 0;
  for (size_t i = 0; i < x.size(); ++i) {
    diff = std::max(diff, std::fabs(x[i] - reference[i]));
    norm = std::max(norm, std::fabs(reference[i]));
  }
  return diff / norm;
}

}  // namespace

TEST(BandSolver, SolutionsAgreeWithADenseSolve) {
  struct Case {
    int32_t n;
    int32_t m;
  };
  // Narrow and wide bands, the two half bands on either side of where the sums carried forward give way to the
  // gathered ones (39 and 40), a band wider than the matrix, and wide bands (513): one on a matrix narrower than
  // itself, one whose last rows reach past its lower edge.
  const Case cases[] = {{2, 1},    {5, 1},   {40, 3},  {97, 6},   {120, 39},  {120, 40},
                        {200, 20}, {30, 50}, {64, 63}, {60, 513}, {516, 513}, {300, 299}};
  uint32_t seed = 1;
  for (const Case& c : cases) {
    BandSystem s = RandomBand(c.n, c.m, seed++);
    std::mt19937 random(seed++);
    std::uniform_real_distribution<double> value(-10, 10);
    Vector b(c.n);
    for (double& v : b) v = value(random);
    const Vector reference = DenseSolve(s, b);
    ASSERT_EQ(FactorBandedLU(s.band.data(), c.n, c.m), 0) << c.n << "x" << c.m;
    Vector x(c.n);
    EXPECT_EQ(BandSolve(s.band.data(), c.n, c.m, b.data(), x.data()), 0);
    EXPECT_LT(RelativeError(x, reference), 1e-10) << c.n << "x" << c.m;
  }
}

TEST(BandSolver, TridiagonalFactorsByHand) {
  BandSystem s{3, 1, Vector(9, 0)};
  for (int32_t i = 0; i < 3; ++i) s.At(i, i) = 2;
  s.At(0, 1) = s.At(1, 0) = s.At(1, 2) = s.At(2, 1) = 1;
  const double outside = -77;  // slots outside the matrix stay as they are
  s.band[0] = s.band[8] = outside;
  ASSERT_EQ(FactorBandedLU(s.band.data(), 3, 1), 0);
  const Vector expected = {outside, 2, 1, 0.5, 1.5, 1, 2.0 / 3, 4.0 / 3, outside};
  for (size_t k = 0; k < expected.size(); ++k) EXPECT_DOUBLE_EQ(s.band[k], expected[k]) << "slot " << k;
}

TEST(BandSolver, TrivialSizesLeaveTheArrayUnchanged) {
  Vector one = {0};
  EXPECT_EQ(FactorBandedLU(one.data(), 1, 3), 0);
  EXPECT_EQ(one[0], 0);
  Vector diagonal = {0, 5, 0};
  EXPECT_EQ(FactorBandedLU(diagonal.data(), 3, 0), 0);
  EXPECT_EQ(diagonal, (Vector{0, 5, 0}));
}

TEST(BandSolver, SmallOrInvalidPivotsFail) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    Vector band;  // 2 x 2, m = 1
    int result;
  };
  const Case cases[] = {
      {"zero diagonal, regular matrix", {9, 0, 1, 1, 0, 9}, 1},
      {"leading element exactly at the tolerance", {9, 1e-11, 0, 0, 1, 9}, 1},
      {"leading element just beyond it", {9, -2e-11, 0, 0, 1, 9}, 0},
      {"not a number", {9, nan, 0, 0, 1, 9}, 1},
      {"last pivot vanishes", {9, 1, 2, 0.5, 1, 9}, 1},
  };
  for (const Case& c : cases) {
    Vector band = c.band;
    EXPECT_EQ(FactorBandedLU(band.data(), 2, 1), c.result) << c.name;
  }
  Vector zeroLead = {9, 0, 1, 1, 0, 9};
  FactorBandedLU(zeroLead.data(), 2, 1);
  EXPECT_EQ(zeroLead, (Vector{9, 0, 1, 1, 0, 9}));  // nothing written before the failing pivot
  Vector lastVanishes = {9, 1, 2, 0.5, 1, 9};
  FactorBandedLU(lastVanishes.data(), 2, 1);
  EXPECT_EQ(lastVanishes[3], 0.5);  // l = 0.5 / 1
  EXPECT_EQ(lastVanishes[4], 0);    // u = 1 - 0.5 * 2, written all the same
}

TEST(BandSolver, ZeroDiagonalGivesZeroNotInfinity) {
  // The factors of a matrix the factorisation refused: the solve still gives finite numbers.
  Vector band = {0, 1, 0, 0, 0, 0};
  Vector b = {1, 1}, x = {7, 7};
  BandSolve(band.data(), 2, 1, b.data(), x.data());
  EXPECT_EQ(x[1], 0);
  EXPECT_TRUE(std::isfinite(x[0]));
}

TEST(BandSolver, FactorsHaveTheBitsOfTheRowByRowScheme) {
  // The factorisation must give exactly the values of the plain row-by-row (Doolittle) loops, whose sums add their
  // products in increasing k: the fitted curves must not change with the loop order.
  // Half bands narrower than a block of rows, the two on either side of where the sums carried forward give way to
  // the gathered ones, the two on either side of where the blocks begin, one whose order ends inside a block and a tile
  // (333), and one wider than any fixed work array once allowed.
  const struct {
    int32_t n, m;
  } sizes[] = {{60, 1}, {60, 4}, {60, 17}, {100, 39}, {100, 40}, {300, 99}, {300, 100}, {333, 150}, {540, 530}};
  for (const auto& [rows, m] : sizes) {
    BandSystem s = RandomBand(rows, m, 100 + m);
    BandSystem plain = s;
    const int32_t n = s.n;
    for (int32_t i = 0; i < n; ++i) {
      for (int32_t j = i; j <= std::min(i + m, n - 1); ++j) {
        double sum = 0;
        for (int32_t k = std::max(0, j - m); k < i; ++k) sum += plain.At(i, k) * plain.At(k, j);
        plain.At(i, j) -= sum;
      }
      for (int32_t j = i + 1; j <= std::min(i + m, n - 1); ++j) {
        double sum = 0;
        for (int32_t k = std::max(0, j - m); k < i; ++k) sum += plain.At(j, k) * plain.At(k, i);
        plain.At(j, i) = (plain.At(j, i) - sum) / plain.At(i, i);
      }
    }
    ASSERT_EQ(FactorBandedLU(s.band.data(), n, m), 0);
    for (int32_t i = 0; i < n; ++i)
      for (int32_t j = std::max(0, i - m); j <= std::min(n - 1, i + m); ++j)
        ASSERT_EQ(s.At(i, j), plain.At(i, j)) << "m " << m << " element " << i << "," << j;
  }
}

TEST(BandSolver, AWideBandStopsAtItsFailingPivotWithTheLaterSlotsUntouched) {
  // A pivot that is not a number in the middle of a block of a wide band: rows of U up to it and columns of L before
  // it are written, everything after it holds its input.
  const int32_t n = 200, m = 120, failing = 45;
  BandSystem s = RandomBand(n, m, 7);
  s.At(failing, failing) = std::numeric_limits<double>::quiet_NaN();
  const BandSystem input = s;
  EXPECT_EQ(FactorBandedLU(s.band.data(), n, m), 1);
  for (int32_t i = 0; i < n; ++i)
    for (int32_t j = std::max(0, i - m); j <= std::min(n - 1, i + m); ++j) {
      const bool written = j >= i ? i <= failing : j < failing;
      if (written) continue;
      EXPECT_EQ(
          std::memcmp(&s.At(i, j), &input.band[static_cast<size_t>(i) * (2 * m + 1) + m + (j - i)], sizeof(double)), 0)
          << i << "," << j;
    }
  EXPECT_TRUE(std::isnan(s.At(failing, failing)));
  EXPECT_NE(s.At(failing - 1, failing + 3), input.band[static_cast<size_t>(failing - 1) * (2 * m + 1) + m + 4]);
}
