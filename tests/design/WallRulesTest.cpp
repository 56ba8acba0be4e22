// The wall rules and the default bars of slender walls on stacks of wall-like columns, against the critical height
// and the end zones worked by hand.
#include <gtest/gtest.h>

#include <vector>

#include "analysis/FoundationChecks.h"
#include "design/Bars.h"
#include "design/Rules.h"
#include "model/DesignSettings.h"
#include "model/Project.h"
#include "model/Story.h"
#include "structure/Column.h"
#include "tests/design/WallStackFixture.h"

namespace {

class WallRules : public orv::testing::WallStackTest {};

}  // namespace

TEST_F(WallRules, AThreeStoreyStackIsSlenderAndItsLowerTwoStoreysLieBelowTheCriticalHeight) {
  const std::vector<CColumn*> walls = Build(3, 0.3);
  ASSERT_TRUE(walls[0]->ActsAsPanel());
  // Hw = 9 > 2 lw = 8; Hcr = max(lw, Hw / 6) = 4: the storeys standing at 0 and 3 m lie below it, the one at 6 m not.
  double hw = 0, hcr = 0, lw = 0, moments[8] = {};
  CalcWallCriticalHeight(walls[1], hw, hcr, lw, moments);
  ASSERT_NEAR(9, hw, 1e-9);
  ASSERT_NEAR(4, hcr, 1e-9);
  ASSERT_NEAR(4, lw, 1e-9);
  const bool below[] = {true, true, false};
  for (size_t i = 0; i < walls.size(); ++i) {
    EXPECT_TRUE(IsSlenderWall(walls[i])) << i;
    EXPECT_EQ(below[i], IsBelowWallCriticalHeight(walls[i])) << i;
    bool slender = false;
    EXPECT_NEAR(0.5, GetWallEndBarShare(walls[i], slender), 1e-12) << i;  // the default 50 per cent
    EXPECT_TRUE(slender) << i;
    // Below Hcr: max(0.2 lw, 2 bw) = max(0.8, 0.6); above it: max(0.1 lw, bw) = max(0.4, 0.3).
    EXPECT_NEAR(below[i] ? 0.8 : 0.4, CalcWallEndZoneLength(walls[i], 4.0, 0.3), 1e-12) << i;
  }
  // The hidden end-zone setting enters as setting x 0.0001 / bw: 20000 gives 6.67 m, above both.
  g_designSettings->m_panel.m_hiddenField = 20000;
  EXPECT_NEAR(2.0 / 0.3, CalcWallEndZoneLength(walls[0], 4.0, 0.3), 1e-12);
  EXPECT_NEAR(2.0 / 0.3, CalcWallEndZoneLength(walls[2], 4.0, 0.3), 1e-12);
}

TEST_F(WallRules, ATwoStoreyStackIsNotSlenderAndHasNoEndZonesNorDefaultBars) {
  const std::vector<CColumn*> walls = Build(2, 0.3);
  for (CColumn* wall : walls) {
    EXPECT_FALSE(IsSlenderWall(wall));  // Hw = 6 is not above 8
    bool slender = true;
    EXPECT_EQ(0.0, GetWallEndBarShare(wall, slender));
    EXPECT_FALSE(slender);
    EXPECT_EQ(0.0, CalcWallEndZoneLength(wall, 4.0, 0.3));
    int32_t diameter = -1, spacing = -1;
    RebarDefaults(wall, diameter, spacing);
    EXPECT_EQ(0, diameter);
    EXPECT_EQ(0, spacing);
  }
}

// Below Hcr: 10 cm, or t / 2 when less; above it: 20 cm, or t when less. Always 8 mm.
TEST_F(WallRules, AFifteenCentimetreWallGetsSevenBelowTheCriticalHeightAndFifteenAbove) {
  const std::vector<CColumn*> walls = Build(3, 0.15);
  const int32_t spacings[] = {7, 7, 15};  // 15 / 2 = 7.5 truncated; 15 < 20
  for (size_t i = 0; i < walls.size(); ++i) {
    int32_t diameter = 0, spacing = 0;
    RebarDefaults(walls[i], diameter, spacing);
    EXPECT_EQ(8, diameter) << i;
    EXPECT_EQ(spacings[i], spacing) << i;
  }
}

TEST_F(WallRules, ATwentyFiveCentimetreWallGetsTenBelowTheCriticalHeightAndTwentyAbove) {
  const std::vector<CColumn*> walls = Build(3, 0.25);
  const int32_t spacings[] = {10, 10, 20};
  for (size_t i = 0; i < walls.size(); ++i) {
    int32_t diameter = 0, spacing = 0;
    RebarDefaults(walls[i], diameter, spacing);
    EXPECT_EQ(8, diameter) << i;
    EXPECT_EQ(spacings[i], spacing) << i;
  }
}
