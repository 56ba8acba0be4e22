// Tie-beam bars: equal bars top and bottom chosen, in the test, as the enabled bars that cover half the tie's steel
// with the least excess, and stirrups of 8 mm at 20 cm within the settings' spacings.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "design/Bars.h"
#include "model/DesignSettings.h"
#include "model/ObjectKinds.h"
#include "structure/Beam.h"
#include "tests/structure/StructureTestWindow.h"

namespace {

constexpr double kTieBeamBarsTestPi = 3.1415926536;
double TieBeamBarsTestBar(int32_t d) { return kTieBeamBarsTestPi * (d / 20.0) * (d / 20.0); }

class TieBeamBars : public orv::testing::StructureTest {
 protected:
  // A 25/30 tie beam whose design asks the steel, each on its own line (one on another's would be its duplicate).
  CBeam* TieBeam(double steel) {
    line_ += 1;
    CBeam* tie = AddBeam({0, line_}, {5, line_}, KIND_TIE_BEAM);
    tie->m_thickness = 0.25;
    tie->m_height = 0.3;
    tie->m_envelope.m_slots[0].m_steel = steel;
    return tie;
  }
  double line_ = 0;
};

struct Choice {
  int32_t count, diameter;
};

// Of the enabled even diameters, the fewest bars (at least two) that cover the area, fitting one layer of the width
// with the clear distance between them; the least excess wins, the smaller diameter on a tie.
Choice LeastExcess(double required, double width, double clear, const CBarRow& row) {
  Choice best{0, 0};
  double excess = 1e9;
  for (int32_t d = 8; d <= 22; d += 2) {
    if (!row.Allows(d)) continue;
    const int32_t n = std::max(2, static_cast<int32_t>(std::ceil(required / TieBeamBarsTestBar(d))));
    const double gap = std::max({clear, 0.02, d / 1000.0});
    if ((width - n * d / 1000.0) / (n - 1) <= gap) continue;
    if (n * TieBeamBarsTestBar(d) - required < excess) {
      excess = n * TieBeamBarsTestBar(d) - required;
      best = {n, d};
    }
  }
  return best;
}

}  // namespace

TEST_F(TieBeamBars, ATieBeamGetsEqualBarsTopAndBottomForHalfItsSteelAShadeLess) {
  CTieBeamDesignSettings& settings = g_designSettings->m_tieBeam;
  CBeam* tie = TieBeam(6.0);
  // The face minimum, half of 0.0063 b h, stays below 2.997: the bars are chosen for 6 x 0.5 x 0.999.
  const double required = 6.0 * 0.5 * 0.999;
  ASSERT_LT(settings.m_minTotalRatio * 0.25 * 0.3 * 1e4 / 2, required);
  SelectTieBeamBars(*tie);
  const Choice expected =
      LeastExcess(required, 0.25 - 2 * settings.m_cover / 100, g_designSettings->m_project.m_minBarClearance,
                  settings.m_straightBars);
  ASSERT_NE(0, expected.count);
  const auto& v = tie->m_rebars.m_values;
  EXPECT_EQ(expected.diameter, v[CRebarRecord::STRAIGHT_DIAMETER]);
  EXPECT_EQ(expected.count, v[CRebarRecord::STRAIGHT_COUNT]);
  EXPECT_EQ(1, v[CRebarRecord::BOTTOM_ROWS]);
  EXPECT_EQ(expected.diameter, v[CRebarRecord::THROUGH_DIAMETER]);
  EXPECT_EQ(expected.count, v[CRebarRecord::THROUGH_COUNT]);
  EXPECT_EQ(1, v[CRebarRecord::THROUGH_ROWS]);
  EXPECT_EQ(8, v[CRebarRecord::STIRRUP_DIAMETER]);
  EXPECT_EQ(20, v[CRebarRecord::STIRRUP_SPACING]);
  // Nothing at the supports.
  for (int32_t field : {CRebarRecord::LEFT_TOP_COUNT, CRebarRecord::RIGHT_TOP_COUNT, CRebarRecord::LEFT_BOTTOM_COUNT,
                        CRebarRecord::RIGHT_BOTTOM_COUNT})
    EXPECT_EQ(0, v[static_cast<size_t>(field)]) << field;
}

TEST_F(TieBeamBars, TheStirrupSpacingIsRaisedToTheLeastAndLoweredToTheMostTheSettingsAllow) {
  struct Case {
    double least, most;
    int32_t expected;
  };
  const Case cases[] = {{10, 20, 20}, {25, 30, 25}, {10, 15, 15}};
  for (const Case& c : cases) {
    g_designSettings->m_tieBeam.m_minStirrupSpacing = c.least;
    g_designSettings->m_tieBeam.m_maxStirrupSpacing = c.most;
    CBeam* tie = TieBeam(6.0);
    SelectTieBeamBars(*tie);
    EXPECT_EQ(c.expected, tie->m_rebars.m_values[CRebarRecord::STIRRUP_SPACING]) << c.least << " " << c.most;
  }
}

TEST_F(TieBeamBars, ARequirementBelowTheFaceMinimumTakesTheMinimumAndTooMuchFillsNoLayer) {
  CTieBeamDesignSettings& settings = g_designSettings->m_tieBeam;
  CBeam* tie = TieBeam(1.0);
  SelectTieBeamBars(*tie);
  const double minimum = settings.m_minTotalRatio * 0.25 * 0.3 * 1e4 / 2;
  const Choice expected = LeastExcess(minimum, 0.19, g_designSettings->m_project.m_minBarClearance,
                                      settings.m_straightBars);
  EXPECT_EQ(expected.diameter, tie->m_rebars.m_values[CRebarRecord::STRAIGHT_DIAMETER]);
  EXPECT_EQ(expected.count, tie->m_rebars.m_values[CRebarRecord::STRAIGHT_COUNT]);
  // Only 8 mm enabled and a maximum the bars cannot reach in five layers: no bars, six layers.
  settings.m_straightBars.SetOnly({8});
  settings.m_maxRatio = 1;
  CBeam* heavy = TieBeam(400);
  SelectTieBeamBars(*heavy);
  EXPECT_EQ(0, heavy->m_rebars.m_values[CRebarRecord::STRAIGHT_COUNT]);
  EXPECT_EQ(6, heavy->m_rebars.m_values[CRebarRecord::BOTTOM_ROWS]);
  EXPECT_EQ(6, heavy->m_rebars.m_values[CRebarRecord::THROUGH_ROWS]);
}

// A tie force as large as a number goes, under the largest steel ratio a settings file brings: more bars than any
// integer counts, and a selection that fails; beyond the maximum the tie beam is marked as carrying more steel.
TEST_F(TieBeamBars, ASteelNoIntegerCountsFailsTheSelectionWithoutACountPastAnInteger) {
  CTieBeamDesignSettings& settings = g_designSettings->m_tieBeam;
  settings.m_maxRatio = 1e9;
  for (const double steel : {1.4e10, 1e300, std::numeric_limits<double>::max()}) {
    SCOPED_TRACE(steel);
    CBeam* tie = TieBeam(steel);
    SelectTieBeamBars(*tie);
    const auto& v = tie->m_rebars.m_values;
    // Above the maximum of 1e9 times half the section the steel is marked and held to that maximum, which still
    // asks some 7e11 bars.
    EXPECT_EQ(steel * 0.5 * 0.999 > 1e9 * 0.25 * 0.3 * 1e4 / 2, tie->HasStatus(DESIGN_STEEL_ABOVE_MAXIMUM));
    EXPECT_EQ(0, v[CRebarRecord::STRAIGHT_COUNT]);
    EXPECT_EQ(0, v[CRebarRecord::STRAIGHT_DIAMETER]);
    EXPECT_EQ(MAX_BAR_LAYERS + 1, v[CRebarRecord::BOTTOM_ROWS]);
    EXPECT_EQ(MAX_BAR_LAYERS + 1, v[CRebarRecord::THROUGH_ROWS]);
  }
}

TEST_F(TieBeamBars, AStoreyRunDesignsEveryTieBeamFromACleanRecordAndLeavesBeamsAlone) {
  CBeam* tie = TieBeam(0);
  tie->m_rebars.m_values[CRebarRecord::LEFT_TOP_DIAMETER] = 16;
  tie->m_rebars.m_values[CRebarRecord::LEFT_TOP_COUNT] = 3;
  CBeam* beam = AddBeam({0, -3}, {5, -3});
  beam->m_rebars.m_values[CRebarRecord::LEFT_TOP_COUNT] = 3;
  DesignStoreyTieBeams(window_.get());
  EXPECT_EQ(0, tie->m_rebars.m_values[CRebarRecord::LEFT_TOP_COUNT]);
  EXPECT_EQ(8, tie->m_rebars.m_values[CRebarRecord::STIRRUP_DIAMETER]);
  EXPECT_GE(tie->m_rebars.m_values[CRebarRecord::STRAIGHT_COUNT], 2);
  EXPECT_EQ(tie->m_rebars.m_values[CRebarRecord::STRAIGHT_COUNT], tie->m_rebars.m_values[CRebarRecord::THROUGH_COUNT]);
  EXPECT_EQ(3, beam->m_rebars.m_values[CRebarRecord::LEFT_TOP_COUNT]);
}
