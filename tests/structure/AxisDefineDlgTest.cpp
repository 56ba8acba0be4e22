// "Aks Tanımla": an axis offset from a named one or made from co-ordinates, the refused inputs, the proposed name of
// the next run and the focus that moves to OK after a complete input.
#include "structure/AxisDefineDlg.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "platform/testing/ModalScript.h"
#include "platform/testing/PlatformTest.h"
#include "tests/structure/AxisFixture.h"

namespace {

using orv::testing::CellText;
using orv::testing::EditCell;
using orv::testing::ScriptModalDialog;

// The values are the grid's column indices, so their order must follow the dialog's columns.
enum Column { AXIS_NAME = 0, AXIS_OFFSET, AXIS_DELTA, AXIS_TYPE, AXIS_X1, AXIS_Y1, AXIS_X2, AXIS_Y2 };

class AxisDefineDlgTest : public orv::testing::AxisTest {
 protected:
  void SetUp() override {
    AxisTest::SetUp();
    // With extension off, an offset axis keeps the length of its base, and the tests can compare
    // exact end points.
    g_objectSettings->m_axis.m_extendToBoundary = 0;
  }
  // Runs the dialog with the cells given set as typed, presses OK; true when the dialog ended with OK. A refusal
  // must show "Hatalı giriş !", after which the dialog is cancelled.
  bool Run(std::initializer_list<std::pair<int, const char*>> cells, bool expectOk = true,
           const std::function<void(CAxisDefineDlg&)>& opened = nullptr) {
    CAxisDefineDlg dialog(plan_);
    bool refused = false;
    ScriptModalDialog([&](HWND window) {
      // Runs before any cell is set, so the callback sees what the dialog itself proposes.
      if (opened) opened(dialog);
      for (const auto& [column, text] : cells) dialog.m_grid.SetCellText(0, column, text);
      // Earlier runs in the same test may have shown messages, so a refusal is checked as exactly
      // one more than this count.
      const size_t shown = orv::testing::MessageBoxes().size();
      // The answer is queued before OK is pressed, because the message box opens while that press
      // is still being handled.
      if (!expectOk) orv::testing::ScriptMessageBoxAnswer(IDOK);
      ::SendMessageA(window, WM_COMMAND, IDOK, 0);
      // An accepted input ends the dialog here. Otherwise it is still open and has to be cancelled
      // below, or DoModal would not return.
      if (orv::platform::IsDialogEnded(window)) return;
      refused = true;
      EXPECT_EQ(orv::testing::MessageBoxes().size(), shown + 1);
      EXPECT_EQ(orv::testing::MessageBoxes().back().text, "Hatalı giriş !");
      EXPECT_TRUE(::IsWindowEnabled(window));
      ::SendMessageA(window, WM_COMMAND, IDCANCEL, 0);
    });
    const INT_PTR result = dialog.DoModal();
    EXPECT_EQ(result == IDOK, !refused);
    return result == IDOK;
  }
  CAxis* Last() const { return Named(plan_->m_axisNaming.lastName); }
};

TEST_F(AxisDefineDlgTest, AnOffsetGoesUpFromAHorizontalAxisAndRightFromAVerticalOne) {
  struct Case {
    Point2D first, second;
    std::vector<double> xs, ys;
  };
  // Each case gives the base axis, then the expected xs and ys of its copy at offset 3: the
  // horizontal one moves to y = 3, the vertical one to x = 3.
  const Case cases[] = {{{0, 0}, {10, 0}, {0, 10}, {3, 3}}, {{0, 0}, {0, 10}, {3, 3}, {0, 10}}};
  for (const Case& c : cases) {
    for (CAxis* axis : Axes()) {
      // Clears the axes of the previous case. Each is taken off the table before it is deleted, so
      // the table never holds a dangling pointer.
      plan_->GetObjectTable()->Remove(axis->GetHandle());
      delete axis;
    }
    AddAxis("A", c.first, c.second);
    // The lower-case "a" must find the axis named "A".
    ASSERT_TRUE(Run({{AXIS_NAME, "B"}, {AXIS_OFFSET, "a"}, {AXIS_DELTA, "3"}}));
    CAxis* b = Named("B");
    ASSERT_NE(b, nullptr);
    for (size_t i = 0; i < 2; ++i) {
      EXPECT_NEAR(b->m_x[i], c.xs[i], 1e-9);
      EXPECT_NEAR(b->m_y[i], c.ys[i], 1e-9);
    }
    EXPECT_EQ(plan_->GetUndoSize(), 1);
    // Lets the next case count its undo steps from zero again.
    plan_->ClearUndo();
  }
}

TEST_F(AxisDefineDlgTest, ANegativeOffsetGoesTheOtherWayAndAnObliqueOneToTheLeft) {
  AddAxis("A", {0, 0}, {10, 0});
  AddAxis("D", {0, 0}, {4, 4});
  ASSERT_TRUE(Run({{AXIS_NAME, "B"}, {AXIS_OFFSET, "A"}, {AXIS_DELTA, "-2"}}));
  EXPECT_EQ(Named("B")->m_y, (std::vector<double>{-2, -2}));
  // D runs along (1, 1), so its left normal is (-1, 1) divided by the root of 2. An offset of root
  // 2 moves the start from (0, 0) to (-1, 1).
  ASSERT_TRUE(Run({{AXIS_NAME, "E"}, {AXIS_OFFSET, "D"}, {AXIS_DELTA, "1.4142135623730951"}}));
  EXPECT_NEAR(Named("E")->m_x[0], -1, 1e-9);
  EXPECT_NEAR(Named("E")->m_y[0], 1, 1e-9);
}

TEST_F(AxisDefineDlgTest, ANullOffsetIsRefusedAndTheDialogStaysOpen) {
  AddAxis("A", {0, 0}, {10, 0});
  // A zero offset would put B exactly on top of A. The refusal must leave neither an axis nor an
  // undo step.
  EXPECT_FALSE(Run({{AXIS_NAME, "B"}, {AXIS_OFFSET, "A"}, {AXIS_DELTA, "0"}}, false));
  EXPECT_EQ(Named("B"), nullptr);
  EXPECT_EQ(plan_->GetUndoSize(), 0);
}

TEST_F(AxisDefineDlgTest, TypedCoordinatesMakeHorizontalVerticalAndObliqueAxes) {
  // "YOK" works like an empty offset cell: no base axis, so the co-ordinates count. Type 2 is
  // vertical and needs only X1; the ends at y = 0 and 10 are filled in.
  ASSERT_TRUE(Run({{AXIS_NAME, "1"}, {AXIS_OFFSET, "YOK"}, {AXIS_TYPE, "2"}, {AXIS_X1, "6"}}));
  EXPECT_EQ(Named("1")->m_x, (std::vector<double>{6, 6}));
  EXPECT_EQ(Named("1")->m_y, (std::vector<double>{0, 10}));
  // Type 1 is horizontal and needs only Y1, with x running from 0 to 10.
  ASSERT_TRUE(Run({{AXIS_NAME, "A"}, {AXIS_OFFSET, ""}, {AXIS_TYPE, "1"}, {AXIS_Y1, "0"}}));
  EXPECT_EQ(Named("A")->m_x, (std::vector<double>{0, 10}));
  EXPECT_EQ(Named("A")->m_y, (std::vector<double>{0, 0}));
  // The same axis again is a duplicate.
  EXPECT_FALSE(Run({{AXIS_NAME, "Z"}, {AXIS_OFFSET, ""}, {AXIS_TYPE, "1"}, {AXIS_Y1, "0"}}, false));
  EXPECT_EQ(Named("Z"), nullptr);
  // Type 4 takes both points as typed, here (1, 2) and (3, 7).
  ASSERT_TRUE(Run({{AXIS_NAME, "D"},
                   {AXIS_OFFSET, ""},
                   {AXIS_TYPE, "4"},
                   {AXIS_X1, "1"},
                   {AXIS_Y1, "2"},
                   {AXIS_X2, "3"},
                   {AXIS_Y2, "7"}}));
  EXPECT_EQ(Named("D")->m_x, (std::vector<double>{1, 3}));
}

TEST_F(AxisDefineDlgTest, EqualPointsAndATypeOutsideOneToFourAreRefused) {
  EXPECT_FALSE(Run(
      {{AXIS_OFFSET, ""}, {AXIS_TYPE, "3"}, {AXIS_X1, "2"}, {AXIS_Y1, "2"}, {AXIS_X2, "2"}, {AXIS_Y2, "2"}}, false));
  // The points differ here, so the type 5 alone causes the refusal.
  EXPECT_FALSE(Run(
      {{AXIS_OFFSET, ""}, {AXIS_TYPE, "5"}, {AXIS_X1, "1"}, {AXIS_Y1, "2"}, {AXIS_X2, "3"}, {AXIS_Y2, "4"}}, false));
  AddAxis("A", {0, 0}, {10, 0});
  EXPECT_TRUE(
      Run({{AXIS_NAME, "B"}, {AXIS_OFFSET, "A"}, {AXIS_DELTA, "1"}, {AXIS_TYPE, "5"}}));  // a named axis needs no type
}

TEST_F(AxisDefineDlgTest, TheNextRunProposesTheAdvancedNameTheLastAxisAndItsType) {
  // Text naming starting at "A". Typing "K" over the proposal does not restart the sequence: the
  // next run proposes "B", not "L".
  plan_->m_axisNaming.nameIsText = 1;
  std::strcpy(plan_->m_axisNaming.name, "A");
  ASSERT_TRUE(Run({{AXIS_NAME, "K"}, {AXIS_OFFSET, ""}, {AXIS_TYPE, "2"}, {AXIS_X1, "1"}}));
  Run({{AXIS_OFFSET, "K"}, {AXIS_DELTA, "4"}}, true, [&](CAxisDefineDlg& dialog) {
    EXPECT_EQ(CellText(dialog.m_grid, 0, AXIS_NAME), "B");
    EXPECT_EQ(CellText(dialog.m_grid, 0, AXIS_OFFSET), "K");
    EXPECT_EQ(CellText(dialog.m_grid, 0, AXIS_TYPE), "2");
    EXPECT_EQ(CellText(dialog.m_grid, 0, AXIS_DELTA), "");
    // The name, base axis and type are already filled in, so the cursor waits in the one cell
    // still empty.
    EXPECT_EQ(dialog.m_grid.GetCurrentColumn(), AXIS_DELTA);
  });
  ASSERT_NE(Named("B"), nullptr);
  // K is vertical at x = 1, so an offset of 4 puts B at x = 5.
  EXPECT_NEAR(Named("B")->m_x[0], 5, 1e-9);
  // Switches to numbered names: the proposal is the next number plus the suffix, "7'", and
  // accepting it advances the number to 8.
  plan_->m_axisNaming.nameIsText = 0;
  plan_->m_axisNaming.nextNumber = 7;
  plan_->m_axisNaming.suffixFlag = 1;
  std::strcpy(plan_->m_axisNaming.suffix, "'");
  Run({{AXIS_OFFSET, "B"}, {AXIS_DELTA, "1"}}, true,
      [&](CAxisDefineDlg& dialog) { EXPECT_EQ(CellText(dialog.m_grid, 0, AXIS_NAME), "7'"); });
  EXPECT_EQ(plan_->m_axisNaming.nextNumber, 8);
}

// The cell that completes an input depends on the row: the offset distance when a base axis is
// named, otherwise Y1 for type 1, X1 for type 2 and Y2 for type 3. Editing another cell must not
// move the focus to OK.
TEST_F(AxisDefineDlgTest, TheFocusGoesToOkAfterACompleteInput) {
  AddAxis("A", {0, 0}, {10, 0});
  struct Case {
    const char* offset;
    const char* type;
    int column;
    bool toOk;
  };
  const Case cases[] = {
      {"A", "1", AXIS_DELTA, true}, {"", "1", AXIS_Y1, true},  {"", "2", AXIS_X1, true},  {"", "3", AXIS_Y2, true},
      {"", "1", AXIS_X1, false},    {"", "2", AXIS_Y1, false}, {"", "3", AXIS_X2, false}, {"", "1", AXIS_DELTA, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column);
    CAxisDefineDlg dialog(plan_);
    ScriptModalDialog([&](HWND window) {
      // The base axis and type are set before the edit, since they decide whether the edited
      // column completes the input.
      dialog.m_grid.SetCellText(0, AXIS_OFFSET, c.offset);
      dialog.m_grid.SetCellText(0, AXIS_TYPE, c.type);
      EditCell(window, dialog.m_grid, 0, c.column, "3");
      EXPECT_EQ(::GetFocus() == ::GetDlgItem(window, IDOK), c.toOk);
      ::SendMessageA(window, WM_COMMAND, IDCANCEL, 0);
    });
    dialog.DoModal();
  }
}

}  // namespace
