// Panels and columns taken as each other: which columns are walls and which panels columns, the chain length, the
// temporary column made from a panel and the results it carries back, also through a saved project.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "model/DesignSettings.h"
#include "model/ObjectKinds.h"
#include "model/Project.h"
#include "structure/Beam.h"
#include "structure/Column.h"
#include "structure/EffectiveKind.h"
#include "structure/MemberChains.h"
#include "structure/PanelColumn.h"
#include "tests/structure/ColumnFixture.h"
#include "tests/structure/StructureTestWindow.h"

namespace {

// Puts panels into the test window. Each one is a beam of the panel subtype, so the tests exercise
// the same class as ordinary beams.
class PanelColumn : public orv::testing::StructureTest {
 protected:
  // The thickness reaches the beam through the global panel settings, so it has to be set before
  // AddBeam. It stays set for panels added later in the same test.
  CBeam* Panel(Point2D a, Point2D b, double thickness) {
    g_objectSettings->m_panel.m_thickness = thickness;
    return AddBeam(a, b, KIND_BEAM, BEAM_SUBTYPE_PANEL);
  }
};

// Every value a panel's design leaves, each distinct.
CColumnDesignRecord PanelDesign(double base) {
  // Six values follow from base: 10 gives 11 to 16 and 50 gives 51 to 56. The combination 17 and
  // the end 1 are the same for every base, so they cannot tell two designs apart.
  CColumnDesignRecord d;
  d.m_requiredSteel = base + 1;
  d.m_moment1 = base + 2;
  d.m_moment2 = base + 3;
  d.m_axialForce = base + 4;
  d.m_combination = 17;
  d.m_end = 1;
  d.m_capacityShear1 = base + 5;
  d.m_capacityShear2 = base + 6;
  return d;
}

// Consecutive integers from base, so a value found in a record also tells which field it came
// from. A base above zero leaves no field at zero, which the count of used integers in the layout
// test relies on.
CColumnRebarRecord WallBars(int32_t base) {
  CColumnRebarRecord bars;
  for (int32_t i = 0; i < CColumnRebarRecord::FIELD_COUNT; ++i) bars.m_values[static_cast<size_t>(i)] = base + i;
  return bars;
}

// Gives every cell its own value as long as a row has at most 14 load cases. With base 100, row 3
// and case 4 hold 100 + 42 + 4 = 146.
void FillResults(CBeam& panel, double base) {
  for (int32_t row = 0; row < BEAM_RESULT_COMPONENTS; ++row)
    for (int32_t c = 0; c < BEAM_LOAD_CASES; ++c) panel.SetResultValue(row, c, base + row * 14 + c);
}

}  // namespace

// The longer side must reach seven times the shorter: 7 x 0.25 m is 175 cm, 7 x 0.30 m is 210 cm.
// The shape type decides first, so a polygon with panel-like sides stays a column, with or without
// the circle option.
TEST_F(PanelColumn, AnElongatedRectangularColumnIsAPanelAndNoPolygonEverIs) {
  struct Case {
    double x, y;
    int32_t type;
    uint32_t options;
    bool panel;
  };
  // The least side ratio is 7.
  const Case cases[] = {
      {0.25, 2.0, COLUMN_TYPE_RECTANGLE, 0, true},   // 200 >= 175
      {2.0, 0.25, COLUMN_TYPE_RECTANGLE, 0, true},   // either way round
      {0.30, 2.0, COLUMN_TYPE_RECTANGLE, 0, false},  // 200 < 210
      {0.25, 2.0, COLUMN_TYPE_POLYGON, 0, false},    // a polygon
      {0.25, 2.0, COLUMN_TYPE_POLYGON, OPTION_CIRCLECOLUMN, false},
  };
  for (const Case& c : cases) {
    CColumn column(window_.get());
    column.m_xLength = c.x;
    column.m_yLength = c.y;
    column.m_columnType = c.type;
    column.SetOptionFlags(c.options, true);
    EXPECT_EQ(c.panel, column.ActsAsPanel()) << c.x << " x " << c.y << " type " << c.type;
    // GetEffectiveKind has to agree with ActsAsPanel, since the kind it reports for a column
    // follows the same decision.
    EXPECT_EQ(c.panel ? KIND_PANEL : KIND_COLUMN, GetEffectiveKind(&column)) << c.x << " x " << c.y;
  }
}

// At 0.2 thick the limit is 7 x 0.2 = 1.4 m. A panel of 1.2 m acts as a column, while one of
// exactly 1.4 m is still a panel, matching the inclusive limit for columns.
TEST_F(PanelColumn, AShortPanelIsAColumnUpToTheLeastSideRatio) {
  for (const auto& [length, column] : {std::pair{1.2, true}, std::pair{1.4, false}}) {
    // Both panels start at the origin and run along x, so each case gets its own window and the
    // second is judged without the first beside it.
    window_ = std::make_unique<orv::testing::StructureTestWindow>();
    CBeam* panel = Panel({0, 0}, {length, 0}, 0.2);
    EXPECT_EQ(column, panel->PanelActsAsColumn()) << length;
  }
}

TEST_F(PanelColumn, APanelsAxisLengthRunsBetweenItsChainsEnds) {
  // Three spans along the direction (3, 4): the chain is 5 m long from any of them.
  CBeam* spans[] = {Panel({0, 0}, {0.6, 0.8}, 0.25), Panel({0.6, 0.8}, {1.8, 2.4}, 0.25),
                    Panel({1.8, 2.4}, {3, 4}, 0.25)};
  Regenerate();
  // The spans measure 1, 2 and 2 m. Asking each of them shows that the walk covers the chain in
  // both directions, not just onwards from the span given.
  for (const CBeam* span : spans) EXPECT_NEAR(5.0, GetMemberAxisLength(span), 1e-12);
  // A panel that touches none of the others reports its own length.
  EXPECT_NEAR(1.0, GetMemberAxisLength(Panel({5, 0}, {6, 0}, 0.25)), 1e-12);
}

TEST_F(PanelColumn, TheTemporaryColumnIsThePanelsBandWithItsResultsAndComesBackIntoThePanelKeepingItsGeometry) {
  // Spans of 1.0 and 0.2 m in one direction make a chain of 1.2 m, so the column's long side must
  // come from the chain and not from the span passed in.
  CBeam* spans[] = {Panel({1, 1}, {1.6, 1.8}, 0.2), Panel({1.6, 1.8}, {1.72, 1.96}, 0.2)};
  Regenerate();
  // The spans of one chain share their name, section and levels.
  for (CBeam* span : spans) {
    span->SetEntityId("p7");
    span->m_delta = 0.05;
    span->m_height = 2.6;
    span->m_elevation = -0.2;
  }
  CBeam& panel = *spans[0];
  FillResults(panel, 100);
  panel.SetPanelDesign(PanelDesign(10));
  panel.SetWallBars(WallBars(20));
  panel.m_statusFlags = DESIGN_STEEL_ABOVE_MAXIMUM | DESIGN_ON_BEAMS;
  panel.m_optionFlags = OPTION_SHORTCOL | OPTION_CIFT_ETRIYE;
  // Kept from before the conversion, to check at the end that carrying results back has moved
  // neither node.
  const Point2D nodes[2] = {{panel.m_x[0], panel.m_y[0]}, {panel.m_x[1], panel.m_y[1]}};
  const double planAngle = panel.m_planAngle;
  ASSERT_NEAR(53.130102354, planAngle, 1e-6);

  CColumn column(window_.get());
  MakeColumnFromPanel(&panel, &column);
  // The number of the name is kept and its letter changes: p7 becomes S7.
  EXPECT_STREQ("S7", column.m_entityId);
  // The temporary column carries the panel's own handle, so the two share one identity.
  EXPECT_EQ(panel.m_handle, column.m_handle);
  EXPECT_EQ(COLUMN_TYPE_RECTANGLE, column.m_columnType);
  EXPECT_NEAR(1.2, column.m_xLength, 1e-12);  // the chain's length
  EXPECT_NEAR(0.2, column.m_yLength, 1e-12);
  // The offsets are half the sides, 1.2 / 2 and 0.2 / 2, although the panel itself lies off its
  // axis.
  EXPECT_NEAR(0.6, column.m_deltaX, 1e-12);
  EXPECT_NEAR(0.1, column.m_deltaY, 1e-12);
  EXPECT_EQ(planAngle, column.m_planAngle);
  for (int32_t row = 0; row < BEAM_RESULT_COMPONENTS; ++row)
    for (int32_t c = 0; c < BEAM_LOAD_CASES; ++c)
      EXPECT_EQ(panel.GetResultValue(row, c), column.GetResultValue(row, c));
  EXPECT_EQ(PanelDesign(10), column.m_design);
  EXPECT_EQ(WallBars(20), column.m_rebars);
  EXPECT_EQ(panel.m_statusFlags, column.m_statusFlags);
  EXPECT_EQ(panel.m_optionFlags, column.m_optionFlags);
  // The band from the first node to the chain's end, 0.2 wide, its left face 0.05 left of the axis.
  ASSERT_EQ(4, column.GetPointCount());
  const double ux = 0.6, uy = 0.8;  // along the panel; its left is (-0.8, 0.6)
  // Order: left start, right start, right end, left end. The first corner is (1 - 0.04, 1 + 0.03)
  // = (0.96, 1.03); the right face lies 0.2 - 0.05 = 0.15 from the axis.
  const Point2D corners[4] = {{1 - 0.05 * uy, 1 + 0.05 * ux},
                              {1 + 0.15 * uy, 1 - 0.15 * ux},
                              {1.72 + 0.15 * uy, 1.96 - 0.15 * ux},
                              {1.72 - 0.05 * uy, 1.96 + 0.05 * ux}};
  for (int32_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(corners[i].x, column.m_x[static_cast<size_t>(i)], 1e-9) << i;
    EXPECT_NEAR(corners[i].y, column.m_y[static_cast<size_t>(i)], 1e-9) << i;
  }
  // The column's own rectangle about its origin is the same band.
  column.UpdatePoints();
  // UpdatePoints rebuilds the outline from sides, offsets and angle, possibly starting at another
  // corner, so each point is compared with the nearest expected corner instead of the one at its
  // index.
  for (int32_t i = 0; i < 4; ++i) {
    double best = 1e9;
    for (const Point2D& c : corners)
      best = std::min(best,
                      std::hypot(c.x - column.m_x[static_cast<size_t>(i)], c.y - column.m_y[static_cast<size_t>(i)]));
    EXPECT_NEAR(0, best, 1e-9) << i;
  }
  // The panel's elevation becomes the elevation of the column's top.
  EXPECT_EQ(-0.2, column.m_upperElevation);

  // The column's design goes back; the panel keeps its place, size and name.
  column.m_design = PanelDesign(50);
  column.m_rebars = WallBars(60);
  // This cell held 146 from FillResults, so finding -7.5 in the panel proves the results were
  // copied back.
  column.SetResultValue(3, 4, -7.5);
  column.m_statusFlags = DESIGN_SECTION_INSUFFICIENT;
  column.m_optionFlags = OPTION_CIFT_PILYE;
  // With true as the last argument just the results travel. With false, as in a later test, the
  // panel is also given its shape, name and handle from the column.
  MakePanelFromColumn(&column, &panel, true);
  EXPECT_EQ(PanelDesign(50), panel.GetPanelDesign());
  EXPECT_EQ(WallBars(60), panel.GetWallBars());
  EXPECT_EQ(-7.5, panel.GetResultValue(3, 4));
  // Flags are replaced, not merged: the two status flags the panel had before are gone.
  EXPECT_EQ(DESIGN_SECTION_INSUFFICIENT, panel.m_statusFlags);
  EXPECT_EQ(OPTION_CIFT_PILYE, panel.m_optionFlags);
  EXPECT_STREQ("p7", panel.m_entityId);
  EXPECT_EQ(BEAM_SUBTYPE_PANEL, panel.m_subtype);
  EXPECT_EQ(0.2, panel.m_thickness);
  EXPECT_EQ(planAngle, panel.m_planAngle);
  for (int32_t i = 0; i < 2; ++i) {
    EXPECT_EQ(nodes[i].x, panel.m_x[static_cast<size_t>(i)]);
    EXPECT_EQ(nodes[i].y, panel.m_y[static_cast<size_t>(i)]);
  }
}

// The end is read from the combination of envelope slot 1. An empty slot holds -1 there, which is
// not a valid end and turns into 2.
TEST_F(PanelColumn, APanelNeverDesignedGivesItsColumnTheSecondEnd) {
  CBeam* panel = Panel({0, 0}, {1, 0}, 0.2);
  ASSERT_EQ(-1, panel->m_envelope.m_slots[1].m_combination);  // an empty slot
  CColumn column(window_.get());
  MakeColumnFromPanel(panel, &column);
  EXPECT_EQ(2, column.m_design.m_end);
}

TEST_F(PanelColumn, AColumnMadeIntoANewPanelLiesAlongXFromTheOriginWithItsSmallerSideAsThickness) {
  CColumn column(window_.get());
  column.SetEntityId("S3");
  column.m_handle = 321;
  column.m_xLength = 0.25;
  column.m_yLength = 2.0;
  column.m_design = PanelDesign(0);
  column.m_rebars = WallBars(1);
  // Starts as an ordinary beam turned by 30 degrees, so the checks below show that the conversion
  // overwrites both the subtype and the angle.
  CBeam panel(window_.get(), KIND_BEAM, BEAM_SUBTYPE_BEAM);
  panel.SetPlanAngle(30);
  MakePanelFromColumn(&column, &panel, false);
  EXPECT_STREQ("P3", panel.m_entityId);
  EXPECT_EQ(BEAM_SUBTYPE_PANEL, panel.m_subtype);
  EXPECT_EQ(321, panel.m_handle);
  EXPECT_EQ(0.25, panel.m_thickness);
  EXPECT_EQ(0.0, panel.m_x[0]);
  EXPECT_EQ(0.0, panel.m_y[0]);
  // The longer side, 2.0, becomes the length along x whichever column side it was, and 0.25 the
  // thickness.
  EXPECT_EQ(2.0, panel.m_x[1]);
  EXPECT_EQ(0.0, panel.m_y[1]);
  EXPECT_EQ(0.0, panel.m_planAngle);
  EXPECT_EQ(PanelDesign(0), panel.GetPanelDesign());
  EXPECT_EQ(WallBars(1), panel.GetWallBars());
}

TEST_F(PanelColumn, AWallsBarsLieAtTheColumnBarIntegersOfThePanelRecord) {
  CBeam panel(window_.get(), KIND_BEAM, BEAM_SUBTYPE_PANEL);
  panel.SetWallBars(WallBars(1));
  // Web bars at bytes 0 and 4, end-zone bars at 8 and 12, horizontal bars at 20 and 24, the rest at 36 and 48.
  const int32_t offsets[] = {0, 4, 8, 12, 20, 24, 36, 48};
  // The offsets are in bytes and the record is an array of 4-byte integers, so byte 20 is index 5.
  for (int32_t i = 0; i < 8; ++i) EXPECT_EQ(1 + i, panel.m_rebars.m_values[static_cast<size_t>(offsets[i] / 4)]) << i;
  int32_t used = 0;
  for (int32_t value : panel.m_rebars.m_values) used += value != 0;
  // Eight non-zero integers mean that nothing was written outside the eight listed places.
  EXPECT_EQ(8, used);
  // Ties the named field constants to the same layout: web count at byte 4, end-zone diameter at
  // byte 8, horizontal spacing at byte 24.
  CColumnRebarRecord named;
  named.m_values[CColumnRebarRecord::WALL_WEB_COUNT] = 12;
  named.m_values[CColumnRebarRecord::WALL_END_DIAMETER] = 16;
  named.m_values[CColumnRebarRecord::WALL_HORIZONTAL_SPACING] = 15;
  panel.SetWallBars(named);
  EXPECT_EQ(12, panel.m_rebars.m_values[4 / 4]);
  EXPECT_EQ(16, panel.m_rebars.m_values[8 / 4]);
  EXPECT_EQ(15, panel.m_rebars.m_values[24 / 4]);
  // The design: slot 0 steel, companion, moment and combination; slot 1 steel and combination; the design values.
  panel.SetPanelDesign(PanelDesign(10));
  EXPECT_EQ(11, panel.m_envelope.m_slots[0].m_steel);
  EXPECT_EQ(12, panel.m_envelope.m_slots[0].m_companion);
  EXPECT_EQ(13, panel.m_envelope.m_slots[0].m_moment);
  EXPECT_EQ(17, panel.m_envelope.m_slots[0].m_combination);
  // For a panel the slot fields do not hold what they are called: slot 1 keeps the axial force as
  // its steel and the end number as its combination.
  EXPECT_EQ(14, panel.m_envelope.m_slots[1].m_steel);
  EXPECT_EQ(1, panel.m_envelope.m_slots[1].m_combination);
  EXPECT_EQ(15, panel.m_designValues[0]);
  EXPECT_EQ(16, panel.m_designValues[1]);
}

namespace {

// Adds the registration of CBeam to the column fixture, because the test reads a panel back from a
// saved project. Teardown runs in the reverse order of setup.
class PanelColumnInProject : public orv::testing::ColumnTest {
 protected:
  void SetUp() override {
    ColumnTest::SetUp();
    CBeam::Register();
  }
  void TearDown() override {
    CBeam::Unregister();
    ColumnTest::TearDown();
  }
};

}  // namespace

TEST_F(PanelColumnInProject, APanelGivenAColumnsDesignReopensWithTheSameValues) {
  g_objectSettings->m_panel.m_thickness = 0.2;
  auto* panel = new CBeam(plan_, KIND_BEAM, BEAM_SUBTYPE_PANEL);
  panel->SetNodeXY(0, 0, 0);
  panel->SetNodeXY(1, 1.2, 0);
  // The handle is how the panel is found again in the reloaded project, so it must be assigned
  // before saving.
  panel->AssignHandle();
  panel->MakeLeftToRight();
  panel->AddToWindow(plan_, 0);
  plan_->RegenerateAll();
  panel->m_height = 2.5;
  panel->m_elevation = 0.1;

  CColumn column(plan_);
  MakeColumnFromPanel(panel, &column);
  // The column stands from the storey height less the panel's height below its top.
  EXPECT_NEAR(plan_->GetStoreyHeight() - (2.5 - 0.1), column.m_elevation, 1e-12);
  // A storey height of zero would make the elevation check above say little, so it is required to
  // be positive.
  EXPECT_LT(0, plan_->GetStoreyHeight());
  column.m_design = PanelDesign(30);
  column.m_rebars = WallBars(40);
  column.SetResultValue(1, 5, 12.25);
  column.m_statusFlags = DESIGN_AXIAL_FORCE_LIMIT;
  MakePanelFromColumn(&column, panel, true);
  const int32_t handle = panel->m_handle;

  const std::string path = ProgramPath("perde.prj");
  ASSERT_TRUE(project_->Write(path.c_str()));
  // A second project built from the file while the first still exists, so the values below come
  // from disk and not from the panel in memory.
  CProject loaded(true, path.c_str());
  auto* back = dynamic_cast<CBeam*>(loaded.FindObjectByHandle(handle));
  // The cast gives null both for a missing handle and for an object of another class, so this has
  // to stop the test before back is used.
  ASSERT_NE(nullptr, back);
  EXPECT_EQ(PanelDesign(30), back->GetPanelDesign());
  EXPECT_EQ(WallBars(40), back->GetWallBars());
  EXPECT_EQ(12.25, back->GetResultValue(1, 5));
  EXPECT_TRUE(back->HasStatus(DESIGN_AXIAL_FORCE_LIMIT));
  // Converting the reloaded panel once more shows that the saved panel record alone is enough to
  // rebuild the column's design and bars.
  CColumn again(back->GetWindow());
  MakeColumnFromPanel(back, &again);
  EXPECT_EQ(PanelDesign(30), again.m_design);
  EXPECT_EQ(WallBars(40), again.m_rebars);
}
