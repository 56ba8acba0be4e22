// "Kat Parametreleri" worked through its grids: one row per storey on each page, the first page's numbers, what OK
// stores on the values and the wind and soil pages, the question before results are lost, and the irregularity
// ticks.
#include "analysis/StoryParamsSheet.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <string>

#include "model/DesignSettings.h"
#include "model/Project.h"
#include "model/Story.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/PlatformTest.h"
#include "tests/analysis/DesignSettingsFixture.h"
#include "tests/structure/AxisFixture.h"

namespace {

using orv::testing::CellText;
using orv::testing::EditCell;
using orv::testing::ExpectMessageBox;
using orv::testing::MessageBoxes;
using orv::testing::ScriptModalDialog;

// Columns of the values page that the tests read.
enum ValueColumn { NAME = 0, MAX_X = 1, HYK = 5, G = 6, Q = 7, FX = 8, FY = 9, XG = 10, INDEX = 12, REPORT = 13 };

// Fresh design settings and an open project of the given storeys, top first, without results.
class StoryParamsSheetTest : public orv::testing::DesignSettingsTest {
 protected:
  void SetUp() override {
    DesignSettingsTest::SetUp();
    // The storey forces of the equivalent method are the storeys' own lateral loads.
    project_.m_analysisMode = 0;
    // The sheet is built in Run without being handed a project, so it has to reach its storeys
    // through the open project. Opening it here, after the base set-up, means each test can add
    // storeys before Run.
    SetOpenProject(&project_);
  }
  void TearDown() override {
    // The fixture destroys project_ after TearDown returns, so the open project is cleared first
    // and never points at a dead object. The order mirrors SetUp.
    SetOpenProject(nullptr);
    DesignSettingsTest::TearDown();
  }
  CStory* AddStorey(const char* name) {
    // The insert position is the current count, so each storey goes to the end: the first one
    // added gets index 0 and row 0 in the grids, the next one row 1. Tests therefore add the top
    // storey first.
    CStory* story = project_.InsertStory(project_.GetStoryCount(), false);
    story->SetName(name);
    return story;
  }

  // Runs the sheet, lets the script work on it, then presses OK (or Cancel) unless the script closed it.
  INT_PTR Run(const std::function<void(CStoryParamsSheet&)>& script, bool ok = true) {
    // DoModal blocks until the sheet closes, so the script has to be registered before it is
    // called. The sheet is captured by reference and outlives the script because both live within
    // this call. The result is the button's id, IDOK or IDCANCEL.
    CStoryParamsSheet sheet(nullptr);
    ScriptModalDialog([&](HWND) {
      script(sheet);
      // A failed ASSERT inside a script leaves the script alone, not this lambda, so the button is
      // still pressed and the modal loop ends. The window check covers a script that has already
      // closed the sheet.
      if (::IsWindow(sheet.m_hWnd)) sheet.PressButton(ok ? PSBTN_OK : PSBTN_CANCEL);
    });
    return sheet.DoModal();
  }
  static void Show(CStoryParamsSheet& sheet, CPropertyPage& page) {
    // Activating the page sends messages of its own; they are drained before a caller edits or
    // clicks, so that input meets a settled grid.
    sheet.SetActivePage(&page);
    orv::testing::PumpUntilIdle();
  }
  static void Edit(CStoryParamsSheet& sheet, CPropertyPage& page, CGridCtrl& grid, int row, int column,
                   const std::string& text) {
    // The grid must belong to the page passed with it, since only that page is brought to the
    // front. Row is the storey's index and column is counted in that page's own grid.
    Show(sheet, page);
    EditCell(sheet.m_hWnd, grid, row, column, text);
  }

  CProject project_;
};

}  // namespace

TEST_F(StoryParamsSheetTest, EveryPageShowsOneRowPerStoreyWithThreeDecimalsOnTheFirst) {
  CStory* top = AddStorey("1. KAT");
  CStory* ground = AddStorey("ZEMİN KAT");
  // Entry i of the first eleven appears in column i + 1 of the values page, column 0 being the
  // name: entry 4, 0.3, is under HYK. The last ten entries fill columns 1 to 10 of the wind and
  // soil page in the same order.
  top->m_values = {12.34567, 8.5, 0.0004, 0, 0.3, 250.123456, 40, 31.25, 7.0626, 6.1, 4.05,
                   0.12345, 2, 3.5, 0.25, 0, 0, 1.125, -0.5, 9, 0.0001};
  std::strcpy(top->m_indexText, "K1");
  ground->m_reportFlag = 0;
  ground->m_irregularity[STORY_FLAG_WEAK] = 1;  // B1 and B3, which the drift and torsion check leaves alone
  ground->m_irregularity[STORY_FLAG_DISCONTINUITY] = 1;
  EXPECT_EQ(IDCANCEL, Run(
                          [&](CStoryParamsSheet& sheet) {
                            char caption[64] = {};
                            ::GetWindowTextA(sheet.m_hWnd, caption, sizeof caption);
                            EXPECT_STREQ("Kat Parametreleri", caption);
                            // No page is activated before this loop, so it also requires all three
                            // grids to be filled as soon as the sheet opens.
                            for (CGridCtrl* grid : {&sheet.m_values.m_grid, &sheet.m_loads.m_grid,
                                                    &sheet.m_irregularity.m_grid}) {
                              ASSERT_EQ(2, grid->GetRowCount());
                              EXPECT_EQ("1. KAT", CellText(*grid, 0, 0));
                              EXPECT_EQ("ZEMİN KAT", CellText(*grid, 1, 0));
                            }
                            const CGridCtrl& values = sheet.m_values.m_grid;
                            EXPECT_EQ(14, values.GetGridColumnCount());
                            // Rounding is to three decimals with trailing zeros dropped: 12.34567
                            // gives "12.346", 7.0626 gives "7.063", 8.5 stays "8.5" and 0.0004
                            // becomes "0".
                            const char* shown[] = {"1. KAT", "12.346", "8.5", "0", "0", "0.3", "250.123",
                                                   "40", "31.25", "7.063", "6.1", "4.05", "K1"};
                            for (int column = 0; column < 13; ++column)
                              EXPECT_EQ(shown[column], CellText(values, 0, column)) << column;
                            // The report column holds a mark instead of text, so it stays out of
                            // the loop above. The top storey's flag was never set here, which
                            // shows that a new storey starts marked.
                            EXPECT_EQ(1, values.GetCellMark(0, REPORT));
                            EXPECT_EQ(0, values.GetCellMark(1, REPORT));
                            // Plain numbers on the wind and soil page: every decimal the value has.
                            const char* loads[] = {"0.12345", "2", "3.5", "0.25", "0", "0", "1.125", "-0.5", "9",
                                                   "0.0001"};
                            EXPECT_EQ(11, sheet.m_loads.m_grid.GetGridColumnCount());
                            for (int i = 0; i < 10; ++i)
                              EXPECT_EQ(loads[i], CellText(sheet.m_loads.m_grid, 0, 1 + i)) << i;
                            const CGridCtrl& flags = sheet.m_irregularity.m_grid;
                            EXPECT_EQ(7, flags.GetGridColumnCount());
                            // Flag f sits in column f + 1. The two flags set on the ground storey
                            // have indices 2 and 4, so its ticks are in columns 3 and 5, and the
                            // top storey's row has none.
                            for (int flag = 0; flag < 6; ++flag) {
                              EXPECT_EQ(0, flags.GetCellMark(0, 1 + flag)) << flag;
                              EXPECT_EQ(flag == 2 || flag == 4 ? 1 : 0, flags.GetCellMark(1, 1 + flag)) << flag;
                            }
                          },
                          false));
}

// A storey's values of four digits and three decimals show whole in every value column, not cut to "12....".
TEST_F(StoryParamsSheetTest, EveryValueColumnIsWideEnoughForFourDigitsAndThreeDecimals) {
  AddStorey("ZEMİN KAT");
  Run([&](CStoryParamsSheet& sheet) {
    CGridCtrl& grid = sheet.m_values.m_grid;
    HDC dc = ::GetDC(grid.m_hWnd);
    // A fresh device context holds the system font, so the grid's own font is selected before
    // measuring; otherwise the widths would not be those of the drawn text. The previous font is
    // kept to be put back before the context is released.
    HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(grid.SendMessage(WM_GETFONT)));
    SIZE value{}, factor{};
    ::GetTextExtentPoint32A(dc, "1234.567", 8, &value);
    ::GetTextExtentPoint32A(dc, "0.300", 5, &factor);  // the live load factor is below 1
    ::SelectObject(dc, old);
    ::ReleaseDC(grid.m_hWnd, dc);
    // The cell's text keeps a margin of six pixels at each side.
    for (int column = MAX_X; column <= XG + 1; ++column)
      EXPECT_GE(grid.GetColumnWidth(column), (column == HYK ? factor : value).cx + 12) << column;
  });
}

TEST_F(StoryParamsSheetTest, AProjectWithOneStoreyShowsOneRowOnEveryPageAndStoresIt) {
  CStory* ground = AddStorey("ZEMİN KAT");
  EXPECT_EQ(IDOK, Run([&](CStoryParamsSheet& sheet) {
              for (CGridCtrl* grid : {&sheet.m_values.m_grid, &sheet.m_loads.m_grid, &sheet.m_irregularity.m_grid})
                EXPECT_EQ(1, grid->GetRowCount());
              Edit(sheet, sheet.m_values, sheet.m_values.m_grid, 0, Q, "12.5");
            }));
  EXPECT_EQ(12.5, ground->m_values[STORY_LIVE_LOAD]);
}

TEST_F(StoryParamsSheetTest, OkAsksBeforeResultsGoAndNoKeepsTheSheetAndTheStorey) {
  CStory* top = AddStorey("1. KAT");
  CStory* ground = AddStorey("ZEMİN KAT");
  top->m_values[STORY_DEAD_LOAD] = 100;
  top->m_values[STORY_LATERAL_LOAD_X] = 20;
  top->m_values[STORY_LATERAL_LOAD_Y] = 30;
  // With results present, storing a changed cell has to be confirmed first, because it discards
  // them.
  project_.m_analysisDone = {1, 1, 1};
  EXPECT_EQ(IDOK, Run([&](CStoryParamsSheet& sheet) {
              CGridCtrl& grid = sheet.m_values.m_grid;
              Edit(sheet, sheet.m_values, grid, 0, G, "123.5");
              Edit(sheet, sheet.m_values, grid, 1, MAX_X, "abc");  // no number: stored as 0
              Edit(sheet, sheet.m_values, grid, 1, HYK, "0.6");
              Edit(sheet, sheet.m_values, grid, 1, XG, "-2.25");
              Edit(sheet, sheet.m_values, grid, 1, INDEX, "Z");
              // The earthquake forces only show what the earthquake analysis left.
              grid.SetCellText(0, FX, "99");
              // SetCellText writes into the grid directly, past the cell editor. The texts 99 and
              // 98 therefore stand in the cells when OK is pressed, yet the storey must keep 20
              // and 30.
              grid.SetCellText(0, FY, "98");
              // The answer is queued before the press, since the question is modal and would
              // otherwise wait with nobody to close it.
              ExpectMessageBox(IDNO, "Bunu yapmak istediğinizden emin misiniz ?");
              sheet.PressButton(PSBTN_OK);
              orv::testing::PumpUntilIdle();
              // The checks below read the grid of a live sheet, so the script stops here if No
              // closed it.
              ASSERT_TRUE(::IsWindow(sheet.m_hWnd));
              // After No the storey and the results are untouched, 0.3 being the factor a new
              // storey starts with, while the grid still holds the typed 123.5 for another try.
              EXPECT_EQ(100.0, top->m_values[STORY_DEAD_LOAD]);
              EXPECT_EQ(0.3, ground->m_values[STORY_LIVE_LOAD_FACTOR]);
              EXPECT_EQ(1, project_.m_analysisDone[0]);
              EXPECT_EQ("123.5", CellText(grid, 0, G));
              // This answer serves the second OK, which Run presses once the script returns; hence
              // two message boxes in all.
              ExpectMessageBox(IDYES, "Bunu yapmak istediğinizden emin misiniz ?");
            }));
  EXPECT_EQ(2u, MessageBoxes().size());
  // The mask strips the icon and default-button bits, leaving the button set to compare.
  EXPECT_EQ(static_cast<UINT>(MB_YESNO), MessageBoxes().back().type & MB_TYPEMASK);
  EXPECT_EQ(123.5, top->m_values[STORY_DEAD_LOAD]);
  EXPECT_EQ(0.0, ground->m_values[STORY_MAX_X]);
  EXPECT_EQ(0.6, ground->m_values[STORY_LIVE_LOAD_FACTOR]);
  EXPECT_EQ(-2.25, ground->m_values[STORY_CENTRE_X]);
  EXPECT_STREQ("Z", ground->m_indexText);
  EXPECT_EQ(20.0, top->m_values[STORY_LATERAL_LOAD_X]);
  EXPECT_EQ(30.0, top->m_values[STORY_LATERAL_LOAD_Y]);
  EXPECT_EQ((std::array<BYTE, 3>{0, 0, 0}), project_.m_analysisDone);
}

TEST_F(StoryParamsSheetTest, OkOnRowsLeftAsTheyWereAsksNothingAndKeepsEveryValueAndTheResults) {
  CStory* top = AddStorey("1. KAT");
  AddStorey("ZEMİN KAT");
  // Values the grid shows to three decimals only.
  top->m_values[STORY_DEAD_LOAD] = 123.45678;
  // This shows as "2", and the dead load above as "123.457". If OK read untouched cells back, the
  // hidden decimals would be lost.
  top->m_values[STORY_CENTRE_X] = 2.0004;
  top->m_values[STORY_WIND_LOAD_X] = 1.0 / 3;
  // A copy of the whole array, so that the comparison after OK is exact for every value and not to
  // three decimals.
  const auto before = top->m_values;
  project_.m_analysisDone = {1, 1, 1};
  EXPECT_EQ(IDOK, Run([&](CStoryParamsSheet& sheet) {
              // Visiting a page must not count as changing it.
              Show(sheet, sheet.m_loads);
              Show(sheet, sheet.m_irregularity);
              // The same number in other words, and a cell opened and left as it was.
              Edit(sheet, sheet.m_values, sheet.m_values.m_grid, 0, HYK, "0.30");
              Edit(sheet, sheet.m_values, sheet.m_values.m_grid, 1, G, CellText(sheet.m_values.m_grid, 1, G));
            }));
  EXPECT_TRUE(MessageBoxes().empty());
  EXPECT_EQ((std::array<BYTE, 3>{1, 1, 1}), project_.m_analysisDone);
  EXPECT_EQ(before, top->m_values);
  // A cell changed on the wind and soil page alone asks and stores it; the page left as it was stores nothing.
  ExpectMessageBox(IDYES, "Bunu yapmak istediğinizden emin misiniz ?");
  EXPECT_EQ(IDOK,
            Run([&](CStoryParamsSheet& sheet) { Edit(sheet, sheet.m_loads, sheet.m_loads.m_grid, 0, 1, "2.5"); }));
  EXPECT_EQ(1u, MessageBoxes().size());
  EXPECT_EQ((std::array<BYTE, 3>{0, 0, 0}), project_.m_analysisDone);
  EXPECT_EQ(2.5, top->m_values[STORY_WIND_LOAD_X]);
  // The values page was not edited in this second run, so the dead load keeps its full 123.45678
  // although the other page was stored.
  EXPECT_EQ(123.45678, top->m_values[STORY_DEAD_LOAD]);
}

TEST_F(StoryParamsSheetTest, AValueRoundingToNothingShowsAsZeroWithoutASign) {
  CStory* ground = AddStorey("ZEMİN KAT");
  // Rounded to three decimals this would print as "-0"; a stored negative zero carries the same
  // sign although it equals 0. The -0.5 below checks that real negatives keep theirs.
  ground->m_values[STORY_MIN_X] = -0.0004;
  ground->m_values[STORY_CENTRE_X] = -0.0;
  ground->m_values[STORY_CENTRE_Y] = -0.5;
  ground->m_values[STORY_WIND_LOAD_X] = -0.0;
  ground->m_values[STORY_WIND_LOAD_X + 1] = -1e-9;
  Run(
      [&](CStoryParamsSheet& sheet) {
        EXPECT_EQ("0", CellText(sheet.m_values.m_grid, 0, MAX_X + 2));
        EXPECT_EQ("0", CellText(sheet.m_values.m_grid, 0, XG));
        EXPECT_EQ("-0.5", CellText(sheet.m_values.m_grid, 0, XG + 1));
        EXPECT_EQ("0", CellText(sheet.m_loads.m_grid, 0, 1));
        EXPECT_EQ("0", CellText(sheet.m_loads.m_grid, 0, 2));
      },
      false);
}

TEST_F(StoryParamsSheetTest, TheWindAndSoilPageStoresItsTenValuesAndCancelStoresNothing) {
  CStory* ground = AddStorey("ZEMİN KAT");
  // All ten numbers differ, so a value stored under a neighbour's index would be noticed.
  const char* typed[] = {"1.5", "-2", "3.25", "0.1", "4", "0.2", "5", "0.3", "6", "0.4"};
  const double stored[] = {1.5, -2, 3.25, 0.1, 4, 0.2, 5, 0.3, 6, 0.4};
  const auto type = [&](CStoryParamsSheet& sheet) {
    for (int i = 0; i < 10; ++i) Edit(sheet, sheet.m_loads, sheet.m_loads.m_grid, 0, 1 + i, typed[i]);
  };
  // Cancel comes first, while the storey still holds its initial zeros; the OK run opens a new
  // sheet and has to type everything again.
  EXPECT_EQ(IDCANCEL, Run(type, false));
  for (int i = 0; i < 10; ++i) EXPECT_EQ(0.0, ground->m_values[static_cast<size_t>(STORY_WIND_LOAD_X + i)]) << i;
  EXPECT_EQ(IDOK, Run(type));
  // Without results nothing is asked.
  EXPECT_TRUE(MessageBoxes().empty());
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(stored[i], ground->m_values[static_cast<size_t>(STORY_WIND_LOAD_X + i)]) << i;
}

TEST_F(StoryParamsSheetTest, TheReportMarkIsToggledByAClickAndStored) {
  CStory* ground = AddStorey("ZEMİN KAT");
  EXPECT_EQ(IDOK, Run([&](CStoryParamsSheet& sheet) {
              CGridCtrl& grid = sheet.m_values.m_grid;
              Show(sheet, sheet.m_values);
              CRect cell;
              ASSERT_TRUE(grid.GetSubItemRect(0, REPORT, LVIR_BOUNDS, cell));
              // The virtual clock moves on by a second, so the click stands apart in time from any
              // earlier input.
              orv::platform::AdvanceVirtualClock(1000);
              orv::testing::Click(grid.m_hWnd, {(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2});
              // The sheet has to process the click before the mark is read. A new storey starts at
              // 1, so one toggle leaves 0, and the OK pressed by Run then stores it.
              orv::testing::DialogLoop(sheet.m_hWnd);
              EXPECT_EQ(0, grid.GetCellMark(0, REPORT));
            }));
  EXPECT_EQ(0, ground->m_reportFlag);
}
