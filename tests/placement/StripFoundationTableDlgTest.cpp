// "Temel Bildirim": a row per strip foundation with its axis and end columns, whole centimetres that OK writes back
// unchanged, the centred and flush rule for the offset, the name cut to 39 characters, one undo step, and the
// structural menu item that opens it.
#include "placement/StripFoundationTableDlg.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "model/Project.h"
#include "platform/testing/ModalScript.h"
#include "resources/placement.h"
#include "shell/StructCommand.h"
#include "structure/Axis.h"
#include "structure/StripFoundation.h"
#include "tests/placement/PlacementFixture.h"
#include "tests/structure/AxisFixture.h"

namespace orv::testing {
namespace {

// The enumerators are the grid's column indices from left to right, so their order must match the
// dialog's columns and the expected rows in the first test.
enum Cell { NAME, AXIS, DELTA, LEFT, RIGHT, B, H, UPPER_H1, UPPER_H2, UNDER_H1, UNDER_H2, UPPER_W, UNDER_W };

class StripFoundationTableDlgTest : public PlacementTest {
 protected:
  void SetUp() override {
    PlacementTest::SetUp();
    project_->m_workingMode = WORKING_MODE_FLOOR_PLAN;
  }
  // Places a foundation from a to b, with width and delta in metres. The nodes are set before
  // MakeLeftToRight, which works on their order, and the fields not passed in keep whatever the
  // constructor gave them.
  CStripFoundation* AddFoundation(LPCSTR name, Point2D a, Point2D b, double width, double delta) {
    auto* foundation = new CStripFoundation(plan_, KIND_STRIP_FOUNDATION);
    foundation->SetNodeXY(0, a.x, a.y);
    foundation->SetNodeXY(1, b.x, b.y);
    foundation->AssignHandle();
    foundation->MakeLeftToRight();
    foundation->AddToWindow(plan_, 0);
    foundation->SetEntityId(name);
    foundation->m_thickness = width;
    foundation->m_delta = delta;
    return foundation;
  }
  // The script is registered before DoModal because that call does not return until the dialog
  // closes. The button message sent after the script is what closes it, so checks on the grid
  // belong inside the script and checks on the plan after Run.
  void Run(const std::function<void(HWND, CStripFoundationTableDlg&)>& script, UINT button = IDOK) {
    CStripFoundationTableDlg dialog(plan_);
    ScriptModalDialog([&](HWND window) {
      script(window, dialog);
      ::SendMessageA(window, WM_COMMAND, button, 0);
    });
    dialog.DoModal();
  }
};

TEST_F(StripFoundationTableDlgTest, EveryStripFoundationIsARowOfThirteenCellsWithItsAxisAndEndColumns) {
  // Two axes crossing at the first foundation's first node: the one along the foundation names it.
  const struct {
    LPCSTR name;
    Point2D a, b;
  } axes[] = {{"A", {-2, 0}, {10, 0}}, {"1", {0, -2}, {0, 6}}};
  for (const auto& a : axes) {
    auto* axis = new CAxis(plan_);
    axis->AssignHandle();
    axis->SetNodeXY(0, a.a.x, a.a.y);
    axis->SetNodeXY(1, a.b.x, a.b.y);
    axis->SetEntityId(a.name);
    plan_->GetObjectTable()->Add(axis);
  }
  plan_->RegenerateAll();
  // Columns stand at (0, 0) and (5, 0) only, so SK2, running from (5, 0) to (5, 4), has an empty
  // right column cell. Its axis cell is empty too, since no axis runs along x = 5.
  PlaceColumn(0, 0, 0.4)->SetEntityId("S1");
  PlaceColumn(5, 0, 0.4)->SetEntityId("S2");
  CStripFoundation* f = AddFoundation("SK1", {0, 0}, {5, 0}, 0.29, 0.145);
  f->m_height = 0.6;
  f->m_upperH1 = 0.2;
  f->m_upperH2 = 0.3;
  f->m_underH1 = 0.25;
  f->m_underH2 = 0.35;
  f->m_upperThickness = 0.4;
  f->m_underThickness = 0.45;
  AddFoundation("SK2", {5, 0}, {5, 4}, 0.5, 0.25);
  plan_->RegenerateAll();
  const int32_t before = plan_->GetUndoSize();
  Run(
      [&](HWND, CStripFoundationTableDlg& dialog) {
        ASSERT_EQ(dialog.m_grid.GetRowCount(), 2);
        ASSERT_EQ(dialog.m_grid.GetGridColumnCount(), 13);
        // Lengths are shown in centimetres: the offset 0.145 m reads 14.5 and the width 0.29 m
        // reads 29. A null marks a cell that is not compared, because the test never sets that
        // field on SK2.
        const char* expected[2][13] = {
            {"SK1", "A", "14.5", "S1", "S2", "29", "60", "20", "30", "25", "35", "40", "45"},
            {"SK2", "", "25", "S2", "", "50", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr}};
        for (int row = 0; row < 2; ++row)
          for (int cell = 0; cell < 13; ++cell) {
            if (!expected[row][cell]) continue;
            EXPECT_EQ(expected[row][cell], CellText(dialog.m_grid, row, cell)) << row << "," << cell;
          }
      },
      IDCANCEL);
  // Cancel must leave the undo list as it was.
  EXPECT_EQ(plan_->GetUndoSize(), before);
}

// These widths and heights are awkward in binary: 0.29 * 100 gives 28.999999999999996 and 1.15 *
// 100 gives 114.99999999999999. Truncating instead of rounding would show 28 and 114, and OK would
// then write back 0.28 and 1.14.
TEST_F(StripFoundationTableDlgTest, OkWithoutEditsLeavesEveryWholeCentimetreAsItWasAndRecordsOneStep) {
  CStripFoundation* f = AddFoundation("SK1", {0, 0}, {5, 0}, 0.29, 0.1);
  f->m_height = 1.15;
  f->m_upperH1 = 0.07;
  f->m_underThickness = 0.57;
  const int32_t before = plan_->GetUndoSize();
  Run([](HWND, CStripFoundationTableDlg&) {});
  EXPECT_EQ(f->m_thickness, 0.29);
  EXPECT_DOUBLE_EQ(f->m_height, 1.15);
  EXPECT_DOUBLE_EQ(f->m_upperH1, 0.07);
  EXPECT_DOUBLE_EQ(f->m_underThickness, 0.57);
  EXPECT_DOUBLE_EQ(f->m_delta, 0.1);
  // OK records its step even though no cell was edited. The undo size grows by three entries, yet
  // one Undo call takes back the whole step.
  EXPECT_EQ(plan_->GetUndoSize(), before + 3);
  plan_->Undo();
  EXPECT_STREQ(plan_->GetLastStatusText(), "Temel bildirim tablosunda yapılan değişiklikler geri alındı.");
}

TEST_F(StripFoundationTableDlgTest, AWidthChangeKeepsACentredOrFlushFoundationSoUnlessTheOffsetIsTyped) {
  // The width goes from 0.50 to 0.60 in each case. An offset of 0.25 is half the width and becomes
  // 0.30; 0.50 is the full width and becomes 0.60; 0.10 is neither and stays. In the last case the
  // typed 20 cm wins over the centred 0.30.
  const struct {
    double delta;
    const char* typedDelta;  // null: the offset cell is left alone
    double expected;
  } cases[] = {{0.25, nullptr, 0.30}, {0.50, nullptr, 0.60}, {0.10, nullptr, 0.10}, {0.25, "20", 0.20}};
  for (const auto& c : cases) {
    CStripFoundation* f = AddFoundation("SK1", {0, 0}, {5, 0}, 0.50, c.delta);
    Run([&](HWND window, CStripFoundationTableDlg& dialog) {
      EditCell(window, dialog.m_grid, 0, B, "60");
      if (c.typedDelta) EditCell(window, dialog.m_grid, 0, DELTA, c.typedDelta);
    });
    const auto* edited = static_cast<CStripFoundation*>(plan_->FindObject(f->GetHandle()));
    ASSERT_NE(edited, nullptr);
    EXPECT_DOUBLE_EQ(edited->m_thickness, 0.60) << c.delta;
    EXPECT_NEAR(edited->m_delta, c.expected, 1e-12) << c.delta;
    // The foundation is removed before the next case, so that row 0 of the next dialog is again
    // the only foundation.
    f->Detach();
    delete static_cast<CDrawObject*>(plan_->GetObjectTable()->Remove(f->GetHandle()));
  }
}

TEST_F(StripFoundationTableDlgTest, ALongNameIsCutTo39CharactersAndTheMenuItemOpensTheTable) {
  CStripFoundation* f = AddFoundation("SK1", {0, 0}, {5, 0}, 0.5, 0.25);
  ASSERT_TRUE(CStructCommand::IsProvided(ID_STRIP_FOUNDATION_TABLE));
  const std::string name(45, 'N');
  // Filled inside the script, since the window no longer exists when the caption is compared.
  char caption[64] = "";
  ScriptModalDialog([&](HWND dialog) {
    ::GetWindowTextA(dialog, caption, sizeof caption);
    // The menu command creates its own dialog object, so the grid is reached through its control
    // id. If it is not found, the edit is skipped but OK is still sent; otherwise the modal loop
    // would never end.
    auto* grid =
        dynamic_cast<CGridCtrl*>(CWnd::FromHandlePermanent(::GetDlgItem(dialog, IDC_STRIP_FOUNDATION_TABLE_GRID)));
    if (grid) EditCell(dialog, *grid, 0, NAME, name);
    ::SendMessageA(dialog, WM_COMMAND, IDOK, 0);
  });
  frame_->SendMessage(WM_COMMAND, ID_STRIP_FOUNDATION_TABLE, 0);
  PumpUntilIdle();
  EXPECT_STREQ(caption, "Temel Bildirim");
  EXPECT_EQ(std::string(f->m_entityId), name.substr(0, 39));
}

}  // namespace
}  // namespace orv::testing
