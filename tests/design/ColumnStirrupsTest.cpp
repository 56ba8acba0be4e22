// The stirrups of columns and the horizontal bars of walls against the shear and confinement formulas worked in the
// test with C20 and S420 stirrups (fck 200, fcd 200 / 1.5, fctd 16 / 1.5, fywk 4200, fywd 4200 / 1.15 kg/cm2), the
// confinement of joints by their beams, and the storey pass that designs a short panel through a temporary column.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "design/Bars.h"
#include "design/CodeChecks.h"
#include "design/Runs.h"
#include "model/DesignSettings.h"
#include "model/ObjectKinds.h"
#include "model/Project.h"
#include "structure/Beam.h"
#include "structure/Column.h"
#include "structure/LoadCases.h"
#include "structure/PanelColumn.h"
#include "tests/structure/ColumnFixture.h"

namespace {

constexpr double kColumnStirrupsTestPi = 3.1415926536;
double ColumnStirrupsTestArea(int32_t d) { return kColumnStirrupsTestPi * (d / 20.0) * (d / 20.0); }

// Strengths in t/cm2, fctd also in kg/cm2.
constexpr double kFck = 0.2, kFcd = 0.2 / 1.5, kFctdKg = 16 / 1.5, kFctd = kFctdKg / 1000;
constexpr double kFywk = 4.2, kFywd = 4.2 / 1.15;

using Rebar = CColumnRebarRecord;
int32_t Get(const CColumn* column, int32_t field) { return column->m_rebars.m_values[static_cast<size_t>(field)]; }

class ColumnStirrups : public orv::testing::ColumnTest {
 protected:
  void SetUp() override {
    ColumnTest::SetUp();
    project_->m_analysisMode = 0;  // no storey carries earthquake loads: combination 1 (1.4 G + 1.6 Q) alone
    g_designSettings->m_project.m_steelClasses[7] = 420;  // column stirrups
    g_designSettings->m_project.m_continuityAngle = 10;
  }
  static CColumnDesignSettings& Settings() { return g_designSettings->m_column; }
  void HighDuctility(bool on) {
    project_->m_codeEdition = on ? 1 : 0;
    project_->m_ductilityLevel = on ? 1 : 0;
  }
  CColumn* Rectangle(double x, double y, Point2D at = {0, 0}) { return AddRectangle(at, x, y, x / 2, y / 2); }
  // A beam from a to b, w wide and h deep, its top at the level given (the storey's top is 0), centred on its axis
  // moved sideways by the shift.
  CBeam* Beam(Point2D a, Point2D b, double w, double h = 0.5, double top = 0, double shift = 0) {
    auto* beam = new CBeam(plan_, KIND_BEAM, BEAM_SUBTYPE_BEAM);
    beam->SetNodeXY(0, a.x, a.y);
    beam->SetNodeXY(1, b.x, b.y);
    beam->m_thickness = w;
    beam->m_delta = w / 2 + shift;
    beam->m_height = h;
    beam->m_elevation = top;
    beam->AssignHandle();
    beam->MakeLeftToRight();
    beam->AddToWindow(plan_, 0);
    beam->RebuildGeometry();
    return beam;
  }
  // Beams of the width running through the node at the point both ways in x and, unless only x, in y.
  void Cross(Point2D at, double w, bool onlyX = false) {
    Beam({at.x - 4, at.y}, at, w);
    Beam(at, {at.x + 4, at.y}, w);
    if (onlyX) return;
    Beam({at.x, at.y - 4}, at, w);
    Beam(at, {at.x, at.y + 4}, w);
  }
  // The column's shear row under G alone, so that combination 1 gives the shear.
  static void Shear(CColumn* column, int32_t row, double v) { column->SetResultValue(row, LOAD_CASE_G, v / 1.4); }
};

}  // namespace

// Shear

TEST_F(ColumnStirrups, TheConcreteShareIsDroppedWhereTheCapacityShearGovernsAndTheAxialForceIsSmall) {
  // 40 x 40, direction 1: bw = 40, d = 37.5. Vmax = 0.22 fcd 40 40; Vcr = 0.65 fctd bw d.
  const double bw = 40, d = 37.5, vcr = 0.65 * kFctdKg * bw * d / 1000, vmax = 0.22 * kFcd * 40 * 40;
  struct Case {
    const char* what;
    bool high;
    double ve, rowShear, axial;
    double v;
    bool concrete;
  };
  const Case cases[] = {
      {"V / 2 <= Ve, N <= 0.05 fck Ac", true, 20, 10, 10, 20, false},
      {"N above 0.05 fck Ac = 16 t", true, 20, 10, 20, 20, true},
      {"V / 2 above Ve", true, 8, 20, 10, 20, true},
      {"old code: no capacity shear", false, 20, 10, 10, 10, true},
      {"the minimum governs", true, 0, 1, 10, 1, true},
  };
  for (const Case& c : cases) {
    HighDuctility(c.high);
    CColumn* column = Rectangle(0.4, 0.4);
    column->m_design.m_capacityShear1 = c.ve;
    column->m_design.m_axialForce = c.axial;
    Shear(column, 2, c.rowShear);
    CColumnStirrupReport report;
    DesignColumnStirrups(*column, &report);
    const double vc = c.concrete ? 0.8 * vcr : 0.0;
    const double asw = std::max((c.v - vc) / (d * kFywd), 0.3 * kFctd / kFywd * bw);
    const CColumnStirrupReport::Direction& one = report.m_directions[0];
    // The result tables keep floats.
    EXPECT_NEAR(c.v, one.m_designShear, 1e-6) << c.what;
    EXPECT_NEAR(vcr, one.m_crackingShear, 1e-9) << c.what;
    EXPECT_NEAR(vc, one.m_concreteShear, 1e-9) << c.what;
    EXPECT_NEAR(asw, one.m_stirrupArea, 1e-7) << c.what;
    EXPECT_NEAR(vmax, one.m_maxShear, 1e-9) << c.what;
    // The report leaves the column as it was.
    EXPECT_EQ(0, Get(column, Rebar::TIE_DIAMETER)) << c.what;
  }
}

TEST_F(ColumnStirrups, AShearAboveTheSectionLimitMarksTheColumnWhichStillGetsItsStirrups) {
  const double vmax = 0.22 * kFcd * 40 * 40;  // 46.9 t
  for (double ve : {vmax * 1.01, vmax * 0.99}) {
    CColumn* column = Rectangle(0.4, 0.4);
    column->SetStatusFlags(DESIGN_SECTION_INSUFFICIENT, ve < vmax);
    column->m_design.m_capacityShear2 = ve;
    DesignColumnStirrups(*column);
    EXPECT_EQ(ve > vmax, column->HasStatus(DESIGN_SECTION_INSUFFICIENT)) << ve;
    EXPECT_NE(0, Get(column, Rebar::TIE_DIAMETER)) << ve;
    EXPECT_NE(0, Get(column, Rebar::TIE_SPACING)) << ve;
  }
}

TEST_F(ColumnStirrups, TheColumnKeepsTheStirrupsOfMoreAreaPerLengthWhereLegsTimesSpacingWouldKeepTheWeaker) {
  // 30 x 60: direction 1 bw = 60, d = 27.5, legs ceil(55 x 0.05 - 1) + 2 = 4; direction 2 bw = 30, d = 57.5, legs
  // ceil(25 x 0.05 - 1) + 2 = 3. Spacings between 10 and min(20, 30 / 2, 20) = 15.
  const auto legs = [](double bw) { return static_cast<int32_t>(std::ceil((bw - 5) * 0.05 - 1)) + 2; };
  ASSERT_EQ(4, legs(60));
  ASSERT_EQ(3, legs(30));
  // Asw/s of 0.1436 across 60 and 0.145 across 30: four 8s at 4 A8 / 0.1436 = 14 cm, three at 3 A8 / 0.145 = 10 cm.
  const double need1 = 0.1436, need2 = 0.145;
  const auto spacing = [](int32_t n, double need) {
    return static_cast<int32_t>(std::lround(n * ColumnStirrupsTestArea(8) / need));
  };
  ASSERT_EQ(14, spacing(4, need1));
  ASSERT_EQ(10, spacing(3, need2));
  // Legs x spacing x diameter: 4 x 14 x 8 = 448 against 3 x 10 x 8 = 240 would keep 14 cm, which leaves direction 2
  // with 3 A8 / 14 = 0.108 < 0.145.
  ASSERT_LT(3 * ColumnStirrupsTestArea(8) / 14, need2);
  CColumn* column = Rectangle(0.3, 0.6);
  column->m_design.m_capacityShear1 = need1 * 27.5 * kFywd;  // V = Ve, Vc = 0 (N = 0)
  column->m_design.m_capacityShear2 = need2 * 57.5 * kFywd;
  DesignColumnStirrups(*column);
  EXPECT_EQ(8, Get(column, Rebar::TIE_DIAMETER));
  EXPECT_EQ(10, Get(column, Rebar::TIE_SPACING));
  // Each direction with its own legs then has what it needs.
  EXPECT_GE(4 * ColumnStirrupsTestArea(8) / 10, need1);
  EXPECT_GE(3 * ColumnStirrupsTestArea(8) / 10, need2);
}

// Confinement

TEST_F(ColumnStirrups, TheConfinementSpacingAndTheMiddleSpacingFollowTheCoreTheAxialForceAndTheJoint) {
  Settings().m_minStirrupSpacing = 6;
  Settings().m_stirrups.SetOnly({8});
  Settings().m_cover = 5;
  // 60 x 60 with a cover of 5: Ac = 3600, the core drawn in by 4.2 cm is 51.6 x 51.6; bk = 60 - 10 + 0.8 = 50.8;
  // three legs across (ceil(60 / 35 - 1) + 2).
  const double ac = 3600, ack = 51.6 * 51.6, bk = 50.8;
  const double ash = std::max(0.075 * bk * kFck / kFywk, 0.30 * bk * (ac / ack - 1) * kFck / kFywk);
  const double legs = std::ceil(60.0 / 35 - 1) + 2;
  ASSERT_EQ(3, legs);
  struct Case {
    const char* what;
    double axial;  // 0.20 Ac fck = 144 t
    bool confined;
  };
  const Case cases[] = {{"heavily loaded, confined joint", 150, true},
                        {"heavily loaded, open joint", 150, false},
                        {"lightly loaded: two thirds", 100, true}};
  double x = 0;
  for (const Case& c : cases) {
    const Point2D at{x, 0};
    x += 20;
    CColumn* column = Rectangle(0.6, 0.6, at);
    column->m_design.m_axialForce = c.axial;
    if (c.confined) Cross(at, 0.5);
    ASSERT_EQ(c.confined, IsJointConfined(column, column->GetNode(0))) << c.what;
    const double area = c.axial >= 144 ? ash : ash * 0.66666666666;
    // Within 6 / 2 and 15 / 2... of the shear limits, then 5 to 10 and 60 / 3.
    const double s = std::clamp(std::min(std::max(legs * ColumnStirrupsTestArea(8) / area, 3.0), 10.0), 5.0, 10.0);
    const double middle = std::min(std::min(std::max((c.confined ? 2.5 : 1.666666) * s, 6.0), 20.0),
                                   c.confined ? 15.0 : 10.0);
    CColumnStirrupReport report;
    EXPECT_EQ(static_cast<int32_t>(middle), DesignColumnStirrups(*column, &report)) << c.what;
    EXPECT_NEAR(area, report.m_directions[0].m_confinementArea, 1e-12) << c.what;
    EXPECT_NEAR(legs * ColumnStirrupsTestArea(8) / area, report.m_confinementSpacings[1], 1e-9) << c.what;
    DesignColumnStirrups(*column);
    EXPECT_EQ(std::lround(s), Get(column, Rebar::TIE_CONFINEMENT_SPACING)) << c.what;
    EXPECT_EQ(static_cast<int32_t>(middle), Get(column, Rebar::TIE_MIDDLE_SPACING)) << c.what;
  }
}

TEST_F(ColumnStirrups, TheConfinementSpacingStaysWithinFiveAndTenAndAThirdOfTheSmallerSide) {
  struct Case {
    double x, y;
    int32_t confinement;
  };
  // 40 x 40 of 8s and 10s: a wide spacing comes down to 10. 12 x 40: the shear limit min(20, 6, 20) halved is 3,
  // raised to 5, then a third of 12 is 4.
  for (const Case& c : {Case{0.4, 0.4, 10}, Case{0.12, 0.4, 4}}) {
    CColumn* column = Rectangle(c.x, c.y);
    DesignColumnStirrups(*column);
    EXPECT_EQ(c.confinement, Get(column, Rebar::TIE_CONFINEMENT_SPACING)) << c.x;
  }
}

TEST_F(ColumnStirrups, AShortColumnsOutsideSpacingIsItsConfinementSpacing) {
  for (bool shortColumn : {false, true}) {
    CColumn* column = Rectangle(0.4, 0.4);
    column->SetOptionFlags(OPTION_SHORTCOL, shortColumn);
    DesignColumnStirrups(*column);
    const int32_t confinement = Get(column, Rebar::TIE_CONFINEMENT_SPACING);
    EXPECT_EQ(shortColumn, confinement == Get(column, Rebar::TIE_SPACING)) << shortColumn;
  }
}

TEST_F(ColumnStirrups, TheReportRecordHoldsFourteenValuesDirectionByDirection) {
  static_assert(sizeof(CColumnStirrupReport) == 14 * sizeof(double));
  CColumn* column = Rectangle(0.3, 0.6);
  column->m_design.m_capacityShear1 = 12;
  column->m_design.m_capacityShear2 = 25;
  CColumnStirrupReport report;
  DesignColumnStirrups(*column, &report);
  double values[14] = {};
  std::memcpy(values, &report, sizeof values);
  // Direction 1 across 60 (d = 27.5), direction 2 across 30 (d = 57.5): V, Ash/s, Vcr, Vc, Asw/s, Vmax.
  const double d[2] = {27.5, 57.5}, bw[2] = {60, 30}, v[2] = {12, 25};
  for (int32_t k = 0; k < 2; ++k) {
    const double* row = values + 6 * k;
    EXPECT_NEAR(v[k], row[0], 1e-12) << k;
    EXPECT_NEAR(report.m_directions[k].m_confinementArea, row[1], 0) << k;
    EXPECT_NEAR(0.65 * kFctdKg * bw[k] * d[k] / 1000, row[2], 1e-9) << k;
    EXPECT_NEAR(0, row[3], 1e-12) << k;  // Vc dropped: V / 2 <= Ve and N = 0
    EXPECT_NEAR(std::max(v[k] / (d[k] * kFywd), 0.3 * kFctd / kFywd * bw[k]), row[4], 1e-9) << k;
    EXPECT_NEAR(0.22 * kFcd * 30 * 60, row[5], 1e-9) << k;
    EXPECT_NEAR(report.m_confinementSpacings[k], values[12 + k], 0) << k;
  }
}

TEST_F(ColumnStirrups, AnEmptyStirrupRowWritesNoStirrups) {
  Settings().m_stirrups.SetOnly({});
  CColumn* column = Rectangle(0.4, 0.4);
  column->m_rebars.m_values.fill(9);
  EXPECT_EQ(0, DesignColumnStirrups(*column));
  for (int32_t field : {Rebar::TIE_DIAMETER, Rebar::TIE_SPACING, Rebar::TIE_CONFINEMENT_SPACING,
                        Rebar::TIE_MIDDLE_SPACING})
    EXPECT_EQ(0, Get(column, field)) << field;
  EXPECT_EQ(9, Get(column, Rebar::CORNER_DIAMETER));
}

// Joints

TEST_F(ColumnStirrups, AJointIsConfinedOnlyByBeamsRunningThroughItOnEverySideWithoutAStep) {
  struct Case {
    const char* what;
    double width;
    bool onlyX;
    double lowerWest, shiftWest;  // the west beam's top lowered, its band moved sideways
    bool confined;
  };
  // A 35 x 35 column: 30 cm beams cover 30 / 35 of a side, 25 cm beams 25 / 35 < 3 / 4.
  const Case cases[] = {
      {"30 cm beams on four sides", 0.30, false, 0, 0, true},
      {"25 cm beams on four sides", 0.25, false, 0, 0, false},
      {"beams on two opposite sides", 0.30, true, 0, 0, false},
      {"the west beam 10 cm lower", 0.30, false, 0.1, 0, false},
      {"the west beam moved 3 cm across", 0.30, false, 0, 0.03, false},
  };
  double x = 0;
  for (const Case& c : cases) {
    const Point2D at{x, 0};
    x += 20;
    CColumn* column = Rectangle(0.35, 0.35, at);
    Beam({at.x - 4, 0}, at, c.width, 0.5, -c.lowerWest, c.shiftWest);
    Beam(at, {at.x + 4, 0}, c.width);
    if (!c.onlyX) {
      Beam({at.x, -4}, at, c.width);
      Beam(at, {at.x, 4}, c.width);
    }
    EXPECT_EQ(c.confined, IsJointConfined(column, column->GetNode(0))) << c.what;
  }
}

TEST_F(ColumnStirrups, APointIsInsideABeamsWidthBetweenItsFaces) {
  CBeam* beam = Beam({0, 0}, {4, 0}, 0.3);
  EXPECT_TRUE(IsPointInsideBeamWidth(beam, {2, 0}));
  EXPECT_TRUE(IsPointInsideBeamWidth(beam, {9, 0.15}));
  EXPECT_FALSE(IsPointInsideBeamWidth(beam, {2, 0.16}));
  EXPECT_FALSE(IsPointInsideBeamWidth(beam, {2, -0.2}));
}

// Walls

TEST_F(ColumnStirrups, AWallsHorizontalBarsCarryItsShearAndAShearAboveTheCapacityMarksIt) {
  g_designSettings->m_project.m_steelClasses[14] = 420;  // panel stirrups
  // A wall-like column 3 m x 0.25 m: d = 297.5, A = 25; Vr = min(0.22 fcd d A, d A (0.0025 fywd + 0.65 fctd)).
  const double d = 297.5, a = 25;
  const double vr = std::min(0.22 * kFcd * d * a, d * a * (0.0025 * kFywd + 0.65 * kFctd));
  ASSERT_NEAR(d * a * (0.0025 * kFywd + 0.65 * kFctd), vr, 1e-12);
  for (double v : {0.7 * vr, 1.2 * vr}) {
    CColumn* wall = Rectangle(3.0, 0.25);
    ASSERT_TRUE(wall->ActsAsPanel());
    wall->m_design.m_capacityShear1 = v;
    EXPECT_NEAR(vr, PanelShearCapacity(*wall), 1e-9);
    DesignWallHorizontalBars(*wall);
    EXPECT_EQ(v > vr, wall->HasStatus(DESIGN_SECTION_INSUFFICIENT)) << v;
    // Two legs of the web row (10 to 18) between 10 and 25 cm: the first diameter whose spacing fits.
    const double need = std::max(v / (d * kFywd), 0.3 * kFctd / kFywd * a);
    int32_t diameter = 0;
    long spacing = 0;
    for (int32_t dd = 10; dd <= 18 && diameter == 0; dd += 2) {
      const double s = 2 * ColumnStirrupsTestArea(dd) / need;
      if (s >= 10 && s <= 25) {
        diameter = dd;
        spacing = std::lround(s);
      }
    }
    ASSERT_NE(0, diameter) << v;
    EXPECT_EQ(diameter, Get(wall, Rebar::WALL_HORIZONTAL_DIAMETER)) << v;
    EXPECT_EQ(spacing, Get(wall, Rebar::WALL_HORIZONTAL_SPACING)) << v;
  }
}

// The storey pass

TEST_F(ColumnStirrups, AShortPanelRunThroughThePassGetsItsDesignBarsAndStirrupsBackAndItsColumnIsFreed) {
  Settings().m_cornerBars.SetOnly({16});
  Settings().m_edgeBars.SetOnly({16});
  auto* panel = new CBeam(plan_, KIND_BEAM, BEAM_SUBTYPE_PANEL);
  panel->SetNodeXY(0, 0, 0);
  panel->SetNodeXY(1, 1.2, 0);
  panel->m_thickness = 0.3;
  panel->m_height = 2.8;
  panel->AssignHandle();
  panel->AddToWindow(plan_, 0);
  ASSERT_TRUE(panel->PanelActsAsColumn());
  // 1.4 G of 100 t at both ends and a shear of 10 t in direction 1; the capacity shears the checks left.
  for (int32_t row : {1, 7}) panel->SetResultValue(row, LOAD_CASE_G, 100 / 1.4);
  panel->SetResultValue(2, LOAD_CASE_G, 10 / 1.4);
  CColumnDesignRecord design = panel->GetPanelDesign();
  design.m_capacityShear1 = 30;
  design.m_capacityShear2 = 12;
  panel->SetPanelDesign(design);

  // The same column designed by hand.
  CColumn expected(plan_);
  MakeColumnFromPanel(panel, &expected);
  DesignColumn(expected, expected.m_design, true);
  expected.m_design.m_capacityShear1 = 30;
  expected.m_design.m_capacityShear2 = 12;
  DesignColumnStirrups(expected);

  DesignAllColumnStirrups();
  const CColumnDesignRecord back = panel->GetPanelDesign();
  EXPECT_NEAR(expected.m_design.m_requiredSteel, back.m_requiredSteel, 1e-9);
  EXPECT_NEAR(100, back.m_axialForce, 1e-5);  // from the float result table
  EXPECT_EQ(30, back.m_capacityShear1);
  EXPECT_EQ(12, back.m_capacityShear2);
  const CColumnRebarRecord bars = panel->GetWallBars();
  EXPECT_NE(0, bars.m_values[Rebar::TIE_DIAMETER]);
  for (int32_t field : {Rebar::TIE_DIAMETER, Rebar::TIE_SPACING, Rebar::TIE_CONFINEMENT_SPACING,
                        Rebar::TIE_MIDDLE_SPACING})
    EXPECT_EQ(expected.m_rebars.m_values[static_cast<size_t>(field)], bars.m_values[static_cast<size_t>(field)])
        << field;
}
