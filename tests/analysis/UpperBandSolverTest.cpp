// The shared elimination of symmetric banded systems: solutions against systems solved by hand, freedoms that
// nothing stiffens, and the refusal of mechanisms.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <random>
#include <vector>

#include "analysis/BorderedBand.h"
#include "analysis/UpperBandSolver.h"
#include "foundation/DenseMatrix.h"

namespace {

// A symmetric system given in full, stored as its upper band of b columns.
struct BandSystem {
  BandSystem(const std::vector<std::vector<double>>& full, int32_t b, const std::vector<std::vector<double>>& loads)
      : n(static_cast<int32_t>(full.size())), columns(b), K(n, b), F(n, static_cast<int32_t>(loads.size())) {
    K.Fill(0);
    F.Fill(0);
    for (int32_t i = 0; i < n; ++i)
      for (int32_t j = i; j < n && j - i < b; ++j) *K.At(i + 1, j - i + 1) = full[i][j];
    for (size_t c = 0; c < loads.size(); ++c)
      for (int32_t i = 0; i < n; ++i) *F.At(i + 1, static_cast<int32_t>(c) + 1) = loads[c][i];
  }
  int32_t Solve(bool zero = false) {
    UpperBandOptions options;
    options.zeroUnstiffened = zero;
    return SolveUpperBand(K, F, n, columns, F.GetColumns(), options);
  }
  int32_t n, columns;
  CMatrix K, F;
};

// A symmetric positive definite band matrix of n rows and half band b (entries up to b - 1 places from the diagonal)
// with random entries and a dominant diagonal, in full.
std::vector<std::vector<double>> RandomBand(int32_t n, int32_t b, uint32_t seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> value(-1, 1);
  std::vector<std::vector<double>> full(static_cast<size_t>(n), std::vector<double>(static_cast<size_t>(n), 0.0));
  for (int32_t i = 0; i < n; ++i)
    for (int32_t j = i + 1; j < n && j - i < b; ++j) full[i][j] = full[j][i] = value(random);
  for (int32_t i = 0; i < n; ++i) {
    double sum = 1;
    for (int32_t j = 0; j < n; ++j)
      if (j != i) sum += std::fabs(full[i][j]);
    full[i][i] = sum;
  }
  return full;
}

std::vector<std::vector<double>> RandomLoads(int32_t n, int32_t cases, uint32_t seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> value(-10, 10);
  std::vector<std::vector<double>> loads(static_cast<size_t>(cases), std::vector<double>(static_cast<size_t>(n)));
  for (auto& load : loads)
    for (double& f : load) f = value(random);
  return loads;
}

// A symmetric positive definite matrix of `leading` rows of half band b followed by `trailing` rows that couple with
// every third leading row and with each other, as a frame's floors couple with its joints, in full. The leading row
// `idle` (from 1; 0 for none) has no stiffness at all.
std::vector<std::vector<double>> RandomBordered(int32_t leading, int32_t b, int32_t trailing, int32_t idle,
                                                uint32_t seed) {
  const int32_t n = leading + trailing;
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> value(-1, 1);
  std::vector<std::vector<double>> full(static_cast<size_t>(n), std::vector<double>(static_cast<size_t>(n), 0.0));
  for (int32_t i = 0; i < n; ++i)
    for (int32_t j = i + 1; j < n; ++j) {
      const bool band = j < leading && j - i < b, border = i >= leading || (j >= leading && i % 3 == 0);
      if ((band || border) && i + 1 != idle && j + 1 != idle) full[i][j] = full[j][i] = value(random);
    }
  for (int32_t i = 0; i < n; ++i) {
    double sum = i + 1 == idle ? 0 : 1;
    for (int32_t j = 0; j < n; ++j)
      if (j != i) sum += std::fabs(full[i][j]);
    full[i][i] = sum;
  }
  return full;
}

// The Schur complement of the first `pivots` rows, by plain Gauss elimination of the full matrix.
std::vector<std::vector<double>> Condensed(std::vector<std::vector<double>> a, int32_t pivots) {
  const auto n = static_cast<int32_t>(a.size());
  for (int32_t k = 0; k < pivots; ++k)
    // A row that nothing stiffens condenses nothing.
    for (int32_t i = k + 1; i < n && a[k][k] != 0; ++i) {
      const double f = a[i][k] / a[k][k];
      for (int32_t j = k; j < n; ++j) a[i][j] -= f * a[k][j];
    }
  return a;
}

}  // namespace

TEST(UpperBandSolver, SolvesABeamLikeTridiagonalSystemForTwoLoadCases) {
  // The second differences of a string of four points, fixed beyond both ends: x = (2, 3, 3, 2) for unit loads.
  BandSystem s({{2, -1, 0, 0}, {-1, 2, -1, 0}, {0, -1, 2, -1}, {0, 0, -1, 2}}, 2, {{1, 1, 1, 1}, {1, 0, 0, 0}});
  ASSERT_EQ(0, s.Solve());
  const double expected[2][4] = {{2, 3, 3, 2}, {0.8, 0.6, 0.4, 0.2}};
  for (int32_t c = 0; c < 2; ++c)
    for (int32_t i = 0; i < 4; ++i) EXPECT_NEAR(expected[c][i], *s.F.At(i + 1, c + 1), 1e-12) << c << " " << i;
}

TEST(UpperBandSolver, AFreedomNothingStiffensKeepsItsNegligibleLoadOrZero) {
  for (const bool zero : {false, true}) {
    BandSystem s({{4, 0, 2}, {0, 0, 0}, {2, 0, 3}}, 3, {{8, 1e-14, 7}});
    ASSERT_EQ(0, s.Solve(zero));
    EXPECT_NEAR(1.25, *s.F.At(1, 1), 1e-12);
    EXPECT_NEAR(1.5, *s.F.At(3, 1), 1e-12);
    EXPECT_EQ(zero ? 0 : 1e-14, *s.F.At(2, 1));
  }
}

TEST(UpperBandSolver, AModeThatNoLoadReachesIsSolvedWithNothingInIt) {
  // A free string under loads in balance: its rigid shift carries no load, and the third point stays at 0.
  BandSystem s({{1, -1, 0}, {-1, 2, -1}, {0, -1, 1}}, 3, {{1, 0, -1}});
  ASSERT_EQ(0, s.Solve());
  const double expected[3] = {2, 1, 0};
  for (int32_t i = 0; i < 3; ++i) EXPECT_NEAR(expected[i], *s.F.At(i + 1, 1), 1e-12) << i;
}

TEST(UpperBandSolver, RefusesAMechanismAndALoadOnAFreedomNothingStiffens) {
  struct Case {
    const char* what;
    std::vector<std::vector<double>> full;
    std::vector<double> load;
    int32_t refused;
  };
  const Case cases[] = {
      {"a free string: its rigid shift has no stiffness", {{1, -1, 0}, {-1, 2, -1}, {0, -1, 1}}, {1, 0, 0}, 3},
      {"a load on a freedom nothing stiffens", {{2, 0}, {0, 0}}, {1, 1e-6}, 2},
      {"two equal rows", {{1, 1}, {1, 1}}, {0, 1}, 2},
  };
  for (const Case& c : cases) {
    BandSystem s(c.full, static_cast<int32_t>(c.full.size()), {c.load});
    EXPECT_EQ(c.refused, s.Solve()) << c.what;
  }
}

TEST(UpperBandSolver, APartialReductionLeavesTheCondensedStiffnessOfTheRowsAfterIt) {
  // Eliminating the first freedom leaves the Schur complement of the other two; eliminating two, that of the last.
  BandSystem one({{4, 1, 0}, {1, 3, 1}, {0, 1, 2}}, 2, {{0, 0, 0}});
  ASSERT_EQ(0, ReduceUpperBand(one.K, 3, 2, 1, UpperBandOptions{}));
  EXPECT_NEAR(3 - 1.0 / 4, *one.K.At(2, 1), 1e-12);
  EXPECT_NEAR(1, *one.K.At(2, 2), 1e-12);
  EXPECT_NEAR(2, *one.K.At(3, 1), 1e-12);
  BandSystem two({{4, 1, 0}, {1, 3, 1}, {0, 1, 2}}, 2, {{0, 0, 0}});
  ASSERT_EQ(0, ReduceUpperBand(two.K, 3, 2, 2, UpperBandOptions{}));
  EXPECT_NEAR(2 - 1 / (3 - 1.0 / 4), *two.K.At(3, 1), 1e-12);
  // A freedom that nothing stiffens is passed over; a mode that the elimination finds free is answered.
  BandSystem unstiffened({{0, 0, 0}, {0, 2, -1}, {0, -1, 1}}, 3, {{0, 0, 0}});
  EXPECT_EQ(0, ReduceUpperBand(unstiffened.K, 3, 3, 2, UpperBandOptions{}));
  EXPECT_NEAR(0.5, *unstiffened.K.At(3, 1), 1e-12);
  BandSystem free({{1, -1, 0}, {-1, 1, 0}, {0, 0, 5}}, 3, {{0, 0, 0}});
  EXPECT_EQ(2, ReduceUpperBand(free.K, 3, 3, 2, UpperBandOptions{}));
  // Asked to pass over it, the reduction leaves the free mode out: the row after it keeps its own stiffness, which
  // the mode never reached.
  BandSystem passed({{1, -1, 0}, {-1, 1, 0}, {0, 0, 5}}, 3, {{0, 0, 0}});
  UpperBandOptions options;
  options.passFreeModes = true;
  EXPECT_EQ(0, ReduceUpperBand(passed.K, 3, 3, 2, options));
  EXPECT_NEAR(5, *passed.K.At(3, 1), 1e-12);
}

TEST(UpperBandSolver, WideAndLongSystemsSatisfyTheirEquations) {
  // Long enough for many blocks of pivots, wide enough for the update to run over several passes of columns, and
  // narrow bands where a block reaches fewer rows than it holds.
  struct Case {
    int32_t n, b, cases;
  };
  for (const Case c : {Case{300, 70, 3}, Case{420, 300, 2}, Case{200, 2, 1}, Case{150, 9, 18}, Case{7, 7, 1}}) {
    const auto full = RandomBand(c.n, c.b, static_cast<uint32_t>(c.n * 1000 + c.b));
    const auto loads = RandomLoads(c.n, c.cases, static_cast<uint32_t>(c.b));
    BandSystem s(full, c.b, loads);
    ASSERT_EQ(0, s.Solve()) << c.n << " × " << c.b;
    double worst = 0;
    for (int32_t k = 0; k < c.cases; ++k)
      for (int32_t i = 0; i < c.n; ++i) {
        double residual = loads[k][i];
        for (int32_t j = std::max(0, i - c.b + 1); j < std::min(c.n, i + c.b); ++j)
          residual -= full[i][j] * *s.F.At(j + 1, k + 1);
        worst = std::max(worst, std::fabs(residual));
      }
    EXPECT_LT(worst, 1e-9) << c.n << " × " << c.b;
  }
}

TEST(UpperBandSolver, APartialReductionOverManyBlocksIsTheSchurComplement) {
  const int32_t n = 260, b = 90;
  for (const int32_t pivots : {1, 63, 64, 65, 200, 259}) {
    const auto full = RandomBand(n, b, 7);
    BandSystem s(full, b, {std::vector<double>(n, 0.0)});
    ASSERT_EQ(0, ReduceUpperBand(s.K, n, b, pivots, UpperBandOptions{}));
    const auto expected = Condensed(full, pivots);
    double worst = 0;
    for (int32_t i = pivots; i < n; ++i)
      for (int32_t j = i; j < n && j - i < b; ++j) worst = std::max(worst, std::fabs(expected[i][j] - *s.K.At(i + 1, j - i + 1)));
    EXPECT_LT(worst, 1e-11) << pivots;
  }
}

TEST(UpperBandSolver, AMechanismDeepInALongSystemNamesItsRow) {
  // A chain of springs with one link missing between rows 150 and 151: everything from 151 on floats. A load on the
  // floating part is refused at the last row of the chain, where the elimination finds the free shift; without
  // it, the floating part stays at 0 and the rest is solved.
  const int32_t n = 200, b = 3;
  std::vector<std::vector<double>> full(n, std::vector<double>(n, 0.0));
  for (int32_t i = 0; i + 1 < n; ++i) {
    if (i == 149) continue;
    full[i][i] += 1;
    full[i + 1][i + 1] += 1;
    full[i][i + 1] = full[i + 1][i] = -1;
  }
  full[0][0] += 1;  // the first row is held
  std::vector<double> load(n, 0.0), balanced(n, 0.0);
  load[180] = 1;
  balanced[10] = 1;
  BandSystem refused(full, b, {balanced, load});
  EXPECT_EQ(n, refused.Solve());
  BandSystem solved(full, b, {balanced});
  ASSERT_EQ(0, solved.Solve());
  // The unit load at row 11 stretches the held spring and the ten links before it by 1 each: row 11 moves by 11,
  // and the rest of the held part with it.
  EXPECT_NEAR(1, *solved.F.At(1, 1), 1e-9);
  EXPECT_NEAR(11, *solved.F.At(11, 1), 1e-9);
  EXPECT_NEAR(11, *solved.F.At(150, 1), 1e-9);
  EXPECT_NEAR(0, *solved.F.At(180, 1), 1e-12);
}

TEST(UpperBandSolver, ABorderedBandReducesAsTheWholeMatrixStoredAsOneBand) {
  // Against the same matrix stored as one band as wide as itself: every product the layout leaves out is with an
  // element that stays exactly 0, so the trailing block, the multipliers and the diagonals agree to the last bit.
  // Many blocks of pivots, a border wider than one pass of columns, a narrow band, a single leading row, none at
  // all, no border, and a leading row that nothing stiffens.
  struct Case {
    int32_t leading, b, trailing, idle;
  };
  for (const Case c : {Case{300, 40, 12, 0}, Case{200, 90, 60, 77}, Case{130, 3, 300, 0}, Case{1, 1, 5, 0},
                       Case{0, 1, 6, 0}, Case{100, 20, 0, 50}, Case{70, 70, 9, 0}}) {
    const int32_t n = c.leading + c.trailing;
    const auto full = RandomBordered(c.leading, c.b, c.trailing, c.idle, static_cast<uint32_t>(n + c.b));
    BandSystem whole(full, std::max(n, 1), {std::vector<double>(static_cast<size_t>(n), 0.0)});
    CBorderedBand bordered(c.leading, c.b, c.trailing);
    ASSERT_FALSE(bordered.IsOutOfMemory());
    for (int32_t i = 1; i <= n; ++i)
      for (int32_t j = i; j <= n; ++j)
        if (full[i - 1][j - 1] != 0) *bordered.At(i, j) = full[i - 1][j - 1];
    UpperBandOptions options;
    options.passFreeModes = true;
    ASSERT_EQ(0, ReduceUpperBand(whole.K, n, std::max(n, 1), c.leading, options));
    ASSERT_EQ(0, ReduceBorderedBand(bordered, options));
    int32_t differing = 0;
    for (int32_t i = 1; i <= n; ++i)
      for (int32_t j = i; j <= n; ++j)
        if (bordered.Get(i, j) != *whole.K.At(i, j - i + 1) && differing++ < 5)
          ADD_FAILURE() << c.leading << " + " << c.trailing << ": " << i << ", " << j;
    // And that is the Schur complement.
    const auto expected = Condensed(full, c.leading);
    double worst = 0;
    for (int32_t i = c.leading + 1; i <= n; ++i)
      for (int32_t j = i; j <= n; ++j) worst = std::max(worst, std::fabs(expected[i - 1][j - 1] - bordered.Get(i, j)));
    EXPECT_LT(worst, 1e-11) << c.leading << " + " << c.trailing;
  }
}

TEST(UpperBandSolver, ABorderedBandSolvesAsTheWholeMatrixStoredAsOneBand) {
  // The trailing rows eliminated after the band as a full block, the loads taken down and back through the band and
  // its border: the displacements of the whole matrix stored as one band, to the roundings, and its equations
  // satisfied. A leading row that nothing stiffens keeps its (zero) load.
  struct Case {
    int32_t leading, b, trailing, idle, cases;
  };
  for (const Case c : {Case{300, 40, 12, 0, 18}, Case{200, 90, 60, 77, 3}, Case{130, 3, 300, 0, 1}, Case{1, 1, 5, 0, 2},
                       Case{0, 1, 6, 0, 1}, Case{100, 20, 0, 50, 2}, Case{70, 70, 9, 0, 4}}) {
    const int32_t n = c.leading + c.trailing;
    const auto full = RandomBordered(c.leading, c.b, c.trailing, c.idle, static_cast<uint32_t>(3 * n + c.b));
    auto loads = RandomLoads(n, c.cases, static_cast<uint32_t>(n));
    if (c.idle)
      for (auto& load : loads) load[static_cast<size_t>(c.idle - 1)] = 0;
    BandSystem whole(full, std::max(n, 1), loads);
    ASSERT_EQ(0, whole.Solve()) << c.leading << " + " << c.trailing;
    CBorderedBand bordered(c.leading, c.b, c.trailing);
    ASSERT_FALSE(bordered.IsOutOfMemory());
    for (int32_t i = 1; i <= n; ++i)
      for (int32_t j = i; j <= n; ++j)
        if (full[i - 1][j - 1] != 0) *bordered.At(i, j) = full[i - 1][j - 1];
    CMatrix F(std::max(n, 1), c.cases);
    F.Fill(0);
    for (int32_t k = 0; k < c.cases; ++k)
      for (int32_t i = 0; i < n; ++i) *F.At(i + 1, k + 1) = loads[k][i];
    ASSERT_EQ(0, SolveBorderedBand(bordered, F, c.cases, UpperBandOptions{})) << c.leading << " + " << c.trailing;
    double worst = 0, residualWorst = 0;
    for (int32_t k = 0; k < c.cases; ++k)
      for (int32_t i = 0; i < n; ++i) {
        const double u = *F.At(i + 1, k + 1), expected = *whole.F.At(i + 1, k + 1);
        worst = std::max(worst, std::fabs(u - expected) / (std::fabs(expected) + 1e-3));
        double residual = loads[k][i];
        for (int32_t j = 0; j < n; ++j) residual -= full[i][j] * *F.At(j + 1, k + 1);
        residualWorst = std::max(residualWorst, std::fabs(residual));
      }
    EXPECT_LT(worst, 1e-12) << c.leading << " + " << c.trailing;
    EXPECT_LT(residualWorst, 1e-9) << c.leading << " + " << c.trailing;
  }
}

TEST(UpperBandSolver, ABorderedBandRefusesAMechanismInItsTrailingRows) {
  // Two trailing rows that only move together, as two floors tied to nothing but each other: the load on one of
  // them reaches the free mode, found at the last row.
  const int32_t leading = 20, b = 3, trailing = 2, n = leading + trailing;
  std::vector<std::vector<double>> full(n, std::vector<double>(n, 0.0));
  for (int32_t i = 0; i < leading; ++i) {
    full[i][i] = 4;
    if (i + 1 < leading) full[i][i + 1] = full[i + 1][i] = -1;
  }
  full[leading][leading] = full[leading + 1][leading + 1] = 1;
  full[leading][leading + 1] = full[leading + 1][leading] = -1;
  CBorderedBand bordered(leading, b, trailing);
  for (int32_t i = 1; i <= n; ++i)
    for (int32_t j = i; j <= n; ++j)
      if (full[i - 1][j - 1] != 0) *bordered.At(i, j) = full[i - 1][j - 1];
  CMatrix F(n, 1);
  F.Fill(0);
  *F.At(leading + 1, 1) = 1;
  EXPECT_EQ(n, SolveBorderedBand(bordered, F, 1, UpperBandOptions{}));
}
