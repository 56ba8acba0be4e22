// The shared elimination of symmetric banded systems: solutions against systems solved by hand, freedoms that
// nothing stiffens, and the refusal of mechanisms.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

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
}
