// The capacity shears of columns against (Mtop + Mbottom) / ln worked in the test: the beams' plastic moments
// 1.4 max(S1, S2) shared with the adjoining columns by their moments, the fall-backs to 1.4 Mr, the free joints and
// the clear height; and the design shears of walls, the largest of their combinations.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "design/CodeChecks.h"
#include "design/Section.h"
#include "structure/PanelColumn.h"
#include "tests/design/QuakeChecksFixture.h"

namespace {

constexpr double kH = 3;

class CapacityShears : public orv::testing::QuakeChecksTest {
 protected:
  // A column in the middle storey (1) between one above and one below, 4 16 mm corner bars each, with beams of
  // 30 x 60 leaving its top joint and its bottom joint along x (direction 2) and along y (direction 1).
  struct Joint {
    double x = 0;
    CColumn* above = nullptr;
    CColumn* column = nullptr;
    CColumn* below = nullptr;
    std::vector<CBeam*> top, bottom;  // along y, then along x
  };
  Joint JointAt(double x, bool topBeams = true, double topLevel = 0) {
    Joint j;
    j.x = x;
    j.above = ColumnAt(0, {x, 0}, 0.4);
    j.column = ColumnAt(1, {x, 0}, 0.4);
    j.below = ColumnAt(2, {x, 0}, 0.4);
    for (CColumn* c : {j.above, j.column, j.below}) CornerBars(c, 4, 16);
    AxialForce(j.column, 60);
    for (int32_t storey : {1, 2}) {
      if (storey == 1 && !topBeams) continue;
      auto& beams = storey == 1 ? j.top : j.bottom;
      const double level = storey == 1 ? topLevel : 0.0;
      beams.push_back(BeamAt(storey, {x, 0}, {x, 5}, 0.3, 0.6, level));
      beams.push_back(BeamAt(storey, {x, 0}, {x + 5, 0}, 0.3, 0.6, level));
      for (CBeam* beam : beams) BeamBars(beam, 6, 3, 20);
    }
    // Moments of the four cases: the column's own at its top (9, 11) and bottom (3, 5), the same components of the
    // columns above and below.
    for (int32_t c = 0; c < 4; ++c) {
      j.column->SetResultValue(9, c, 2.0 + c);
      j.column->SetResultValue(11, c, -1.5 - 0.5 * c);
      j.column->SetResultValue(3, c, -3.0 + 0.25 * c);
      j.column->SetResultValue(5, c, 1.0 + c);
      j.above->SetResultValue(9, c, 4.0 - c);
      j.above->SetResultValue(11, c, 0.5 + c);
      j.below->SetResultValue(3, c, 1.0 + 2 * c);
      j.below->SetResultValue(5, c, -2.5);
    }
    return j;
  }
  void Build() {
    for (int32_t storey : {0, 1, 2}) Regenerate(storey);
  }
  static double Mr(const CColumn* column, int32_t axis) { return CalcColumnMomentCapacity(*column, axis, true) * 0.01; }
  // 1.4 max(S1, S2) of a lone beam leaving the joint: its larger capacity at the joint's end.
  static double Plastic(CBeam* beam, double x) {
    const int32_t position = std::fabs(beam->m_x[0] - x) < 1e-9 && std::fabs(beam->m_y[0]) < 1e-9
                                 ? BEAM_POSITION_LEFT_SUPPORT
                                 : BEAM_POSITION_RIGHT_SUPPORT;
    return 1.4 * std::max(CalcBeamMomentCapacity(*beam, position, BEAM_FACE_TOP, true, false),
                          CalcBeamMomentCapacity(*beam, position, BEAM_FACE_BOTTOM, true, false));
  }
  // The largest own share of Mp over the four cases; a case whose adjoining moment is below 0.001 takes the
  // replacement row of the own table when one is given.
  static double Share(double mp, const CColumn* own, int32_t row, const CColumn* adjoining, int32_t adjoiningRow,
                      int32_t replacement = -1) {
    double best = 0;
    for (int32_t c = 0; c < 4; ++c) {
      const double m = std::fabs(own->GetResultValue(row, c));
      double a = std::fabs(adjoining->GetResultValue(adjoiningRow, c));
      if (a < 0.001 && replacement >= 0) a = std::fabs(own->GetResultValue(replacement, c));
      if (m + a > 0.001) best = std::max(best, mp * m / (m + a));
    }
    return best;
  }
};

}  // namespace

TEST_F(CapacityShears, TheEndMomentsAreThePlasticMomentsSharedByTheColumnsMomentsOrTheColumnsOwnFallBacks) {
  Storeys(3, kH);
  enum Kind {
    SHARED,
    SHORT_COLUMN,
    WEAK_TOP_1,
    WEAK_BOTTOM_2,
    NO_TOP_BEAM,
    BELOW_WITHOUT_MOMENT,
    BELOW_WITHOUT_MOMENT_IN_ONE_CASE,
    FREE_TOP,
    FREE_BELOW,
    LOWERED_TOP_BEAMS
  };
  struct Case {
    const char* what;
    Kind kind;
  };
  const Case cases[] = {
      {"shared", SHARED},
      {"short column", SHORT_COLUMN},
      {"weak at its top in direction 1", WEAK_TOP_1},
      {"weak at its bottom in direction 2", WEAK_BOTTOM_2},
      {"no beam at the top", NO_TOP_BEAM},
      {"the column below without moment", BELOW_WITHOUT_MOMENT},
      {"the column below without moment in one case", BELOW_WITHOUT_MOMENT_IN_ONE_CASE},
      {"free at its top", FREE_TOP},
      {"the column below free at its top", FREE_BELOW},
      {"top beams lowered by 0.2 m", LOWERED_TOP_BEAMS},
  };
  std::vector<Joint> joints;
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Kind kind = cases[i].kind;
    Joint j = JointAt(20.0 * i, kind != NO_TOP_BEAM, kind == LOWERED_TOP_BEAMS ? -0.2 : 0.0);
    CColumn* c = j.column;
    if (kind == SHORT_COLUMN) c->SetOptionFlags(OPTION_SHORTCOL, true);
    if (kind == WEAK_TOP_1) c->SetStatusFlags(DESIGN_WEAK_COLUMN_LOWER_1, true);
    if (kind == WEAK_BOTTOM_2) c->SetStatusFlags(DESIGN_WEAK_COLUMN_UPPER_2, true);
    if (kind == FREE_TOP) c->SetOptionFlags(OPTION_UPPER_NODE_FREE, true);
    if (kind == FREE_BELOW) j.below->SetOptionFlags(OPTION_UPPER_NODE_FREE, true);
    if (kind == BELOW_WITHOUT_MOMENT)
      for (int32_t k = 0; k < 4; ++k) j.below->SetResultValue(3, k, 0), j.below->SetResultValue(5, k, 0);
    if (kind == BELOW_WITHOUT_MOMENT_IN_ONE_CASE) j.below->SetResultValue(3, 2, 0.0005);
    joints.push_back(j);
  }
  Build();
  CalcColumnCapacityShears();

  for (size_t i = 0; i < std::size(cases); ++i) {
    const Kind kind = cases[i].kind;
    const Joint& j = joints[i];
    const CColumn* c = j.column;
    // A square column at 0 degrees: direction 1 is y (the first beam, moments 9 and 3), direction 2 x (11 and 5).
    double top[2] = {}, bottom[2] = {};
    for (int32_t d = 0; d < 2; ++d) {
      const double fallback = 1.4 * Mr(c, d);
      const int32_t topRow = d == 0 ? 9 : 11, bottomRow = d == 0 ? 3 : 5;
      if (kind == FREE_TOP)
        top[d] = 0;
      else if (kind == SHORT_COLUMN || kind == NO_TOP_BEAM || (kind == WEAK_TOP_1 && d == 0))
        top[d] = fallback;
      else
        top[d] = Share(Plastic(j.top[static_cast<size_t>(d)], j.x), c, topRow, j.above, topRow);
      if (kind == FREE_BELOW)
        bottom[d] = 0;
      else if (kind == SHORT_COLUMN || kind == BELOW_WITHOUT_MOMENT || (kind == WEAK_BOTTOM_2 && d == 1))
        bottom[d] = fallback;
      else
        bottom[d] = Share(Plastic(j.bottom[static_cast<size_t>(d)], j.x), c, bottomRow, j.below, bottomRow, topRow);
    }
    // ln from the highest beam top below (0) to the lowest soffit above; the column's own top without beams there.
    const double ln = kind == NO_TOP_BEAM ? kH : kind == LOWERED_TOP_BEAMS ? kH - 0.2 - 0.6 : kH - 0.6;
    EXPECT_NEAR((top[0] + bottom[0]) / ln, c->m_design.m_capacityShear1, 1e-9) << cases[i].what;
    EXPECT_NEAR((top[1] + bottom[1]) / ln, c->m_design.m_capacityShear2, 1e-9) << cases[i].what;
    EXPECT_GT(c->m_design.m_capacityShear1 + c->m_design.m_capacityShear2, 0) << cases[i].what;

    CCapacityShearReport report;
    CalcColumnCapacityShearMember(j.column, &report);
    EXPECT_NEAR(ln, report.m_clearHeight, 1e-12) << cases[i].what;
    for (int32_t d = 0; d < 2; ++d) {
      EXPECT_NEAR(top[d], report.m_endTop[d], 1e-9) << cases[i].what << d;
      EXPECT_NEAR(bottom[d], report.m_endBottom[d], 1e-9) << cases[i].what << d;
    }
    EXPECT_NEAR(c->m_design.m_capacityShear1, report.m_capacityShear[0], 1e-12) << cases[i].what;
  }
  // The shared joint's rows: the case of the largest share with both moments, Mp.
  const Joint& shared = joints[0];
  CCapacityShearReport report;
  CalcColumnCapacityShearMember(shared.column, &report);
  const double mp = Plastic(shared.top[0], shared.x);
  EXPECT_NEAR(mp, report.m_plasticTop[0], 1e-9);
  double best = -1, own = 0, other = 0;
  for (int32_t k = 0; k < 4; ++k) {
    const double m = std::fabs(shared.column->GetResultValue(9, k)), a = std::fabs(shared.above->GetResultValue(9, k));
    if (mp * m / (m + a) > best) best = mp * m / (m + a), own = m, other = a;
  }
  EXPECT_NEAR(own, report.m_ownTop[0], 1e-12);
  EXPECT_NEAR(other, report.m_momentAbove[0], 1e-12);
  // A joint taken as 1.4 Mr leaves its rows at 0.
  CalcColumnCapacityShearMember(joints[1].column, &report);
  EXPECT_EQ(0, report.m_plasticTop[0]);
  EXPECT_EQ(0, report.m_ownTop[0]);
  EXPECT_EQ(0, report.m_momentBelow[1]);
}

TEST_F(CapacityShears, AZeroCapacityMarksTheColumnAndAShortPanelTakesItsShearsThroughItsColumn) {
  Storeys(3, kH);
  Joint j = JointAt(0);
  // An axial force no section of this size reaches, even at 0.65 of it.
  AxialForce(j.column, 1e5);
  CBeam* panel = PanelAt(1, {30, 0}, {31.2, 0});
  ASSERT_TRUE(panel->PanelActsAsColumn());
  PanelBars(panel, 4, 14);
  AxialForce(panel, 30);
  Build();
  ASSERT_EQ(0, Mr(j.column, 0));
  j.column->SetStatusFlags(DESIGN_AXIAL_FORCE_LIMIT, false);
  CalcColumnCapacityShears();
  EXPECT_TRUE(j.column->HasStatus(0x100));
  // The panel has no beam at either joint: 1.4 Mr at both ends over its own height.
  CColumn temporary(panel->GetWindow());
  MakeColumnFromPanel(panel, &temporary);
  const CColumnDesignRecord design = panel->GetPanelDesign();
  EXPECT_NEAR(2 * 1.4 * Mr(&temporary, 0) / kH, design.m_capacityShear1, 1e-9);
  EXPECT_NEAR(2 * 1.4 * Mr(&temporary, 1) / kH, design.m_capacityShear2, 1e-9);
  EXPECT_GT(design.m_capacityShear1, 0);
  EXPECT_FALSE(panel->HasStatus(0x100));
}

TEST_F(CapacityShears, TheOldCodeOrNormalDuctilityProducesNoCapacityShearNorPanelShear) {
  Storeys(3, kH);
  project_->GetStory(1)->m_values[STORY_LATERAL_LOAD_X] = 10;
  Joint j = JointAt(0);
  CBeam* panel = PanelAt(1, {30, 0}, {34, 0});
  for (int32_t c = 0; c < 6; ++c) panel->SetResultValue(2, c, 3.0 + c);
  Build();
  for (int32_t edition : {0, 1}) {
    project_->m_codeEdition = edition;
    project_->m_ductilityLevel = edition == 0 ? 1 : 0;
    CalcColumnCapacityShears();
    CalcPanelShears();
    EXPECT_EQ(0, j.column->m_design.m_capacityShear1) << edition;
    EXPECT_EQ(0, j.column->m_design.m_capacityShear2) << edition;
    EXPECT_EQ(0, panel->GetPanelDesign().m_capacityShear1) << edition;
  }
}

TEST_F(CapacityShears, AWallsDesignShearIsTheLargestMagnitudeOfItsFirstEndShearOverTheCombinations) {
  Storeys(1, kH);
  project_->m_analysisMode = 0;  // the storey's own lateral load: the earthquake combinations are in use
  project_->GetStory(0)->m_values[STORY_LATERAL_LOAD_X] = 10;
  plan_ = Plan(0);
  CColumn* wall = AddRectangle({0, 0}, 3.0, 0.3, 1.5, 0.15);
  CColumn* column = ColumnAt(0, {10, 0}, 0.4);
  CBeam* panel = PanelAt(0, {20, 0}, {24, 0});
  CBeam* shortPanel = PanelAt(0, {30, 0}, {31.2, 0});
  Regenerate(0);
  // Row 2 under G, Q and E1..E4.
  const double g = 4, q = 2, e[4] = {-9, 3, 6, -1};
  for (auto* member : std::initializer_list<CDrawObject*>{wall, column, panel, shortPanel}) {
    auto set = [&](int32_t c, double v) {
      if (auto* col = dynamic_cast<CColumn*>(member))
        col->SetResultValue(2, c, v);
      else
        static_cast<CBeam*>(member)->SetResultValue(2, c, v);
    };
    set(LOAD_CASE_G, g);
    set(LOAD_CASE_Q, q);
    for (int32_t c = 0; c < 4; ++c) set(c, e[c]);
  }
  // 1.4 G + 1.6 Q, G + Q ± E, 0.9 G ± E: the largest is G + Q + 9 (E1 negative) = 15.
  const CProjectParameters& p = g_designSettings->m_project;
  double expected = std::fabs(p.m_deadLoadFactor * g + p.m_liveLoadFactor * q);
  for (double ej : e)
    expected = std::max(
        {expected, std::fabs(g + q + ej), std::fabs(g + q - ej), std::fabs(0.9 * g + ej), std::fabs(0.9 * g - ej)});
  ASSERT_NEAR(15, expected, 1e-12);
  CalcPanelShears();
  EXPECT_NEAR(expected, wall->m_design.m_capacityShear1, 1e-6);
  EXPECT_NEAR(expected, panel->GetPanelDesign().m_capacityShear1, 1e-6);
  // Columns and short panels have capacity shears instead.
  EXPECT_EQ(0, shortPanel->GetPanelDesign().m_capacityShear1);
  EXPECT_NE(expected, column->m_design.m_capacityShear1);
}
