// "Aks Sınırı Ayarları": the margins edited, one undo step only for a real change, and an emptied margin.
#include "structure/AxisBorderDlg.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/testing/ModalScript.h"
#include "resources/structure.h"
#include "tests/structure/AxisFixture.h"

namespace {

using orv::testing::ScriptModalDialog;

// The tests count on starting margins of 4: with the contour's left side at 0, the border and the
// regenerated axes begin at x = -4.
class AxisBorderDlgTest : public orv::testing::AxisTest {
 protected:
  void SetUp() override {
    AxisTest::SetUp();
    SetContour(0, 0, 10, 10);
  }
  // Runs the dialog, sets each edit given (left, right, top, bottom; null leaves it) and presses OK.
  void Run(std::initializer_list<const char*> texts) {
    CAxisBorderDlg dialog(plan_);
    // The script has to be in place before DoModal, which does not return until the dialog ends.
    ScriptModalDialog([&](HWND window) {
      int i = 0;
      // Texts match the edits by position, and edits beyond the end of a shorter list keep their
      // value. More than four texts would index past the array.
      for (const char* text : texts) {
        const int items[] = {IDC_AXIS_BORDER_LEFT, IDC_AXIS_BORDER_RIGHT, IDC_AXIS_BORDER_TOP, IDC_AXIS_BORDER_BOTTOM};
        if (text) ::SetDlgItemTextA(window, items[i], text);
        ++i;
      }
      ::SendMessageA(window, WM_COMMAND, IDOK, 0);
    });
    dialog.DoModal();
  }
};

TEST_F(AxisBorderDlgTest, UnchangedMarginsOrAChangeWithinTheToleranceRecordNothing) {
  CAxis* axis = AddAxis("A", {2, 5}, {6, 5});
  // Extends the axis from its drawn start at x = 2 to the border at -4, the value the loop then
  // expects to stay.
  plan_->RegenerateAll();
  // The second text differs from the margin by only 0.0000004, which counts as no change.
  for (const char* left : {"4", "4.0000004"}) {
    SCOPED_TRACE(left);
    Run({left});
    EXPECT_EQ(plan_->GetUndoSize(), 0);
    EXPECT_DOUBLE_EQ(axis->m_x[0], -4);
  }
}

TEST_F(AxisBorderDlgTest, AChangedMarginIsOneUndoStepThatExtendsTheAxes) {
  CAxis* axis = AddAxis("A", {2, 5}, {6, 5});
  plan_->RegenerateAll();
  Run({"5"});
  ASSERT_EQ(plan_->GetUndoSize(), 1);
  // The left margin of 5 moves both the border and the axis start to 0 - 5 = -5. Undo has to bring
  // back the margin and the axis together.
  EXPECT_EQ(plan_->m_margins[0], 5);
  EXPECT_DOUBLE_EQ(plan_->GetAxisBorder()[0].x, -5);
  EXPECT_DOUBLE_EQ(axis->m_x[0], -5);
  plan_->Undo();
  EXPECT_EQ(plan_->m_margins[0], 4);
  EXPECT_STREQ(plan_->GetLastStatusText(), "Aks sınırı tanımlama geri alındı.");
  EXPECT_DOUBLE_EQ(axis->m_x[0], -4);
}

TEST_F(AxisBorderDlgTest, AnEmptiedEditGivesAMarginOfZero) {
  // The two nulls skip left and right, so the empty text lands in the top edit, whose margin is
  // index 2.
  Run({nullptr, nullptr, ""});
  EXPECT_EQ(plan_->m_margins[2], 0);
  EXPECT_DOUBLE_EQ(plan_->GetAxisBorder()[0].y, 10);  // the top runs along the contour's box
  EXPECT_EQ(plan_->GetUndoSize(), 1);
}

TEST_F(AxisBorderDlgTest, TheEditsShowTheMarginsAndTakeNoSign) {
  plan_->m_margins = {1.5, 2, 3, 4};
  CAxisBorderDlg dialog(plan_);
  ScriptModalDialog([&](HWND window) {
    char text[32];
    ::GetDlgItemTextA(window, IDC_AXIS_BORDER_LEFT, text, sizeof text);
    EXPECT_STREQ(text, "1.5");
    ::SetDlgItemTextA(window, IDC_AXIS_BORDER_RIGHT, "");
    ::SetFocus(::GetDlgItem(window, IDC_AXIS_BORDER_RIGHT));
    // Typed as keystrokes because setting the text directly would bypass a check made on each
    // character. The minus is dropped and "2.5" remains.
    orv::testing::TypeText("-2.5");
    orv::testing::DialogLoop(window);
    ::GetDlgItemTextA(window, IDC_AXIS_BORDER_RIGHT, text, sizeof text);
    EXPECT_STREQ(text, "2.5");
    ::SendMessageA(window, WM_COMMAND, IDCANCEL, 0);
  });
  dialog.DoModal();
  EXPECT_EQ(plan_->m_margins[1], 2);  // Cancel keeps them
}

}  // namespace
