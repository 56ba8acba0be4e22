// "Kolon Bildirim": a row per column with the axes at its node, offsets that follow size changes by the growth limits,
// OK as one undo step of three records, and columns left exact where their cells were not touched.
#include "structure/ColumnTableDlg.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "foundation/ObjectSetWalk.h"
#include "platform/testing/ModalScript.h"
#include "structure/Axis.h"
#include "tests/structure/AxisFixture.h"
#include "tests/structure/ColumnFixture.h"

namespace {

using orv::testing::CellText;
using orv::testing::EditCell;
using orv::testing::ScriptModalDialog;

// Opens the column table on a plan, edits its grid cells by script and checks what reaches the
// columns and the undo list. Add puts columns into the plan, Run shows the dialog, lets the script
// read or edit the grid and then presses the closing button. Columns hold metres while the size
// and offset cells hold centimetres, so the expected numbers differ by a factor of 100. The dialog
// lives only inside Run, so grid checks belong in the script and column checks after it.
class ColumnTableDlgTest : public orv::testing::ColumnTest {
 protected:
  // The button is sent after the script; IDCANCEL serves a test that only reads the grid.
  void Run(const std::function<void(HWND, CColumnTableDlg&)>& script, UINT button = IDOK) {
    CColumnTableDlg dialog(plan_);
    ScriptModalDialog([&](HWND window) {
      script(window, dialog);
      ::SendMessageA(window, WM_COMMAND, button, 0);
    });
    dialog.DoModal();
  }
  // Offsets of half the size put the node at the centre of the rectangle.
  CColumn* Add(LPCSTR name, Point2D at, double x, double y) {
    CColumn* column = AddRectangle(at, x, y, x / 2, y / 2);
    column->SetEntityId(name);
    return column;
  }
};

TEST_F(ColumnTableDlgTest, EveryColumnIsARowWithTheAxesAtItsNode) {
  CAxis::Register();
  // A runs along y = 0 and 1 along x = 0, so they cross at S1's node (0, 0). S2 at (8, 8) lies on
  // neither, and its axis cells stay empty.
  for (auto [name, a, b] :
       {std::tuple{"A", Point2D{-5, 0}, Point2D{5, 0}}, std::tuple{"1", Point2D{0, -5}, Point2D{0, 5}}}) {
    auto* axis = new CAxis(plan_);
    axis->AssignHandle();
    axis->SetNodeXY(0, a.x, a.y);
    axis->SetNodeXY(1, b.x, b.y);
    axis->SetEntityId(name);
    plan_->GetObjectTable()->Add(axis);
  }
  plan_->RegenerateAll();
  CColumn* first = Add("S1", {0, 0}, 0.29, 0.50);
  first->m_elevation = -0.5;
  first->SetOptionFlags(OPTION_UPPER_NODE_FREE, true);
  Add("S2", {8, 8}, 0.40, 0.40);
  Run(
      [&](HWND, CColumnTableDlg& dialog) {
        ASSERT_EQ(dialog.m_grid.GetRowCount(), 2);
        // Name, x size, y size, the two axes, x offset, y offset: 0.29 / 2 = 0.145 m is shown as
        // 14.5.
        const char* expected[2][7] = {{"S1", "29", "50", "A", "1", "14.5", "25"},
                                      {"S2", "40", "40", "", "", "20", "20"}};
        for (int row = 0; row < 2; ++row)
          for (int cell = 0; cell < 7; ++cell)
            EXPECT_EQ(CellText(dialog.m_grid, row, cell), expected[row][cell]) << row << "," << cell;
        // The elevation stays in metres, unlike the sizes.
        EXPECT_EQ(CellText(dialog.m_grid, 0, 11), "-0.5");
        EXPECT_EQ(dialog.m_grid.GetCellMark(0, 13), 1);
        EXPECT_EQ(dialog.m_grid.GetCellMark(1, 13), 0);
        // The defaults: may grow rightwards and downwards.
        EXPECT_EQ(dialog.m_grid.GetCellMark(0, 10), 1);
        EXPECT_EQ(dialog.m_grid.GetCellMark(0, 8), 1);
      },
      IDCANCEL);
  // Cancel leaves no undo record.
  EXPECT_EQ(plan_->GetUndoSize(), 0);
  CAxis::Unregister();
}

TEST_F(ColumnTableDlgTest, AnOffsetFollowsASizeChangeByTheGrowthLimits) {
  struct Case {
    int sizeCell;
    bool first, second;  // "Sol" and "Sağ" for x, "Üst" and "Alt" for y
    const char* offset;
  };
  const Case cases[] = {
      {1, true, true, "20"}, {1, true, false, "25"}, {1, false, true, "15"}, {1, false, false, "15"},
      {2, true, true, "30"}, {2, true, false, "35"}, {2, false, true, "25"}, {2, false, false, "25"},
  };
  // Each case grows one size by 10 cm from an offset of 15 (x) or 25 (y). With both sides free the
  // offset takes half, 15 + 5 = 20; with only the first free it takes all, 25; otherwise it stays.
  // With neither side free the size still changes here.
  for (const Case& c : cases) {
    CColumn* column = Add("S1", {0, 0}, 0.30, 0.50);
    const bool x = c.sizeCell == 1;
    // The offset is measured from the left face for x and the top face for y, so "first" is NX in
    // one case and PY in the other.
    column->SetOptionFlags(x ? OPTION_COL_NX_ENABLED : OPTION_COL_PY_ENABLED, c.first);
    column->SetOptionFlags(x ? OPTION_COL_PX_ENABLED : OPTION_COL_NY_ENABLED, c.second);
    Run([&](HWND window, CColumnTableDlg& dialog) {
      EditCell(window, dialog.m_grid, 0, c.sizeCell, x ? "40" : "60");
      EXPECT_EQ(CellText(dialog.m_grid, 0, x ? 5 : 6), c.offset) << c.sizeCell << c.first << c.second;
    });
    EXPECT_DOUBLE_EQ(x ? column->m_xLength : column->m_yLength, x ? 0.40 : 0.60);
    EXPECT_NEAR(x ? column->m_deltaX : column->m_deltaY, std::stod(c.offset) / 100, 1e-12);
    // The script edits row 0, so each case takes its column out again before the next; the object
    // removed from the table is deleted here.
    column->Detach();
    delete static_cast<CDrawObject*>(plan_->GetObjectTable()->Remove(column->GetHandle()));
  }
}

TEST_F(ColumnTableDlgTest, OkPushesItsGroupOfThreeEvenWithoutColumnsAndOneUndoTakesItBack) {
  Run([&](HWND, CColumnTableDlg& dialog) { EXPECT_EQ(dialog.m_grid.GetRowCount(), 0); });
  EXPECT_EQ(plan_->GetUndoSize(), 3);
  plan_->Undo();
  // A single Undo goes back over the three records together.
  EXPECT_EQ(plan_->GetUndoPosition(), 0);
  EXPECT_STREQ(plan_->GetLastStatusText(), "Kolon bildirim tablosunda yapılan değişiklikler geri alındı.");
}

TEST_F(ColumnTableDlgTest, OneUndoRestoresEveryColumn) {
  Add("S1", {0, 0}, 0.30, 0.50);
  Add("S2", {5, 0}, 0.40, 0.40);
  Run([&](HWND window, CColumnTableDlg& dialog) {
    EditCell(window, dialog.m_grid, 0, 0, "K1");
    EditCell(window, dialog.m_grid, 1, 2, "70");
  });
  // Joins name and size text, so "K1" with "30/50" reads "K130/50".
  auto names = [&] {
    std::vector<std::string> found;
    ForEach<CDrawObject>(plan_->GetObjectTable(), [&](CDrawObject* o) {
      if (auto* c = dynamic_cast<CColumn*>(o)) found.push_back(std::string(c->m_entityId) + c->FormatSizeText());
    });
    return found;
  };
  EXPECT_EQ(names(), (std::vector<std::string>{"K130/50", "S240/70"}));
  plan_->Undo();
  EXPECT_EQ(names(), (std::vector<std::string>{"S130/50", "S240/40"}));
  EXPECT_STREQ(plan_->GetLastStatusText(), "Kolon bildirim tablosunda yapılan değişiklikler geri alındı.");
}

// The cell shows 0.255 m as 26; writing that back would turn the column into 0.26 m. Editing only
// the other row must leave this one alone.
TEST_F(ColumnTableDlgTest, ColumnsWhoseCellsWereNotTouchedKeepTheirExactSizes) {
  CColumn* odd = Add("S1", {0, 0}, 0.255, 0.29);
  odd->m_deltaX = 0.1234567;
  CColumn* other = Add("S2", {5, 0}, 0.30, 0.30);
  Run([&](HWND window, CColumnTableDlg& dialog) {
    EXPECT_EQ(CellText(dialog.m_grid, 0, 1), "26");
    EXPECT_EQ(CellText(dialog.m_grid, 0, 2), "29");
    EditCell(window, dialog.m_grid, 1, 1, "35");
  });
  // Compared exactly, without tolerance, since even a trip through the cell text would show.
  EXPECT_EQ(odd->m_xLength, 0.255);
  EXPECT_EQ(odd->m_yLength, 0.29);
  EXPECT_EQ(odd->m_deltaX, 0.1234567);
  EXPECT_DOUBLE_EQ(other->m_xLength, 0.35);
}

}  // namespace
