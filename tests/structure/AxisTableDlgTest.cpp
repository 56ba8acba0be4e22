// "Aks Bildirim": the rows of the axes, the coupled co-ordinates of horizontal and vertical rows, and OK as one
// undo step of three records.
#include "structure/AxisTableDlg.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/testing/ModalScript.h"
#include "tests/structure/AxisFixture.h"

namespace {

using orv::testing::CellText;
using orv::testing::EditCell;
using orv::testing::ScriptModalDialog;

// Runs the axis table dialog over axes placed on the plan, edits its grid and checks the axes and
// the undo list once it has closed. Run scripts the modal dialog and ends it with OK unless a test
// asks for Cancel. EditCell goes through the cell editor, as typing does, while SetCellText writes
// straight into the cell. Changes are looked for on the axes after OK.
class AxisTableDlgTest : public orv::testing::AxisTest {
 protected:
  void Run(const std::function<void(HWND, CAxisTableDlg&)>& script, UINT button = IDOK) {
    CAxisTableDlg dialog(plan_);
    ScriptModalDialog([&](HWND window) {
      script(window, dialog);
      ::SendMessageA(window, WM_COMMAND, button, 0);
    });
    dialog.DoModal();
  }
};

TEST_F(AxisTableDlgTest, EveryAxisIsARowWithItsTypeAndPoints) {
  AddAxis("A", {0, 0}, {10, 0});
  AddAxis("1", {2, 0}, {2, 10});
  AddAxis("D", {0, 0}, {5, 5});
  AddAxis("E", {0, 5}, {5, 0});
  Run(
      [&](HWND, CAxisTableDlg& dialog) {
        ASSERT_EQ(dialog.m_grid.GetRowCount(), 4);
        // Columns are name, type, then x and y of the first and of the second point. The type
        // follows the direction: 1 level, 2 upright, 3 rising, 4 falling.
        const char* expected[4][6] = {{"A", "1", "0", "0", "10", "0"},
                                      {"1", "2", "2", "0", "2", "10"},
                                      {"D", "3", "0", "0", "5", "5"},
                                      {"E", "4", "0", "5", "5", "0"}};
        for (int row = 0; row < 4; ++row)
          for (int column = 0; column < 6; ++column)
            EXPECT_EQ(CellText(dialog.m_grid, row, column), expected[row][column]) << row << "," << column;
      },
      IDCANCEL);
  // Cancel leaves no undo record, whereas OK pushes three.
  EXPECT_EQ(plan_->GetUndoSize(), 0);
}

TEST_F(AxisTableDlgTest, AHorizontalRowKeepsItsYsEqualAndARisingRowItsOwn) {
  CAxis* horizontal = AddAxis("A", {0, 0}, {10, 0});
  CAxis* rising = AddAxis("D", {0, 0}, {5, 5});
  CAxis* vertical = AddAxis("1", {2, 0}, {2, 10});
  // With extension on, the ends could be moved to the axis boundary and would no longer be the
  // typed numbers compared below.
  for (CAxis* axis : {horizontal, rising, vertical}) axis->m_extendToBoundary = 0;
  Run([&](HWND window, CAxisTableDlg& dialog) {
    EditCell(window, dialog.m_grid, 0, 5, "3.5");
    // The second y was typed; the first must follow, or the axis would stop being horizontal.
    EXPECT_EQ(CellText(dialog.m_grid, 0, 3), "3.5");
    EXPECT_EQ(CellText(dialog.m_grid, 0, 5), "3.5");
    EditCell(window, dialog.m_grid, 1, 5, "3.5");
    // A rising axis is free to change its slope, so its first y stays 0 while the second becomes
    // 3.5.
    EXPECT_EQ(CellText(dialog.m_grid, 1, 3), "0");
    EXPECT_EQ(CellText(dialog.m_grid, 1, 5), "3.5");
    // After an oblique row the vertical one still couples.
    EditCell(window, dialog.m_grid, 2, 2, "4");
    EXPECT_EQ(CellText(dialog.m_grid, 2, 4), "4");
  });
  EXPECT_EQ(horizontal->m_y, (std::vector<double>{3.5, 3.5}));
  EXPECT_EQ(rising->m_y, (std::vector<double>{0, 3.5}));
  EXPECT_EQ(vertical->m_x, (std::vector<double>{4, 4}));
}

TEST_F(AxisTableDlgTest, OkPushesItsGroupOfThreeEvenWithoutAxesAndOneUndoTakesItBack) {
  Run([&](HWND, CAxisTableDlg& dialog) { EXPECT_EQ(dialog.m_grid.GetRowCount(), 0); });
  EXPECT_EQ(plan_->GetUndoSize(), 3);
  plan_->Undo();
  // One step goes from position 3 back to 0, so the three records act as a single group.
  EXPECT_EQ(plan_->GetUndoPosition(), 0);
  EXPECT_STREQ(plan_->GetLastStatusText(), "Aks bildirim tablosunda yapılan değişiklikler geri alındı.");
}

TEST_F(AxisTableDlgTest, OneUndoRestoresEveryAxis) {
  AddAxis("A", {0, 0}, {10, 0});
  AddAxis("1", {2, 0}, {2, 10});
  for (CAxis* axis : Axes()) axis->m_extendToBoundary = 0;
  // Makes the crossing node at (2, 0), which the checks on GetNode(0) rely on.
  plan_->RegenerateAll();
  Run([&](HWND window, CAxisTableDlg& dialog) {
    EditCell(window, dialog.m_grid, 0, 3, "2");
    EditCell(window, dialog.m_grid, 1, 4, "6");
    // Renames axis 1, so after OK it has to be looked up as 9.
    dialog.m_grid.SetCellText(1, 0, "9");
  });
  EXPECT_EQ(Named("A")->m_y, (std::vector<double>{2, 2}));
  EXPECT_EQ(Named("9")->m_x, (std::vector<double>{6, 6}));
  EXPECT_DOUBLE_EQ(Named("A")->GetNode(0)->GetX(), 6);  // the crossing followed
  plan_->Undo();
  // Looked up again by name instead of through kept pointers, as undo may put other objects in
  // place. The lines below dereference the results, hence ASSERT.
  ASSERT_NE(Named("A"), nullptr);
  ASSERT_NE(Named("1"), nullptr);
  EXPECT_EQ(Named("A")->m_y, (std::vector<double>{0, 0}));
  EXPECT_EQ(Named("1")->m_x, (std::vector<double>{2, 2}));
  // The node goes back with the axes, from x 6 to x 2.
  EXPECT_DOUBLE_EQ(Named("A")->GetNode(0)->GetX(), 2);
}

}  // namespace
