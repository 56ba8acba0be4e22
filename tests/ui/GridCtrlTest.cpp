// The grid control: columns sized by fractions, the cell store and what the list shows of it, marks toggled by a
// click, the current cell moved with the keyboard, the user's place saved and restored, tips and state colours.
#include <gtest/gtest.h>

#include <cstring>

#include "model/DrawObject.h"
#include "tests/ui/GridFixture.h"

using gridtest::GridTest;
using gridtest::Pump;

namespace {

// Drives the grid control in real windows and compares three views of it: the stored text (Cell),
// what the list displays (Shown) and what the host recorded. Each test first calls MakeGrid or
// MakeTable from the fixture, then acts by direct calls or by simulated input. Input is queued, so
// ClickCell and Key pump messages before returning, while mouse moves need a Pump of their own
// before the check.
class Grid : public GridTest {};

}  // namespace

TEST_F(Grid, ColumnsTakeTheirFractionsAndTheLastTakesTheRest) {
  MakeGrid(301, 100);
  CRect client;
  grid.GetClientRect(&client);
  ASSERT_EQ(client.Width(), 301);
  grid.AddColumn("a", 0.3, 0, LVCFMT_LEFT, CGridCtrl::COLUMN_TEXT);
  grid.AddColumn("b", 0.3, 0, LVCFMT_RIGHT, CGridCtrl::COLUMN_TEXT);
  grid.AddLastColumn("c", 0, 17, CGridCtrl::COLUMN_TEXT);  // an unknown alignment is left
  // 0.3 of 301 pixels is 90.3, cut to 90. The last column gets what is left: 301 - 90 - 90 = 121.
  EXPECT_EQ(grid.GetColumnWidth(0), 90);
  EXPECT_EQ(grid.GetColumnWidth(1), 90);
  EXPECT_EQ(grid.GetColumnWidth(2), 121);
  LVCOLUMN info{};
  info.mask = LVCF_FMT | LVCF_SUBITEM;
  grid.GetColumn(1, &info);
  EXPECT_EQ(info.fmt & LVCFMT_JUSTIFYMASK, LVCFMT_RIGHT);
  EXPECT_EQ(info.iSubItem, 1);
  grid.GetColumn(2, &info);
  EXPECT_EQ(info.fmt & LVCFMT_JUSTIFYMASK, LVCFMT_LEFT);
  EXPECT_NE(grid.Tip().m_hWnd, nullptr);
}

TEST_F(Grid, NumbersAreShownTrimmedAndReadBack) {
  MakeTable();
  const struct {
    double value;
    const char* format;
    const char* shown;
  } cases[] = {{2.5, nullptr, "2.5"},       {3.0, nullptr, "3"},
               {-0.125, nullptr, "-0.125"}, {1e20, nullptr, "100000000000000000000"},
               {2.456, "%.2f", "2.46"},     {7.0, "%.3f", "7"}};
  // Zeros are trimmed only after a decimal point: 7.0 with "%.3f" gives "7.000" and shows as "7",
  // while 1e20 keeps its twenty zeros.
  for (const auto& c : cases) {
    if (c.format)
      grid.SetCellFormatted(0, 1, c.value, c.format);
    else
      grid.SetCellDouble(0, 1, c.value);
    EXPECT_EQ(Shown(0, 1), c.shown) << c.value;
  }
  grid.SetCellInt(1, 2, -7);
  EXPECT_EQ(Shown(1, 2), "-7");
  EXPECT_EQ(grid.GetCellInt(1, 2), -7);
  grid.SetCellText(1, 2, "12.75");
  EXPECT_DOUBLE_EQ(grid.GetCellDouble(1, 2), 12.75);
  // A null text empties the cell, and an empty cell reads as the number 0.
  grid.SetCellText(1, 2, nullptr);
  EXPECT_EQ(Shown(1, 2), "");
  EXPECT_EQ(grid.GetCellInt(1, 2), 0);
  EXPECT_EQ(grid.GetCellDouble(1, 2), 0.0);
  // Cells that are not there read as empty.
  EXPECT_EQ(Cell(9, 1), "");
  // The table has five rows and five columns, so row 9 and column 40 lie outside it.
  EXPECT_EQ(grid.GetCellMark(9, 3), 0);
  EXPECT_EQ(grid.GetCellInt(0, 40), 0);
}

TEST_F(Grid, GetCellTextWritesNoMoreThanTheBufferHolds) {
  MakeTable();
  grid.SetCellText(2, 1, "abcdefgh");
  char buffer[8];
  std::memset(buffer, '#', sizeof buffer);
  // The size includes the terminator: 4 leaves room for "abc" and its zero, and buffer[4] must
  // keep its fill character.
  grid.GetCellText(2, 1, buffer, 4);
  EXPECT_STREQ(buffer, "abc");
  EXPECT_EQ(buffer[4], '#');
  grid.GetCellText(2, 1, buffer, 0);  // no room: nothing written
  EXPECT_STREQ(buffer, "abc");
  grid.GetCellText(2, 1, buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "abcdefg");
}

TEST_F(Grid, MarkColumnsShowTheirImagesAndTheDialogsOwn) {
  MakeTable();
  grid.SetCellMark(0, 3, 1);
  // For a mark cell the list's text is the number of an image, 0 for a set mark and 1 for a clear
  // one. The two arrays replace that pair for a single column, after which the same cells give 4
  // and 5 with their marks unchanged.
  EXPECT_EQ(Shown(0, 3), "0");  // crossed box
  EXPECT_EQ(Shown(1, 3), "1");  // empty box
  grid.m_markedImage[3] = CGridCtrl::IMAGE_LOCKED;
  grid.m_unmarkedImage[3] = CGridCtrl::IMAGE_UNLOCKED;
  EXPECT_EQ(Shown(0, 3), "4");
  EXPECT_EQ(Shown(1, 3), "5");
}

TEST_F(Grid, ClickingAMarkTogglesItOncePerClickAndReportsIt) {
  MakeTable();
  // ClickCell moves the virtual clock on by 1000 before each click, so the two clicks on this cell
  // do not join into a double click.
  ClickCell(2, 3);
  EXPECT_EQ(grid.GetCellMark(2, 3), 1);
  ASSERT_EQ(host.Count(CGridNotify::CELL_CHANGED), 1);
  EXPECT_EQ(host.notices.back().row, 2);
  EXPECT_EQ(host.notices.back().column, 3);
  // A mark's notice carries no text; the new state is read from the grid with GetCellMark.
  EXPECT_EQ(host.notices.back().text, "");
  ClickCell(2, 3);
  EXPECT_EQ(grid.GetCellMark(2, 3), 0);
  EXPECT_EQ(host.Count(CGridNotify::CELL_CHANGED), 2);
  EXPECT_EQ(Editor(), nullptr);
  // A read-only mark column and a text column change no mark.
  ClickCell(2, 4);
  ClickCell(2, 0);
  EXPECT_EQ(grid.GetCellMark(2, 4), 0);
  EXPECT_EQ(host.Count(CGridNotify::CELL_CHANGED), 2);
}

TEST_F(Grid, AClickThatLeavesNoRowSelectedTogglesNothing) {
  MakeTable();
  ClickCell(3, 2);
  // The mask is LVIS_SELECTED and the state 0, so this takes the selection off row 3 again.
  grid.SetItemState(3, 0, LVIS_SELECTED);
  grid.SetCurrentColumn(3);
  // The grid's own click handling with no selected row: row 0 is not touched.
  NMITEMACTIVATE click{};
  click.hdr.hwndFrom = grid.m_hWnd;
  click.hdr.idFrom = gridtest::kGridId;
  click.hdr.code = static_cast<UINT>(NM_CLICK);
  // An item of -1 and a point outside the client area describe a click that hit no row.
  click.iItem = -1;
  click.ptAction = CPoint(-5, -5);
  host.SendMessage(WM_NOTIFY, gridtest::kGridId, reinterpret_cast<LPARAM>(&click));
  // GetSelectedRow gives 0 both for row 0 and for no selection. HasSelectedRow tells them apart,
  // and without that check the click would toggle the mark in row 0.
  EXPECT_EQ(grid.GetSelectedRow(), 0);
  EXPECT_FALSE(grid.HasSelectedRow());
  EXPECT_EQ(grid.GetCellMark(0, 3), 0);
  EXPECT_EQ(grid.GetCellMark(3, 3), 0);
  EXPECT_EQ(host.Count(CGridNotify::CELL_CHANGED), 0);
}

TEST_F(Grid, SetRowCountRemovesRowsFromTheTop) {
  MakeTable();
  // Going from five rows to three drops K1 and K2, so K3 moves up to row 0 and brings its item
  // data 2 along. Growing again appends at the bottom: the new row 3 is empty and its data is 3.
  ASSERT_EQ(grid.SetRowCount(3), 3);
  EXPECT_EQ(grid.GetItemCount(), 3);
  EXPECT_EQ(Cell(0, 0), "K3");
  EXPECT_EQ(grid.GetItemData(0), 2u);
  EXPECT_EQ(grid.SetRowCount(4), 4);
  EXPECT_EQ(grid.GetItemData(3), 3u);
  EXPECT_EQ(Cell(3, 0), "");
  // InsertRow returns the new row count, not the row's index. The rows are now K3, the new one,
  // K4, K5 and an empty one.
  EXPECT_EQ(grid.InsertRow(1, 77), 5);
  EXPECT_EQ(grid.GetItemData(1), 77u);
  EXPECT_EQ(Cell(2, 0), "K4");
  // ClearRow empties the texts but keeps the row, so the count stays 5.
  EXPECT_EQ(grid.ClearRow(2), 5);
  EXPECT_EQ(Cell(2, 0), "");
  grid.DeleteAllRows();
  EXPECT_EQ(grid.GetRowCount(), 0);
  EXPECT_EQ(grid.GetItemCount(), 0);
}

TEST_F(Grid, NothingSelectedReadsAsRowZeroButIsNotRestoredAsASelection) {
  MakeTable();
  EXPECT_EQ(grid.GetSelectedRow(), 0);
  EXPECT_FALSE(grid.HasSelectedRow());
  // Saved with nothing selected. Were the 0 from GetSelectedRow stored as a row, RestoreScroll
  // would select row 0.
  grid.SaveScroll();
  grid.SetRowCount(0);
  grid.SetRowCount(5);
  grid.RestoreScroll();
  EXPECT_FALSE(grid.HasSelectedRow());
}

TEST_F(Grid, ARefillBetweenSaveAndRestoreKeepsTheRowAndTheColumn) {
  MakeTable();
  grid.SelectCell(3, 2);
  grid.SaveScroll();
  grid.DeleteAllRows();
  grid.SetRowCount(5);
  EXPECT_FALSE(grid.HasSelectedRow());
  // Moves the column away from the saved 2, so that the check below can pass only if RestoreScroll
  // brings it back.
  grid.SetCurrentColumn(0);
  grid.RestoreScroll();
  EXPECT_EQ(grid.GetSelectedRow(), 3);
  EXPECT_EQ(FocusedRow(), 3);
  EXPECT_EQ(grid.GetCurrentColumn(), 2);
}

TEST_F(Grid, ArrowsMoveTheCurrentCellAndReleasingUpOrDownReportsAClick) {
  MakeTable();
  ClickCell(1, 1);
  // The mouse click above may count as well, so the key checks are made relative to this number.
  const int clicks = host.cellClicks;
  Key(VK_RIGHT);
  EXPECT_EQ(grid.GetCurrentColumn(), 2);
  for (int i = 0; i < 5; ++i) Key(VK_RIGHT);
  EXPECT_EQ(grid.GetCurrentColumn(), 4);  // stops at the last column
  Key(VK_LEFT);
  EXPECT_EQ(grid.GetCurrentColumn(), 3);
  EXPECT_EQ(host.cellClicks, clicks);
  Key(VK_DOWN);
  EXPECT_EQ(FocusedRow(), 2);
  EXPECT_EQ(grid.GetCurrentColumn(), 3);  // the column survives row changes
  // Left and Right added nothing, Down adds one, and the two Ups below add one each, which makes
  // three.
  EXPECT_EQ(host.cellClicks, clicks + 1);
  Key(VK_UP);
  Key(VK_UP);
  EXPECT_EQ(FocusedRow(), 0);
  EXPECT_EQ(host.cellClicks, clicks + 3);
}

// Where no editor can open, Enter reaches the host as NM_DBLCLK. On an editable cell it opens the
// editor and the double-click count stays at 1.
TEST_F(Grid, EnterOnANonEditableCellIsOneDoubleClick) {
  MakeTable();
  ClickCell(2, 3);  // a mark column has no editor
  Key(VK_RETURN);
  EXPECT_EQ(host.doubleClicks, 1);
  EXPECT_EQ(Editor(), nullptr);
  Key(VK_LEFT);
  Key(VK_RETURN);  // column 2 opens instead
  EXPECT_EQ(host.doubleClicks, 1);
  EXPECT_NE(Editor(), nullptr);
}

TEST_F(Grid, NarrowColumnsAreRefusedButTheFirstMayShrink) {
  MakeTable();
  HWND header = reinterpret_cast<HWND>(grid.SendMessage(LVM_GETHEADER));
  ASSERT_NE(header, nullptr);
  // Sets the width on the header itself and returns what the list then reports, so a refused
  // change shows as the old width.
  auto resize = [&](int column, int width) {
    HDITEMA item{};
    item.mask = HDI_WIDTH;
    item.cxy = width;
    SendMessageA(header, HDM_SETITEMA, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&item));
    Pump();
    return grid.GetColumnWidth(column);
  };
  // 16 is the narrowest width accepted here: 15 leaves the 16 in place, and 3 leaves column 2 at
  // its first width of 0.2 * 400 = 80. Column 0 has no such limit at 10.
  EXPECT_EQ(resize(1, 16), 16);
  EXPECT_EQ(resize(1, 15), 16);
  EXPECT_EQ(resize(2, 3), 80);
  EXPECT_EQ(resize(0, 10), 10);
}

TEST_F(Grid, ACutTextShowsItsTipWhileTheMouseRestsOnItsCell) {
  MakeTable();
  grid.SetCellText(1, 2, "Uzun bir hücre metni");
  grid.SetCellText(2, 2, "ok");
  // The tip needs the grid to have the focus, which this click gives it.
  ClickCell(0, 0);
  ASSERT_EQ(GetFocus(), grid.m_hWnd);
  orv::testing::MoveMouse(grid.m_hWnd, CellPoint(2, 2));
  Pump();
  EXPECT_FALSE(grid.Tip().IsShown());  // fits
  orv::testing::MoveMouse(grid.m_hWnd, CellPoint(1, 2));
  Pump();
  ASSERT_TRUE(grid.Tip().IsShown());
  EXPECT_EQ(std::string(grid.Tip().Text()), "Uzun bir hücre metni");
  CRect tip, cell;
  grid.Tip().GetWindowRect(&tip);
  grid.GetCellRect(1, 2, cell);
  grid.ClientToScreen(&cell);
  // The tip starts 6 pixels inside the cell and 1 above it, and runs past the right edge to fit
  // the whole text.
  EXPECT_EQ(tip.left, cell.left + 6);
  EXPECT_EQ(tip.top, cell.top - 1);
  EXPECT_GT(tip.right, cell.right);
  orv::testing::MoveMouse(grid.m_hWnd, CellPoint(1, 2, 10));  // still on the cell
  Pump();
  EXPECT_TRUE(grid.Tip().IsShown());
  orv::testing::MoveMouse(grid.m_hWnd, CellPoint(3, 1));
  Pump();
  EXPECT_FALSE(grid.Tip().IsShown());
  // Once the tip is hidden, no window may still hold the mouse capture.
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(Grid, NoTipWithoutTheFocusNorOnMarks) {
  MakeTable();
  grid.SetCellText(1, 2, "Uzun bir hücre metni");
  orv::testing::MoveMouse(grid.m_hWnd, CellPoint(1, 2));
  Pump();
  EXPECT_FALSE(grid.Tip().IsShown());
  grid.SetFocus();
  orv::testing::MoveMouse(grid.m_hWnd, CellPoint(1, 3));
  Pump();
  EXPECT_FALSE(grid.Tip().IsShown());
}

namespace {

// Three members: one failing its checks, one with a warning level, one with both; handles 100 to 102.
class CFakeStates : public CMemberStateSource {
 public:
  // The pointers are only addresses into members, turned back into 0 to 2 by Index; they must not
  // be used as real CDrawObject objects. Handle 101 gives &members[1], whose Index is 1.
  CDrawObject* FindMember(int32_t handle) override {
    return handle >= 100 && handle <= 102 ? reinterpret_cast<CDrawObject*>(&members[handle - 100]) : nullptr;
  }
  bool HasFailure(CDrawObject* member) override {
    ++failureChecks;
    return Index(member) != 1;
  }
  int WarningLevel(CDrawObject* member) override { return Index(member) == 0 ? 0x100 : 1; }
  int Index(CDrawObject* member) const { return static_cast<int>(reinterpret_cast<char*>(member) - members); }
  char members[3] = {};
  int failureChecks = 0;
};

}  // namespace

TEST_F(Grid, StateColoursFollowEachMembersChecksComputedOnce) {
  MakeTable();
  CFakeStates states;
  SetMemberStateSource(&states);
  grid.UseStateColours();
  const struct {
    DWORD_PTR data;
    BYTE flags;
    COLORREF colour;
  } cases[] = {
      {100, 0x14, CGridCtrl::STATE_FAILURE},  // a warning level whose low byte is 0 does not count
      {101, 0x14, CGridCtrl::STATE_WARNING},
      {102, 0x14, CGridCtrl::STATE_BOTH},
      {5, 0, 0},  // no such member
  };
  for (const auto& c : cases) {
    CGridNotify query;
    query.m_code = CGridNotify::FORMAT_QUERY;
    query.m_itemData = c.data;
    // The query counts as answered even for data 5, which has no member; only its flags stay 0.
    EXPECT_EQ(grid.SendNotify(query), 1);
    EXPECT_EQ(query.m_flags, c.flags) << c.data;
    if (c.flags) {
      EXPECT_EQ(query.m_colour, c.colour) << c.data;
    }
  }
  // Four queries but three checks: data 5 finds no member, so HasFailure is not called for it.
  // Asking for 100 again uses the kept result until ClearStateCache drops it.
  EXPECT_EQ(states.failureChecks, 3);
  CGridNotify again;
  again.m_itemData = 100;
  grid.SendNotify(again);
  EXPECT_EQ(states.failureChecks, 3);
  grid.ClearStateCache();
  grid.SendNotify(again);
  EXPECT_EQ(states.failureChecks, 4);
  CGridNotify commit;
  commit.m_code = CGridNotify::CELL_CHANGED;
  // CGridHost returns 1 for this code, so the expected 0 is not the host's answer.
  EXPECT_EQ(grid.SendNotify(commit), 0);
  // The source is a local object, so it must be unregistered before the test returns.
  SetMemberStateSource(nullptr);
}
