// The multiple-document frame: children made, activated, cycled, arranged, maximized and closed through the MDI
// client; scroll bars over children beyond the client; commands to the active child first; the picture.
#include <string>
#include <vector>

#include "FrameTest.h"
#include "platform/testing/WindowCapture.h"

namespace {

using Strings = std::vector<std::string>;

const UINT kIndicators[] = {ID_SEPARATOR, ID_INDICATOR_TEST};

Strings& MdiLog() {
  static Strings log;
  return log;
}

class CTestMainFrame : public CMDIFrameWnd {
 public:
  CStatusBar m_wndStatusBar;
  BOOL withScrollBars = TRUE;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct) {
    // As the program does: the client area gets the scroll bars.
    if (withScrollBars) lpCreateStruct->style |= WS_HSCROLL | WS_VSCROLL;
    if (CMDIFrameWnd::OnCreate(lpCreateStruct) == -1) return -1;
    if (!m_wndStatusBar.Create(this) || !m_wndStatusBar.SetIndicators(kIndicators, 2)) return -1;
    return 0;
  }
  afx_msg void OnOpen() { MdiLog().push_back("frame open"); }
  afx_msg void OnSave() { MdiLog().push_back("frame save"); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestMainFrame, CMDIFrameWnd)
ON_WM_CREATE()
ON_COMMAND(ID_TEST_OPEN, OnOpen)
ON_COMMAND(ID_TEST_SAVE, OnSave)
END_MESSAGE_MAP()

class CTestChild : public CMDIChildWnd {
 public:
  std::string name;

 protected:
  afx_msg void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd) {
    CMDIChildWnd::OnMDIActivate(bActivate, pActivateWnd, pDeactivateWnd);
    MdiLog().push_back(name + (bActivate ? "+" : "-"));
  }
  afx_msg void OnSave() { MdiLog().push_back(name + " save"); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestChild, CMDIChildWnd)
ON_WM_MDIACTIVATE()
ON_COMMAND(ID_TEST_SAVE, OnSave)
END_MESSAGE_MAP()

class MdiTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    MdiLog().clear();
  }
  void TearDown() override {
    if (frame && ::IsWindow(frameHandle)) frame->DestroyWindow();
    FrameTest::TearDown();
  }

  CTestMainFrame* MakeFrame(BOOL withScrollBars = TRUE, DWORD style = WS_OVERLAPPEDWINDOW) {
    frame = new CTestMainFrame;
    frame->withScrollBars = withScrollBars;
    if (!frame->LoadFrame(IDR_TEST_FRAME, style)) return frame = nullptr;
    frameHandle = frame->m_hWnd;
    frame->SetWindowPos(nullptr, 40, 30, 480, 360, SWP_NOZORDER);
    frame->ShowWindow(SW_SHOW);
    frame->UpdateWindow();
    return frame;
  }
  CTestChild* MakeChild(const char* name, DWORD style = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                        LPCTSTR className = nullptr) {
    auto* child = new CTestChild;
    child->name = name;
    if (!child->Create(className, name, style, CFrameWnd::rectDefault, frame)) return nullptr;
    return child;
  }
  void MakeThree() {
    ASSERT_NE(MakeFrame(), nullptr);
    a = MakeChild("A");
    b = MakeChild("B");
    c = MakeChild("C");
    ASSERT_TRUE(a && b && c);
    MdiLog().clear();
  }
  // The children front to back.
  std::vector<CWnd*> ZOrder() const {
    std::vector<CWnd*> out;
    for (HWND h = ::GetTopWindow(frame->m_hWndMDIClient); h; h = ::GetWindow(h, GW_HWNDNEXT))
      out.push_back(CWnd::FromHandlePermanent(h));
    return out;
  }
  CRect ClientArea() const {
    CRect r;
    ::GetClientRect(frame->m_hWndMDIClient, &r);
    return r;
  }

  CTestMainFrame* frame = nullptr;
  HWND frameHandle = nullptr;
  CTestChild* a = nullptr;
  CTestChild* b = nullptr;
  CTestChild* c = nullptr;
};

TEST_F(MdiTest, TheNewestChildIsActiveAndActivatingAnotherBringsItToTheFrontWithTheFocus) {
  MakeThree();
  EXPECT_EQ(frame->MDIGetActive(), c);
  EXPECT_EQ(frame->GetActiveFrame(), c);
  EXPECT_EQ(ZOrder(), (std::vector<CWnd*>{c, b, a}));
  EXPECT_EQ(c->GetMDIFrame(), frame);
  EXPECT_EQ(a->GetParentFrame(), frame);

  frame->MDIActivate(a);
  EXPECT_EQ(frame->MDIGetActive(), a);
  EXPECT_EQ(MdiLog(), (Strings{"C-", "A+"}));
  EXPECT_EQ(ZOrder(), (std::vector<CWnd*>{a, c, b}));
  EXPECT_EQ(::GetFocus(), a->m_hWnd);
  // Activating the active child again sends nothing.
  a->MDIActivate();
  EXPECT_EQ(MdiLog().size(), 2u);
  // Children get identifiers from the window-list's first command in the order they were made.
  EXPECT_EQ(a->GetDlgCtrlID(), AFX_IDM_FIRST_MDICHILD);
  EXPECT_EQ(c->GetDlgCtrlID(), AFX_IDM_FIRST_MDICHILD + 2);
}

TEST_F(MdiTest, NextWindowCyclesThroughEveryChildAndPreviousGoesBack) {
  MakeThree();
  const HWND client = frame->m_hWndMDIClient;
  std::vector<CWnd*> visited;
  for (int i = 0; i < 3; ++i) {
    ::SendMessageA(client, WM_MDINEXT, 0, 0);
    visited.push_back(frame->MDIGetActive());
  }
  EXPECT_EQ(visited, (std::vector<CWnd*>{b, a, c}));
  visited.clear();
  for (int i = 0; i < 3; ++i) {
    frame->MDIPrev();
    visited.push_back(frame->MDIGetActive());
  }
  EXPECT_EQ(visited, (std::vector<CWnd*>{a, b, c}));
  // The child's own next-window command (Ctrl+F6) goes the same way.
  c->SendMessage(WM_SYSCOMMAND, SC_NEXTWINDOW);
  EXPECT_NE(frame->MDIGetActive(), c);
}

TEST_F(MdiTest, CascadeStepsDownFromTheCornerWithTheActiveChildInFront) {
  MakeThree();
  frame->MDIActivate(b);  // z-order b, c, a
  frame->MDICascade();
  const CRect area = ClientArea();
  const int step = ::GetSystemMetrics(SM_CYCAPTION) + ::GetSystemMetrics(SM_CYFRAME);
  const CSize size(area.Width() - 2 * step, area.Height() - 2 * step);
  EXPECT_EQ(RectInParent(*a), CRect(CPoint(0, 0), size));
  EXPECT_EQ(RectInParent(*c), CRect(CPoint(step, step), size));
  EXPECT_EQ(RectInParent(*b), CRect(CPoint(2 * step, 2 * step), size));
  EXPECT_EQ(frame->MDIGetActive(), b);
  EXPECT_EQ(::SendMessageA(frame->m_hWndMDIClient, WM_MDICASCADE, 0, 0), 3);
}

TEST_F(MdiTest, TileSetsTheChildrenSideBySideOrOneAboveTheOther) {
  MakeThree();
  const CRect area = ClientArea();
  const int w = area.Width(), h = area.Height();
  // Side by side, front to back from the left.
  EXPECT_EQ(::SendMessageA(frame->m_hWndMDIClient, WM_MDITILE, MDITILE_VERTICAL, 0), 3);
  EXPECT_EQ(RectInParent(*c), CRect(0, 0, w / 3, h));
  EXPECT_EQ(RectInParent(*b), CRect(w / 3, 0, 2 * w / 3, h));
  EXPECT_EQ(RectInParent(*a), CRect(2 * w / 3, 0, w, h));
  // One above the other, through the Window menu's command.
  frame->SendMessage(WM_COMMAND, ID_WINDOW_TILE_HORZ);
  EXPECT_EQ(RectInParent(*c), CRect(0, 0, w, h / 3));
  EXPECT_EQ(RectInParent(*b), CRect(0, h / 3, w, 2 * h / 3));
  EXPECT_EQ(RectInParent(*a), CRect(0, 2 * h / 3, w, h));
  // Four children make two rows of two.
  CTestChild* d = MakeChild("D");
  ASSERT_NE(d, nullptr);
  frame->MDITile(MDITILE_VERTICAL);
  EXPECT_EQ(RectInParent(*d), CRect(0, 0, w / 2, h / 2));
  EXPECT_EQ(RectInParent(*a), CRect(w / 2, h / 2, w, h));
  // Minimized children keep a row at the bottom and are left out.
  a->ShowWindow(SW_MINIMIZE);
  frame->MDIIconArrange();
  EXPECT_EQ(RectInParent(*a).bottom, h);
  EXPECT_EQ(RectInParent(*a).left, 0);
  EXPECT_EQ(::SendMessageA(frame->m_hWndMDIClient, WM_MDITILE, MDITILE_VERTICAL, 0), 3);
  EXPECT_EQ(RectInParent(*d).bottom, h - ::GetSystemMetrics(SM_CYMINIMIZED));
}

TEST_F(MdiTest, MaximizedChildFillsTheClientAndPassesTheStateOnWhenAnotherIsActivated) {
  MakeThree();
  frame->MDICascade();
  const CRect normalB = RectInParent(*b);
  frame->MDIMaximize(b);
  BOOL maximized = FALSE;
  EXPECT_EQ(frame->MDIGetActive(&maximized), b);
  EXPECT_TRUE(maximized);
  EXPECT_TRUE(b->IsZoomed());
  // Its client area is the client's; frame and caption lie outside.
  CRect inner;
  b->GetClientRect(&inner);
  EXPECT_EQ(inner.Size(), ClientArea().Size());
  CRect screenInner = inner, screenArea = ClientArea();
  b->ClientToScreen(&screenInner);
  ::ClientToScreen(frame->m_hWndMDIClient, reinterpret_cast<LPPOINT>(&screenArea));
  EXPECT_EQ(screenInner.TopLeft(), screenArea.TopLeft());

  frame->MDIActivate(a);
  EXPECT_TRUE(a->IsZoomed());
  EXPECT_FALSE(b->IsZoomed());
  EXPECT_EQ(RectInParent(*b), normalB);
  // A new child comes up maximized while the active one is.
  CTestChild* d = MakeChild("D");
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(d->IsZoomed());
  EXPECT_FALSE(a->IsZoomed());
  frame->MDIRestore(d);
  EXPECT_FALSE(d->IsZoomed());
  frame->MDIGetActive(&maximized);
  EXPECT_FALSE(maximized);
  // The caption's maximize button does the same.
  a->SendMessage(WM_SYSCOMMAND, SC_MAXIMIZE);
  EXPECT_EQ(frame->MDIGetActive(), a);
  EXPECT_TRUE(a->IsZoomed());
}

// As a ray-traced picture of its own size comes up over maximized plans: it stays as it is, the plan stays maximized
// behind it, and the next plan activated is maximized in its place.
TEST_F(MdiTest, AChildWithoutAMaximizeBoxComesUpOverTheMaximizedOneAndLeavesItMaximized) {
  MakeThree();
  frame->MDIMaximize(b);
  CTestChild* picture = MakeChild("P", WS_CHILD | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(frame->MDIGetActive(), picture);
  EXPECT_FALSE(picture->IsZoomed());
  EXPECT_TRUE(b->IsZoomed()) << "the maximized child fell back to its own place";
  EXPECT_EQ(ZOrder().front(), picture);
  frame->MDIActivate(a);
  EXPECT_TRUE(a->IsZoomed());
  EXPECT_FALSE(b->IsZoomed());
  frame->MDIActivate(picture);
  EXPECT_FALSE(picture->IsZoomed());
  EXPECT_TRUE(a->IsZoomed());
  frame->MDIActivate(c);
  EXPECT_TRUE(c->IsZoomed());
  EXPECT_FALSE(a->IsZoomed());
}

TEST_F(MdiTest, ClosingTheActiveChildActivatesTheNextOne) {
  MakeThree();  // z-order c, b, a
  c->SendMessage(WM_CLOSE);
  EXPECT_EQ(frame->MDIGetActive(), b);
  EXPECT_EQ(MdiLog(), (Strings{"C-", "B+"}));
  // Closing one that is not active changes nothing.
  a->DestroyWindow();
  EXPECT_EQ(frame->MDIGetActive(), b);
  EXPECT_EQ(ZOrder(), (std::vector<CWnd*>{b}));
  EXPECT_EQ(b->GetDlgCtrlID(), AFX_IDM_FIRST_MDICHILD);
  // The next one takes over a maximized state.
  CTestChild* d = MakeChild("D");
  frame->MDIMaximize(d);
  MdiLog().clear();
  d->DestroyWindow();
  EXPECT_EQ(frame->MDIGetActive(), b);
  EXPECT_TRUE(b->IsZoomed());
  b->SendMessage(WM_CLOSE);
  EXPECT_EQ(frame->MDIGetActive(), nullptr);
  EXPECT_EQ(MdiLog(), (Strings{"D-", "B+", "B-"}));
}

TEST_F(MdiTest, ClicksActivateAChildAndItsCaptionButtonsMaximizeAndCloseIt) {
  MakeThree();
  frame->MDICascade();  // c in front at the last place; a and b show their captions above it
  // A click in the part of a's client area that shows.
  orv::testing::Click(a->m_hWnd, POINT{5, 30});
  orv::testing::PumpUntilIdle();
  EXPECT_EQ(frame->MDIGetActive(), a);
  EXPECT_EQ(ZOrder().front(), a);
  // The caption buttons sit at the right end of the caption: close, maximize, minimize (right to left).
  CRect r;
  a->GetWindowRect(&r);
  const int frameWidth = ::GetSystemMetrics(SM_CXFRAME), button = ::GetSystemMetrics(SM_CXSIZE) - 2;
  const POINT close{r.right - frameWidth - 2 - button / 2, r.top + frameWidth + 6};
  const POINT maximize{close.x - button - 2, close.y};
  orv::testing::ClickScreen(maximize);
  orv::testing::PumpUntilIdle();
  EXPECT_TRUE(a->IsZoomed());
  frame->MDIRestore(a);
  a->GetWindowRect(&r);
  orv::testing::ClickScreen(POINT{r.right - frameWidth - 2 - button / 2, r.top + frameWidth + 6});
  orv::testing::PumpUntilIdle();
  EXPECT_EQ(ZOrder().size(), 2u);
  EXPECT_EQ(frame->MDIGetActive(), c);
}

TEST_F(MdiTest, CtrlF6MovesToTheNextChildAndCtrlF4ClosesTheActiveOne) {
  CWinApp app("Deneme");
  MakeThree();
  app.m_pMainWnd = frame;
  c->SetFocus();
  auto pump = [&] {
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) app.PumpMessage();
  };
  orv::testing::PressKeys({VK_CONTROL}, VK_F6);
  pump();
  EXPECT_EQ(frame->MDIGetActive(), b);
  orv::testing::PressKeys({VK_CONTROL}, VK_F4);
  pump();
  EXPECT_EQ(ZOrder().size(), 2u);
  EXPECT_NE(frame->MDIGetActive(), nullptr);
  EXPECT_NE(frame->MDIGetActive(), b);
  app.m_pMainWnd = nullptr;
}

TEST_F(MdiTest, ClientShowsScrollBarsOnlyWhileChildrenLieBeyondIt) {
  ASSERT_NE(MakeFrame(), nullptr);
  const HWND client = frame->m_hWndMDIClient;
  CTestChild* a = MakeChild("A");
  ASSERT_NE(a, nullptr);
  EXPECT_FALSE(::GetWindowLongA(client, GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL));
  const CRect area = ClientArea();
  a->SetWindowPos(nullptr, area.right - 50, 10, 200, 100, SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_TRUE(::GetWindowLongA(client, GWL_STYLE) & WS_HSCROLL);
  EXPECT_FALSE(::GetWindowLongA(client, GWL_STYLE) & WS_VSCROLL);
  SCROLLINFO si{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
  ASSERT_TRUE(::GetScrollInfo(client, SB_HORZ, &si));
  EXPECT_EQ(si.nMin, 0);
  EXPECT_EQ(si.nMax, area.right - 50 + 200 - 1);
  EXPECT_EQ(si.nPage, static_cast<UINT>(area.Width()));
  // Scrolling moves the children.
  ::SendMessageA(client, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 100), 0);
  EXPECT_EQ(RectInParent(*a).left, area.right - 150);
  // Back inside, the bar goes; a maximized child never needs one.
  a->SetWindowPos(nullptr, 0, 0, 100, 100, SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_FALSE(::GetWindowLongA(client, GWL_STYLE) & WS_HSCROLL);
  a->SetWindowPos(nullptr, -40, -40, 100, 100, SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(::GetWindowLongA(client, GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL),
            static_cast<LONG>(WS_HSCROLL | WS_VSCROLL));
  frame->MDIMaximize(a);
  EXPECT_FALSE(::GetWindowLongA(client, GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL));
}

TEST_F(MdiTest, ChildAndFrameThatCannotBeMadeDeleteThemselves) {
  ASSERT_NE(MakeFrame(), nullptr);
  EXPECT_EQ(MakeChild("A", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, "YokBoyleSinif"), nullptr);
  auto* orphan = new CTestChild;
  EXPECT_FALSE(orphan->Create(nullptr, "B"));  // no MDI frame to live in
  auto* other = new CTestMainFrame;
  EXPECT_FALSE(other->LoadFrame(9999));  // no menu under that id
  EXPECT_EQ(frame->MDIGetActive(), nullptr);
}

TEST_F(MdiTest, ClientOfAFrameWithoutScrollBarsNeverShowsThem) {
  ASSERT_NE(MakeFrame(FALSE), nullptr);
  CTestChild* a = MakeChild("A");
  ASSERT_NE(a, nullptr);
  a->SetWindowPos(nullptr, 2000, 2000, 100, 100, SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_FALSE(::GetWindowLongA(frame->m_hWndMDIClient, GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL));
}

TEST_F(MdiTest, CommandsReachTheActiveChildFirstAndPromptsTheFramesStatusBar) {
  MakeThree();
  frame->SendMessage(WM_COMMAND, ID_TEST_SAVE);
  frame->SendMessage(WM_COMMAND, ID_TEST_OPEN);
  EXPECT_EQ(MdiLog(), (Strings{"C save", "frame open"}));
  c->SendMessage(WM_CLOSE);
  b->SendMessage(WM_CLOSE);
  a->SendMessage(WM_CLOSE);
  MdiLog().clear();
  frame->SendMessage(WM_COMMAND, ID_TEST_SAVE);
  EXPECT_EQ(MdiLog(), (Strings{"frame save"}));
  // The Window menu's commands are there only while a child is.
  struct Probe : CCmdUI {
    BOOL enabled = TRUE;
    void Enable(BOOL bOn) override {
      enabled = bOn;
      m_bEnableChanged = TRUE;
    }
  } state;
  state.m_nID = ID_WINDOW_CASCADE;
  state.DoUpdate(frame, TRUE);
  EXPECT_FALSE(state.enabled);
  CTestChild* d = MakeChild("D");
  ASSERT_NE(d, nullptr);
  state.DoUpdate(frame, TRUE);
  EXPECT_TRUE(state.enabled);
  // A child's prompt goes to the main frame's status bar.
  d->SetMessageText(ID_TEST_OPEN);
  EXPECT_EQ(std::string(frame->m_wndStatusBar.GetPaneText(0)), "Bir proje dosyası açar.");
  EXPECT_EQ(d->GetMessageBar(), &frame->m_wndStatusBar);
}

TEST_F(MdiTest, TitleNamesTheActiveChildBeforeTheFramesOwnWhenTheFrameAddsIt) {
  ASSERT_NE(MakeFrame(TRUE, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE), nullptr);
  CTestChild* a = MakeChild("Kat 1");
  CTestChild* b = MakeChild("Kat 2");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(TextOf(*frame), "Kat 2 - Deneme Çerçevesi");
  frame->MDIActivate(a);
  EXPECT_EQ(TextOf(*frame), "Kat 1 - Deneme Çerçevesi");
  a->DestroyWindow();
  b->DestroyWindow();
  EXPECT_EQ(TextOf(*frame), "Deneme Çerçevesi");
}

TEST_F(MdiTest, FrameWithAStatusBarAndTwoCascadedChildren) {
  ASSERT_NE(MakeFrame(), nullptr);
  // The children's class carries an icon, as the drawing windows' classes do.
  LPCTSTR className = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, nullptr,
                                          reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1)),
                                          ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCE(IDR_TEST_FRAME)));
  const DWORD style = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW;
  CTestChild* a = MakeChild("Kat 1", style, className);
  CTestChild* b = MakeChild("2D", style, className);
  ASSERT_TRUE(a && b);
  // The program takes the menu bar away and draws its own.
  ::SetMenu(frame->m_hWnd, nullptr);
  frame->MDICascade();
  frame->m_wndStatusBar.SetPaneText(0, "Hazır");
  orv::testing::PumpUntilIdle();
  EXPECT_TRUE(orv::testing::WindowMatchesGolden(frame->m_hWnd, "platform/framework/frames-mdi-cascade"));
}

}  // namespace
