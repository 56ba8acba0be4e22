// Dialog bars and mini frames: a template laid out along the frame's edge, its commands and states through the
// frame; a small pop-up frame with a tool-window caption.
#include <string>
#include <vector>

#include "FrameTest.h"

namespace {

using Strings = std::vector<std::string>;

class CBarFrame : public CFrameWnd {
 public:
  CDialogBar m_wndBar;
  Strings log;
  BOOL checkEnabled = TRUE;

 protected:
  afx_msg void OnCheck() { log.push_back("check"); }
  afx_msg void OnUpdateCheck(CCmdUI* pCmdUI) { pCmdUI->Enable(checkEnabled); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBarFrame, CFrameWnd)
ON_COMMAND(IDC_TEST_BAR_CHECK, OnCheck)
ON_UPDATE_COMMAND_UI(IDC_TEST_BAR_CHECK, OnUpdateCheck)
END_MESSAGE_MAP()

class BarsTest : public FrameTest {
 protected:
  CBarFrame* MakeFrame() {
    auto* frame = new CBarFrame;
    if (!frame->LoadFrame(IDR_TEST_FRAME)) return nullptr;
    frame->SetWindowPos(nullptr, 0, 0, 400, 300, SWP_NOZORDER);
    frame->ShowWindow(SW_SHOW);
    return frame;
  }
};

TEST_F(BarsTest, DialogBarTakesItsTemplatesHeightAlongTheTopOrItsWidthAlongTheSide) {
  CBarFrame* frame = MakeFrame();
  ASSERT_NE(frame, nullptr);
  CDialogBar& bar = frame->m_wndBar;
  ASSERT_TRUE(bar.Create(frame, IDD_TEST_BAR, WS_VISIBLE | CBRS_TOP, AFX_IDW_DIALOGBAR));
  EXPECT_EQ(bar.GetDlgCtrlID(), AFX_IDW_DIALOGBAR);
  EXPECT_TRUE(bar.GetStyle() & WS_CHILD);
  EXPECT_EQ(frame->GetControlBar(AFX_IDW_DIALOGBAR), &bar);
  // The template's size in pixels: 120 x 24 dialog units.
  CRect units(0, 0, 120, 24);
  ::MapDialogRect(bar.m_hWnd, &units);
  EXPECT_EQ(bar.m_sizeDefault, units.Size());
  CWnd pane;
  ASSERT_TRUE(pane.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), frame, AFX_IDW_PANE_FIRST));
  frame->RecalcLayout();
  CRect client;
  frame->GetClientRect(&client);
  EXPECT_EQ(RectInParent(bar), CRect(0, 0, client.right, units.Height()));
  EXPECT_EQ(RectInParent(pane), CRect(0, units.Height(), client.right, client.bottom));
  // Along the left side it keeps its width.
  bar.SetBarStyle(CBRS_LEFT);
  frame->RecalcLayout();
  EXPECT_EQ(RectInParent(bar), CRect(0, 0, units.Width(), client.bottom));
  EXPECT_EQ(RectInParent(pane).left, units.Width());
  pane.DestroyWindow();
  frame->DestroyWindow();
}

TEST_F(BarsTest, DialogBarControlsSendTheirCommandsToTheFrameAndFollowItsUpdateHandlers) {
  CWinApp app("Deneme");
  CBarFrame* frame = MakeFrame();
  ASSERT_NE(frame, nullptr);
  app.m_pMainWnd = frame;
  CDialogBar& bar = frame->m_wndBar;
  ASSERT_TRUE(bar.Create(frame, IDD_TEST_BAR, WS_VISIBLE | CBRS_TOP, AFX_IDW_DIALOGBAR));
  frame->RecalcLayout();
  orv::testing::PumpUntilIdle();
  CWnd* check = bar.GetDlgItem(IDC_TEST_BAR_CHECK);
  CWnd* edit = bar.GetDlgItem(IDC_TEST_BAR_EDIT);
  ASSERT_TRUE(check && edit);
  // A click on the check box is the frame's command.
  CRect r;
  check->GetClientRect(&r);
  orv::testing::Click(check->m_hWnd, r.CenterPoint());
  orv::testing::PumpUntilIdle();
  EXPECT_EQ(frame->log, (Strings{"check"}));
  // Idle time: the check box follows its update handler; the edit, without one, stays enabled.
  frame->checkEnabled = FALSE;
  app.OnIdle(0);
  EXPECT_FALSE(check->IsWindowEnabled());
  EXPECT_TRUE(edit->IsWindowEnabled());
  frame->checkEnabled = TRUE;
  app.OnIdle(0);
  EXPECT_TRUE(check->IsWindowEnabled());
  frame->DestroyWindow();
}

TEST_F(BarsTest, DialogBarFromAMissingTemplateFails) {
  CBarFrame* frame = MakeFrame();
  ASSERT_NE(frame, nullptr);
  EXPECT_FALSE(frame->m_wndBar.Create(frame, 9999, WS_VISIBLE | CBRS_TOP, AFX_IDW_DIALOGBAR));
  EXPECT_EQ(frame->GetControlBar(AFX_IDW_DIALOGBAR), nullptr);
  frame->DestroyWindow();
}

TEST_F(BarsTest, MiniFrameHasAToolWindowCaptionAndLeavesItsOwnersFrameActive) {
  CBarFrame* frame = MakeFrame();
  ASSERT_NE(frame, nullptr);
  auto* mini = new CMiniFrameWnd;
  ASSERT_TRUE(mini->CreateEx(0, nullptr, "Palet", WS_POPUP | WS_CAPTION | WS_SYSMENU | MFS_SYNCACTIVE,
                             CRect(50, 50, 200, 150), frame));
  EXPECT_TRUE(mini->GetExStyle() & WS_EX_TOOLWINDOW);
  EXPECT_EQ(std::string(static_cast<LPCTSTR>(mini->GetTitle())), "Palet");
  EXPECT_EQ(::GetWindow(mini->m_hWnd, GW_OWNER), frame->m_hWnd);
  mini->ShowWindow(SW_SHOWNA);
  EXPECT_EQ(::GetActiveWindow(), frame->m_hWnd);
  // Its caption shows active with the frame's.
  EXPECT_TRUE(mini->SendMessage(WM_NCACTIVATE, FALSE));
  // A pop-up without a caption (the program's menus) stays a plain pop-up.
  auto* popup = new CMiniFrameWnd;
  ASSERT_TRUE(popup->Create(nullptr, nullptr, WS_POPUP, CRect(10, 10, 60, 60), frame));
  EXPECT_FALSE(popup->GetExStyle() & WS_EX_TOOLWINDOW);
  // Owned windows go with their owner; the frames delete themselves.
  frame->DestroyWindow();
  EXPECT_EQ(orv::framework::AttachedWindowCount(), 0u);
}

}  // namespace
