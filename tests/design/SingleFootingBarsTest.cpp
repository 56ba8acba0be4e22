// The bars of a single footing against counts worked by hand: the first diameter whose spacing lies within the
// limits with one bar more, the fallback at the largest spacing, and the governing steels left as the design left
// them.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "design/Bars.h"
#include "model/DesignSettings.h"
#include "structure/SingleFooting.h"
#include "tests/structure/FootingBuilders.h"
#include "tests/structure/StructureTestWindow.h"

namespace {

constexpr double kSingleFootingBarsTestPi = 3.1415926536;
double SingleFootingBarsTestBar(int32_t d) { return kSingleFootingBarsTestPi * (d / 20.0) * (d / 20.0); }

// A 2.0 by 1.6 footing 30 cm deep at the column: its minimum, 0.002 x (30 - 5) x 100 = 5 cm2 per metre, stays
// below the steels of the tests.
class SingleFootingBars : public orv::testing::StructureTest {
 protected:
  void SetUp() override {
    StructureTest::SetUp();
    CColumn* column = orv::testing::AddCornerColumn(window_.get(), {-0.2, 0.2}, 0.4, 0.4);
    footing_ = orv::testing::AddFootingUnder(window_.get(), column, 2.0, 1.6);
    footing_->m_heightByColumn = 0.3;
    footing_->m_heightBySide = 0.3;
  }
  CSingleFooting* footing_ = nullptr;
};

}  // namespace

TEST_F(SingleFootingBars, EachDirectionTakesTheFirstDiameterWhoseSpacingFitsWithOneBarMore) {
  struct Case {
    const char* what;
    std::initializer_list<int32_t> row;
    int32_t mainDiameter, mainCount, perpendicularDiameter, perpendicularCount;
  };
  // 8 cm2 per metre over 2.0 m, 5 cm cover: 14 mm gives n = 2.0 x 8 / 1.539 = 10.4 bars, 1.9 / 10.4 = 0.183 m
  // apart: 11 bars; 12 mm n = 14.1, 0.134 m apart: 15 bars. Over 1.6 m with 6 cm2: 14 mm n = 6.2, 0.24 m: 7 bars;
  // 12 mm n = 8.5, 0.177 m: 9 bars.
  const Case cases[] = {
      {"14 mm only", {14}, 14, 11, 14, 7},
      {"12 mm first", {12, 14}, 12, 15, 12, 9},
      // 8 mm: 0.0754 m and 0.0603 m apart, below 10 cm: 2.0 / 0.25 = 8 and 1.6 / 0.25 = 6.4 bars.
      {"every spacing fails", {8}, 8, 8, 8, 6},
      {"no diameter enabled", {}, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    g_designSettings->m_footing.m_bars.SetOnly(c.row);
    footing_->m_rebars.m_mainSteel = 8.0;
    footing_->m_rebars.m_perpendicularSteel = 6.0;
    SelectSingleFootingBars(*footing_);
    const CFootingRebarRecord& bars = footing_->m_rebars;
    EXPECT_EQ(c.mainDiameter, bars.m_mainBarDiameter) << c.what;
    EXPECT_EQ(c.mainCount, bars.m_mainBarCount) << c.what;
    EXPECT_EQ(c.perpendicularDiameter, bars.m_perpendicularBarDiameter) << c.what;
    EXPECT_EQ(c.perpendicularCount, bars.m_perpendicularBarCount) << c.what;
    EXPECT_EQ(8.0, bars.m_mainSteel) << c.what;
    EXPECT_EQ(6.0, bars.m_perpendicularSteel) << c.what;
  }
  // The hand numbers the cases rest on.
  EXPECT_NEAR(10.4, 2.0 * 8 / SingleFootingBarsTestBar(14), 0.01);
  EXPECT_NEAR(0.183, 1.9 / (2.0 * 8 / SingleFootingBarsTestBar(14)), 0.0005);
  EXPECT_NEAR(0.134, 1.9 / (2.0 * 8 / SingleFootingBarsTestBar(12)), 0.0005);
}

TEST_F(SingleFootingBars, TheMinimumRaisesTheBarsButNotTheStoredSteel) {
  g_designSettings->m_footing.m_bars.SetOnly({14});
  footing_->m_heightByColumn = 0.6;  // minimum 0.002 x 55 x 100 = 11 cm2 per metre
  footing_->m_rebars.m_mainSteel = 2.0;
  footing_->m_rebars.m_perpendicularSteel = 0;
  SelectSingleFootingBars(*footing_);
  const double n = 2.0 * 11 / SingleFootingBarsTestBar(14);  // 14.3 bars, 0.133 m apart
  EXPECT_EQ(static_cast<int32_t>(n + 1), footing_->m_rebars.m_mainBarCount);
  EXPECT_EQ(static_cast<int32_t>(1.6 * 11 / SingleFootingBarsTestBar(14) + 1),
            footing_->m_rebars.m_perpendicularBarCount);
  EXPECT_EQ(2.0, footing_->m_rebars.m_mainSteel);
  EXPECT_EQ(0, footing_->m_rebars.m_perpendicularSteel);
}
