// The column, wall and tie-beam design runs over the load combinations on result tables the tests write: interaction
// steel worked from the column kernel's formulas, the 30 % rule of skew columns, the storey factors, the amplified
// forces and the result table a wall design must leave as it found it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "analysis/FoundationChecks.h"
#include "design/Materials.h"
#include "design/Rules.h"
#include "design/Runs.h"
#include "design/Section.h"
#include "model/DesignSettings.h"
#include "model/ObjectKinds.h"
#include "model/Story.h"
#include "structure/Beam.h"
#include "structure/Column.h"
#include "structure/LoadCases.h"
#include "tests/structure/ColumnFixture.h"

namespace {

class ColumnRuns : public orv::testing::ColumnTest {
 protected:
  void SetUp() override {
    ColumnTest::SetUp();
    project_->m_analysisMode = 0;                         // the lateral loads are the storeys' stored values
    g_designSettings->m_project.m_steelClasses[0] = 420;  // column bars
  }
  CStory* Storey() { return project_->GetStory(0); }
  void UseEarthquake() { Storey()->m_values[STORY_LATERAL_LOAD_X] = 25; }
  // A 30/60 column, 30 along x, its node at its centre: principal angle 0, B1 = 30 and B2 = 60.
  CColumn* AddColumn(Point2D at = {0, 0}, double rotation = 0) {
    return AddRectangle(at, 0.3, 0.6, 0.15, 0.3, rotation);
  }
  static void Set(CColumn* column, int32_t row, int32_t loadCase, double value) {
    column->SetResultValue(row, loadCase, value);
  }
};

// The column kernel with C20 and S420 on the 30/60 section with its cover of 2.5 (moments in t m).
double Kernel(double m1, double m2, double n, double b1 = 30, double b2 = 60) {
  return ColumnBiaxialSteel(m1 * 100, m2 * 100, n, b1, b2, 0.2, 4.2, 2.5);
}

void ExpectRecord(double steel, double m1, double m2, double n, int32_t combination, int32_t end,
                  const CColumnDesignRecord& actual, const char* what) {
  EXPECT_NEAR(steel, actual.m_requiredSteel, 1e-6 * (1 + std::fabs(steel))) << what;
  EXPECT_NEAR(m1, actual.m_moment1, 1e-5) << what;
  EXPECT_NEAR(m2, actual.m_moment2, 1e-5) << what;
  EXPECT_NEAR(n, actual.m_axialForce, 1e-5) << what;
  EXPECT_EQ(combination, actual.m_combination) << what;
  EXPECT_EQ(end, actual.m_end) << what;
}

}  // namespace

TEST(ColumnSkew, AnAngleIsSkewBeyondTheToleranceOfEachAxisDirection) {
  struct Case {
    double angle;
    bool skew;
  };
  const Case cases[] = {{0, false},       {1e-7, false},      {2e-7, true},      {90.000005, false},
                        {90.0001, true},  {180.00001, false}, {180.00002, true}, {270.000027, false},
                        {270.0001, true}, {45, true},         {359.9, true}};
  for (const Case& c : cases) EXPECT_EQ(c.skew, IsSkewPrincipalAngle(c.angle)) << c.angle;
}

TEST_F(ColumnRuns, AColumnUnderTheFirstCombinationTakesTheInteractionSteelWorkedByHand) {
  CColumn* column = AddColumn();
  // 1.4 G + 1.6 Q at the first end: N = 70 + 30 = 100 t, M1 = 17.5 + 7.5 = 25 t m, M2 = 5.6 + 2.4 = 8 t m.
  Set(column, 1, LOAD_CASE_G, 50);
  Set(column, 1, LOAD_CASE_Q, 18.75);
  Set(column, 3, LOAD_CASE_G, 12.5);
  Set(column, 3, LOAD_CASE_Q, 4.6875);
  Set(column, 5, LOAD_CASE_G, 4);
  Set(column, 5, LOAD_CASE_Q, 1.5);
  // An earthquake value that no combination in use reads.
  Set(column, 3, LOAD_CASE_E1, 100);
  DesignColumn(*column, column->m_design, true);
  // n = 100 / (30·60·0.2) = 0.2778, the middle band; m1 = 2500 / (30·60²·0.2) = 0.11574, m2 = 800 / (30²·60·0.2)
  // = 0.07407; L = m1 + m2 ((25 n − 4.33) m2 − 2.05 n + 1.14) = 0.17235; W = 2.92 L − 0.192 = 0.31126;
  // κ = 1.27180; g = 55/60, e = L/n: (0.8 e/g + 0.2)/(e + 0.2) = 0.90375; As = W κ 0.90375 · 30·60·0.2/4.2.
  const double n = 100.0 / 360, m1 = 2500.0 / 21600, m2 = 800.0 / 10800;
  const double L = m1 + m2 * ((25 * n - 4.33) * m2 - 2.05 * n + 1.14), W = 2.92 * L - 0.192;
  const double kappa = 1.137 + 1.223 * n - 3.445 * n * n + 3.083 * n * n * n - 0.87 * n * n * n * n;
  const double e = L / n, g = 55.0 / 60;
  const double steel = W * kappa * (0.8 * e / g + 0.2) / (e + 0.2) * 30 * 60 * 0.2 / 4.2;
  EXPECT_NEAR(30.6653, steel, 1e-4);
  ExpectRecord(steel, 25, 8, 100, 1, 1, column->m_design, "first end");
  EXPECT_NEAR(Kernel(25, 8, 100), steel, 1e-9);
}

TEST_F(ColumnRuns, EqualSteelInTwoCombinationsKeepsTheLowerOneAndTheSecondEndCanGovern) {
  CColumn* column = AddColumn();
  UseEarthquake();
  // Only E1 at the second end: 2 (+E1) and 3 (−E1) give equal steel, and so do 4 and 5; 2 stays.
  Set(column, 9, LOAD_CASE_E1, 20);
  Set(column, 7, LOAD_CASE_E1, -30);
  DesignColumn(*column, column->m_design, false);
  ExpectRecord(Kernel(20, 0, 30), 20, 0, -30, 2, 2, column->m_design, "second end");
}

TEST_F(ColumnRuns, ASkewColumnTakesTheWorstOfTheThirtyPercentCombinationsAndAStraightOneItsOwnMoment) {
  // Row 3: E1 2, E3 5, E4 −1. Skew, case E3 with 30 % of E1 and E2: 5 + 0.3·2 = 5.6 is the worst of the eight; E1's
  // worst is 2 + 0.3·5 = 3.5 and E4's −1 − 0.3·2 = −1.6: combination 10 (G + Q + E3) governs with 5.6.
  struct Case {
    double x;
    double rotation;  // a 60/30 section: its principal angle is 90 plus the rotation (beyond 90.0000091, 270 plus)
    double moment;
  };
  for (const Case& c : {Case{0, 0.000005, 5}, Case{5, 0.0001, 5.6}}) {
    CColumn* column = AddRectangle({c.x, 0}, 0.6, 0.3, 0.3, 0.15, c.rotation);
    EXPECT_EQ(c.moment > 5, IsSkewPrincipalAngle(column->GetPrincipalAngle())) << c.rotation;
    UseEarthquake();
    Set(column, 3, LOAD_CASE_E1, 2);
    Set(column, 3, 2, 5);
    Set(column, 3, LOAD_CASE_E4, -1);
    DesignColumn(*column, column->m_design, false);
    ExpectRecord(Kernel(c.moment, 0, 0), c.moment, 0, 0, 10, 1, column->m_design, "skew");
  }
}

TEST_F(ColumnRuns, StoreyFactorsDivideTheEarthquakeMomentsButNotTheAxialForce) {
  CColumn* column = AddColumn();
  UseEarthquake();
  Storey()->m_strongColumnRatios = {2, 4, 1, 1};
  Set(column, 3, LOAD_CASE_E1, 60);
  Set(column, 5, LOAD_CASE_E1, 10);
  Set(column, 1, LOAD_CASE_E1, 40);
  // Combination 2: M1 = 60 / 2, M2 = 10 / 2, N = 40.
  DesignColumn(*column, column->m_design, true);
  ExpectRecord(Kernel(30, 5, 40), 30, 5, 40, 2, 1, column->m_design, "with factors");
  DesignColumn(*column, column->m_design, false);
  ExpectRecord(Kernel(60, 10, 40), 60, 10, 40, 2, 1, column->m_design, "without");
}

TEST_F(ColumnRuns, AColumnOnBeamsIsDesignedForHalfAsMuchAgainOfEveryForce) {
  CColumn* column = AddColumn();
  Set(column, 1, LOAD_CASE_G, 50);
  Set(column, 1, LOAD_CASE_Q, 18.75);
  Set(column, 3, LOAD_CASE_G, 12.5);
  Set(column, 3, LOAD_CASE_Q, 4.6875);
  Set(column, 5, LOAD_CASE_G, 4);
  Set(column, 5, LOAD_CASE_Q, 1.5);
  column->SetStatusFlags(DESIGN_ON_BEAMS, true);
  DesignColumn(*column, column->m_design, true);
  ExpectRecord(Kernel(37.5, 12, 150), 37.5, 12, 150, 1, 1, column->m_design, "amplified");
}

TEST_F(ColumnRuns, AStoreyFactorOfZeroRefusesTheColumnWithAFiniteRecordOnlyWhenEarthquakesAreInUse) {
  CColumn* column = AddColumn();
  Set(column, 1, LOAD_CASE_G, 50);
  Set(column, 7, LOAD_CASE_G, 50);
  Set(column, 3, LOAD_CASE_E1, 60);
  Storey()->m_strongColumnRatios = {1, 0, 1, 1};
  DesignColumn(*column, column->m_design, true);
  EXPECT_FALSE(column->HasStatus(DESIGN_SECTION_INSUFFICIENT));
  ExpectRecord(Kernel(0, 0, 70), 0, 0, 70, 1, 1, column->m_design, "no earthquake");
  UseEarthquake();
  DesignColumn(*column, column->m_design, true);
  EXPECT_TRUE(column->HasStatus(DESIGN_SECTION_INSUFFICIENT));
  const CColumnDesignRecord& r = column->m_design;
  for (double value : {r.m_requiredSteel, r.m_moment1, r.m_moment2, r.m_axialForce}) EXPECT_TRUE(std::isfinite(value));
  EXPECT_EQ(0.0, r.m_requiredSteel);
}

TEST_F(ColumnRuns, ForcesThatAreNotFiniteGetNoSteelAndMarkTheColumn) {
  CColumn* column = AddColumn();
  Set(column, 3, LOAD_CASE_G, std::nan(""));
  Set(column, 7, LOAD_CASE_Q, HUGE_VAL);
  DesignColumn(*column, column->m_design, true);
  EXPECT_TRUE(column->HasStatus(DESIGN_SECTION_INSUFFICIENT));
  const CColumnDesignRecord& r = column->m_design;
  for (double value : {r.m_requiredSteel, r.m_moment1, r.m_moment2, r.m_axialForce}) EXPECT_TRUE(std::isfinite(value));
}

// Walls

TEST_F(ColumnRuns, AWallIsDesignedWithItsCriticalMomentsAndItsResultTableStaysByteForByte) {
  // A 100/15 wall under a storey higher than twice its length: its moments are those of the critical height.
  CColumn* wall = AddRectangle({0, 0}, 1.0, 0.15, 0.5, 0.075);
  UseEarthquake();
  for (int32_t c = 0; c < 4; ++c) {
    Set(wall, 3, c, 10.0 + c);
    Set(wall, 9, c, -20.0 - c);
  }
  Set(wall, 1, LOAD_CASE_G, 30);
  Set(wall, 7, LOAD_CASE_G, 28);
  double hw = 0, hcr = 0, lw = 0, moments[8] = {};
  CalcWallCriticalHeight(wall, hw, hcr, lw, moments);
  ASSERT_GT(hw, 2 * lw);
  // The design the wall's moments make, on a twin that holds them in its table.
  CColumn* twin = AddRectangle({5, 0}, 1.0, 0.15, 0.5, 0.075);
  twin->m_results = wall->m_results;
  for (int32_t c = 0; c < 4; ++c) {
    Set(twin, 3, c, moments[c]);
    Set(twin, 9, c, moments[4 + c]);
  }
  DesignColumn(*twin, twin->m_design, true);
  const CMemberResultTable<12> before = wall->m_results;
  DesignColumnWithWallMoments(*wall, wall->m_design, true, wall);
  const CColumnDesignRecord& t = twin->m_design;
  ExpectRecord(t.m_requiredSteel, t.m_moment1, t.m_moment2, t.m_axialForce, t.m_combination, t.m_end, wall->m_design,
               "wall");
  // Above the critical height the top moment is the base moment scaled down the stack, not the top's own.
  EXPECT_NE(moments[4], wall->GetResultValue(9, 0));
  EXPECT_EQ(0, std::memcmp(&before, &wall->m_results, sizeof before));
  // Refused by a storey factor of zero, and with a force that is not finite: the table still as it was.
  Storey()->m_strongColumnRatios = {0, 1, 1, 1};
  Set(wall, 1, LOAD_CASE_Q, std::nan(""));
  const CMemberResultTable<12> refused = wall->m_results;
  DesignColumnWithWallMoments(*wall, wall->m_design, true, nullptr);
  EXPECT_TRUE(wall->HasStatus(DESIGN_SECTION_INSUFFICIENT));
  EXPECT_EQ(0, std::memcmp(&refused, &wall->m_results, sizeof refused));
}

// Tie beams

namespace {

class TieBeamRuns : public ColumnRuns {
 protected:
  // Two columns carrying 100 t under 1.4 G + 1.6 Q with a 25/50 tie beam between them.
  CBeam* AddTieBeam() {
    for (double x : {0.0, 5.0}) {
      CColumn* column = AddColumn({x, 0});
      Set(column, 1, LOAD_CASE_G, 50);
      Set(column, 1, LOAD_CASE_Q, 18.75);
    }
    auto* tie = new CBeam(plan_, KIND_TIE_BEAM, BEAM_SUBTYPE_BEAM);
    tie->SetNodeXY(0, 0, 0);
    tie->SetNodeXY(1, 5, 0);
    tie->AssignHandle();
    tie->MakeLeftToRight();
    tie->AddToWindow(plan_, 0);
    tie->m_thickness = 0.25;
    tie->m_height = 0.5;
    return tie;
  }
};

}  // namespace

TEST_F(TieBeamRuns, ATieBeamCarriesTheZonesShareOfItsColumnsAxialForceWithItsLeastBars) {
  CBeam* tie = AddTieBeam();
  ASSERT_NE(nullptr, tie->GetNode(0));
  g_designSettings->m_project.m_earthquakeZone = 2;
  g_designSettings->m_project.m_soilClass = 4;
  DesignTieBeam(*tie, tie->m_envelope);
  const CDesignEntry& slot = tie->m_envelope.m_slots[0];
  // 0.12 · 100 t; its steel by the column kernel is below four 18 mm bars: 4·π·0.9² = 10.18 cm2.
  EXPECT_NEAR(12, slot.m_moment, 1e-5);
  const double kernel =
      ColumnBiaxialSteel(0, 0, 12, 25, 50, GetStripFootingFck() * 0.001, GetStripFootingSteelFyk() * 0.001, 3.0);
  EXPECT_LT(kernel, 10.18);
  EXPECT_NEAR(4 * 3.1415926536 * 0.81, slot.m_steel, 1e-9);
  EXPECT_NEAR(10.18, slot.m_steel, 0.005);
  for (size_t i = 1; i < 6; ++i) EXPECT_EQ(CDesignEntry{}, tie->m_envelope.m_slots[i]) << i;
  // Zone 3 on soil class 1: 0.04 and 14 mm.
  g_designSettings->m_project.m_earthquakeZone = 3;
  g_designSettings->m_project.m_soilClass = 1;
  DesignTieBeam(*tie, tie->m_envelope);
  EXPECT_NEAR(4, slot.m_moment, 1e-5);
  EXPECT_NEAR(4 * BarArea(14), slot.m_steel, 1e-9);
}

TEST_F(TieBeamRuns, AnUnknownZoneOrClassGivesNoShareAndNoMinimum) {
  CBeam* tie = AddTieBeam();
  for (auto [zone, soilClass] : {std::pair{0, 2}, std::pair{5, 2}, std::pair{2, 5}, std::pair{2, 0}}) {
    g_designSettings->m_project.m_earthquakeZone = zone;
    g_designSettings->m_project.m_soilClass = soilClass;
    DesignTieBeam(*tie, tie->m_envelope);
    EXPECT_EQ(0.0, tie->m_envelope.m_slots[0].m_moment) << zone << ' ' << soilClass;
    EXPECT_EQ(0.0, tie->m_envelope.m_slots[0].m_steel) << zone << ' ' << soilClass;
  }
  EXPECT_FALSE(tie->HasStatus(DESIGN_SECTION_INSUFFICIENT));
}

TEST_F(TieBeamRuns, ATieBeamTooShallowForItsCoverGetsNoSteelAndIsMarked) {
  CBeam* tie = AddTieBeam();
  tie->m_height = 0.05;  // 5 cm against a cover of 3 on each face
  g_designSettings->m_project.m_earthquakeZone = 2;
  g_designSettings->m_project.m_soilClass = 4;
  DesignTieBeam(*tie, tie->m_envelope);
  EXPECT_TRUE(tie->HasStatus(DESIGN_SECTION_INSUFFICIENT));
  EXPECT_EQ(0.0, tie->m_envelope.m_slots[0].m_steel);
  EXPECT_NEAR(12, tie->m_envelope.m_slots[0].m_moment, 1e-5);
  // Made deep enough again, the next design clears the mark: four 18 mm bars, 4 x 2.545 cm2.
  tie->m_height = 0.5;
  DesignTieBeam(*tie, tie->m_envelope);
  EXPECT_FALSE(tie->HasStatus(DESIGN_SECTION_INSUFFICIENT));
  EXPECT_NEAR(4 * 3.1415926536 * 0.81, tie->m_envelope.m_slots[0].m_steel, 1e-9);
}
