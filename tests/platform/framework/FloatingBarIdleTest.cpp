// A floating bar's controls follow their update handlers at idle time, as a docked bar's do.
#include "FrameTest.h"

namespace {

// Its update handler copies checkEnabled to the check box's command, so a test can change the flag
// and see whether idle work carries it to the bar.
class CFloatFrame : public CFrameWnd {
 public:
  CDialogBar m_wndBar;
  BOOL checkEnabled = TRUE;

 protected:
  afx_msg void OnCheck() {}
  afx_msg void OnUpdateCheck(CCmdUI* pCmdUI) { pCmdUI->Enable(checkEnabled); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CFloatFrame, CFrameWnd)
ON_COMMAND(IDC_TEST_BAR_CHECK, OnCheck)
ON_UPDATE_COMMAND_UI(IDC_TEST_BAR_CHECK, OnUpdateCheck)
END_MESSAGE_MAP()

class FloatingBarIdleTest : public FrameTest {};

TEST_F(FloatingBarIdleTest, AFloatingBarFollowsItsFramesUpdateHandlersAtIdleTime) {
  CWinApp app("Deneme");
  auto* frame = new CFloatFrame;
  ASSERT_TRUE(frame->LoadFrame(IDR_TEST_FRAME));
  frame->SetWindowPos(nullptr, 0, 0, 400, 300, SWP_NOZORDER);
  frame->ShowWindow(SW_SHOW);
  app.m_pMainWnd = frame;
  CDialogBar& bar = frame->m_wndBar;
  ASSERT_TRUE(bar.Create(frame, IDD_TEST_BAR, WS_VISIBLE | CBRS_TOP, AFX_IDW_DIALOGBAR));
  frame->EnableDocking(CBRS_ALIGN_ANY);
  bar.EnableDocking(CBRS_ALIGN_ANY);
  frame->DockControlBar(&bar);
  // Floating moves the bar out of the frame into a window of its own, where the frame's handlers
  // must still reach it.
  frame->FloatControlBar(&bar, CPoint(450, 200));
  orv::testing::PumpUntilIdle();
  ASSERT_TRUE(bar.IsFloating());
  CWnd* check = bar.GetDlgItem(IDC_TEST_BAR_CHECK);
  ASSERT_NE(check, nullptr);
  // Both directions are tried, so a control that merely kept its first state would fail.
  for (BOOL enabled : {FALSE, TRUE, FALSE}) {
    frame->checkEnabled = enabled;
    app.OnIdle(0);
    EXPECT_EQ(check->IsWindowEnabled(), enabled);
  }
  // A frame window deletes its object when it is destroyed, so the `new` above needs no delete.
  frame->DestroyWindow();
}

}  // namespace
