// "Kolon Donatıları" worked through its grids and buttons on the designed building: the member list, its cells and
// colours, the pages of the current member, the edits that Cancel gives back, the filter, the parameters and
// "Betonarme" again; and the sheet as the user opens it from the structural menu.
#include "design/ColumnRebarSheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "design/Bars.h"
#include "design/CodeChecks.h"
#include "design/Rules.h"
#include "foundation/TextUtils.h"
#include "model/DesignSettings.h"
#include "model/ElementMeasures.h"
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
#include "structure/BuildingContour.h"
#include "structure/Column.h"
#include "structure/LoadCases.h"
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

// The designed building with its columns named S1 to S6 on each storey, in the order of their places.
class ColumnSheetTest : public orv::testing::RebarSheetTest<CColumnRebarSheet> {
 protected:
  // Numbers the columns in the same walk over the storey's objects that Columns() makes, so
  // Columns(s)[i] carries the name S(i+1); Columns(0)[2], for instance, is S3. Tests that look up
  // a name by its index rely on this.
  void SetUp() override {
    RebarSheetTest::SetUp();
    // A failed ASSERT in the base SetUp returns from that function alone. Without this test the
    // naming below would go on with a building that was not set up.
    if (HasFatalFailure()) return;
    for (int32_t storey : {0, 1}) {
      // The count starts again for each storey, so a name is unique within its plan only: S1
      // stands on storey 0 and on storey 1.
      int number = 0;
      for (CDrawObject* object : Objects(storey))
        if (auto* column = dynamic_cast<CColumn*>(object)) {
          std::string name = "S";
          name += std::to_string(++number);
          column->SetEntityId(name.c_str());
        }
    }
  }

  // Panels are beams and fail the cast, so a short panel that the sheet lists as a column is still
  // absent here; tests that need it search Objects() themselves.
  std::vector<CColumn*> Columns(int32_t storey) const {
    std::vector<CColumn*> columns;
    for (CDrawObject* object : Objects(storey))
      if (auto* column = dynamic_cast<CColumn*>(object)) columns.push_back(column);
    return columns;
  }
};

}  // namespace

// The list

TEST_F(ColumnSheetTest, TheListHoldsTheStoreysColumnsOrTheSelectedOneOrItsWholeStack) {
  // Nothing is selected yet, so the sheet takes the whole storey. The selection is read when a
  // sheet opens, which is why the narrowed list is tested in a second run.
  Run(Plan(0), [](CColumnRebarSheet& sheet) {
    ASSERT_EQ(6u, sheet.GetMembers().size()) << "every column; the long panel is designed as a panel";
    const char* names[] = {"S1", "S2", "S3", "S4", "S5", "S6"};
    for (int row = 0; row < 6; ++row) EXPECT_EQ(names[row], GridCellText(sheet.ListGrid(), row, COLUMN_CELL_NAME));
    EXPECT_EQ("1. KAT", GridCellText(sheet.ListGrid(), 0, COLUMN_CELL_STOREY));
  });
  CColumn* chosen = Columns(0)[2];
  chosen->SetStatusFlags(OBJECT_SELECTED, true);
  Run(Plan(0), [&](CColumnRebarSheet& sheet) {
    ASSERT_EQ(1u, sheet.GetMembers().size());
    EXPECT_EQ(chosen, sheet.GetMembers()[0]);
    Press(sheet, IDC_COLUMN_SHEET_ALL_STOREYS);
    ASSERT_EQ(2u, sheet.GetMembers().size()) << "the column and the one under it";
    // The two checks belong together: connected members in different plan windows are one stack,
    // while two entries from the same plan would be neighbours that merely fill the expected count
    // of two.
    EXPECT_TRUE(AreMembersConnected(sheet.GetMembers()[0], sheet.GetMembers()[1]));
    EXPECT_NE(sheet.GetMembers()[0]->GetWindow(), sheet.GetMembers()[1]->GetWindow());
    EXPECT_EQ(2, sheet.ListGrid().GetRowCount());
  });
}

TEST_F(ColumnSheetTest, AShortPanelIsListedAsAColumnDesignedAsOneAndKeepsItsBarsAtItsOwnPlaces) {
  // The panel P1 is 4 m long and 25 cm thick: shorter than 20 times its thickness, it stands as a column.
  g_designSettings->m_panel.m_minDimensionRatio = 20;
  CBeam* panel = nullptr;
  for (CDrawObject* object : Objects(0))
    if (auto* beam = dynamic_cast<CBeam*>(object); beam && std::string(beam->m_entityId) == "P1") panel = beam;
  ASSERT_NE(nullptr, panel);
  // 4 m / 0.25 m = 16, under the ratio of 20 set above. The ratio must be changed before the sheet
  // opens, because the list is gathered then.
  ASSERT_TRUE(panel->PanelActsAsColumn());
  Run(Plan(0), [&](CColumnRebarSheet& sheet) {
    const auto& members = sheet.GetMembers();
    ASSERT_EQ(7u, members.size()) << "the six columns and the short panel";
    // The panel's place among the columns is not assumed. Row i of the grid shows member i, so the
    // distance from the start of the list is also the grid row used below.
    const auto at = std::find(members.begin(), members.end(), panel);
    ASSERT_NE(members.end(), at);
    const int row = static_cast<int>(at - members.begin());
    EXPECT_EQ("P1", GridCellText(sheet.ListGrid(), row, COLUMN_CELL_NAME));
    const std::string b = GridCellText(sheet.ListGrid(), row, COLUMN_CELL_B),
                      h = GridCellText(sheet.ListGrid(), row, COLUMN_CELL_H);
    // Which side counts as B is left open; what matters is that length and thickness each appear
    // once, in centimetres.
    EXPECT_TRUE((b == "400" && h == "25") || (b == "25" && h == "400")) << b << " x " << h;
    // "Betonarme" designs it as a column; its corner bars stand at the panel's own places of the web bars, the
    // diameter first.
    Press(sheet, IDC_SHEET_DESIGN);
    // A reference into the panel's own record, not a copy: the checks after the design and after
    // the typed bars read the values that the sheet has just written.
    const auto& v = panel->m_rebars.m_values;
    EXPECT_GT(v[0], 0);
    EXPECT_EQ(4, v[1]) << "a rectangle's four corners";
    std::string corner = std::to_string(v[1]);
    corner += " ø ";
    corner += std::to_string(v[0]);
    EXPECT_EQ(corner, GridCellText(sheet.ListGrid(), row, COLUMN_CELL_CORNER));
    // The answers are queued before the double-click, because the dialog it opens is modal. They
    // go count first, diameter second, the reverse of the stored order: "4", "22" ends as v[0] =
    // 22 and v[1] = 4.
    ScriptBars({"4", "22"});
    DoubleClickCell(sheet, row, COLUMN_CELL_CORNER);
    EXPECT_EQ(22, v[0]);
    EXPECT_EQ(4, v[1]);
    EXPECT_EQ("4 ø 22", GridCellText(sheet.ListGrid(), row, COLUMN_CELL_CORNER));
  });
  // Run closes the sheet with OK unless told otherwise by its last argument, so the typed diameter
  // must outlive the sheet.
  EXPECT_EQ(22, panel->m_rebars.m_values[0]) << "kept by OK";
}

TEST_F(ColumnSheetTest, RowCellsShowBarsRatiosAndWarnings) {
  CColumn* column = Columns(0)[0];
  column->SetStatusFlags(OBJECT_SELECTED, true);
  // The section area comes in square metres and the steel in square centimetres: 0.4 × 0.4 = 0.16
  // m2, times 1e4 is 1600 cm2.
  const double area = ColumnSectionArea(column) * 1e4;  // 1600 cm2
  auto& bars = column->m_rebars.m_values;
  // The corner count is not set here, because each case below brings its own; with a count of 0
  // the corner cell must be blank although a diameter is present.
  bars[CR::CORNER_DIAMETER] = 20;
  bars[CR::SIDE_DIAMETER] = 16;
  bars[CR::SIDE_COUNT] = 4;
  bars[CR::TIE_DIAMETER] = 8;
  bars[CR::TIE_SPACING] = 20;
  bars[CR::TIE_CONFINEMENT_SPACING] = 10;
  bars[CR::TIE_MIDDLE_SPACING] = 0;  // typed as 0: shown as typed
  struct Case {
    int32_t cornerCount;
    uint32_t status;
    double required;      // the design record's steel (cm2)
    double belowMinimum;  // the provided steel under the minimum (cm2) the ratio gives; -1: a ratio of 0.001
    const char* corner;
    const char* edge;
    const char* stirrup;
    bool underReinforced;
  };
  // 60 cm2 required is above 3 % of 1600 cm2: the row's own reckoning sets the bit of steel above the maximum.
  const Case cases[] = {
      {0, 0, 5, -1, "", "4 ø 16", "ø8/20/10/0", false},
      {4, DESIGN_SECTION_INSUFFICIENT, 60, -1, "KESİT", "YETERSİZ", "MK", false},
      {4, 0, 5, 0.005, "4 ø 20", "4 ø 16", "ø8/20/10/0", false},
      {4, 0, 5, 0.02, "4 ø 20", "4 ø 16", "ø8/20/10/0", true},
  };
  for (const Case& c : cases) {
    bars[CR::CORNER_COUNT] = c.cornerCount;
    const double steel = BarArea(20) * c.cornerCount + BarArea(16) * 4;
    // Turns the wanted shortfall into a ratio. 4 ø 20 and 4 ø 16 give about 20.609 cm2; with 0.02
    // the minimum becomes 20.629 cm2 and the row is marked short, with 0.005 it becomes 20.614 cm2
    // and the row is not. The marking therefore tolerates a shortfall somewhere between these two.
    g_designSettings->m_column.m_minRatio = c.belowMinimum > 0 ? (steel + c.belowMinimum) / area : 0.001;
    g_designSettings->m_column.m_maxRatio = 0.03;
    column->m_design.m_requiredSteel = c.required;
    // A plain assignment, so that the bits of the case before are dropped, among them the one for
    // steel above the maximum that the 60 cm2 case raises. The selected bit has to be put back, or
    // the sheet would list the whole storey.
    column->m_statusFlags = OBJECT_SELECTED | c.status;
    Run(Plan(0), [&](CColumnRebarSheet& sheet) {
      const CGridCtrl& grid = sheet.ListGrid();
      ASSERT_EQ(1, grid.GetRowCount());
      EXPECT_EQ(c.corner, GridCellText(grid, 0, COLUMN_CELL_CORNER));
      EXPECT_EQ(c.edge, GridCellText(grid, 0, COLUMN_CELL_EDGE));
      EXPECT_EQ(c.stirrup, GridCellText(grid, 0, COLUMN_CELL_STIRRUP));
      // The warning takes the place of the storey's name in the same cell, so a row that is short
      // of steel does not show its storey.
      EXPECT_EQ(c.underReinforced ? "AS(-) !" : "1. KAT", GridCellText(grid, 0, COLUMN_CELL_STOREY));
      EXPECT_EQ("40", GridCellText(grid, 0, COLUMN_CELL_B));
      EXPECT_EQ(FormatNumber("%3.3f", steel), GridCellText(grid, 0, COLUMN_CELL_PROVIDED));
      EXPECT_EQ(FormatNumber("%3.3f", steel / area), GridCellText(grid, 0, COLUMN_CELL_RATIO));
      EXPECT_EQ(FormatNumber("%3.3f", c.required / area), GridCellText(grid, 0, COLUMN_CELL_REQUIRED_RATIO));
      // The steel asked by the code is the largest of three: the floor of 8 cm2, the computed
      // steel and the minimum ratio times the area. The first case gives max(8, 5, 1.6) = 8, the
      // second 60, the last 20.629.
      const double code = std::max({8.0, c.required, area * g_designSettings->m_column.m_minRatio});
      EXPECT_EQ(FormatNumber("%3.3f", code), GridCellText(grid, 0, COLUMN_CELL_CODE_REQUIRED));
      // Of the four cases only the first comes in here. The literal text checks the floor apart
      // from the formula above, which the test shares with the code it tests.
      if (c.belowMinimum < 0 && c.required < 8) {
        EXPECT_EQ("8.000", GridCellText(grid, 0, COLUMN_CELL_CODE_REQUIRED)) << "the floor of 8 cm2";
      }
      // The excess carries its sign: the second case gives 20.609 - 60 = -39.391, and the last one
      // -0.020.
      EXPECT_EQ(FormatNumber("%3.3f", steel - code), GridCellText(grid, 0, COLUMN_CELL_EXCESS));
    });
  }
}

TEST_F(ColumnSheetTest, AnUndesignableSectionShowsZeroRatiosAndNoNumberThatIsNot) {
  CColumn* column = Columns(0)[1];
  column->SetStatusFlags(OBJECT_SELECTED, true);
  // A polygon section whose outline points are one point: no area.
  column->m_columnType = COLUMN_TYPE_POLYGON;
  // The number of outline points stays as it was; only their places collapse into one. The section
  // is still a polygon to the code that walks it, but its area is 0 and each ratio would divide by
  // it.
  column->m_polygon.assign(static_cast<size_t>(column->GetPointCount()), Point2D{0, 0});
  Regenerate(Plan(0));
  Run(Plan(0), [&](CColumnRebarSheet& sheet) {
    const CGridCtrl& grid = sheet.ListGrid();
    ASSERT_EQ(1, grid.GetRowCount());
    EXPECT_EQ("0.000", GridCellText(grid, 0, COLUMN_CELL_RATIO));
    EXPECT_EQ("0.000", GridCellText(grid, 0, COLUMN_CELL_REQUIRED_RATIO));
    // The whole row is searched, not just the two ratio cells, because a quotient by the zero area
    // can be carried on into other figures. The printf family writes such values as "nan" and
    // "inf".
    for (int cell = 0; cell < COLUMN_CELL_COUNT; ++cell) {
      const std::string text = GridCellText(grid, 0, cell);
      EXPECT_EQ(std::string::npos, text.find("nan")) << cell;
      EXPECT_EQ(std::string::npos, text.find("inf")) << cell;
    }
  });
}

TEST_F(ColumnSheetTest, RowsShortOfSteelOrWithAProblemAreDrawnRedDarkRedAndPurple) {
  std::vector<CColumn*> columns = Columns(0);
  // With both counts at 0 the provided steel is 0, under the floor of 8 cm2, whatever diameters
  // remain. The three columns then cover short of steel alone, insufficient section alone, and
  // both at once.
  const auto shortOfSteel = [](CColumn* column) {
    column->m_rebars.m_values[CR::CORNER_COUNT] = 0;
    column->m_rebars.m_values[CR::SIDE_COUNT] = 0;
  };
  shortOfSteel(columns[0]);
  columns[1]->SetStatusFlags(DESIGN_SECTION_INSUFFICIENT, true);
  shortOfSteel(columns[2]);
  columns[2]->SetStatusFlags(DESIGN_SECTION_INSUFFICIENT, true);
  Run(Plan(0), [&](CColumnRebarSheet& sheet) {
    Show(sheet, sheet.m_list);
    CGridCtrl& grid = sheet.ListGrid();
    // Away from the selected first row.
    sheet.SelectRow(5);
    // Lets the repaint caused by the new selection happen before the picture is taken; otherwise
    // the capture could still show the rows as they were.
    PumpUntilIdle();
    std::unique_ptr<Surface> picture = orv::testing::CaptureWindow(grid.m_hWnd);
    ASSERT_TRUE(picture);
    CRect window;
    grid.GetWindowRect(&window);
    // The cell rectangle starts in the grid's client coordinates, goes to the screen and is then
    // taken relative to the window's corner, where the picture begins; this accounts for the
    // grid's border. One pixel of the exact colour is enough, be it in the text or the background.
    const auto rowHas = [&](int row, COLORREF colour) {
      CRect cell;
      grid.GetCellRect(row, COLUMN_CELL_NAME, cell);
      grid.ClientToScreen(&cell);
      for (int y = cell.top; y < cell.bottom; ++y)
        for (int x = cell.left; x < cell.right; ++x)
          if (ColorFromPixel(picture->Pixel(x - window.left, y - window.top)) == colour) return true;
      return false;
    };
    const struct {
      CColumn* column;
      COLORREF colour;
    } rows[] = {{columns[0], CGridCtrl::STATE_FAILURE},
                {columns[1], CGridCtrl::STATE_WARNING},
                {columns[2], CGridCtrl::STATE_BOTH}};
    for (const auto& r : rows) {
      const auto at = std::find(sheet.GetMembers().begin(), sheet.GetMembers().end(), r.column);
      ASSERT_NE(sheet.GetMembers().end(), at);
      const int row = static_cast<int>(at - sheet.GetMembers().begin());
      EXPECT_TRUE(rowHas(row, r.colour)) << r.column->m_entityId;
    }
    // The fourth column was left alone and must show none of the three colours. Without this
    // control a grid that painted them on each row would pass the checks above.
    const int plain = static_cast<int>(std::find(sheet.GetMembers().begin(), sheet.GetMembers().end(), columns[3]) -
                                       sheet.GetMembers().begin());
    for (COLORREF colour : {CGridCtrl::STATE_FAILURE, CGridCtrl::STATE_WARNING, CGridCtrl::STATE_BOTH})
      EXPECT_FALSE(rowHas(plain, colour));
  });
}

// The pages of the current member

TEST_F(ColumnSheetTest, TheDetailsShowTheCaptionForcesSteelAndTheChecksOfTheMember) {
  // A column of storey 1 is used because storey 0 stands above it: the page on weak columns can
  // then show the capacity of a column above and say that there is one.
  CColumn* column = Columns(1)[0];
  column->SetStatusFlags(OBJECT_SELECTED, true);
  CStory* story = LoadsTest::Storey(1);
  // Four different ratios with the least in second place. The caption must pick out the minimum,
  // 0.750, and the field for the second ratio must show the same number; taking the first or the
  // last one would give 0.900 or 1.000.
  story->m_strongColumnRatios = {0.9, 0.75, 0.8, 1.0};
  Run(Plan(1), [&](CColumnRebarSheet& sheet) {
    EXPECT_EQ("Kolon Donatıları - " + std::string(story->m_name) + ", S1, minimum alfai = 0.750",
              WindowCaption(sheet.m_hWnd));
    const CGridCtrl& forces = sheet.m_forces.m_grid;
    ASSERT_EQ(14, forces.GetRowCount());
    const char* cases[] = {"E1", "E2", "E3", "E4", "G", "Q", "W1", "W2", "W3", "W4", "H1", "H2", "H3", "H4"};
    for (int row = 0; row < 14; ++row) {
      EXPECT_EQ(cases[row], GridCellText(forces, row, 0));
      // The row number serves as the load case index of the stored results, so the order of the
      // labels above is tied to the order of the load cases. Column 0 holds the label, which moves
      // component k to column k + 1.
      for (int component = 0; component < 12; ++component) {
        char expected[64];
        FormatDoubleTrimmed(expected, "%7.2f", column->GetResultValue(component, row));
        EXPECT_EQ(expected, GridCellText(forces, row, 1 + component)) << row << ", " << component;
      }
    }
    HWND page = sheet.m_forces.m_hWnd;
    const double area = ColumnSectionArea(column) * 1e4;
    EXPECT_EQ(FormatNumber("%9.3f", column->m_design.m_requiredSteel), DialogItemText(page, IDC_COLUMN_SHEET_REQUIRED));
    // The larger of the 8 cm2 floor and 1 % of the section, which is 16 for 1600 cm2. The test
    // does not set the minimum ratio itself, so it depends on settings that hold 0.01.
    EXPECT_EQ(FormatNumber("%9.3f", std::max(8.0, 0.01 * area)), DialogItemText(page, IDC_COLUMN_SHEET_MINIMUM));
    const auto& bars = column->m_rebars.m_values;
    const double provided = BarArea(bars[CR::CORNER_DIAMETER]) * bars[CR::CORNER_COUNT] +
                            BarArea(bars[CR::SIDE_DIAMETER]) * bars[CR::SIDE_COUNT];
    EXPECT_EQ(FormatNumber("%9.3f", provided), DialogItemText(page, IDC_COLUMN_SHEET_PROVIDED));
    char combination[256] = {};
    ::LoadStringA(nullptr, IDS_LOAD_COMBINATION_BASE + column->m_design.m_combination, combination, sizeof combination);
    // The text must begin with the combination's name, followed by the end of the column that
    // governs: "Alt" (bottom) for end 1, "Üst" (top) otherwise. Hence the comparison of find()
    // with 0 and not with npos.
    const std::string governing = DialogItemText(page, IDC_COLUMN_SHEET_COMBINATION);
    EXPECT_EQ(0u, governing.find(std::string(combination) + " \\ " + (column->m_design.m_end == 1 ? "Alt" : "Üst")))
        << governing;
    EXPECT_NE(std::string::npos, governing.find("\nMyd :")) << governing;
    EXPECT_NE(std::string::npos, governing.find("\nNd :")) << governing;

    // The check is run once more, now with a report to fill, and the page is compared with that
    // report. This proves that the page shows the right figures in the right cells; it does not
    // prove the figures themselves.
    CStrongColumnReport strong;
    CheckWeakColumnMember(column, &strong);
    const CGridCtrl& weak = sheet.m_weak.m_grid;
    ASSERT_EQ(4, weak.GetRowCount());
    // Each direction owns two neighbouring grid columns after the label: 1 and 2 for d = 0, 3 and
    // 4 for d = 1. Each of the four rows is sampled in one column of the pair.
    for (int d = 0; d < 2; ++d) {
      EXPECT_EQ(FormatNumber("%9.3f", strong.m_directions[d].m_capacityOwn), GridCellText(weak, 0, 1 + 2 * d));
      EXPECT_EQ(FormatNumber("%9.3f", strong.m_directions[d].m_capacityAbove), GridCellText(weak, 1, 2 + 2 * d));
      EXPECT_EQ(FormatNumber("%9.3f", strong.m_directions[d].m_positiveBottom), GridCellText(weak, 2, 1 + 2 * d));
      EXPECT_EQ(FormatNumber("%9.3f", strong.m_directions[d].m_negativeBottom), GridCellText(weak, 3, 2 + 2 * d));
    }
    EXPECT_EQ(FormatNumber("%9.3f", strong.m_demand[0]),
              DialogItemText(sheet.m_weak.m_hWnd, IDC_COLUMN_SHEET_DEMAND_MAJOR));
    EXPECT_EQ(FormatNumber("%9.3f", 0.75), DialogItemText(sheet.m_weak.m_hWnd, IDC_COLUMN_SHEET_ALPHA_2));
    EXPECT_EQ("Üstte kolon var.", DialogItemText(sheet.m_weak.m_hWnd, IDC_COLUMN_SHEET_COLUMN_ABOVE));

    // As with the weak column page, the expected values come from a second run of the same
    // calculation. Here a direction takes one grid column, 1 for index 0 and 2 for index 1.
    CCapacityShearReport shear;
    CalcColumnCapacityShearMember(column, &shear);
    const CGridCtrl& shears = sheet.m_shear.m_grid;
    ASSERT_EQ(9, shears.GetRowCount());
    EXPECT_EQ(FormatNumber("%9.3f", shear.m_momentAbove[0]), GridCellText(shears, 0, 1));
    EXPECT_EQ(FormatNumber("%9.3f", shear.m_plasticBottom[1]), GridCellText(shears, 5, 2));
    EXPECT_EQ(FormatNumber("%9.3f", shear.m_capacityShear[0]), GridCellText(shears, 8, 1));
    EXPECT_EQ(FormatNumber("%9.3f", shear.m_capacityShear[1]), GridCellText(shears, 8, 2));
  });
}

// Actions

TEST_F(ColumnSheetTest, TheArrowsWalkTheListAndStopAtItsEnds) {
  Run(Plan(0), [&](CColumnRebarSheet& sheet) {
    ASSERT_EQ(6u, sheet.GetMembers().size());
    EXPECT_EQ(sheet.GetMembers()[0], sheet.GetCurrentMember());
    Press(sheet, IDC_SHEET_PREVIOUS);
    EXPECT_EQ(sheet.GetMembers()[0], sheet.GetCurrentMember()) << "nothing before the first row";
    Press(sheet, IDC_SHEET_NEXT);
    EXPECT_EQ(sheet.GetMembers()[1], sheet.GetCurrentMember());
    // From the second row four presses reach the last one; the other two must leave the selection
    // where it is, neither wrapping round to the first row nor leaving the list.
    for (int i = 0; i < 6; ++i) Press(sheet, IDC_SHEET_NEXT);
    EXPECT_EQ(sheet.GetMembers()[5], sheet.GetCurrentMember()) << "nothing after the last row";
    EXPECT_EQ(5, sheet.ListGrid().GetSelectedRow());
    EXPECT_NE(std::string::npos, WindowCaption(sheet.m_hWnd).find(", S6, "));
  });
}

TEST_F(ColumnSheetTest, ATurnOfTheMajorAxisWithResultsPresentForgetsThemAndSaysSo) {
  struct Case {
    const char* width;
    bool turned;
  };
  // The column is 30 by 50, longer in y. A width of 60 exceeds the 50 and turns the major axis; 40
  // stays below it, so the results remain valid and no message is due.
  for (const Case& c : {Case{"60", true}, Case{"40", false}}) {
    CColumn* column = Columns(0)[0];
    // The size is set anew for each case, since the run before was closed with OK and left its
    // typed width in the column.
    column->m_xLength = 0.3;
    column->m_yLength = 0.5;
    column->m_deltaX = 0.15;
    column->m_deltaY = 0.25;
    column->SetStatusFlags(OBJECT_SELECTED, true);
    Regenerate(Plan(0));
    // Marks the three analyses as done for each case, because the turning case clears the marks
    // and the next one must start with results present.
    project_->m_analysisDone = {1, 1, 1};
    if (c.turned)
      orv::testing::ExpectMessageBox(IDOK, "Kolon majör aks açısı değişti, yeniden analiz yapmanız tavsiye edilir !");
    Run(Plan(0), [&](CColumnRebarSheet& sheet) {
      ScriptNumber(c.width);
      DoubleClickCell(sheet, 0, COLUMN_CELL_B);
      EXPECT_EQ(c.width, GridCellText(sheet.ListGrid(), 0, COLUMN_CELL_B));
    });
    EXPECT_NEAR(std::stod(c.width) / 100, column->m_xLength, 1e-12);
    // In the turning case an answer was queued, so zero pending answers proves that the message
    // did appear.
    EXPECT_EQ(0u, orv::testing::PendingMessageBoxAnswers()) << c.width;
    const std::array<BYTE, 3> expected = c.turned ? std::array<BYTE, 3>{0, 0, 0} : std::array<BYTE, 3>{1, 1, 1};
    EXPECT_EQ(expected, project_->m_analysisDone) << c.width;
  }
}

TEST_F(ColumnSheetTest, ARefusedSizeKeepsTheColumnItsDesignAndAHandEditedBar) {
  // 0 keeps the size without a word; anything that is no size of a column is refused naming the cell and the range.
  const struct {
    const char* typed;
    int cell;
    const char* message;
  } cases[] = {
      {"0", COLUMN_CELL_B, nullptr},
      {"-50", COLUMN_CELL_B, "B alanındaki değer geçersiz.\nDeğer 1 ile 1000 arasında bir sayı olmalı."},
      {"-30", COLUMN_CELL_H, "H alanındaki değer geçersiz.\nDeğer 1 ile 1000 arasında bir sayı olmalı."},
      {"1e308", COLUMN_CELL_B, "B alanındaki değer geçersiz.\nDeğer 1 ile 1000 arasında bir sayı olmalı."},
      {"otuz", COLUMN_CELL_B, "B alanındaki değer geçersiz.\nDeğer 1 ile 1000 arasında bir sayı olmalı."},
      {"0.2-1", COLUMN_CELL_H, "H alanındaki değer geçersiz.\nDeğer 1 ile 1000 arasında bir sayı olmalı."},
      {"0.5", COLUMN_CELL_B, "B alanındaki değer geçersiz.\nDeğer 1 ile 1000 arasında bir sayı olmalı."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    CColumn* column = Columns(0)[0];
    // Every case starts from the same 30 by 50 section, centred on its node, so that one refusal
    // cannot hide the effect of another.
    column->m_xLength = 0.3;
    column->m_yLength = 0.5;
    column->m_deltaX = 0.15;
    column->m_deltaY = 0.25;
    column->SetStatusFlags(OBJECT_SELECTED, true);
    Regenerate(Plan(0));
    // The engineer's own corner bars, which no design run would choose.
    column->m_rebars.m_values[0] = 7;
    column->m_design.m_requiredSteel = 12.5;
    // Copied after the regeneration and the hand edit, so the comparison below holds the odd
    // diameter too; a design run started by the refused entry would replace it.
    const CColumnRebarRecord bars = column->m_rebars;
    // The log of message boxes grows over the cases, so the count before this one is kept and
    // exactly one more, or none for a typed 0, is asked below.
    const size_t boxes = orv::testing::MessageBoxes().size();
    if (c.message) orv::testing::ExpectMessageBox(IDOK, c.message);
    // The sheet closes with OK, so the old values must have survived through the refusal itself
    // and not through what Cancel gives back.
    Run(Plan(0), [&](CColumnRebarSheet& sheet) {
      ScriptNumber(c.typed);
      DoubleClickCell(sheet, 0, c.cell);
      EXPECT_EQ("30", GridCellText(sheet.ListGrid(), 0, COLUMN_CELL_B));
      EXPECT_EQ("50", GridCellText(sheet.ListGrid(), 0, COLUMN_CELL_H));
    });
    EXPECT_EQ(0u, orv::testing::PendingMessageBoxAnswers());
    EXPECT_EQ(boxes + (c.message ? 1u : 0u), orv::testing::MessageBoxes().size());
    // Compared exactly: a refused size must not even make the trip from metres to centimetres and
    // back, which could change the last digits.
    EXPECT_EQ(0.3, column->m_xLength);
    EXPECT_EQ(0.5, column->m_yLength);
    EXPECT_EQ(0.15, column->m_deltaX);
    EXPECT_EQ(bars.m_values, column->m_rebars.m_values);
    EXPECT_EQ(12.5, column->m_design.m_requiredSteel);
  }
}

TEST_F(ColumnSheetTest, CancelGivesACircularOutlineBackPointForPointAndBarsTheirFirstValues) {
  CColumn* column = Columns(0)[3];
  column->SetStatusFlags(OBJECT_SELECTED, true);
  // A circle of 12 points, radius 25 cm, whose outline array holds one point more than the node points.
  column->m_columnType = COLUMN_TYPE_POLYGON;
  column->m_optionFlags |= OPTION_CIRCLECOLUMN;
  // Adds just as many node points as are missing from twelve, for a rectangle of four points
  // eight. This comes before the circle is made, which lays its outline over the points that
  // exist.
  column->AddNodePoints(12 - column->GetPointCount());
  column->MakeCircleSection(0.25);
  // Makes the outline 13 points long against 12 node points. Cancel must bring back the array as
  // it was, and a copy made by the node count would lose this last point.
  column->m_polygon.push_back({0.01, 0.02});
  Regenerate(Plan(0));
  const std::vector<Point2D> outline = column->m_polygon;
  const CColumnRebarRecord bars = column->m_rebars;

  Run(
      Plan(0),
      [&](CColumnRebarSheet& sheet) {
        // Queued in the order in which the three double-clicks below use them: first the radius,
        // then the two bar entries.
        ScriptNumber("35");
        ScriptBars({"6", "22"});
        ScriptBars({"8", "25"});
        DoubleClickCell(sheet, 0, COLUMN_CELL_H);
        // The edit lays the outline out afresh on the 12 node points, so the thirteenth is gone
        // while the sheet is open. This is what gives Cancel something to restore.
        EXPECT_EQ(12u, column->m_polygon.size());
        EXPECT_NEAR(0.35, GetMeanRadius(column), 1e-9);
        EXPECT_EQ("35", GridCellText(sheet.ListGrid(), 0, COLUMN_CELL_H));
        // The same cell is edited twice, so that a copy taken at each edit would be caught: Cancel
        // has to return to the bars before the first entry, not to the 6 ø 22 in between.
        DoubleClickCell(sheet, 0, COLUMN_CELL_EDGE);
        DoubleClickCell(sheet, 0, COLUMN_CELL_EDGE);
        EXPECT_EQ(8, column->m_rebars.m_values[CR::SIDE_COUNT]);
        EXPECT_EQ(25, column->m_rebars.m_values[CR::SIDE_DIAMETER]);
      },
      false);
  ASSERT_EQ(outline.size(), column->m_polygon.size());
  for (size_t i = 0; i < outline.size(); ++i) {
    EXPECT_EQ(outline[i].x, column->m_polygon[i].x) << i;
    EXPECT_EQ(outline[i].y, column->m_polygon[i].y) << i;
  }
  EXPECT_EQ(bars, column->m_rebars);
}

TEST_F(ColumnSheetTest, APanelsThicknessEditMovesItsOffsetWithItsFaceOrItsAxisAndCancelGivesBothBack) {
  g_designSettings->m_panel.m_minDimensionRatio = 20;
  CBeam* panel = nullptr;
  for (CDrawObject* object : Objects(0))
    if (auto* beam = dynamic_cast<CBeam*>(object); beam && std::string(beam->m_entityId) == "P1") panel = beam;
  ASSERT_NE(nullptr, panel);
  ASSERT_TRUE(panel->PanelActsAsColumn());
  panel->SetStatusFlags(OBJECT_SELECTED, true);
  const double thickness = panel->m_thickness;
  ASSERT_DOUBLE_EQ(0.25, thickness);
  // 25 cm made 35: an offset at one face stays, one on the axis moves half the change, one at the other face all of
  // it; an offset elsewhere stays.
  const struct {
    double before, after;
  } cases[] = {{0, 0}, {0.125, 0.175}, {0.25, 0.35}, {0.05, 0.05}};
  // The change is 0.35 - 0.25 = 0.10. On the axis the offset goes from 0.125 to 0.125 + 0.05 =
  // 0.175, at the far face from 0.25 to 0.25 + 0.10 = 0.35; 0 and 0.05 do not move.
  for (const auto& c : cases) {
    panel->m_thickness = thickness;
    panel->m_delta = c.before;
    // Both endings are tried on each offset. The two values are put back at the foot of the loop,
    // because the OK round leaves 35 cm behind and the Cancel round must start from 25 again.
    for (bool ok : {true, false}) {
      Run(
          Plan(0),
          [&](CColumnRebarSheet& sheet) {
            ASSERT_EQ(1u, sheet.GetMembers().size());
            ScriptNumber("35");
            DoubleClickCell(sheet, 0, COLUMN_CELL_H);
            EXPECT_DOUBLE_EQ(0.35, panel->m_thickness);
            EXPECT_NEAR(c.after, panel->m_delta, 1e-12) << c.before;
            EXPECT_EQ("35", GridCellText(sheet.ListGrid(), 0, COLUMN_CELL_H)) << c.before;
          },
          ok);
      EXPECT_DOUBLE_EQ(ok ? 0.35 : thickness, panel->m_thickness) << c.before << " " << ok;
      EXPECT_NEAR(ok ? c.after : c.before, panel->m_delta, 1e-12) << ok;
      panel->m_thickness = thickness;
      panel->m_delta = c.before;
    }
  }
}

TEST_F(ColumnSheetTest, EnterOnAListCellActsOnItsRow) {
  std::vector<CColumn*> columns = Columns(0);
  // Copies of the bar values, not references, since they are compared after the sheet has written
  // to the columns.
  const auto first = columns[0]->m_rebars.m_values, third = columns[2]->m_rebars.m_values;
  Run(Plan(0), [&](CColumnRebarSheet& sheet) {
    ASSERT_EQ(6u, sheet.GetMembers().size());
    // The click moves the selection off the first row. Otherwise an Enter that acted on the first
    // row could not be told from one that acts on the selected row.
    ClickCell(sheet, 2, COLUMN_CELL_CORNER);
    ASSERT_EQ(2, sheet.ListGrid().GetSelectedRow());
    ScriptBars({"4", "28"});
    ::SetFocus(sheet.ListGrid().m_hWnd);
    orv::testing::PressKey(VK_RETURN);
    // The key as the sheet's own loop takes it: the windows under the sheet see it before it is dispatched.
    MSG message;
    // A message that a window claims in the walk is not dispatched as well, so Enter is handled
    // once. The loop ends when the queue is empty, by which time the scripted bar dialog has
    // opened and closed.
    while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
      if (!CWnd::WalkPreTranslateTree(sheet.m_hWnd, &message)) {
        ::TranslateMessage(&message);
        ::DispatchMessageA(&message);
      }
    EXPECT_EQ(0u, orv::testing::PendingModalScripts()) << "Enter opened the row's bar dialog";
    EXPECT_TRUE(::IsWindow(sheet.m_hWnd)) << "and did not close the sheet";
    EXPECT_EQ("4 ø 28", GridCellText(sheet.ListGrid(), 2, COLUMN_CELL_CORNER));
  });
  EXPECT_EQ(28, columns[2]->m_rebars.m_values[CR::CORNER_DIAMETER]);
  EXPECT_EQ(first, columns[0]->m_rebars.m_values) << "the first row is left as it was";
  EXPECT_NE(third, columns[2]->m_rebars.m_values);
}

TEST_F(ColumnSheetTest, TheNameRollsTheSheetUpAndACaptionDoubleClickBringsItBack) {
  Run(Plan(0), [&](CColumnRebarSheet& sheet) {
    // Taken before the sheet is rolled up; the size after the second double-click is compared with
    // it, so rolling must not forget the former height.
    CRect full;
    sheet.GetWindowRect(&full);
    DoubleClickCell(sheet, 1, COLUMN_CELL_NAME);
    EXPECT_TRUE(sheet.IsCollapsed());
    CRect rolled, client;
    sheet.GetWindowRect(&rolled);
    sheet.GetClientRect(&client);
    EXPECT_EQ(full.Width(), rolled.Width());
    EXPECT_EQ(0, client.Height()) << "the caption and the frame only";
    EXPECT_LT(rolled.Height(), full.Height() / 4);
    // A double-click on the caption.
    orv::testing::DoubleClick(sheet.m_hWnd, POINT{rolled.Width() / 3, -6});
    PumpUntilIdle();
    EXPECT_FALSE(sheet.IsCollapsed());
    CRect back;
    sheet.GetWindowRect(&back);
    EXPECT_EQ(full.Size(), back.Size());
  });
}

TEST_F(ColumnSheetTest, SettingsDisableTheSheetWhileTheyRunAndTheFilterListsOnlyWeakColumns) {
  Run(Plan(1), [&](CColumnRebarSheet& sheet) {
    const std::vector<CDrawObject*> before = sheet.GetMembers();
    bool disabled = false;
    // The script runs while the parameter dialog is open, the one moment at which the sheet can be
    // seen disabled. The finding is stored and checked after the dialog has closed.
    ScriptModalDialog([&](HWND dialog) {
      disabled = !::IsWindowEnabled(sheet.m_hWnd);
      EXPECT_EQ("Kolon Parametreleri", WindowCaption(dialog));
      orv::testing::PressKey(VK_ESCAPE);
    });
    Press(sheet, ID_STRUCT_COLUMN_PARAMETERS);
    EXPECT_TRUE(disabled);
    EXPECT_TRUE(::IsWindowEnabled(sheet.m_hWnd));
    EXPECT_EQ(before, sheet.GetMembers());

    // The filter dialog is worked as a user would: type the command, add it to the conditions,
    // then accept. Without the click on the add button the typed text would not yet be a
    // condition.
    ScriptModalDialog([](HWND dialog) {
      ::SetDlgItemTextA(dialog, IDC_FILTER_COMMAND, "ZYF");
      orv::testing::Click(::GetDlgItem(dialog, IDC_FILTER_ADD), POINT{4, 4});
      orv::testing::Click(::GetDlgItem(dialog, IDOK), POINT{4, 4});
    });
    Press(sheet, IDC_SHEET_FILTER);
    // The cast relies on the list holding columns alone, which is so while the long panel is
    // designed as a panel.
    for (CDrawObject* member : sheet.GetMembers())
      EXPECT_FALSE(static_cast<CColumn*>(member)->MeetsStrongColumnRule()) << member->m_entityId;
    size_t weak = 0;
    for (CColumn* column : Columns(1)) weak += column->MeetsStrongColumnRule() ? 0 : 1;
    // With no weak column in the building the count is not compared, but the loop above still
    // fails for each sound column listed, so just an empty list would pass.
    if (weak > 0) {
      EXPECT_EQ(weak, sheet.GetMembers().size());
    }
  });
}

TEST_F(ColumnSheetTest, BetonarmeOnTheDesignedBuildingLeavesEveryMemberAsTheRunLeftIt) {
  struct Saved {
    CColumnRebarRecord bars;
    CColumnDesignRecord design;
    uint32_t status;
  };
  // Saved before the sheet opens and kept in the same order as the columns, so that index i means
  // the same member in both vectors at the end.
  std::vector<Saved> saved;
  std::vector<CColumn*> all = Columns(0);
  for (CColumn* column : Columns(1)) all.push_back(column);
  for (CColumn* column : all) saved.push_back({column->m_rebars, column->m_design, column->m_statusFlags});
  Run(Plan(0), [&](CColumnRebarSheet& sheet) {
    // With nothing selected this button widens the list to the columns of both storeys, 6 + 6 =
    // 12.
    Press(sheet, IDC_COLUMN_SHEET_ALL_STOREYS);
    ASSERT_EQ(12u, sheet.GetMembers().size());
    // Two steps lead to row 2, so a list rebuilt by the design with the selection back on the
    // first row would be noticed.
    Press(sheet, IDC_SHEET_NEXT);
    Press(sheet, IDC_SHEET_NEXT);
    Press(sheet, IDC_SHEET_DESIGN);
    EXPECT_EQ(12u, sheet.GetMembers().size());
    EXPECT_EQ(2, sheet.ListGrid().GetSelectedRow()) << "the current row kept";
  });
  for (size_t i = 0; i < all.size(); ++i) {
    EXPECT_EQ(saved[i].bars, all[i]->m_rebars) << all[i]->m_entityId;
    EXPECT_EQ(saved[i].design, all[i]->m_design) << all[i]->m_entityId;
    EXPECT_EQ(saved[i].status, all[i]->m_statusFlags) << all[i]->m_entityId;
  }
}

TEST_F(ColumnSheetTest, BetonarmeAfterASizeEditGivesTheColumnTheBarsOfAFreshRun) {
  CColumn* column = Columns(0)[1];
  column->SetStatusFlags(OBJECT_SELECTED, true);
  Run(Plan(0), [&](CColumnRebarSheet& sheet) {
    // 40 by 55: the major axis turns, and the designed building holds results.
    orv::testing::ExpectMessageBox(IDOK, "Kolon majör aks açısı değişti, yeniden analiz yapmanız tavsiye edilir !");
    ScriptNumber("55");
    DoubleClickCell(sheet, 0, COLUMN_CELL_H);
    Press(sheet, IDC_SHEET_DESIGN);
  });
  // Copies taken after OK and before the passes below, which write to the same records; references
  // would compare the column with itself.
  const CColumnRebarRecord bars = column->m_rebars;
  const CColumnDesignRecord design = column->m_design;
  // The frame passes again, on the forces the analysis left.
  CheckWeakColumns();
  CalcStoreyAlphaRatios(nullptr);
  RedesignStrongMembers();
  CalcColumnCapacityShears();
  DesignAllColumnStirrups();
  // A weak column would keep its first design: the fixture's second column passes the rule.
  ASSERT_TRUE(column->MeetsStrongColumnRule());
  EXPECT_EQ(bars, column->m_rebars);
  EXPECT_EQ(design, column->m_design);
}

// The sheet as the user meets it

TEST_F(ColumnSheetTest, FromTheMenuCornerBarsTypedOnTheStackAreKeptByOkAndForgottenByCancel) {
  CColumn* chosen = Columns(1)[0];
  // Cancel goes first, so it is tried on bars that no earlier round has changed. Each round still
  // takes its own copies before the sheet opens.
  for (bool ok : {false, true}) {
    std::vector<CColumnRebarRecord> before;
    std::vector<CColumn*> all = Columns(0);
    for (CColumn* column : Columns(1)) all.push_back(column);
    for (CColumn* column : all) before.push_back(column->m_rebars);
    // The first storey's plan active, one of its columns selected.
    project_->m_workingMode = WORKING_MODE_FLOOR_PLAN;
    LoadsTest::Storey(1)->ShowPlanWindow(false);
    PumpUntilIdle();
    frame_->activeDrawingWindow = Plan(1);
    chosen->SetStatusFlags(OBJECT_SELECTED, true);

    // Filled in by the script and checked after the command, because a failed ASSERT inside the
    // lambda leaves the lambda only and the test would go on with a null pointer.
    CColumn* edited = nullptr;
    ScriptModalDialog([&](HWND dialog) {
      // The permanent lookup returns a window object already attached to the handle and makes no
      // temporary one, so the cast fails cleanly if another dialog came up.
      auto* sheet = dynamic_cast<CColumnRebarSheet*>(CWnd::FromHandlePermanent(dialog));
      ASSERT_NE(nullptr, sheet);
      ASSERT_EQ(1u, sheet->GetMembers().size());
      Press(*sheet, IDC_COLUMN_SHEET_ALL_STOREYS);
      ASSERT_EQ(2u, sheet->GetMembers().size());
      edited = dynamic_cast<CColumn*>(sheet->GetMembers()[1]);
      ScriptBars({"4", "20"});
      DoubleClickCell(*sheet, 1, COLUMN_CELL_CORNER);
      EXPECT_EQ("4 ø 20", GridCellText(sheet->ListGrid(), 1, COLUMN_CELL_CORNER));
      Show(*sheet, sheet->m_list);
      if (ok) {
        std::unique_ptr<Surface> picture = orv::testing::CaptureWindow(sheet->m_hWnd);
        ASSERT_TRUE(picture);
        EXPECT_TRUE(MatchesGolden(*picture, "design/column-sheet"));
      }
      // Ends the modal loop. Without it the command sent below would not return.
      sheet->PressButton(ok ? PSBTN_OK : PSBTN_CANCEL);
    });
    // SendMessage comes back only when the command is done, that is after the sheet has closed, so
    // the script had to be registered beforehand.
    frame_->SendMessage(WM_COMMAND, ID_STRUCT_COLUMN_DESIGN, 0);
    EXPECT_EQ(0u, orv::testing::PendingModalScripts());
    ASSERT_NE(nullptr, edited);
    // Goes through the columns of both storeys, also those the sheet did not list: OK may change
    // the edited one alone, and Cancel none.
    for (size_t i = 0; i < all.size(); ++i) {
      if (ok && all[i] == edited) {
        EXPECT_EQ(4, edited->m_rebars.m_values[CR::CORNER_COUNT]);
        EXPECT_EQ(20, edited->m_rebars.m_values[CR::CORNER_DIAMETER]);
      } else {
        EXPECT_EQ(before[i], all[i]->m_rebars) << all[i]->m_entityId << (ok ? " after OK" : " after Cancel");
      }
    }
  }
}
