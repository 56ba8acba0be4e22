// The colour dialog: choosing a basic colour, the starting colour, mixing one and keeping it among the custom ones.
#include <gtest/gtest.h>

#include "platform/framework.h"
#include "platform/testing/Input.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/WindowTest.h"

namespace {

using orv::testing::ScriptModalDialog;

class ColorDialogTest : public orv::testing::WindowTest {
 protected:
  // Clicks just inside the control's corner and pumps, so the dialog has handled the click before
  // the script's next step.
  static void Press(HWND dialog, int id) {
    orv::testing::Click(GetDlgItem(dialog, id), POINT{6, 6});
    orv::testing::PumpUntilIdle();
  }
};

TEST_F(ColorDialogTest, AClickedBasicColourIsTheChoiceAndCancelKeepsTheOldOne) {
  CColorDialog dialog(RGB(255, 0, 0));
  ScriptModalDialog([&](HWND hWnd) {
    // Fields 706 and 707 show the red and green of the colour the dialog was opened with.
    EXPECT_EQ(GetDlgItemInt(hWnd, 706, nullptr, FALSE), 255u);
    EXPECT_EQ(GetDlgItemInt(hWnd, 707, nullptr, FALSE), 0u);
    Press(hWnd, 0x300 + 28);  // the fifth row's blue
    Press(hWnd, IDOK);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.GetColor(), RGB(0, 0, 255));

  CColorDialog again(RGB(0, 128, 0));
  ScriptModalDialog([&](HWND hWnd) {
    // Another colour is picked before cancelling, so the check proves the pick is dropped and not
    // merely that nothing changed.
    Press(hWnd, 0x300);
    Press(hWnd, IDCANCEL);
  });
  EXPECT_EQ(again.DoModal(), IDCANCEL);
  EXPECT_EQ(again.GetColor(), RGB(0, 128, 0));
}

TEST_F(ColorDialogTest, OpenedFullyAMixedColourIsChosenAndAddedToTheCustomColours) {
  COLORREF custom[16];
  for (COLORREF& c : custom) c = RGB(255, 255, 255);
  CColorDialog dialog(0, CC_FULLOPEN);
  // The dialog writes into the caller's array, which must outlive DoModal; filling it with white
  // makes the new entry stand out.
  dialog.m_cc.lpCustColors = custom;
  ScriptModalDialog([&](HWND hWnd) {
    RECT r;
    GetClientRect(hWnd, &r);
    RECT full{0, 0, 240, 0};
    // Turns 240 dialog units into pixels for this dialog's font; a client area at least that wide
    // shows it opened fully.
    MapDialogRect(hWnd, &full);
    EXPECT_GE(r.right, full.right);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(hWnd, 719)));
    SetDlgItemInt(hWnd, 706, 12, FALSE);
    SetDlgItemInt(hWnd, 707, 34, FALSE);
    SetDlgItemInt(hWnd, 708, 56, FALSE);
    // Adds the mixed colour to the first custom slot, while the second stays white.
    Press(hWnd, 712);
    Press(hWnd, IDOK);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.GetColor(), RGB(12, 34, 56));
  EXPECT_EQ(custom[0], RGB(12, 34, 56));
  EXPECT_EQ(custom[1], RGB(255, 255, 255));
}

}  // namespace
