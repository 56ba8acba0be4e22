// Toolbars docked on a frame's sides, dragged by the gripper to float and back, toggled by double-clicks, in rows,
// and their places saved in the registry and restored in a new frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/framework.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/testing/Golden.h"
#include "platform/testing/Input.h"
#include "platform/testing/WindowCapture.h"
#include "platform/testing/WindowTest.h"

namespace {

using orv::testing::PumpUntilIdle;

// MakeFrame hands these ids to m_bars in order. A second frame gets the same ids, which is how a
// saved place finds its bar again.
constexpr UINT kBarA = AFX_IDW_TOOLBAR;
constexpr UINT kBarB = 0xE810;
constexpr UINT kBarC = 0xE811;
constexpr UINT kBarD = 0xE812;

// A toolbar as the program makes one: it sizes itself along its side and draws its own buttons.
class CTestBar : public CToolBar {
 public:
  int m_nButtons = 4;
  static constexpr int kButton = 24;

  // A docking flag decides the direction first, and LM_HORZ counts only when neither docking flag
  // is set. Three buttons lying flat need 3 * 24 + 4 = 76 by 28 pixels, and a docked bar adds 10
  // for the gripper, giving 86 by 28.
  CSize CalcDynamicLayout(int, DWORD nMode) override {
    const bool horz = (nMode & LM_HORZDOCK) || (!(nMode & LM_VERTDOCK) && (nMode & LM_HORZ));
    CSize size = horz ? CSize(m_nButtons * kButton + 4, kButton + 4) : CSize(kButton + 4, m_nButtons * kButton + 4);
    // GetGripperSize answers for the direction the bar has now. When the size is asked for the
    // other direction, as while a flat bar is dragged to a side, its length is moved to the other
    // axis: 10 by 0 becomes 0 by 10.
    if (horz == ((m_dwStyle & CBRS_ORIENT_HORZ) != 0))
      size += GetGripperSize();
    else
      size += horz ? CSize(GetGripperSize().cy, 0) : CSize(0, GetGripperSize().cx);
    return size;
  }
  CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override {
    // The fixed size goes through the dynamic one, so docked and floating sizes follow one
    // calculation. The length -1 is ignored there.
    return CalcDynamicLayout(-1, (bStretch ? LM_STRETCH : 0) | (bHorz ? LM_HORZ | LM_HORZDOCK : LM_VERTDOCK));
  }
  // Positions are in client co-ordinates, which begin after the gripper, so no room is left for it
  // here. Buttons are 22 pixels square at a step of 24: the first covers 2 to 24, the second
  // starts at 26.
  void DoPaint(CDC* pDC) override {
    CToolBar::DoPaint(pDC);
    const bool horz = (m_dwStyle & CBRS_ORIENT_HORZ) != 0;
    for (int i = 0; i < m_nButtons; ++i) {
      CRect button = horz ? CRect(2 + i * kButton, 2, 2 + (i + 1) * kButton - 2, 2 + kButton - 2)
                          : CRect(2, 2 + i * kButton, 2 + kButton - 2, 2 + (i + 1) * kButton - 2);
      pDC->Draw3dRect(&button, ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_BTNSHADOW));
      button.DeflateRect(4, 4);
      // Blue falls by 40 a button and reaches 0 at i = 5, the last button of the longest bar
      // MakeFrame makes. A longer bar would take it below zero.
      pDC->FillSolidRect(&button, RGB(40 * i, 80, 200 - 40 * i));
    }
  }
};

// The pane and the bars are members, so they live exactly as long as the frame object.
class CDockFrame : public CFrameWnd {
 public:
  CWnd m_wndPane;
  CTestBar m_bars[4];
};

class Docking : public orv::testing::WindowTest {
 protected:
  // The temporary wrappers go first, while the base fixture is still standing.
  void TearDown() override {
    AfxDeleteTempMaps();
    WindowTest::TearDown();
  }

  // A frame at (100, 100) with a client pane, docking on every side and the bars asked for, docked at the top.
  CDockFrame* MakeFrame(int nBars, const RECT& rect = CRect(100, 100, 600, 460)) {
    // The frame is made with new because a frame window deletes itself when its window is
    // destroyed. After DestroyWindow neither the pointer nor its bars may be used.
    auto* frame = new CDockFrame;
    if (!frame->Create(nullptr, "Yerleştirme", WS_OVERLAPPEDWINDOW, rect)) return nullptr;
    // The starting size does not matter: the frame's layout gives the window with this id the room
    // the bars leave.
    frame->m_wndPane.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), frame, AFX_IDW_PANE_FIRST);
    // This makes the dock bars on the four sides, so it must come before any bar is docked.
    frame->EnableDocking(CBRS_ALIGN_ANY);
    static constexpr UINT kIds[] = {kBarA, kBarB, kBarC, kBarD};
    // There is room for four bars at most. They get 3, 4, 5 and 6 buttons, so their lengths tell
    // them apart.
    for (int i = 0; i < nBars; ++i) {
      CTestBar& bar = frame->m_bars[i];
      bar.m_nButtons = 3 + i;
      if (!bar.Create(frame, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER, kIds[i])) return nullptr;
      bar.SetWindowText(i == 2 ? "Çizim" : "Araçlar");
      bar.EnableDocking(CBRS_ALIGN_ANY);
      // With no rectangle given, each bar starts a row of its own.
      frame->DockControlBar(&bar);
    }
    frame->ShowWindow(SW_SHOW);
    PumpUntilIdle();
    return frame;
  }

  // Gives null both when the frame has no bar with this id and when that bar is not a dock bar.
  static CDockBar* DockBarOf(CFrameWnd* frame, UINT id) { return dynamic_cast<CDockBar*>(frame->GetControlBar(id)); }

  // The rectangle is mapped as two points from the screen to the parent's client area, so results
  // do not depend on where the frame stands.
  static CRect InParent(const CWnd& wnd) {
    CRect rect;
    wnd.GetWindowRect(&rect);
    ::MapWindowPoints(nullptr, ::GetParent(wnd.m_hWnd), reinterpret_cast<LPPOINT>(&rect), 2);
    return rect;
  }
  static CRect OnScreen(const CWnd& wnd) {
    CRect rect;
    wnd.GetWindowRect(&rect);
    return rect;
  }
  static CPoint ClientOrigin(const CWnd& wnd) {
    CPoint pt(0, 0);
    wnd.ClientToScreen(&pt);
    return pt;
  }
  // Drags from a point in the window's client co-ordinates to a screen point. The press is handled before the
  // moves come, since the headless queue aims input at windows as it arrives and the drag takes the capture.
  static void DragTo(const CWnd& wnd, CPoint from, CPoint toScreen) {
    using orv::platform::MouseButton;
    // The start point is a copy, so it can be turned into screen co-ordinates here without
    // touching the caller's.
    wnd.ClientToScreen(&from);
    orv::platform::InjectMouseButton(MouseButton::Left, true, from);
    PumpUntilIdle();
    // Four even steps, multiplied before dividing so that the last lands exactly on the target:
    // from 0 to 10 they are 2, 5, 7 and 10.
    for (int i = 1; i <= 4; ++i) {
      orv::platform::InjectMouseMove(
          CPoint(from.x + (toScreen.x - from.x) * i / 4, from.y + (toScreen.y - from.y) * i / 4));
    }
    orv::platform::InjectMouseButton(MouseButton::Left, false, toScreen);
    PumpUntilIdle();
  }
};

TEST_F(Docking, ToolbarFloatsWhenDraggedAwayDocksOnTheLeftAndBackAtTheTopWithTheLayoutFollowing) {
  CDockFrame* frame = MakeFrame(1);
  ASSERT_NE(frame, nullptr);
  CTestBar& bar = frame->m_bars[0];
  CDockBar* top = DockBarOf(frame, AFX_IDW_DOCKBAR_TOP);
  CDockBar* left = DockBarOf(frame, AFX_IDW_DOCKBAR_LEFT);
  ASSERT_TRUE(top && left);
  const CPoint client = ClientOrigin(*frame);
  CRect frameClient;
  frame->GetClientRect(&frameClient);

  // Docked at the top: a gripper before the buttons, the pane below the bar.
  EXPECT_EQ(bar.m_pDockBar, top);
  EXPECT_FALSE(bar.IsFloating());
  const CRect docked = OnScreen(bar);
  // 3 * 24 + 4 + 10 is 86 wide, and 28 high.
  EXPECT_EQ(docked.Size(), CSize(3 * CTestBar::kButton + 4 + 10, CTestBar::kButton + 4));
  EXPECT_EQ(ClientOrigin(bar), docked.TopLeft() + CSize(10, 0));
  EXPECT_EQ(InParent(frame->m_wndPane), CRect(0, docked.Height(), frameClient.right, frameClient.bottom));

  // Dragged by the gripper into the middle: it floats where it was let go, and the top is free again.
  DragTo(bar, CPoint(-5, 8), CPoint(docked.left + 5 + 40, docked.top + 8 + 150));
  // The press at client (-5, 8) is 5 pixels into the 10-pixel gripper. The release is 40 right and
  // 150 down from it, so the bar must move by just that much.
  ASSERT_TRUE(bar.IsFloating());
  CFrameWnd* floating = bar.GetParentFrame();
  ASSERT_TRUE(floating && floating != frame);
  // The handle is kept because the floating frame is gone once the bar docks again, and its object
  // can no longer be asked.
  const HWND floatingWnd = floating->m_hWnd;
  EXPECT_TRUE(floating->IsWindowVisible());
  EXPECT_EQ(ClientOrigin(bar), docked.TopLeft() + CSize(40, 150));
  // A floating bar has no gripper, so the 10 pixels are missing: 76 by 28.
  EXPECT_EQ(OnScreen(bar).Size(), CSize(3 * CTestBar::kButton + 4, CTestBar::kButton + 4));
  EXPECT_EQ(InParent(frame->m_wndPane), frameClient);

  // Dragged by its caption to the frame's left edge: docked there upright, the pane beside it.
  CRect caption;
  floating->GetWindowRect(&caption);
  // A point 12 right and 4 down from the window's corner lies on the caption. DragTo expects
  // client co-ordinates, so it is converted here and converted back there.
  const CPoint grab(caption.left + 12, caption.top + 4);
  CPoint grabClient = grab;
  floating->ScreenToClient(&grabClient);
  DragTo(*floating, grabClient, CPoint(client.x + 3, client.y + 60));
  EXPECT_EQ(bar.m_pDockBar, left);
  EXPECT_FALSE(::IsWindow(floatingWnd));
  EXPECT_EQ(bar.m_dwStyle & CBRS_ALIGN_ANY, static_cast<DWORD>(CBRS_ALIGN_LEFT));
  const CRect upright = InParent(bar);
  // Upright the two sides change places, 28 by 86, with the gripper now adding to the height.
  EXPECT_EQ(upright.Size(), CSize(CTestBar::kButton + 4, 3 * CTestBar::kButton + 4 + 10));
  EXPECT_EQ(InParent(frame->m_wndPane), CRect(upright.Width(), 0, frameClient.right, frameClient.bottom));

  // Dragged by the gripper (now above the buttons) to the top edge: docked at the top again.
  DragTo(bar, CPoint(8, -5), CPoint(client.x + 200, client.y + 2));
  EXPECT_EQ(bar.m_pDockBar, top);
  EXPECT_EQ(bar.m_dwStyle & CBRS_ALIGN_ANY, static_cast<DWORD>(CBRS_ALIGN_TOP));
  EXPECT_EQ(InParent(frame->m_wndPane), CRect(0, docked.Height(), frameClient.right, frameClient.bottom));
  EXPECT_EQ(left->GetDockedCount(), 0);
  frame->DestroyWindow();
}

TEST_F(Docking, DragDrawsAnInvertedOutlineOnTheScreenAndTakesItAwayAfter) {
  CDockFrame* frame = MakeFrame(1);
  ASSERT_NE(frame, nullptr);
  CTestBar& bar = frame->m_bars[0];
  auto screen = ScreenSurface();
  // A copy of the whole surface, since the drag draws over it. Its length is counted in strides,
  // not widths, so that the index in the lambda below fits.
  const std::vector<uint32_t> before(screen->Row(0), screen->Row(0) + screen->Stride() * screen->Height());
  CPoint press(-5, 8);
  bar.ClientToScreen(&press);
  orv::platform::InjectMouseButton(orv::platform::MouseButton::Left, true, press);
  // 200 pixels down is well away from the sides, so no dock bar is the target and the outline is
  // that of a floating bar.
  orv::platform::InjectMouseMove(CPoint(press.x + 20, press.y + 200));
  PumpUntilIdle();
  ASSERT_TRUE(bar.m_pDockContext && bar.m_pDockContext->IsDragging());
  EXPECT_EQ(bar.m_pDockContext->GetTargetDockBar(), nullptr);
  // A floating outline, three pixels thick, inverted over what the screen showed.
  const CRect outline = bar.m_pDockContext->GetTrackingRect();
  ASSERT_FALSE(outline.IsRectEmpty());
  const auto at = [&](int x, int y) { return before[static_cast<size_t>(y * screen->Stride() + x)]; };
  // The first two points are the outer and the inner corner of the three-pixel line at the top
  // left, and the third is the outermost pixel at the bottom right, because right and bottom lie
  // just outside the rectangle.
  for (const CPoint& p :
       {outline.TopLeft(), CPoint(outline.left + 2, outline.top + 2), CPoint(outline.right - 1, outline.bottom - 1)}) {
    // The top byte is masked off because ~ turns it over too. White, 0xFFFFFF, must read as 0.
    EXPECT_EQ(screen->Pixel(p.x, p.y) & 0xFFFFFFu, ~at(p.x, p.y) & 0xFFFFFFu);
  }
  // One pixel further in is past the line and must be unchanged.
  EXPECT_EQ(screen->Pixel(outline.left + 3, outline.top + 3), at(outline.left + 3, outline.top + 3));
  orv::platform::InjectMouseButton(orv::platform::MouseButton::Left, false, CPoint(press.x + 20, press.y + 200));
  PumpUntilIdle();
  EXPECT_TRUE(bar.IsFloating());
  const std::vector<uint32_t> after(screen->Row(0), screen->Row(0) + screen->Stride() * screen->Height());
  // The whole surface is compared although the bar now has a floating window, so the test counts
  // on window contents not reaching this surface.
  EXPECT_TRUE(after == before);
  frame->DestroyWindow();
}

TEST_F(Docking, EscapeMidDragTakesTheOutlineAwayAndLeavesTheBarDockedWhereItWas) {
  CDockFrame* frame = MakeFrame(2);
  ASSERT_NE(frame, nullptr);
  CTestBar& bar = frame->m_bars[1];
  const CRect docked = InParent(bar);
  CDockBar* const dock = bar.m_pDockBar;
  // The focus is put on the pane so that the test can see it there again after the cancelled drag.
  frame->m_wndPane.SetFocus();
  auto screen = ScreenSurface();
  const std::vector<uint32_t> before(screen->Row(0), screen->Row(0) + screen->Stride() * screen->Height());
  CPoint press(-5, 8);
  bar.ClientToScreen(&press);
  const CPoint away(press.x + 60, press.y + 180);
  orv::platform::InjectMouseButton(orv::platform::MouseButton::Left, true, press);
  orv::platform::InjectMouseMove(away);
  PumpUntilIdle();
  // Escape means something only while a drag is running, so this must hold before the key is sent.
  ASSERT_TRUE(bar.m_pDockContext->IsDragging());

  orv::testing::PressKey(VK_ESCAPE);
  PumpUntilIdle();
  EXPECT_FALSE(bar.m_pDockContext->IsDragging());
  // A capture left behind would keep sending the mouse to the bar.
  EXPECT_EQ(::GetCapture(), nullptr);
  EXPECT_EQ(::GetFocus(), frame->m_wndPane.m_hWnd);
  const std::vector<uint32_t> after(screen->Row(0), screen->Row(0) + screen->Stride() * screen->Height());
  EXPECT_TRUE(after == before) << "the outline stays on the screen";
  // Letting the button go afterwards does not finish the drag that was cancelled.
  orv::platform::InjectMouseMove(CPoint(away.x + 10, away.y));
  orv::platform::InjectMouseButton(orv::platform::MouseButton::Left, false, CPoint(away.x + 10, away.y));
  PumpUntilIdle();
  // The late release comes 70 pixels right of and 180 below the press, where an unfinished drag
  // would have left the bar floating.
  EXPECT_FALSE(bar.IsFloating());
  EXPECT_EQ(bar.m_pDockBar, dock);
  EXPECT_EQ(InParent(bar), docked);
  frame->DestroyWindow();
}

TEST_F(Docking, DoubleClickFloatsADockedBarAndDocksItBackInItsRow) {
  CDockFrame* frame = MakeFrame(2);
  ASSERT_NE(frame, nullptr);
  CTestBar& first = frame->m_bars[0];
  CTestBar& second = frame->m_bars[1];
  CDockBar* top = DockBarOf(frame, AFX_IDW_DOCKBAR_TOP);
  CRect rect = OnScreen(first);
  // The first bar is 86 wide, so the rectangle starts 116 pixels right of it at the same height,
  // which puts both bars in one row.
  rect.OffsetRect(rect.Width() + 30, 0);
  frame->DockControlBar(&second, top, &rect);
  ASSERT_EQ(top->GetRowCount(), 1);
  const CRect before = InParent(second);

  // x = -5 is on the gripper, left of the client area.
  orv::testing::DoubleClick(second.m_hWnd, CPoint(-5, 8));
  PumpUntilIdle();
  ASSERT_TRUE(second.IsFloating());
  EXPECT_EQ(top->GetRowBars(0), std::vector<CControlBar*>{&first});

  // There is no gripper to hit while floating, so the click goes into the client area. The button
  // there is just painted by the test bar.
  orv::testing::DoubleClick(second.m_hWnd, CPoint(5, 5));
  PumpUntilIdle();
  EXPECT_EQ(second.m_pDockBar, top);
  EXPECT_EQ(top->GetRowCount(), 1);
  // The bar returns to the same offset in the row, not merely to the same side.
  EXPECT_EQ(InParent(second), before);
  frame->DestroyWindow();
}

TEST_F(Docking, BarsShareARowWhereTheRectangleFallsAndOthersStartNewRows) {
  CDockFrame* frame = MakeFrame(3);
  ASSERT_NE(frame, nullptr);
  CDockBar* top = DockBarOf(frame, AFX_IDW_DOCKBAR_TOP);
  CTestBar& a = frame->m_bars[0];
  CTestBar& b = frame->m_bars[1];
  CTestBar& c = frame->m_bars[2];
  // A row is as high as a flat bar, 28 pixels.
  const int row = CTestBar::kButton + 4;
  // Docked without a rectangle, each had a row of its own.
  ASSERT_EQ(top->GetRowCount(), 3);
  EXPECT_EQ(InParent(frame->m_wndPane).top, 3 * row);

  // b goes beside a, 40 pixels after it; c stays below.
  CRect rect = OnScreen(a);
  // Two pixels down still falls in a's row. The bar keeps the 40-pixel gap but is lined up with
  // the row, so its top is 0 and not 2.
  rect.OffsetRect(rect.Width() + 40, 2);
  frame->DockControlBar(&b, AFX_IDW_DOCKBAR_TOP, &rect);
  ASSERT_EQ(top->GetRowCount(), 2);
  EXPECT_EQ(top->GetRowBars(0), (std::vector<CControlBar*>{&a, &b}));
  EXPECT_EQ(top->GetRowBars(1), std::vector<CControlBar*>{&c});
  EXPECT_EQ(InParent(b).TopLeft(), CPoint(InParent(a).right + 40, 0));
  EXPECT_EQ(InParent(c).top, row);
  EXPECT_EQ(InParent(frame->m_wndPane).top, 2 * row);

  // A rectangle above the first row makes a new first row; hiding its bar gives the room back.
  rect = OnScreen(*top);
  // Ten pixels above the dock bar's top edge is before the first row, so a new row is put in
  // front.
  rect.OffsetRect(0, -10);
  frame->DockControlBar(&c, AFX_IDW_DOCKBAR_TOP, &rect);
  EXPECT_EQ(top->GetRowBars(0), std::vector<CControlBar*>{&c});
  EXPECT_EQ(InParent(a).top, row);
  frame->ShowControlBar(&c, FALSE, TRUE);
  EXPECT_TRUE(c.IsVisible());  // a delayed hide waits for the layout
  frame->RecalcLayout();
  EXPECT_FALSE(c.IsVisible());
  // With c hidden its row takes no height: a moves from 28 up to 0 and the pane from 56 to 28.
  EXPECT_EQ(InParent(a).top, 0);
  EXPECT_EQ(InParent(frame->m_wndPane).top, row);
  frame->DestroyWindow();
}

// Adds an application object to the docking fixture, since bar states are stored under its
// registry key. It is made after the base set-up and dropped before the base tear-down.
class DockState : public Docking {
 protected:
  void SetUp() override {
    Docking::SetUp();
    app_ = std::make_unique<CWinApp>("Deneme");
    app_->SetRegistryKey("Orv Yazılım");
  }
  void TearDown() override {
    app_.reset();
    Docking::TearDown();
  }
  std::unique_ptr<CWinApp> app_;
};

TEST_F(DockState, SavedPlacesComeBackInANewFrame) {
  CDockFrame* frame = MakeFrame(4);
  ASSERT_NE(frame, nullptr);
  CTestBar* bars = frame->m_bars;
  CRect rect = OnScreen(bars[0]);
  // D starts 86 + 12 = 98 pixels from the left edge of A, in the same row.
  rect.OffsetRect(rect.Width() + 12, 0);
  frame->DockControlBar(&bars[3], AFX_IDW_DOCKBAR_TOP, &rect);  // D beside A
  frame->DockControlBar(&bars[1], AFX_IDW_DOCKBAR_LEFT);        // B on the left
  frame->FloatControlBar(&bars[2], CPoint(650, 300));           // C floating
  frame->ShowControlBar(&bars[1], FALSE, FALSE);                // B hidden
  // The place is noted before the frame is destroyed, as the bars go with it.
  const CRect dPlace = InParent(bars[3]);
  frame->SaveBarState("ToolBars");
  frame->DestroyWindow();

  frame = MakeFrame(4);
  ASSERT_NE(frame, nullptr);
  // The array belongs to the frame, so the pointer must be set again for the new one.
  bars = frame->m_bars;
  frame->LoadBarState("ToolBars");
  PumpUntilIdle();
  CDockBar* top = DockBarOf(frame, AFX_IDW_DOCKBAR_TOP);
  // The new frame began with four rows, one a bar. One is left once the saved state has moved the
  // others away.
  EXPECT_EQ(top->GetRowCount(), 1);
  EXPECT_EQ(top->GetRowBars(0), (std::vector<CControlBar*>{&bars[0], &bars[3]}));
  EXPECT_EQ(InParent(bars[3]), dPlace);
  EXPECT_EQ(bars[1].m_pDockBar, DockBarOf(frame, AFX_IDW_DOCKBAR_LEFT));
  EXPECT_FALSE(bars[1].IsVisible());
  ASSERT_TRUE(bars[2].IsFloating());
  EXPECT_EQ(OnScreen(*bars[2].GetParentFrame()).TopLeft(), CPoint(650, 300));
  EXPECT_TRUE(bars[2].GetParentFrame()->IsWindowVisible());
  // x is 0 although B is docked on the left: a hidden bar takes no room. y is the one row of 28 at
  // the top.
  EXPECT_EQ(InParent(frame->m_wndPane).TopLeft(), CPoint(0, CTestBar::kButton + 4));
  frame->DestroyWindow();
}

TEST_F(DockState, AStateNamingABarThatIsGoneRestoresTheOthers) {
  CDockFrame* frame = MakeFrame(3);
  ASSERT_NE(frame, nullptr);
  frame->DockControlBar(&frame->m_bars[1], AFX_IDW_DOCKBAR_BOTTOM);
  frame->DockControlBar(&frame->m_bars[2], AFX_IDW_DOCKBAR_RIGHT);
  frame->SaveBarState("ToolBars");
  frame->DestroyWindow();

  // The new frame has no third bar.
  frame = MakeFrame(2);
  ASSERT_NE(frame, nullptr);
  CDockState state;
  ASSERT_TRUE(state.LoadState("ToolBars"));
  // The state still holds the third bar. It is passed over when the state is applied to a frame
  // that has no bar with that id.
  EXPECT_EQ(state.GetCount(), 3);
  frame->SetDockState(state);
  EXPECT_EQ(frame->m_bars[0].m_pDockBar, DockBarOf(frame, AFX_IDW_DOCKBAR_TOP));
  EXPECT_EQ(frame->m_bars[1].m_pDockBar, DockBarOf(frame, AFX_IDW_DOCKBAR_BOTTOM));
  EXPECT_EQ(DockBarOf(frame, AFX_IDW_DOCKBAR_RIGHT)->GetDockedCount(), 0);
  frame->DestroyWindow();
}

TEST_F(DockState, NothingSavedOrADamagedCountLeavesTheBarsWhereTheyAre) {
  CDockFrame* frame = MakeFrame(2);
  ASSERT_NE(frame, nullptr);
  CDockState state;
  // This needs a registry with no saved "ToolBars" state.
  EXPECT_FALSE(state.LoadState("ToolBars"));
  // A count of 100000 with no entries behind it must be refused as a whole, leaving the state
  // empty.
  app_->WriteProfileInt("ToolBars-Summary", "Bars", 100000);
  EXPECT_FALSE(state.LoadState("ToolBars"));
  EXPECT_EQ(state.GetCount(), 0);
  frame->LoadBarState("ToolBars");
  // Two rows are what MakeFrame left, one for each bar.
  EXPECT_EQ(DockBarOf(frame, AFX_IDW_DOCKBAR_TOP)->GetRowCount(), 2);
  frame->DestroyWindow();
}

TEST_F(Docking, FrameWithBarsOnTwoSidesAndOneFloatingLooksAsDrawn) {
  CDockFrame* frame = MakeFrame(3, CRect(20, 20, 380, 280));
  ASSERT_NE(frame, nullptr);
  frame->DockControlBar(&frame->m_bars[1], AFX_IDW_DOCKBAR_LEFT);
  frame->FloatControlBar(&frame->m_bars[2], CPoint(200, 150));
  PumpUntilIdle();
  CFrameWnd* floating = frame->m_bars[2].GetParentFrame();
  ASSERT_TRUE(floating && floating != frame);
  // The two top-level windows as the screen shows them: the floating one over the frame.
  CRect frameRect = OnScreen(*frame), floatRect = OnScreen(*floating);
  CRect all;
  // The picture covers both windows, so no offset below can be negative. Parts that neither window
  // covers keep the grey fill.
  all.UnionRect(&frameRect, &floatRect);
  Surface picture(all.Width(), all.Height());
  picture.Fill(0xFF808080u);
  // The order matters: the floating window is copied second and so lies over the frame.
  for (const auto& [wnd, rect] : {std::pair{frame->m_hWnd, frameRect}, std::pair{floating->m_hWnd, floatRect}}) {
    auto shot = orv::testing::CaptureWindow(wnd);
    ASSERT_TRUE(shot);
    // Screen places become picture places by taking off the corner of the union. With the frame at
    // x = 20 and the floating window at 200, they start at 0 and 180.
    for (int y = 0; y < shot->Height(); ++y) {
      for (int x = 0; x < shot->Width(); ++x)
        picture.SetPixel(rect.left - all.left + x, rect.top - all.top + y, shot->Pixel(x, y));
    }
  }
  EXPECT_TRUE(MatchesGolden(picture, "platform/framework/docking-two-sides-and-floating"));
  frame->DestroyWindow();
}

}  // namespace
