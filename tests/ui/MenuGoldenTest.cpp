// The look of a frame with its menu bar, two docked toolbars and an open menu, kept as a golden picture. The menu
// is a window of its own, so the picture is the frame with the menu's window laid over it where it stands.
#include "MenuTest.h"
#include "platform/testing/Golden.h"
#include "platform/testing/WindowCapture.h"
#include "resources/shared.h"

namespace {

// Builds a frame with a menu bar, two docked toolbars and a status bar, opens its first menu and
// compares the composed picture with the stored one. OnCreate adds the bars after the base class
// has made the menu bar. The test then hands the frame to the fixture through frame_, which the
// click helpers and the teardown work on.
constexpr UINT kHatchToolbar = 15110;  // "Tarama"

class CGoldenFrame : public CMenuTestFrame {
 public:
  COrvToolBar m_general;
  COrvToolBar m_hatch;
  CStatusBar m_status;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CMenuTestFrame::OnCreate(lpCreateStruct) == -1) return -1;
    static const UINT kIndicators[] = {ID_SEPARATOR};
    if (!m_status.Create(this) || !m_status.SetIndicators(kIndicators, 1)) return -1;
    {
      // Only the loading matters: this bar is never visible, and its window is gone before the two
      // shown bars are created.
      COrvToolBar allCommands;
      if (!allCommands.Create(this, WS_CHILD | CBRS_TOP, IDR_ALL_COMMANDS) ||
          !allCommands.LoadToolBar(IDR_ALL_COMMANDS, FALSE))
        return -1;
      allCommands.DestroyWindow();
    }
    struct {
      COrvToolBar* bar;
      UINT id;
      UINT side;
    } bars[] = {{&m_general, IDR_TOOLBAR_SUPPORT, AFX_IDW_DOCKBAR_TOP},
                {&m_hatch, kHatchToolbar, AFX_IDW_DOCKBAR_LEFT}};
    for (auto& b : bars) {
      if (!b.bar->Create(this, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC,
                         b.id) ||
          !b.bar->LoadToolBar(b.id, TRUE))
        return -1;
      // A bar must allow docking before DockControlBar can dock it.
      b.bar->EnableDocking(CBRS_ALIGN_ANY);
      DockControlBar(b.bar, b.side);
    }
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CGoldenFrame, CMenuTestFrame)
ON_WM_CREATE()
END_MESSAGE_MAP()

TEST_F(MenuTest, AFrameWithItsMenuBarTwoToolbarsAndAnOpenMenuLooksAsItShould) {
  auto* frame = new CGoldenFrame;
  ASSERT_TRUE(frame->Create(nullptr, "orvSTATİK WPX 99", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(20, 20, 660, 420)));
  frame_ = frame;
  frame->RecalcLayout();
  Pump();
  ASSERT_TRUE(frame->m_general.IsDocked());
  ASSERT_TRUE(frame->m_hatch.IsDocked());
  ClickEntry(0);
  COrvPopupMenu* popup = ActivePopup();
  ASSERT_NE(popup, nullptr);
  // The highlight on the second item is part of the picture.
  HoverItem(popup, 1);
  Pump();

  std::unique_ptr<Surface> picture = orv::testing::CaptureWindow(frame->m_hWnd);
  std::unique_ptr<Surface> menu = orv::testing::CaptureWindow(popup->m_hWnd);
  ASSERT_TRUE(picture && menu);
  CRect frameRect, menuRect;
  frame->GetWindowRect(&frameRect);
  popup->GetWindowRect(&menuRect);
  for (int y = 0; y < menu->Height(); ++y)
    for (int x = 0; x < menu->Width(); ++x) {
      // Both rectangles are in screen coordinates, so their difference is the menu's place in the
      // picture: a menu at (30, 70) over a frame at (20, 20) would start at (10, 50).
      const int px = menuRect.left - frameRect.left + x, py = menuRect.top - frameRect.top + y;
      // Menu pixels beyond the frame's edge are dropped.
      if (picture->Contains(px, py)) picture->SetPixel(px, py, menu->Pixel(x, y));
    }
  EXPECT_TRUE(MatchesGolden(*picture, "ui/menu-bar-open-popup"));
}

}  // namespace
