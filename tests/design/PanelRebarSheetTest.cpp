// "Panel Betonarme" worked through its grids and buttons on the designed building: the wall list and its runs and
// stacks, its cells and colours, the pages of the current wall, the edits that Cancel gives back, the parameters and
// "Betonarme" again; and the sheet as the user opens it from the structural menu.
#include "design/PanelRebarSheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "design/Bars.h"
#include "design/ColumnRebarSheet.h"
#include "design/Materials.h"
#include "design/Rules.h"
#include "foundation/TextUtils.h"
#include "model/DesignSettings.h"
#include "model/ModelUtilities.h"
#include "model/Project.h"
#include "model/Story.h"
#include "platform/graphics/Surface.h"
#include "platform/testing/Golden.h"
#include "platform/testing/Input.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/PlatformTest.h"
#include "platform/testing/WindowCapture.h"
#include "resources/design.h"
#include "resources/shared.h"
#include "resources/ui.h"
#include "structure/Beam.h"
#include "structure/Column.h"
#include "structure/MemberChains.h"
#include "tests/analysis/DesignedBuildingFixture.h"
#include "tests/design/RebarSheetFixture.h"

namespace {

using orv::testing::DialogItemText;
using orv::testing::FormatNumber;
using orv::testing::GridCellText;
using orv::testing::PumpUntilIdle;
using orv::testing::ScriptModalDialog;
using orv::testing::WindowCaption;
using CR = CColumnRebarRecord;

// The designed building: the panel P1 along x = 10 in both storeys.
class PanelSheetTest : public orv::testing::RebarSheetTest<CPanelRebarSheet> {
 protected:
  // Takes the first panel beam of that name in the storey's object order, so for a chain whose
  // spans share a name it gives the span met first. Gives null when there is none, and most tests
  // below dereference the result at once.
  CBeam* Panel(int32_t storey, const char* name = "P1") const {
    for (CDrawObject* object : Objects(storey))
      if (auto* beam = dynamic_cast<CBeam*>(object))
        if (beam->m_subtype == BEAM_SUBTYPE_PANEL && std::string(beam->m_entityId) == name) return beam;
    return nullptr;
  }
  // A straight wall along y = 8 of the storey made of three chains: P7 from 0 to 3, P8 in two spans to 6, P9 to 9.
  std::vector<CBeam*> StraightWall(int32_t storey) {
    CDrawingWnd* plan = Plan(storey);
    // The tests address these spans by index: 0 is P7, 1 and 2 are the two spans of P8, 3 is P9.
    // Keep the order from left to right when adding a span.
    std::vector<CBeam*> spans = {Beam(plan, {0, 8}, {3, 8}, "P7", BEAM_SUBTYPE_PANEL),
                                 Beam(plan, {3, 8}, {4.5, 8}, "P8", BEAM_SUBTYPE_PANEL),
                                 Beam(plan, {4.5, 8}, {6, 8}, "P8", BEAM_SUBTYPE_PANEL),
                                 Beam(plan, {6, 8}, {9, 8}, "P9", BEAM_SUBTYPE_PANEL)};
    // Regenerating comes after the last span is added, so that what the tests read of the wall
    // afterwards rests on all four.
    Regenerate(plan);
    return spans;
  }
};

}  // namespace

// The list

TEST_F(PanelSheetTest, TheListHoldsTheStoreysWallsOrTheSelectedOneWithTheWallsStackedOnIt) {
  CBeam* panel = Panel(0);
  ASSERT_NE(nullptr, panel);
  Run(Plan(0), [&](CPanelRebarSheet& sheet) {
    ASSERT_EQ(1u, sheet.GetMembers().size()) << "the wall; the 40 by 40 columns are no walls";
    EXPECT_EQ(panel, sheet.GetMembers()[0]);
    const CGridCtrl& grid = sheet.ListGrid();
    EXPECT_EQ("P1", GridCellText(grid, 0, PANEL_CELL_NAME));
    EXPECT_EQ("1. KAT", GridCellText(grid, 0, PANEL_CELL_STOREY));
    EXPECT_EQ(FormatNumber("%.0f", std::round(panel->m_thickness * 100)), GridCellText(grid, 0, PANEL_CELL_B));
    EXPECT_EQ("400", GridCellText(grid, 0, PANEL_CELL_H));
  });
  // With the wall selected before the sheet opens, the list starts from that wall alone, and the
  // button for all storeys adds only what is stacked with it.
  panel->SetStatusFlags(OBJECT_SELECTED, true);
  Run(Plan(0), [&](CPanelRebarSheet& sheet) {
    ASSERT_EQ(1u, sheet.GetMembers().size());
    Press(sheet, IDC_PANEL_SHEET_ALL_STOREYS);
    ASSERT_EQ(2u, sheet.GetMembers().size()) << "the wall and the one under it";
    // Connected members could also be two spans on one plan; the differing windows on the next
    // line show that these two stand in different storeys.
    EXPECT_TRUE(AreMembersConnected(sheet.GetMembers()[0], sheet.GetMembers()[1]));
    EXPECT_NE(sheet.GetMembers()[0]->GetWindow(), sheet.GetMembers()[1]->GetWindow());
    EXPECT_EQ(2, sheet.ListGrid().GetRowCount());
    Press(sheet, IDC_PANEL_SHEET_ALL_STOREYS);
    ASSERT_EQ(1u, sheet.GetMembers().size()) << "back to the storey";
    EXPECT_EQ(panel, sheet.GetMembers()[0]);
  });
}

TEST_F(PanelSheetTest, AStraightWallOfThreeChainsIsThreeRowsWithTheirArrows) {
  const std::vector<CBeam*> spans = StraightWall(0);
  // A precondition of the row count below: if the two P8 spans did not chain, they would not share
  // one row.
  ASSERT_EQ(spans[1], GetAdjacentSpan(0, spans[2])) << "P8 is one chain of two spans";
  Run(Plan(0), [&](CPanelRebarSheet& sheet) {
    ASSERT_EQ(4u, sheet.GetMembers().size()) << "P1 and the three chains; the second span of P8 is no row";
    // The row of P7 is looked up because P1 is in the list too and its place is not assumed. From
    // there the chains must follow in the wall's own order, each represented by its first span.
    const int first = RowOf(sheet, spans[0]);
    ASSERT_GE(first, 0);
    EXPECT_EQ(spans[1], sheet.GetMembers()[static_cast<size_t>(first + 1)]);
    EXPECT_EQ(spans[3], sheet.GetMembers()[static_cast<size_t>(first + 2)]);
    const CGridCtrl& grid = sheet.ListGrid();
    // An arrow stands on each side where the wall goes on into another chain, so the middle one
    // has two and the outer ones have one each.
    EXPECT_EQ("P7 ->", GridCellText(grid, first, PANEL_CELL_NAME));
    EXPECT_EQ("-> P8 ->", GridCellText(grid, first + 1, PANEL_CELL_NAME));
    EXPECT_EQ("-> P9", GridCellText(grid, first + 2, PANEL_CELL_NAME));
    // The height column holds the length in centimetres: the spans of P8 are 1.5 m each, 1.5 + 1.5
    // = 3 m, shown as 300.
    EXPECT_EQ("300", GridCellText(grid, first + 1, PANEL_CELL_H)) << "the chain's length";
  });
}

TEST_F(PanelSheetTest, AThicknessEditChangesThisSpanAndTheFollowingOnesAndCancelGivesThemBack) {
  const std::vector<CBeam*> spans = StraightWall(0);
  struct Before {
    double thickness, delta;
  };
  std::vector<Before> before;
  // The values are copied before any sheet opens, since an edit writes to the spans themselves.
  for (CBeam* span : spans) before.push_back({span->m_thickness, span->m_delta});
  // Cancel has to go first: it must leave the spans at the saved values, which then still serve as
  // the baseline for the OK pass. After OK the thickness stays changed.
  for (bool ok : {false, true}) {
    Run(
        Plan(0),
        [&](CPanelRebarSheet& sheet) {
          // A chain is listed under its first span, so the row is found through spans[1]; spans[2]
          // has no row of its own.
          const int row = RowOf(sheet, spans[1]);
          ASSERT_GE(row, 0);
          // The answer is scripted before the double click because the click opens the modal
          // dialog that the script has to fill in.
          ScriptNumber("30");
          DoubleClickCell(sheet, row, PANEL_CELL_B);
          EXPECT_EQ("30", GridCellText(sheet.ListGrid(), row, PANEL_CELL_B));
          // The edit reaches both spans while the sheet is still open, so Cancel must actively
          // restore them and cannot just drop a pending value.
          for (size_t i : {1u, 2u}) EXPECT_DOUBLE_EQ(0.30, spans[i]->m_thickness) << i;
          for (size_t i : {0u, 3u}) EXPECT_EQ(before[i].thickness, spans[i]->m_thickness) << "another chain " << i;
        },
        ok);
    for (size_t i = 0; i < spans.size(); ++i) {
      // Only the two spans of P8 may differ, and only after OK; each other combination must match
      // the saved thickness.
      const bool changed = ok && (i == 1 || i == 2);
      EXPECT_EQ(changed ? 0.30 : before[i].thickness, spans[i]->m_thickness) << i << (ok ? " OK" : " Cancel");
      // The offset is compared only where the thickness stays. How it follows a new thickness is
      // checked on P1 in the test that opens the sheet from the menu.
      if (!changed) {
        EXPECT_EQ(before[i].delta, spans[i]->m_delta) << i;
      }
    }
  }
}

// The cells

TEST_F(PanelSheetTest, RowCellsShowBarsRatiosSteelAndTheWarningsOfTheRowsOwnReckoning) {
  CBeam* panel = Panel(0);
  const double length = GetMemberAxisLength(panel), thickness = panel->m_thickness;
  // Metres times metres times 1e4 gives square centimetres, the unit of the steel areas it
  // divides. A wall of 4 m by 0.25 m would have 10000.
  const double area = length * thickness * 1e4;
  CColumnDesignRecord design = panel->GetPanelDesign();
  // A fixed computed steel makes its cell a known text, 12.000, and gives the computed ratio a
  // known numerator.
  design.m_requiredSteel = 12;
  panel->SetPanelDesign(design);
  // One count serves both end zones. The status is what the wall carries before the sheet opens,
  // and the three texts are expected in the start, web and end cells, where a warning is spread
  // over all three in place of the bars.
  struct Case {
    int32_t endCount, webCount;
    double maxRatio;
    uint32_t status;
    const char* start;
    const char* web;
    const char* end;
  };
  // A greatest ratio of 0.0001 is below the least total ratio: the row's own reckoning sets the bit of steel above
  // the maximum, which a greatest ratio of 3 % clears again.
  const Case cases[] = {
      {4, 20, 0.03, 0, "4 ø 14", "20 ø 10", "4 ø 14"},
      {0, 20, 0.03, 0, "", "20 ø 10", ""},
      {4, 20, 0.0001, 0, "KESİT", "YETERSİZ", "M"},
      {4, 20, 0.03, DESIGN_AXIAL_FORCE_LIMIT | DESIGN_SECTION_INSUFFICIENT, "KESİT", "YETERSİZ", "EK"},
  };
  for (const Case& c : cases) {
    CColumnRebarRecord bars = panel->GetWallBars();
    bars.m_values[CR::WALL_END_COUNT] = c.endCount;
    bars.m_values[CR::WALL_END_DIAMETER] = 14;
    bars.m_values[CR::WALL_WEB_COUNT] = c.webCount;
    bars.m_values[CR::WALL_WEB_DIAMETER] = 10;
    bars.m_values[CR::WALL_HORIZONTAL_DIAMETER] = 8;
    bars.m_values[CR::WALL_HORIZONTAL_SPACING] = 0;  // typed as 0: shown as typed
    panel->SetWallBars(bars);
    // Bars, status and greatest ratio are all set again for each case before the sheet opens,
    // because the previous sheet's reckoning may have changed the status and the settings are
    // global.
    panel->m_statusFlags = c.status;
    g_designSettings->m_panel.m_maxRatio = c.maxRatio;
    // The end bars count twice, once for each end zone. With 4 ø 14 and 20 ø 10 this is 2 x 4 x
    // 1.539 + 20 x 0.785 = 28.02 cm2; without end bars it is 15.71 cm2.
    const double provided = 2 * c.endCount * BarArea(14) + c.webCount * BarArea(10);
    Run(Plan(0), [&](CPanelRebarSheet& sheet) {
      const CGridCtrl& grid = sheet.ListGrid();
      ASSERT_EQ(1, grid.GetRowCount());
      EXPECT_EQ(c.start, GridCellText(grid, 0, PANEL_CELL_START));
      EXPECT_EQ(c.web, GridCellText(grid, 0, PANEL_CELL_WEB));
      EXPECT_EQ(c.end, GridCellText(grid, 0, PANEL_CELL_END));
      EXPECT_EQ("ø8/0", GridCellText(grid, 0, PANEL_CELL_HORIZONTAL));
      EXPECT_EQ(FormatNumber("%3.3f", provided / area), GridCellText(grid, 0, PANEL_CELL_RATIO));
      EXPECT_EQ(FormatNumber("%3.3f", 12 / area), GridCellText(grid, 0, PANEL_CELL_COMPUTED_RATIO));
      EXPECT_EQ("12.000", GridCellText(grid, 0, PANEL_CELL_COMPUTED));
      const CPanelSteelAreas steel = ComputePanelSteelAreas(*panel);
      EXPECT_EQ(FormatNumber("%3.3f", steel.m_required), GridCellText(grid, 0, PANEL_CELL_REQUIRED));
      EXPECT_EQ(FormatNumber("%3.3f", provided - steel.m_required), GridCellText(grid, 0, PANEL_CELL_EXCESS));
      // Only the web's 15.71 cm2 is provided here, so the minus sign also depends on the wall
      // requiring more than that.
      if (c.endCount == 0) {
        EXPECT_EQ('-', GridCellText(grid, 0, PANEL_CELL_EXCESS)[0]) << "short bars leave a negative excess";
      }
    });
    // Only the case with 0.0001 falls under this threshold. It started with a status of 0, so the
    // bit must have come from the sheet; with 3 % it must be clear.
    EXPECT_EQ(c.maxRatio < 0.001, panel->HasStatus(DESIGN_STEEL_ABOVE_MAXIMUM));
  }
}

TEST_F(PanelSheetTest, AWallOfNoThicknessShowsZeroRatiosAndNoNumberThatIsNot) {
  CBeam* panel = Panel(0);
  // The section's area becomes zero, so a ratio cell that divided by it unguarded would print an
  // infinity or a value that is not a number.
  panel->m_thickness = 0;
  Run(Plan(0), [&](CPanelRebarSheet& sheet) {
    const CGridCtrl& grid = sheet.ListGrid();
    ASSERT_EQ(1, grid.GetRowCount());
    EXPECT_EQ("0.000", GridCellText(grid, 0, PANEL_CELL_RATIO));
    EXPECT_EQ("0.000", GridCellText(grid, 0, PANEL_CELL_COMPUTED_RATIO));
    // All cells are searched, not just the two ratios, since other texts of the row could be
    // derived from the same zero area.
    for (int cell = 0; cell < PANEL_CELL_COUNT; ++cell) {
      const std::string text = GridCellText(grid, 0, cell);
      EXPECT_EQ(std::string::npos, text.find("nan")) << cell;
      EXPECT_EQ(std::string::npos, text.find("inf")) << cell;
    }
  });
}

TEST_F(PanelSheetTest, RowsWithADesignProblemAreDarkRedAndNoRowIsRedOrPurple) {
  // The flag goes on the lower wall only, which leaves the upper one as the contrasting row in the
  // same picture.
  Panel(0)->SetStatusFlags(DESIGN_SECTION_INSUFFICIENT, true);
  // No bars at all: a column would be short of steel, a wall never is.
  CColumnRebarRecord bars = Panel(1)->GetWallBars();
  // Both counts have to be zero for the wall to have no vertical bars; the diameters are left
  // alone because without a count they add no area.
  bars.m_values[CR::WALL_END_COUNT] = bars.m_values[CR::WALL_WEB_COUNT] = 0;
  Panel(1)->SetWallBars(bars);
  Run(Plan(0), [&](CPanelRebarSheet& sheet) {
    Press(sheet, IDC_PANEL_SHEET_ALL_STOREYS);
    // The list page must be in front before the capture, since the test judges painted pixels and
    // not stored row states.
    Show(sheet, sheet.m_list);
    CGridCtrl& grid = sheet.ListGrid();
    ASSERT_EQ(2, grid.GetRowCount());
    // Away from the selected rows.
    for (int other = grid.GetNextItem(-1, LVNI_SELECTED); other >= 0; other = grid.GetNextItem(other, LVNI_SELECTED))
      grid.SetItemState(other, 0, LVIS_SELECTED | LVIS_FOCUSED);
    // Lets the rows repaint without their selection before the picture is taken; otherwise it
    // could still hold the highlight.
    PumpUntilIdle();
    std::unique_ptr<Surface> picture = orv::testing::CaptureWindow(grid.m_hWnd);
    ASSERT_TRUE(picture);
    CRect window;
    grid.GetWindowRect(&window);
    // True as soon as one pixel of the row's name cell has exactly this colour, so text and grid
    // lines in the cell do not matter.
    const auto rowHas = [&](int row, COLORREF colour) {
      CRect cell;
      grid.GetCellRect(row, PANEL_CELL_NAME, cell);
      // The cell is in client coordinates but the picture starts at the window's outer corner, so
      // both go through screen coordinates. With the window at x = 100 and its client area at 102,
      // a cell at 10 lies at 112 on the screen and at 12 in the picture.
      grid.ClientToScreen(&cell);
      for (int y = cell.top; y < cell.bottom; ++y)
        for (int x = cell.left; x < cell.right; ++x)
          if (ColorFromPixel(picture->Pixel(x - window.left, y - window.top)) == colour) return true;
      return false;
    };
    // Rows are found by their wall, so the test does not depend on the order in which the storeys
    // are listed.
    const int problem = RowOf(sheet, Panel(0)), bare = RowOf(sheet, Panel(1));
    ASSERT_GE(problem, 0);
    ASSERT_GE(bare, 0);
    EXPECT_TRUE(rowHas(problem, CGridCtrl::STATE_WARNING));
    for (int row : {problem, bare})
      for (COLORREF colour : {CGridCtrl::STATE_FAILURE, CGridCtrl::STATE_BOTH}) EXPECT_FALSE(rowHas(row, colour));
    EXPECT_FALSE(rowHas(bare, CGridCtrl::STATE_WARNING));
  });
}

// The pages of the current member

TEST_F(PanelSheetTest, TheDetailsShowTheCaptionForcesGoverningForcesZoneSteelAndMaterials) {
  CBeam* panel = Panel(0);
  Run(Plan(0), [&](CPanelRebarSheet& sheet) {
    ASSERT_EQ(panel, sheet.GetCurrentMember());
    EXPECT_EQ("Panel Betonarme - 1. KAT, P1", WindowCaption(sheet.m_hWnd));
    Show(sheet, sheet.m_forces);
    const CGridCtrl& forces = sheet.m_forces.m_grid;
    // One row for each load case. The loops below sample the first, a middle and the last row, and
    // likewise the components 0, 5 and 11.
    ASSERT_EQ(14, forces.GetRowCount());
    for (int loadCase : {0, 5, 13})
      for (int component : {0, 5, 11}) {
        // The indices are swapped between the two calls: the result is asked by component and then
        // load case, the grid by row (load case) and then column. Column 0 is no component, so
        // component 11 stands in column 12.
        char expected[64];
        FormatDoubleTrimmed(expected, "%7.2f", panel->GetResultValue(component, loadCase));
        EXPECT_EQ(expected, GridCellText(forces, loadCase, 1 + component)) << loadCase << ", " << component;
      }
    const HWND page = sheet.m_forces.m_hWnd;
    EXPECT_EQ(FormatGoverningForces(panel->GetPanelDesign()), DialogItemText(page, IDC_PANEL_SHEET_COMBINATION));
    // By hand: the end zones get the share e of the computed steel halved, the web the rest; provided, the bars.
    const CPanelSteelAreas steel = ComputePanelSteelAreas(*panel);
    const CColumnRebarRecord bars = panel->GetWallBars();
    // Splitting this way loses no steel: with a share of 0.4 and 12 cm2 computed, each end zone
    // gets 0.4 x 12 / 2 = 2.4 and the web 12 x 0.6 = 7.2, together 12.
    const double e = steel.m_parts.m_share, as = steel.m_computed;
    // In both arrays index 0 is the computed, 1 the required and 2 the provided steel, and the
    // same index is added to the control ids.
    const double zone[3] = {e * as / 2, steel.m_parts.m_endZone,
                            bars.m_values[CR::WALL_END_COUNT] * BarArea(bars.m_values[CR::WALL_END_DIAMETER])};
    const double web[3] = {as * (1 - e), steel.m_parts.m_web,
                           bars.m_values[CR::WALL_WEB_COUNT] * BarArea(bars.m_values[CR::WALL_WEB_DIAMETER])};
    // Adding i to an id relies on the three controls of each zone having consecutive ids in that
    // order.
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(FormatNumber("%9.3f", zone[i]), DialogItemText(page, IDC_PANEL_SHEET_START_ZONE + i)) << i;
      EXPECT_EQ(FormatNumber("%9.3f", zone[i]), DialogItemText(page, IDC_PANEL_SHEET_END_ZONE + i)) << i;
      EXPECT_EQ(FormatNumber("%9.3f", web[i]), DialogItemText(page, IDC_PANEL_SHEET_WEB + i)) << i;
    }
    // The required parts must add up to the wall's total, with the end zone counted twice because
    // its value is for one end.
    EXPECT_NEAR(steel.m_required, 2 * zone[1] + web[1], 1e-9);
    Show(sheet, sheet.m_other);
    EXPECT_EQ(FormatNumber("%9.3f", GetPanelFck()), DialogItemText(sheet.m_other.m_hWnd, IDC_PANEL_SHEET_FCK));
    EXPECT_EQ(FormatNumber("%9.3f", GetPanelSteelFyd()), DialogItemText(sheet.m_other.m_hWnd, IDC_PANEL_SHEET_FYD));
  });
}

// Edits, Cancel and "Betonarme"

TEST_F(PanelSheetTest, BarsTypedOnAWallAreKeptByOkAndGivenBackByCancel) {
  CBeam* panel = Panel(0);
  const CColumnRebarRecord before = panel->GetWallBars();
  // Cancel comes first so that the record saved above is still the wall's state when the OK pass
  // begins.
  for (bool ok : {false, true}) {
    Run(
        Plan(0),
        [&](CPanelRebarSheet& sheet) {
          // The first text is the count and the second the diameter. Each script is queued just
          // before the double click that opens its dialog.
          ScriptBars({"6", "16"});
          DoubleClickCell(sheet, 0, PANEL_CELL_START);
          ScriptBars({"30", "12"});
          DoubleClickCell(sheet, 0, PANEL_CELL_WEB);
          // Only the start cell was edited. The end cell follows because a wall stores a single
          // count and diameter for both end zones.
          EXPECT_EQ("6 ø 16", GridCellText(sheet.ListGrid(), 0, PANEL_CELL_END));
          EXPECT_EQ("30 ø 12", GridCellText(sheet.ListGrid(), 0, PANEL_CELL_WEB));
        },
        ok);
    const CColumnRebarRecord after = panel->GetWallBars();
    if (!ok) {
      EXPECT_EQ(before, after) << "Cancel";
      continue;
    }
    EXPECT_EQ(6, after.m_values[CR::WALL_END_COUNT]);
    EXPECT_EQ(16, after.m_values[CR::WALL_END_DIAMETER]);
    EXPECT_EQ(30, after.m_values[CR::WALL_WEB_COUNT]);
    EXPECT_EQ(12, after.m_values[CR::WALL_WEB_DIAMETER]);
    // The dialogs typed vertical bars only, so the horizontal ones must come through unchanged.
    EXPECT_EQ(before.m_values[CR::WALL_HORIZONTAL_DIAMETER], after.m_values[CR::WALL_HORIZONTAL_DIAMETER]);
  }
}

TEST_F(PanelSheetTest, BetonarmeOnTheDesignedBuildingLeavesTheWallsAsTheRunLeftThemAndKeepsTheRow) {
  struct Saved {
    CBeam* panel;
    CColumnRebarRecord bars;
    CColumnDesignRecord design;
    uint32_t status;
  };
  std::vector<Saved> saved;
  for (int32_t storey : {0, 1}) {
    CBeam* panel = Panel(storey);
    // Bars, design and status are copied by value here, as the run left them; the sheet works on
    // the wall that the pointer still names.
    saved.push_back({panel, panel->GetWallBars(), panel->GetPanelDesign(), panel->m_statusFlags});
  }
  Run(Plan(0), [&](CPanelRebarSheet& sheet) {
    Press(sheet, IDC_PANEL_SHEET_ALL_STOREYS);
    ASSERT_EQ(2u, sheet.GetMembers().size());
    // Moves off the first row, so that a list falling back to row 0 after the design would be
    // noticed.
    Press(sheet, IDC_SHEET_NEXT);
    ASSERT_EQ(1, sheet.ListGrid().GetSelectedRow());
    Press(sheet, IDC_SHEET_DESIGN);
    EXPECT_EQ(2u, sheet.GetMembers().size());
    EXPECT_EQ(1, sheet.ListGrid().GetSelectedRow()) << "the current row kept";
    // Going back up has the design pressed from each of the two rows in turn.
    Press(sheet, IDC_SHEET_PREVIOUS);
    Press(sheet, IDC_SHEET_DESIGN);
  });
  for (const Saved& s : saved) {
    EXPECT_EQ(s.bars, s.panel->GetWallBars()) << s.panel->m_entityId;
    EXPECT_EQ(s.design, s.panel->GetPanelDesign()) << s.panel->m_entityId;
    EXPECT_EQ(s.status, s.panel->m_statusFlags) << s.panel->m_entityId;
  }
}

// A wall-like column in place of the corner column at (15, 4) of both storeys.
class PanelSheetColumnTest : public orv::testing::DesignedBuildingTest {};

TEST_F(PanelSheetColumnTest, BetonarmeOnAWallLikeColumnGivesItTheBarsOfTheRun) {
  Building();
  std::vector<CColumn*> walls;
  for (int32_t storey : {0, 1})
    for (CDrawObject* object : Objects(storey))
      if (auto* column = dynamic_cast<CColumn*>(object); column && column->m_origin.x == 15 && column->m_origin.y == 4) {
        // In centimetres these sides are the 25 and 200 expected in the cells below, a section
        // eight times as long as it is wide.
        column->ResizeX(0.25);
        column->ResizeY(2.0);
        column->SetEntityId("SW");
        walls.push_back(column);
      }
  ASSERT_EQ(2u, walls.size());
  // Both storeys are regenerated after the resizing and before the wall check and the analysis,
  // which must see the new sections.
  for (int32_t storey : {0, 1}) Regenerate(LoadsTest::Storey(storey)->GetWindow());
  ASSERT_TRUE(walls[0]->ActsAsPanel());
  // The analysis and design run again on the changed building, so the bars and design copied next
  // belong to the wall-like section.
  ASSERT_TRUE(AnalyseAndDesign());
  const CColumnRebarRecord before = walls[0]->m_rebars;
  const CColumnDesignRecord design = walls[0]->m_design;
  CPanelRebarSheet sheet(LoadsTest::Storey(0)->GetWindow());
  // The script must be in place before DoModal, which does not return until the sheet closes. The
  // lambda then works on the sheet from inside that call.
  ScriptModalDialog([&](HWND) {
    const auto& members = sheet.GetMembers();
    // The wall-like column shares the list with other walls, so its row comes from its place among
    // the members.
    const auto at = std::find(members.begin(), members.end(), walls[0]);
    ASSERT_NE(members.end(), at);
    const int row = static_cast<int>(at - members.begin());
    EXPECT_EQ("SW", GridCellText(sheet.ListGrid(), row, PANEL_CELL_NAME));
    EXPECT_EQ("25", GridCellText(sheet.ListGrid(), row, PANEL_CELL_B));
    EXPECT_EQ("200", GridCellText(sheet.ListGrid(), row, PANEL_CELL_H));
    // The cell for the horizontal bars stays empty for a column, where a wall drawn as a panel
    // shows a text such as ø8/0.
    EXPECT_EQ("", GridCellText(sheet.ListGrid(), row, PANEL_CELL_HORIZONTAL));
    // The column is made the current row before the design button is clicked, and the messages are
    // pumped so that the click is handled before OK closes the sheet.
    sheet.SelectRow(row);
    orv::testing::Click(::GetDlgItem(sheet.m_hWnd, IDC_SHEET_DESIGN), POINT{4, 4});
    PumpUntilIdle();
    sheet.PressButton(PSBTN_OK);
  });
  sheet.DoModal();
  // Designing from the sheet must end in the same record as the whole run did, so both are
  // compared with the copies taken before it opened.
  EXPECT_EQ(before, walls[0]->m_rebars);
  EXPECT_EQ(design, walls[0]->m_design);
}

// The parameters

TEST_F(PanelSheetTest, AyarlarRunsThePanelParametersWithTheSheetDisabledAndKeepsTheList) {
  Run(Plan(0), [&](CPanelRebarSheet& sheet) {
    // A copy, not a reference, so that the comparison below would notice a list rebuilt
    // differently.
    const std::vector<CDrawObject*> before = sheet.GetMembers();
    bool disabled = false;
    ScriptModalDialog([&](HWND dialog) {
      // Read while the parameter dialog is open, the only time the sheet is expected to be
      // disabled; the checks after the press run once the dialog has gone.
      disabled = !::IsWindowEnabled(sheet.m_hWnd);
      EXPECT_EQ("Panel Parametreleri", WindowCaption(dialog));
      orv::testing::PressKey(VK_ESCAPE);
    });
    Press(sheet, ID_STRUCT_PANEL_PARAMETERS);
    EXPECT_TRUE(disabled);
    EXPECT_TRUE(::IsWindowEnabled(sheet.m_hWnd));
    EXPECT_EQ(before, sheet.GetMembers());
    EXPECT_EQ(nullptr, ::GetDlgItem(sheet.m_hWnd, IDC_SHEET_FILTER)) << "the sheet has no filter";
  });
}

// The sheet as the user meets it

TEST_F(PanelSheetTest, FromTheMenuAThicknessOfThirtyTypedOnTheWallKeepsItsOffsetFlush) {
  CBeam* panel = Panel(1);
  const double thickness = panel->m_thickness, delta = panel->m_delta;
  // The expected offset follows the old one: equal to the thickness it becomes 0.30, equal to half
  // of it 0.15, and otherwise it stays. A wall of 0.25 with an offset of 0.125 would go to 0.15.
  // The tolerance absorbs rounding in the stored values.
  double expectedDelta = delta;
  if (std::fabs(delta - thickness) < 1e-9) expectedDelta = 0.30;
  if (std::fabs(delta - thickness / 2) < 1e-9) expectedDelta = 0.15;
  project_->m_workingMode = WORKING_MODE_FLOOR_PLAN;
  LoadsTest::Storey(1)->ShowPlanWindow(false);
  PumpUntilIdle();
  // The menu command is sent to the frame without naming a plan, so the storey's plan is shown and
  // made the active one first.
  frame_->activeDrawingWindow = Plan(1);
  // An ASSERT inside the lambda leaves only the lambda, so this flag tells the test whether the
  // sheet opened with its one wall.
  bool shown = false;
  ScriptModalDialog([&](HWND dialog) {
    // Turns the dialog's handle back into its object; the cast gives null if the command opened
    // some other dialog.
    auto* sheet = dynamic_cast<CPanelRebarSheet*>(CWnd::FromHandlePermanent(dialog));
    ASSERT_NE(nullptr, sheet);
    ASSERT_EQ(1u, sheet->GetMembers().size());
    shown = true;
    ScriptNumber("30");
    DoubleClickCell(*sheet, 0, PANEL_CELL_B);
    // Brings the list to the front so that the picture shows the same page as the golden one, with
    // the new thickness already in it.
    Show(*sheet, sheet->m_list);
    std::unique_ptr<Surface> picture = orv::testing::CaptureWindow(sheet->m_hWnd);
    ASSERT_TRUE(picture);
    EXPECT_TRUE(MatchesGolden(*picture, "design/panel-sheet"));
    sheet->PressButton(PSBTN_OK);
  });
  // SendMessage returns only after the command is handled, and so after the modal sheet has
  // closed; the checks below therefore see the state after OK.
  frame_->SendMessage(WM_COMMAND, ID_STRUCT_PANEL_DESIGN, 0);
  EXPECT_TRUE(shown);
  // Nothing may be left in the queue: both the script for the sheet and the typed 30 must have
  // been used.
  EXPECT_EQ(0u, orv::testing::PendingModalScripts());
  EXPECT_DOUBLE_EQ(0.30, panel->m_thickness);
  EXPECT_DOUBLE_EQ(expectedDelta, panel->m_delta);
}
