// The longitudinal bars of columns and walls against counts and spacings worked in the test from the section, the
// required steel and the bar areas: corner and side bars, bars on a circle, end-zone and web bars of slender and
// squat walls, and the wall bars of panels and of short panels taken as columns.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "design/Bars.h"
#include "model/DesignSettings.h"
#include "model/DrawObject.h"
#include "model/ObjectKinds.h"
#include "model/Project.h"
#include "structure/Beam.h"
#include "structure/Column.h"
#include "structure/LoadCases.h"
#include "tests/design/WallStackFixture.h"
#include "tests/structure/StructureTestWindow.h"

namespace {

constexpr double kColumnBarsTestPi = 3.1415926536;
double ColumnBarArea(int32_t d) { return kColumnBarsTestPi * (d / 20.0) * (d / 20.0); }
int32_t Trunc(double v) { return static_cast<int32_t>(std::trunc(v)); }

using Field = CColumnRebarRecord::Field;

int32_t Get(const CColumnRebarRecord& bars, int32_t field) { return bars.m_values[static_cast<size_t>(field)]; }

void ExpectWall(const CColumnRebarRecord& bars, int32_t webD, int32_t webN, int32_t endD, int32_t endN,
                const char* what) {
  EXPECT_EQ(webD, Get(bars, CColumnRebarRecord::WALL_WEB_DIAMETER)) << what;
  EXPECT_EQ(webN, Get(bars, CColumnRebarRecord::WALL_WEB_COUNT)) << what;
  EXPECT_EQ(endD, Get(bars, CColumnRebarRecord::WALL_END_DIAMETER)) << what;
  EXPECT_EQ(endN, Get(bars, CColumnRebarRecord::WALL_END_COUNT)) << what;
}

class ColumnBars : public orv::testing::WallStackTest {
 protected:
  void SetUp() override {
    WallStackTest::SetUp();
    project_->m_analysisMode = 0;  // no storey carries earthquake loads: combination 1 alone is in use
    Column().m_cornerBars.SetOnly({16});
    Column().m_edgeBars.SetOnly({16});
  }
  static CColumnDesignSettings& Column() { return g_designSettings->m_column; }
  static CPanelDesignSettings& Panel() { return g_designSettings->m_panel; }
  // A square column of the side (m) centred on its node, asking the steel (cm2).
  CColumn* Square(double side, double steel, Point2D at = {0, 0}) {
    CColumn* column = AddRectangle(at, side, side, side / 2, side / 2);
    column->m_design.m_requiredSteel = steel;
    return column;
  }
  static void ExpectBars(const CColumn* column, int32_t dc, int32_t nc, int32_t ds, int32_t ns, const char* what) {
    EXPECT_EQ(dc, Get(column->m_rebars, Field::CORNER_DIAMETER)) << what;
    EXPECT_EQ(nc, Get(column->m_rebars, Field::CORNER_COUNT)) << what;
    EXPECT_EQ(ds, Get(column->m_rebars, Field::SIDE_DIAMETER)) << what;
    EXPECT_EQ(ns, Get(column->m_rebars, Field::SIDE_COUNT)) << what;
  }
};

}  // namespace

// Corner and side bars

TEST_F(ColumnBars, FortyByFortyWithSixteenSquareCentimetresOfSixteensOnlyTakesFourCornersAndFourSides) {
  // 16 cm2 is also the 1 % minimum of 1600 cm2. Side count trunc((16 - 4 A16) / A16 + 1) = trunc(4.96) = 4, already
  // even; the bars stand on the core 35 x 35 cm: perimeter 140 cm over 8 bars, 17.5 cm apart.
  const int32_t sides = Trunc((16 - 4 * ColumnBarArea(16)) / ColumnBarArea(16) + 1);
  ASSERT_EQ(4, sides);
  const double spacing = 4 * (40 - 2 * 2.5) / (4.0 + sides);
  ASSERT_NEAR(17.5, spacing, 1e-12);
  struct Case {
    double maxSpacing;
    bool fits;
  };
  for (const Case& c : {Case{100, true}, Case{spacing, true}, Case{17.4, false}}) {
    Column().m_maxBarSpacing = c.maxSpacing;
    CColumn* column = Square(0.4, 16);
    SelectColumnBars(*column);
    if (c.fits)
      ExpectBars(column, 16, 4, 16, sides, "fits");
    else
      ExpectBars(column, 0, 4, 0, 0, "no pair within the distances");
  }
}

TEST_F(ColumnBars, CornerBarsThatAloneCarryTheSteelTakeNoSideBars) {
  // 30 x 30: the 1 % minimum is 9 cm2; four 22s give 15.2 cm2, so trunc((9 - 4 A22) / A8 + 1) = -11 side bars of
  // 8 mm, which count as none: four bars on the 25 x 25 core, 25 cm apart.
  ASSERT_LT(Trunc((9 - 4 * ColumnBarArea(22)) / ColumnBarArea(8) + 1), 0);
  Column().m_cornerBars.SetOnly({22});
  Column().m_edgeBars.SetOnly({8});
  g_designSettings->m_project.m_combinationRange = 7;  // |22 - 8| / 2 = 7
  Column().m_maxBarSpacing = 25;
  CColumn* column = Square(0.3, 5);
  SelectColumnBars(*column);
  ExpectBars(column, 22, 4, 8, 0, "corners alone");
}

TEST_F(ColumnBars, TheMostSideBarsWinAndOfEqualCountsTheLaterThinnerPair) {
  // 20 cm2 on 40 x 40, one diameter step allowed.
  g_designSettings->m_project.m_combinationRange = 1;
  const auto sides = [](int32_t dc, int32_t ds) {
    int32_t e = Trunc((20 - 4 * ColumnBarArea(dc)) / ColumnBarArea(ds) + 1);
    return e % 2 != 0 ? e + 1 : e;
  };
  // Corners of 18: sides of 18 give 4 and sides of 16 give 6; the later pair has more.
  ASSERT_EQ(4, sides(18, 18));
  ASSERT_EQ(6, sides(18, 16));
  Column().m_cornerBars.SetOnly({18});
  Column().m_edgeBars.SetOnly({16, 18});
  CColumn* more = Square(0.4, 20);
  SelectColumnBars(*more);
  ExpectBars(more, 18, 4, 16, 6, "more side bars");
  // Sides of 16 give 6 with corners of 18 and of 16: the later, corners of 16, wins the tie.
  ASSERT_EQ(6, sides(16, 16));
  Column().m_cornerBars.SetOnly({16, 18});
  Column().m_edgeBars.SetOnly({16});
  CColumn* tie = Square(0.4, 20, {5, 0});
  SelectColumnBars(*tie);
  ExpectBars(tie, 16, 4, 16, 6, "tie");
}

TEST_F(ColumnBars, TheAxialForceLimitIsHalfOfFckTimesTheSectionWithinTheTolerance) {
  // C20: 0.5 x 200 x 1600 = 160000 kg; combination 1 is 1.4 G + 1.6 Q of the axial rows 1 and 7.
  const double limit = 0.5 * 200 * 1600 / 1000;
  struct Case {
    double force;
    bool flagged;
  };
  const Case cases[] = {{limit, true}, {limit * (1 - 1e-9), true}, {limit * 0.999, false}, {-limit, false}};
  for (const Case& c : cases) {
    CColumn* column = Square(0.4, 16);
    column->SetStatusFlags(DESIGN_AXIAL_FORCE_LIMIT, !c.flagged);
    column->SetResultValue(7, LOAD_CASE_G, c.force / 1.4);
    SelectColumnBars(*column);
    EXPECT_EQ(c.flagged, column->HasStatus(DESIGN_AXIAL_FORCE_LIMIT)) << c.force;
  }
}

TEST_F(ColumnBars, ACircularColumnTakesTheFirstDiameterWhoseBarsOnTheCircleStandWithinTheDistances) {
  // Sixteen points on a circle of 25 cm: the bars stand on 2 pi (25 - 2.5) = 141.37 cm.
  std::vector<Point2D> points;
  for (int32_t i = 0; i < 16; ++i)
    points.push_back({0.25 * std::cos(i * kColumnBarsTestPi / 8), 0.25 * std::sin(i * kColumnBarsTestPi / 8)});
  const double circle = 2 * kColumnBarsTestPi * (25 - 2.5);
  const double steel = 25;  // above the 1 % minimum of the 16-gon's 1913 cm2
  const auto count = [&](int32_t d) { return static_cast<int32_t>(std::floor(steel / ColumnBarArea(d) + 1)); };
  ASSERT_EQ(13, count(16));
  ASSERT_EQ(10, count(18));
  Column().m_cornerBars.SetOnly({16, 18, 20});
  struct Case {
    double minSpacing;
    int32_t diameter, bars;
  };
  // 141.37 / 13 = 10.87 cm; 141.37 / 10 = 14.14 cm.
  const Case cases[] = {{0, 16, count(16)}, {circle / 13 + 0.01, 18, count(18)}, {50, 0, 0}};
  for (const Case& c : cases) {
    Column().m_minBarSpacing = c.minSpacing;
    CColumn* column = AddPolygon({0, 0}, points, true);
    column->m_design.m_requiredSteel = steel;
    SelectColumnBars(*column);
    ExpectBars(column, c.diameter, c.bars, 0, 0, "circle");
  }
}

// A section of ten thousand kilometres asks its minimum steel in more bars than any section holds: the member gets
// none and is marked as a section that does not suffice, instead of a count cast beyond an integer.
TEST_F(ColumnBars, ACountNoSectionHoldsLeavesTheMemberWithoutBarsAndMarked) {
  Column().m_maxBarSpacing = 1e9;
  CColumn* square = Square(1e7, 16);
  SelectColumnBars(*square);
  ExpectBars(square, 0, 4, 0, 0, "square");
  EXPECT_TRUE(square->HasStatus(DESIGN_SECTION_INSUFFICIENT));

  std::vector<Point2D> points;
  for (int32_t i = 0; i < 16; ++i)
    points.push_back({5e6 * std::cos(i * kColumnBarsTestPi / 8), 5e6 * std::sin(i * kColumnBarsTestPi / 8)});
  CColumn* circle = AddPolygon({0, 0}, points, true);
  circle->m_design.m_requiredSteel = 25;
  SelectColumnBars(*circle);
  ExpectBars(circle, 0, 0, 0, 0, "circle");
  EXPECT_TRUE(circle->HasStatus(DESIGN_SECTION_INSUFFICIENT));

  // A wall as long: its web asks more bars than any wall holds at every diameter and at the largest spacing.
  CColumn* wall = Build(2, 0.3)[0];
  wall->m_design.m_requiredSteel = 0;
  SelectWallBars(*wall, 0, 1e7, 0.3);
  EXPECT_EQ(0, Get(wall->m_rebars, CColumnRebarRecord::WALL_WEB_COUNT));
  EXPECT_TRUE(wall->HasStatus(DESIGN_SECTION_INSUFFICIENT));
}

// Walls

TEST_F(ColumnBars, ASlenderWallTakesEndZoneBarsRoundItsZoneCoresAndWebBarsInAnEvenCount) {
  const std::vector<CColumn*> walls = Build(3, 0.3);  // slender: its lower two storeys below the critical height
  // 4 m x 0.3 m: the web minimum 0.0025 x 12000 = 30 cm2 of 20 asked; the end zones ask 0.001 x 12000 each,
  // doubled below the critical height, the web 30. Zones 0.8 m below the critical height, 0.4 m above it.
  struct Case {
    size_t storey;
    double zone, endSteel;
  };
  for (const Case& c : {Case{0, 0.8, 24}, Case{2, 0.4, 12}}) {
    CColumn* wall = walls[c.storey];
    wall->m_design.m_requiredSteel = 20;
    SelectWallColumnBars(*wall);
    const int32_t endN = Trunc(c.endSteel / ColumnBarArea(14) + 1);
    ASSERT_GE(2 * (0.3 + c.zone - 3 * 0.025) / endN, 0.025);
    int32_t webN = Trunc(30 / ColumnBarArea(10) + 1);
    if (webN % 2 != 0) ++webN;
    const double spacing = 2 * (4 - 2 * c.zone) / (webN - 2) * 100;
    ASSERT_TRUE(spacing >= 10 && spacing <= 25) << spacing;
    ExpectWall(wall->m_rebars, 10, webN, 14, endN, "slender");
  }
}

TEST_F(ColumnBars, ASlenderWallTakesAtLeastFourFourteensAtEachEndAndASquatWallNone) {
  const std::vector<CColumn*> slender = Build(3, 0.3);
  CColumn* top = slender[2];
  top->m_design.m_requiredSteel = 0;
  // Tens only: 12 cm2 at an end is trunc(12 / A10 + 1) = 16 bars of 10, raised to 14.
  Panel().m_endBars.SetOnly({10});
  SelectWallColumnBars(*top);
  ExpectWall(top->m_rebars, 10, 40, 14, Trunc(12 / ColumnBarArea(10) + 1), "diameter raised");
  // A share of 5 % and no end minimum: 0.05 x 30 / 2 = 0.75 cm2 is one bar of 14, raised to four.
  Panel().m_endBars.SetOnly({14});
  Panel().m_endZoneShare = 5;
  Panel().m_minEndZoneRatio = 0;
  ASSERT_EQ(1, Trunc(0.75 / ColumnBarArea(14) + 1));
  SelectWallColumnBars(*top);
  EXPECT_EQ(14, Get(top->m_rebars, CColumnRebarRecord::WALL_END_DIAMETER));
  EXPECT_EQ(4, Get(top->m_rebars, CColumnRebarRecord::WALL_END_COUNT));
}

TEST_F(ColumnBars, ASquatWallHasNoEndZonesAndFallsBackToTheCountOfTheLargestSpacing) {
  CColumn* wall = Build(2, 0.3)[0];  // 6 m high, not above 2 x 4 m: squat
  wall->m_design.m_requiredSteel = 0;
  // Its whole 4 m is web: 30 cm2 of tens is 40 bars, 20 a face, 2 x 400 / 38 = 21.05 cm apart.
  SelectWallColumnBars(*wall);
  ExpectWall(wall->m_rebars, 10, 40, 0, 0, "squat");
  // Nothing fits within 12 cm: trunc(2 x 4 / 0.12 + 2) = 68, the even count above it 70.
  Panel().m_longitudinalBars.SetOnly({10});
  Panel().m_maxBarSpacing = 12;
  ASSERT_EQ(68, Trunc(2 * 4 / 0.12 + 2));
  SelectWallColumnBars(*wall);
  ExpectWall(wall->m_rebars, 10, 70, 0, 0, "fallback");
}

TEST_F(ColumnBars, AnEmptyRowWritesNoBarsEvenAtTheEndsOfASlenderWall) {
  CColumn* wall = Build(3, 0.3)[0];
  wall->m_design.m_requiredSteel = 20;
  wall->m_rebars.m_values.fill(7);
  Panel().m_longitudinalBars.SetOnly({});
  Panel().m_endBars.SetOnly({});
  SelectWallColumnBars(*wall);
  ExpectWall(wall->m_rebars, 0, 0, 0, 0, "empty rows");
  // The horizontal bars are the shear design's and stay.
  EXPECT_EQ(7, Get(wall->m_rebars, CColumnRebarRecord::WALL_HORIZONTAL_DIAMETER));
}

// The steel a wall must have

TEST_F(ColumnBars, TheSteelAreasOfASlenderAndASquatWallAreWorkedByHand) {
  // 4 m x 0.3 m: 12000 cm2. Least total 0.0025, greatest 0.03 of it: 30 and 360 cm2; a slender wall's end zones take
  // half the total, each at least 0.001 of it (doubled below the critical height), the web at least 0.0025 of it.
  const std::vector<CColumn*> slender = Build(3, 0.3);
  struct Case {
    CColumn* wall;
    double computed;
    double endZone, web;
    bool aboveMaximum;
  };
  std::vector<Case> cases = {
      {slender[2], 20, 12, 30, false},    // total 30: ends 7.5 raised to 12, web 15 raised to 30
      {slender[0], 20, 24, 30, false},    // below the critical height the end minimum is 24
      {slender[2], 100, 25, 50, false},   // nothing raised: 100 split 25, 25 and 50
      {slender[2], 400, 100, 200, true},  // above 360 cm2: the bit of steel above the maximum
  };
  for (const Case& c : cases) {
    c.wall->m_design.m_requiredSteel = c.computed;
    auto& bars = c.wall->m_rebars.m_values;
    bars[CColumnRebarRecord::WALL_END_COUNT] = 4;
    bars[CColumnRebarRecord::WALL_END_DIAMETER] = 14;
    bars[CColumnRebarRecord::WALL_WEB_COUNT] = 40;
    bars[CColumnRebarRecord::WALL_WEB_DIAMETER] = 10;
    const CPanelSteelAreas areas = ComputePanelSteelAreas(*c.wall);
    EXPECT_DOUBLE_EQ(c.computed, areas.m_computed);
    EXPECT_NEAR(c.endZone, areas.m_parts.m_endZone, 1e-9) << c.computed;
    EXPECT_NEAR(c.web, areas.m_parts.m_web, 1e-9) << c.computed;
    EXPECT_NEAR(2 * c.endZone + c.web, areas.m_required, 1e-9) << c.computed;
    EXPECT_NEAR(2 * 4 * ColumnBarArea(14) + 40 * ColumnBarArea(10) - (2 * c.endZone + c.web), areas.m_excess, 1e-6)
        << c.computed;
    EXPECT_EQ(c.aboveMaximum, c.wall->HasStatus(DESIGN_STEEL_ABOVE_MAXIMUM)) << c.computed;
  }
}

TEST_F(ColumnBars, TheSteelAreasOfASquatWallAreAllWeb) {
  // A squat wall has no end zones: all of the total is web, at least 30.
  CColumn* squat = Build(2, 0.3)[0];
  for (double computed : {20.0, 100.0}) {
    squat->m_design.m_requiredSteel = computed;
    squat->m_rebars.m_values.fill(0);
    const CPanelSteelAreas areas = ComputePanelSteelAreas(*squat);
    EXPECT_EQ(0.0, areas.m_parts.m_endZone);
    EXPECT_NEAR(std::max(computed, 30.0), areas.m_required, 1e-9);
    EXPECT_NEAR(-areas.m_required, areas.m_excess, 1e-9) << "no bars: all of it is missing";
  }
}

TEST_F(ColumnBars, TheBarSelectionWorksToTheRequiredSteelOfTheWallsSteelAreas) {
  // Fourteens at the ends, tens in the web: the counts are the fewest whose area passes the zone's required steel.
  // The top storey's web is 3.2 m long: 100 cm2 ask 64 tens, 10.3 cm apart on each face.
  CColumn* wall = Build(3, 0.3)[2];
  for (double computed : {20.0, 100.0}) {
    wall->m_design.m_requiredSteel = computed;
    const CPanelSteelAreas areas = ComputePanelSteelAreas(*wall);
    SelectWallColumnBars(*wall);
    const CColumnRebarRecord& bars = wall->m_rebars;
    ASSERT_EQ(14, Get(bars, CColumnRebarRecord::WALL_END_DIAMETER));
    EXPECT_EQ(Trunc(areas.m_parts.m_endZone / ColumnBarArea(14) + 1), Get(bars, CColumnRebarRecord::WALL_END_COUNT))
        << computed;
    int32_t web = Trunc(areas.m_parts.m_web / ColumnBarArea(10) + 1);
    if (web % 2 != 0) ++web;
    EXPECT_EQ(10, Get(bars, CColumnRebarRecord::WALL_WEB_DIAMETER)) << computed;
    EXPECT_EQ(web, Get(bars, CColumnRebarRecord::WALL_WEB_COUNT)) << computed;
    EXPECT_GT(ComputePanelSteelAreas(*wall).m_excess, 0) << "the chosen bars cover it";
  }
}

// Panels, in a plan window of their own

class PanelBars : public orv::testing::StructureTest {
 protected:
  void SetUp() override {
    StructureTest::SetUp();
    window_->m_storeyHeight = 3;
  }
  CBeam* AddPanel(double x, double length, double thickness) {
    g_objectSettings->m_panel.m_thickness = thickness;
    CBeam* panel = AddBeam({x, 0}, {x + length, 0}, KIND_BEAM, BEAM_SUBTYPE_PANEL);
    panel->m_height = 3;
    return panel;
  }
};

TEST_F(PanelBars, APanelsWallBarsLandInItsWallFieldsAndAShortPanelTakesTheBarsOfItsColumn) {
  CBeam* panel = AddPanel(0, 4, 0.3);
  CColumnDesignRecord design = panel->GetPanelDesign();
  design.m_requiredSteel = 0;
  panel->SetPanelDesign(design);
  SelectPanelBars(*panel);
  // A single storey of 3 m is no slender wall: 40 tens over the whole length, as the squat wall above.
  ExpectWall(panel->GetWallBars(), 10, 40, 0, 0, "panel");

  // 1.2 m x 0.3 m is a column of 3600 cm2: 36 cm2 at the 1 % minimum. With sixteens only on the core 115 x 25 cm:
  // trunc((36 - 4 A16) / A16 + 1) = 14 side bars, 280 cm over 18 bars.
  CBeam* shortPanel = AddPanel(10, 1.2, 0.3);
  ASSERT_TRUE(shortPanel->PanelActsAsColumn());
  g_designSettings->m_column.m_cornerBars.SetOnly({16});
  g_designSettings->m_column.m_edgeBars.SetOnly({16});
  SelectPanelColumnBars(*shortPanel);
  ExpectWall(shortPanel->GetWallBars(), 16, 4, 16, Trunc((36 - 4 * ColumnBarArea(16)) / ColumnBarArea(16) + 1),
             "short panel");
}

TEST_F(PanelBars, ThePanelsSteelAreasAreWorkedByHand) {
  // A 4 m x 0.3 m panel one 3 m storey high: no slender wall, all web. 12000 cm2: at least 0.0025 of it in all
  // (30 cm2) and in the web, at most 0.03 (360 cm2). Its bars: 2 x 4 ø 14 at the ends, 40 ø 10 in the web, 43.73 cm2.
  auto& settings = g_designSettings->m_panel;
  settings.m_minRatio = 0.0025;
  settings.m_maxRatio = 0.03;
  settings.m_minWebRatio = 0.0025;
  settings.m_minEndZoneRatio = 0.001;
  CBeam* panel = AddPanel(0, 4, 0.3);
  ASSERT_FALSE(panel->PanelActsAsColumn());
  CColumnRebarRecord bars = panel->GetWallBars();
  bars.m_values[CColumnRebarRecord::WALL_END_COUNT] = 4;
  bars.m_values[CColumnRebarRecord::WALL_END_DIAMETER] = 14;
  bars.m_values[CColumnRebarRecord::WALL_WEB_COUNT] = 40;
  bars.m_values[CColumnRebarRecord::WALL_WEB_DIAMETER] = 10;
  panel->SetWallBars(bars);
  const double provided = 8 * 1.5393804 + 40 * 0.7853982;
  struct Case {
    double computed, required;
    bool aboveMaximum;
  };
  for (const Case& c : {Case{20, 30, false}, Case{100, 100, false}, Case{400, 400, true}}) {
    SCOPED_TRACE(c.computed);
    CColumnDesignRecord design = panel->GetPanelDesign();
    design.m_requiredSteel = c.computed;
    panel->SetPanelDesign(design);
    const CPanelSteelAreas areas = ComputePanelSteelAreas(*panel);
    EXPECT_DOUBLE_EQ(c.computed, areas.m_computed);
    EXPECT_EQ(0.0, areas.m_parts.m_endZone);
    EXPECT_NEAR(c.required, areas.m_parts.m_web, 1e-9);
    EXPECT_NEAR(c.required, areas.m_required, 1e-9);
    EXPECT_NEAR(provided - c.required, areas.m_excess, 1e-5);
    EXPECT_EQ(c.aboveMaximum, panel->HasStatus(DESIGN_STEEL_ABOVE_MAXIMUM));
  }
}
