// CDialog on the dialog manager: the input dialog from the resources run modally with data exchange.
#include <gtest/gtest.h>

#include "platform/framework.h"
#include "platform/testing/Input.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/WindowTest.h"
#include "resources/shared.h"

namespace {

using orv::testing::ScriptModalDialog;

// DoDataExchange moves m_text between member and control, and the counter lets a test see that
// OnInitDialog ran exactly once.
class CInputTestDialog : public CDialog {
 public:
  CInputTestDialog() : CDialog(IDD_INPUT) {}
  CString m_text;
  int initialised = 0;
  BOOL OnInitDialog() override {
    ++initialised;
    return CDialog::OnInitDialog();
  }
  void DoDataExchange(CDataExchange* pDX) override {
    // The exchange also attaches m_edit to the control, which the script depends on when it edits
    // through m_edit.
    DDX_Control(pDX, IDC_INPUT_EDIT, m_edit);
    DDX_Text(pDX, IDC_INPUT_EDIT, m_text);
  }
  CEdit m_edit;
};

class CNumberDialog : public CDialog {
 public:
  CNumberDialog() : CDialog(IDD_INPUT) {}
  int m_value = 12;
  void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, IDC_INPUT_EDIT, m_value); }
};

class CDialogTest : public orv::testing::WindowTest {};

TEST_F(CDialogTest, DoModalFillsTheControlsAndReadsThemBackOnOK) {
  CInputTestDialog dialog;
  dialog.m_text = "Kiriş";
  // Registered before DoModal, which does not return until the dialog ends; the script runs while
  // it is open, with the controls already filled.
  ScriptModalDialog([&](HWND hWnd) {
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), &dialog);
    char text[32];
    GetDlgItemTextA(hWnd, IDC_INPUT_EDIT, text, sizeof text);
    EXPECT_STREQ(text, "Kiriş");
    EXPECT_EQ(dialog.m_edit.GetSafeHwnd(), GetDlgItem(hWnd, IDC_INPUT_EDIT));
    // Selecting everything first makes ReplaceSel replace "Kiriş" instead of inserting beside it.
    dialog.m_edit.SetSel(0, -1);
    dialog.m_edit.ReplaceSel("Döşeme");
    orv::testing::Click(GetDlgItem(hWnd, IDOK), POINT{4, 4});
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.initialised, 1);
  EXPECT_STREQ(static_cast<LPCTSTR>(dialog.m_text), "Döşeme");
  EXPECT_EQ(dialog.GetSafeHwnd(), nullptr);
}

TEST_F(CDialogTest, CancelLeavesTheMembersAndABadNumberKeepsTheDialogOpen) {
  CInputTestDialog dialog;
  dialog.m_text = "Kolon";
  ScriptModalDialog([](HWND hWnd) {
    // Only the control changes here: Escape ends the dialog without reading the controls back, so
    // m_text stays "Kolon".
    SetDlgItemTextA(hWnd, IDC_INPUT_EDIT, "Perde");
    orv::testing::PressKey(VK_ESCAPE);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_STREQ(static_cast<LPCTSTR>(dialog.m_text), "Kolon");

  CNumberDialog number;
  ScriptModalDialog([&](HWND hWnd) {
    SetDlgItemTextA(hWnd, IDC_INPUT_EDIT, "12a");
    // The answer must be set up before the message is sent, because the failed conversion shows
    // its box inside SendMessage.
    orv::testing::ExpectMessageBox(IDOK, "Lütfen bir tam sayı girin.");
    SendMessageA(hWnd, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    // "12a" is not a whole number, so OK neither ends the dialog nor moves on; focus returns to
    // the edit for another try.
    EXPECT_FALSE(orv::platform::IsDialogEnded(hWnd));
    EXPECT_EQ(GetFocus(), GetDlgItem(hWnd, IDC_INPUT_EDIT));
    SetDlgItemTextA(hWnd, IDC_INPUT_EDIT, "-40");
    SendMessageA(hWnd, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  });
  EXPECT_EQ(number.DoModal(), IDOK);
  EXPECT_EQ(number.m_value, -40);
}

}  // namespace
