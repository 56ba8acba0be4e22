// The frame window: loading from resources, laying out its bars, prompts in the status bar, command routing and
// dropped files.
#include <string>
#include <vector>

#include "FrameTest.h"

namespace {

using Strings = std::vector<std::string>;

const UINT kIndicators[] = {ID_SEPARATOR, ID_INDICATOR_TEST, ID_INDICATOR_MODE};

class CTestFrame : public CFrameWnd {
 public:
  CStatusBar m_wndStatusBar;
  Strings log;
  Strings dropped;
  BOOL modeOn = TRUE;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CFrameWnd::OnCreate(lpCreateStruct) == -1) return -1;
    if (!m_wndStatusBar.Create(this) || !m_wndStatusBar.SetIndicators(kIndicators, 3)) return -1;
    return 0;
  }
  afx_msg void OnOpen() { log.push_back("open"); }
  afx_msg void OnLocked() { log.push_back("locked"); }
  afx_msg void OnUpdateLocked(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
  afx_msg void OnUpdateMode(CCmdUI* pCmdUI) {
    pCmdUI->Enable(modeOn);
    pCmdUI->SetCheck(modeOn ? 1 : 0);
  }
  afx_msg void OnDropFiles(HDROP hDropInfo) {
    char name[MAX_PATH];
    const UINT count = ::DragQueryFile(hDropInfo, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
      ::DragQueryFile(hDropInfo, i, name, MAX_PATH);
      dropped.push_back(name);
    }
    ::DragFinish(hDropInfo);
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestFrame, CFrameWnd)
ON_WM_CREATE()
ON_WM_DROPFILES()
ON_COMMAND(ID_TEST_OPEN, OnOpen)
ON_COMMAND(ID_TEST_LOCKED, OnLocked)
ON_UPDATE_COMMAND_UI(ID_TEST_LOCKED, OnUpdateLocked)
ON_UPDATE_COMMAND_UI(ID_INDICATOR_MODE, OnUpdateMode)
END_MESSAGE_MAP()

// A child in the frame's client pane that takes commands before the frame does.
class CTestView : public CWnd {
 public:
  Strings* log = nullptr;

 protected:
  afx_msg void OnOpen() { log->push_back("view open"); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestView, CWnd)
ON_COMMAND(ID_TEST_OPEN, OnOpen)
END_MESSAGE_MAP()

class FrameWndTest : public FrameTest {
 protected:
  CTestFrame* LoadTestFrame(DWORD style = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE) {
    auto* frame = new CTestFrame;
    if (!frame->LoadFrame(IDR_TEST_FRAME, style)) return nullptr;
    frame->ShowWindow(SW_SHOW);
    frame->UpdateWindow();
    return frame;
  }
};

TEST_F(FrameWndTest, LoadFrameTakesTitleMenuKeysAndIconFromTheResourceId) {
  CWinApp app("Deneme");
  CTestFrame* frame = LoadTestFrame();
  ASSERT_NE(frame, nullptr);
  app.m_pMainWnd = frame;
  // The title is the string's first line.
  EXPECT_EQ(std::string(static_cast<LPCTSTR>(frame->GetTitle())), "Deneme Çerçevesi");
  EXPECT_EQ(TextOf(*frame), "Deneme Çerçevesi");
  HMENU menu = ::GetMenu(frame->m_hWnd);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu, frame->m_hMenuDefault);
  EXPECT_EQ(::GetMenuItemID(::GetSubMenu(menu, 0), 0), static_cast<UINT>(ID_TEST_OPEN));
  EXPECT_NE(::GetClassLongPtrA(frame->m_hWnd, GCLP_HICON), 0u);
  ASSERT_NE(frame->m_hAccelTable, nullptr);

  // Ctrl+O reaches the frame's handler through its accelerators.
  frame->SetFocus();
  orv::testing::PressKeys({VK_CONTROL}, 'O');
  MSG msg;
  while (::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) app.PumpMessage();
  EXPECT_EQ(frame->log, (Strings{"open"}));

  // A disabled command is refused, whatever asks for it.
  frame->SendMessage(WM_COMMAND, ID_TEST_LOCKED);
  EXPECT_EQ(frame->log, (Strings{"open"}));
  frame->DestroyWindow();
  EXPECT_EQ(app.m_pMainWnd, nullptr);
}

TEST_F(FrameWndTest, RecalcLayoutPutsTheStatusBarAtTheBottomAndTheClientPaneAboveIt) {
  CTestFrame* frame = LoadTestFrame();
  ASSERT_NE(frame, nullptr);
  CWnd pane;
  ASSERT_TRUE(pane.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), frame, AFX_IDW_PANE_FIRST));
  frame->RecalcLayout();
  CRect client;
  frame->GetClientRect(&client);
  const CRect bar = RectInParent(frame->m_wndStatusBar);
  EXPECT_EQ(bar.bottom, client.bottom);
  EXPECT_EQ(bar.left, 0);
  EXPECT_EQ(bar.right, client.right);
  EXPECT_GT(bar.Height(), 15);
  EXPECT_EQ(RectInParent(pane), CRect(0, 0, client.right, bar.top));
  EXPECT_EQ(frame->GetControlBar(AFX_IDW_STATUS_BAR), &frame->m_wndStatusBar);
  EXPECT_EQ(frame->GetControlBar(1234), nullptr);

  // Hidden, the bar gives its room back; the view-menu command shows it again.
  frame->ShowControlBar(&frame->m_wndStatusBar, FALSE, FALSE);
  EXPECT_EQ(RectInParent(pane), client);
  frame->SendMessage(WM_COMMAND, ID_VIEW_STATUS_BAR);
  EXPECT_TRUE(frame->m_wndStatusBar.IsVisible());
  EXPECT_EQ(RectInParent(pane).bottom, bar.top);

  // Sizing the frame lays it out again.
  frame->SetWindowPos(nullptr, 0, 0, 500, 400, SWP_NOMOVE | SWP_NOZORDER);
  frame->GetClientRect(&client);
  EXPECT_EQ(RectInParent(frame->m_wndStatusBar).bottom, client.bottom);
  EXPECT_EQ(RectInParent(pane).right, client.right);
  pane.DestroyWindow();
  frame->DestroyWindow();
}

TEST_F(FrameWndTest, StatusBarShowsTheHighlightedItemsPromptAndTheIdlePromptAfterwards) {
  CTestFrame* frame = LoadTestFrame();
  ASSERT_NE(frame, nullptr);
  CStatusBar& bar = frame->m_wndStatusBar;
  // The frame starts with the idle prompt once its first messages are handled.
  orv::testing::PumpUntilIdle();
  EXPECT_EQ(std::string(bar.GetPaneText(0)), "Hazır");

  HMENU popup = ::GetSubMenu(::GetMenu(frame->m_hWnd), 0);
  struct Case {
    UINT item;
    UINT flags;
    HMENU menu;
    const char* prompt;
  } cases[] = {
      {ID_TEST_OPEN, MF_STRING, popup, "Bir proje dosyası açar."},  // up to the line break
      {ID_TEST_SAVE, MF_STRING, popup, "Projeyi kaydeder."},
      {0, MF_SEPARATOR, popup, ""},                                     // a separator has no prompt
      {ID_TEST_LOCKED, MF_STRING, popup, ""},                           // neither has a command without a string
      {SC_CLOSE, MF_STRING | MF_SYSMENU, popup, "Pencereyi kapatır."},  // system commands from 0xEF00
      {0, 0xFFFF, nullptr, "Hazır"},                                    // the menu closed
  };
  for (const Case& c : cases) {
    frame->SendMessage(WM_MENUSELECT, MAKEWPARAM(c.item, c.flags), reinterpret_cast<LPARAM>(c.menu));
    EXPECT_EQ(std::string(bar.GetPaneText(0)), c.prompt) << c.item;
    EXPECT_EQ(TextOf(bar), c.prompt);
  }
  // A text of the program's own, and a command's prompt by id.
  frame->SetMessageText("Noktayı gösterin");
  EXPECT_EQ(std::string(bar.GetPaneText(0)), "Noktayı gösterin");
  frame->SetMessageText(ID_TEST_SAVE);
  EXPECT_EQ(std::string(bar.GetPaneText(0)), "Projeyi kaydeder.");
  CString message;
  frame->GetMessageString(ID_TEST_OPEN, message);
  EXPECT_EQ(std::string(message), "Bir proje dosyası açar.");
  frame->DestroyWindow();
}

TEST_F(FrameWndTest, StatusBarPanesStretchAndFollowTheirUpdateHandlersWhenTheApplicationIdles) {
  CWinApp app("Deneme");
  CTestFrame* frame = LoadTestFrame();
  ASSERT_NE(frame, nullptr);
  app.m_pMainWnd = frame;
  CStatusBar& bar = frame->m_wndStatusBar;
  ASSERT_EQ(bar.GetCount(), 3);
  EXPECT_EQ(bar.CommandToIndex(ID_INDICATOR_MODE), 2);
  EXPECT_EQ(bar.CommandToIndex(ID_TEST_OPEN), -1);
  EXPECT_EQ(bar.GetItemID(1), static_cast<UINT>(ID_INDICATOR_TEST));
  // An indicator starts with its string, as wide as the text; the separator pane stretches over the rest.
  EXPECT_EQ(std::string(bar.GetPaneText(1)), "Kat 12");
  UINT id = 0, style = 0;
  int width = 0;
  bar.GetPaneInfo(0, id, style, width);
  EXPECT_EQ(style, static_cast<UINT>(SBPS_STRETCH | SBPS_NOBORDERS));
  bar.GetPaneInfo(1, id, style, width);
  EXPECT_GT(width, 20);
  CRect client, first, second, third;
  bar.GetClientRect(&client);
  bar.GetItemRect(0, &first);
  bar.GetItemRect(1, &second);
  bar.GetItemRect(2, &third);
  EXPECT_EQ(first.left, 0);
  EXPECT_LT(first.right, second.left);
  EXPECT_LT(second.right, third.left);
  EXPECT_LE(third.right, client.right);
  EXPECT_GT(first.Width(), client.Width() / 2);

  // The program's own arrangement: pane 0 five times as wide, pane 1 stretching.
  bar.GetPaneInfo(1, id, style, width);
  bar.SetPaneInfo(0, ID_INDICATOR_TEST, SBPS_NORMAL, width * 5);
  bar.SetPaneInfo(1, ID_INDICATOR_MODE, SBPS_STRETCH, width);
  bar.GetItemRect(0, &first);
  bar.GetItemRect(1, &second);
  EXPECT_EQ(first.Width(), width * 5 + 6);
  EXPECT_GT(second.Width(), width + 6);

  // Idle time asks the update handlers: the mode pane shows raised, and hides its text when disabled.
  bar.SetPaneInfo(1, ID_INDICATOR_TEST, SBPS_STRETCH, width);
  bar.SetPaneInfo(2, ID_INDICATOR_MODE, SBPS_NORMAL, width);
  Idle(app);
  EXPECT_EQ(bar.GetPaneStyle(2), static_cast<UINT>(SBPS_POPOUT));
  frame->modeOn = FALSE;
  Idle(app);
  EXPECT_EQ(bar.GetPaneStyle(2), static_cast<UINT>(SBPS_DISABLED));
  // A pane without a handler keeps what it has.
  EXPECT_EQ(bar.GetPaneStyle(1), static_cast<UINT>(SBPS_STRETCH));
  EXPECT_FALSE(bar.SetPaneText(7, "yok"));
  // The frame has a sizing border, so the bar's corner is a grip that sizes the frame.
  CRect corner;
  bar.GetWindowRect(&corner);
  EXPECT_EQ(bar.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(corner.right - 2, corner.bottom - 2)), HTBOTTOMRIGHT);
  EXPECT_EQ(bar.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(corner.left + 2, corner.bottom - 2)), HTCLIENT);
  frame->ShowWindow(SW_SHOWMAXIMIZED);
  bar.GetWindowRect(&corner);
  EXPECT_EQ(bar.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(corner.right - 2, corner.bottom - 2)), HTCLIENT);
  frame->DestroyWindow();
}

TEST_F(FrameWndTest, CommandsGoToTheActiveViewBeforeTheFrame) {
  CTestFrame* frame = LoadTestFrame();
  ASSERT_NE(frame, nullptr);
  CTestView view;
  view.log = &frame->log;
  ASSERT_TRUE(view.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), frame, AFX_IDW_PANE_FIRST));
  frame->SetActiveView(&view);
  EXPECT_EQ(frame->GetActiveView(), &view);
  EXPECT_EQ(frame->GetActiveFrame(), frame);
  frame->SendMessage(WM_COMMAND, ID_TEST_OPEN);
  frame->SetActiveView(nullptr);
  frame->SendMessage(WM_COMMAND, ID_TEST_OPEN);
  EXPECT_EQ(frame->log, (Strings{"view open", "open"}));
  EXPECT_EQ(view.GetParentFrame(), frame);
  EXPECT_EQ(view.GetTopLevelFrame(), frame);
  view.DestroyWindow();
  frame->DestroyWindow();
}

TEST_F(FrameWndTest, FilesDroppedOnTheFrameArriveThroughDragQueryFile) {
  CTestFrame* frame = LoadTestFrame();
  ASSERT_NE(frame, nullptr);
  // Without DragAcceptFiles nothing takes the drop.
  EXPECT_EQ(orv::testing::DropFiles(frame->m_hWnd, POINT{20, 20}, {"/tmp/a.prj"}), nullptr);
  frame->DragAcceptFiles();
  EXPECT_TRUE(frame->GetExStyle() & WS_EX_ACCEPTFILES);
  // Dropped on the status bar, the frame (its nearest accepting ancestor) takes it. A name the code page cannot
  // spell is left out; Turkish letters (UTF-8 on the desktop) arrive in code page 1254.
  CRect bar;
  frame->m_wndStatusBar.GetWindowRect(&bar);
  frame->ScreenToClient(&bar);
  const HWND target = orv::testing::DropFiles(frame->m_hWnd, POINT{bar.left + 5, bar.top + 5},
                                              {"/tmp/proje \xC5\x9F.prj", "/tmp/\xE4\xB8\xAD.prj", "/ev/b.prj"});
  EXPECT_EQ(target, frame->m_hWnd);
  orv::testing::PumpUntilIdle();
  EXPECT_EQ(frame->dropped, (Strings{"/tmp/proje ş.prj", "/ev/b.prj"}));
  EXPECT_EQ(orv::platform::LiveDropCount(), 0u);
  // Only unknown names are dropped from the list; no name at all, no drop.
  EXPECT_EQ(orv::testing::DropFiles(frame->m_hWnd, POINT{20, 20}, {"/tmp/\xE4\xB8\xAD"}), nullptr);
  frame->DragAcceptFiles(FALSE);
  EXPECT_FALSE(frame->GetExStyle() & WS_EX_ACCEPTFILES);
  frame->DestroyWindow();
}

TEST(DropFiles, QueriesAnswerCountsLengthsPointsAndNothingForUnknownDrops) {
  orv::testing::ResetWindowsForTest();
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.lpszClassName = "DropTarget";
  ASSERT_TRUE(RegisterClassA(&wc));
  HWND window = CreateWindowExA(WS_EX_ACCEPTFILES, "DropTarget", "", WS_POPUP | WS_VISIBLE | WS_BORDER, 100, 100, 200,
                                100, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(orv::platform::DropFiles(POINT{130, 140}, {"/a/bc.prj", "/d.set"}), window);
  MSG msg;
  ASSERT_TRUE(PeekMessageA(&msg, window, WM_DROPFILES, WM_DROPFILES, PM_REMOVE));
  HDROP drop = reinterpret_cast<HDROP>(msg.wParam);
  EXPECT_EQ(DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0), 2u);
  EXPECT_EQ(DragQueryFileA(drop, 0, nullptr, 0), 9u);
  char small[5];
  EXPECT_EQ(DragQueryFileA(drop, 0, small, sizeof(small)), 4u);
  EXPECT_STREQ(small, "/a/b");
  EXPECT_EQ(DragQueryFileA(drop, 2, small, sizeof(small)), 0u);
  POINT p{};
  EXPECT_TRUE(DragQueryPoint(drop, &p));
  EXPECT_EQ(p.x, 29);  // inside the one-pixel border
  EXPECT_EQ(p.y, 39);
  DragFinish(drop);
  EXPECT_EQ(DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0), 0u);
  EXPECT_FALSE(DragQueryPoint(drop, &p));
  orv::platform::ResetWindowSystem();
}

}  // namespace
