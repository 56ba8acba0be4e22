// Modal loops of framework dialogs pump as the thread's loop does: PreTranslateMessage of the framework windows on
// the way up comes before the dialog's keyboard and dispatch.
#include <gtest/gtest.h>

#include <vector>

#include "platform/framework.h"
#include "platform/testing/Input.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/WindowTest.h"
#include "resources/shared.h"

namespace {

using orv::testing::ScriptModalDialog;

// An edit subclassed by the framework that takes a right press for itself, as a list opening its context menu does.
class CPressTakingEdit : public CEdit {
 public:
  std::vector<UINT> seen;
  BOOL PreTranslateMessage(MSG* pMsg) override {
    if (pMsg->message == WM_RBUTTONDOWN || pMsg->message == WM_KEYDOWN) seen.push_back(pMsg->message);
    return pMsg->message == WM_RBUTTONDOWN;
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_RBUTTONDOWN) ++dispatchedPresses;
    return CEdit::WindowProc(message, wParam, lParam);
  }
  int dispatchedPresses = 0;
};

class CInputDialog : public CDialog {
 public:
  CInputDialog() : CDialog(IDD_INPUT) {}
  void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, IDC_INPUT_EDIT, m_edit); }
  BOOL PreTranslateMessage(MSG* pMsg) override {
    if (pMsg->message == WM_RBUTTONDOWN) ++dialogSawPress;
    return CDialog::PreTranslateMessage(pMsg);
  }
  CPressTakingEdit m_edit;
  int dialogSawPress = 0;
};

// A responder that only queues input, so that the dialog's own loop handles it; the scripted responder comes back
// afterwards.
class OwnResponder {
 public:
  explicit OwnResponder(orv::platform::ModalDialogResponder responder) {
    orv::platform::SetModalDialogResponder(std::move(responder));
  }
  ~OwnResponder() { orv::testing::InstallModalScript(); }
};

class ModalLoopTest : public orv::testing::WindowTest {};

TEST_F(ModalLoopTest, TheDialogsOwnLoopLetsAControlTakeARightPressBeforeDispatch) {
  CInputDialog dialog;
  OwnResponder responder([&](HWND hWnd) {
    HWND edit = GetDlgItem(hWnd, IDC_INPUT_EDIT);
    orv::testing::Click(edit, POINT{4, 4}, orv::testing::MouseButton::Right);
    SetFocus(edit);
    // Ends the loop once the press has gone by.
    orv::testing::PressKey(VK_ESCAPE);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(dialog.m_edit.seen, (std::vector<UINT>{WM_RBUTTONDOWN, WM_KEYDOWN}));
  EXPECT_EQ(dialog.m_edit.dispatchedPresses, 0);
  // The control took it, so the walk stopped there.
  EXPECT_EQ(dialog.dialogSawPress, 0);
}

TEST_F(ModalLoopTest, ScriptedInputMeetsPreTranslateMessageAndKeysStillReachTheDialog) {
  CInputDialog dialog;
  ScriptModalDialog([&](HWND hWnd) {
    HWND edit = GetDlgItem(hWnd, IDC_INPUT_EDIT);
    orv::testing::Click(edit, POINT{4, 4}, orv::testing::MouseButton::Right);
    SetFocus(edit);
    orv::testing::PressKey(VK_ESCAPE);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(dialog.m_edit.seen, (std::vector<UINT>{WM_RBUTTONDOWN, WM_KEYDOWN}));
  EXPECT_EQ(dialog.m_edit.dispatchedPresses, 0);
}

TEST_F(ModalLoopTest, AMessageBoxLoopMeetsNoFrameworkWindow) {
  // The owner is a framework window whose PreTranslateMessage would take everything.
  class CGreedyDialog : public CDialog {
   public:
    CGreedyDialog() : CDialog(IDD_INPUT) {}
    BOOL PreTranslateMessage(MSG*) override {
      ++taken;
      return TRUE;
    }
    int taken = 0;
  } owner;
  ASSERT_TRUE(owner.Create(IDD_INPUT));
  orv::testing::ExpectMessageBox(IDOK, "Bitti");
  EXPECT_EQ(MessageBoxA(owner.m_hWnd, "Bitti", "Orv", MB_OK), IDOK);
  EXPECT_EQ(owner.taken, 0);
}

}  // namespace
