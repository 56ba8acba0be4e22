// The print window dialog: the corners typed in, a corner typed as zero kept, and the way back to picking.
#include <gtest/gtest.h>

#include "platform/testing/Input.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/WindowTest.h"
#include "resources/shared.h"
#include "resources/shell.h"
#include "shell/PrintWindowDlg.h"

namespace {

using orv::testing::ScriptModalDialog;

// Runs the print window dialog modally over an array of four corners, with a script that fills its
// fields and ends it. The script is registered before DoModal, which returns only once the dialog
// has ended, so the checks after it read the final array. Between them the tests cover OK, which
// writes corners back, the pick button, which leaves them alone, and the filter on typed
// characters.
class PrintWindowDlg : public orv::testing::WindowTest {};

TEST_F(PrintWindowDlg, ShowsTheCornersAndKeepsACornerTypedAsZero) {
  double corners[4] = {-4, -4.5, 26, 20};
  char shown[4][32] = {};
  ScriptModalDialog([&](HWND dialog) {
    const int items[4] = {IDC_PRINT_WINDOW_X1, IDC_PRINT_WINDOW_Y1, IDC_PRINT_WINDOW_X2, IDC_PRINT_WINDOW_Y2};
    for (int i = 0; i < 4; ++i) ::GetDlgItemTextA(dialog, items[i], shown[i], sizeof shown[i]);
    ::SetDlgItemTextA(dialog, IDC_PRINT_WINDOW_X1, "0");
    ::SetDlgItemTextA(dialog, IDC_PRINT_WINDOW_Y1, "-1.25");
    ::SetDlgItemTextA(dialog, IDC_PRINT_WINDOW_X2, "30");
    ::SetDlgItemTextA(dialog, IDC_PRINT_WINDOW_Y2, "0.00000001");
    ::SendMessageA(dialog, WM_COMMAND, IDOK, 0);
  });
  CPrintWindowDlg dialog(nullptr, corners);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_STREQ(shown[0], "-4");
  EXPECT_STREQ(shown[1], "-4.5");
  EXPECT_STREQ(shown[2], "26");
  EXPECT_STREQ(shown[3], "20");
  // The typed "0" leaves this corner at its former -4, while -1.25 and 30 below replace theirs.
  EXPECT_DOUBLE_EQ(corners[0], -4);
  EXPECT_DOUBLE_EQ(corners[1], -1.25);
  EXPECT_DOUBLE_EQ(corners[2], 30);
  // 0.00000001 is not taken as a new corner either: a value this close to zero is treated like
  // zero, so 20 stays.
  EXPECT_DOUBLE_EQ(corners[3], 20);
}

TEST_F(PrintWindowDlg, PickEndsWithItsOwnResultAndStoresNothing) {
  double corners[4] = {1, 2, 3, 4};
  ScriptModalDialog([](HWND dialog) {
    ::SetDlgItemTextA(dialog, IDC_PRINT_WINDOW_X1, "9");
    ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_PRINT_WINDOW_PICK, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(dialog, IDC_PRINT_WINDOW_PICK)));
  });
  CPrintWindowDlg dialog(nullptr, corners);
  EXPECT_EQ(dialog.DoModal(), IDC_PRINT_WINDOW_PICK);
  EXPECT_DOUBLE_EQ(corners[0], 1);
}

TEST_F(PrintWindowDlg, TheEditsTakeOnlyTheCharactersOfANumber) {
  double corners[4] = {0, 0, 0, 0};
  char typed[32] = "";
  ScriptModalDialog([&](HWND dialog) {
    HWND edit = ::GetDlgItem(dialog, IDC_PRINT_WINDOW_X2);
    ::SetWindowTextA(edit, "");
    ::SetFocus(edit);
    // The keys reach the focused edit as messages: a and x are dropped, while the minus is
    // accepted even after digits, giving "12.5-". The filter judges single characters, not whether
    // the whole text is a number.
    orv::testing::TypeText("1a2.5-x");
    orv::testing::PumpUntilIdle();
    ::GetWindowTextA(edit, typed, sizeof typed);
    ::EndDialog(dialog, IDCANCEL);
  });
  CPrintWindowDlg dialog(nullptr, corners);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_STREQ(typed, "12.5-");
}

}  // namespace
