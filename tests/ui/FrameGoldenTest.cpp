// A command-bar frame with two toolbars docked, the pictures shared from the all-commands toolbar, compared pixel
// for pixel with its golden picture.
#include <gtest/gtest.h>

#include "platform/framework.h"
#include "platform/testing/Input.h"
#include "platform/testing/WindowCapture.h"
#include "platform/testing/WindowTest.h"
#include "resources/shared.h"
#include "ui/CommandBarMaps.h"
#include "ui/OrvMDIFrameWnd.h"
#include "ui/OrvToolBar.h"
#include "ui/ToolbarImages.h"

namespace {

// Builds a real frame window and holds its look against a stored picture. Create runs OnCreate,
// which makes the status bar, enables docking, fills the shared images and docks both bars; the
// test then only lays out, pumps messages and compares. The images live in the globals
// g_commandImages and g_toolbarImages, so SetUp empties them before each run.
constexpr UINT kHatchToolbar = 15110;  // "Tarama"

class CTwoBarFrame : public COrvMDIFrameWnd {
 public:
  COrvToolBar m_support;
  COrvToolBar m_hatch;
  CStatusBar m_status;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (COrvMDIFrameWnd::OnCreate(lpCreateStruct) == -1) return -1;
    static const UINT kIndicators[] = {ID_SEPARATOR};
    if (!m_status.Create(this) || !m_status.SetIndicators(kIndicators, 1)) return -1;
    // The frame must accept docking before DockControlBar can place a bar on one of its sides.
    EnableDocking(CBRS_ALIGN_ANY);
    {
      // Loaded and destroyed before the two docked bars load, so they find its pictures already in
      // the shared stores. Its style lacks the WS_VISIBLE bit (0x10000000) that 0x50002834 has, so
      // it does not show.
      COrvToolBar allCommands;
      if (!allCommands.Create(this, 0x40002834, IDR_ALL_COMMANDS) || !allCommands.LoadToolBar(IDR_ALL_COMMANDS, FALSE))
        return -1;
      allCommands.DestroyWindow();
    }
    struct {
      COrvToolBar* bar;
      UINT id;
      UINT side;
    } bars[] = {{&m_support, IDR_TOOLBAR_SUPPORT, AFX_IDW_DOCKBAR_TOP},
                {&m_hatch, kHatchToolbar, AFX_IDW_DOCKBAR_LEFT}};
    for (auto& b : bars) {
      // Returning -1 makes the window creation fail, which the test sees as Create returning
      // false.
      if (!b.bar->Create(this, 0x50002834, b.id) || !b.bar->LoadToolBar(b.id, TRUE)) return -1;
      b.bar->EnableDocking(CBRS_ALIGN_ANY);
      DockControlBar(b.bar, b.side);
    }
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTwoBarFrame, COrvMDIFrameWnd)
ON_WM_CREATE()
END_MESSAGE_MAP()

class FrameGolden : public orv::testing::WindowTest {
 protected:
  // The image store as a program starts with it: every main frame made before added its images once more.
  void SetUp() override {
    WindowTest::SetUp();
    g_commandImages.RemoveAll();
    g_toolbarImages.RemoveAll();
  }
  void TearDown() override {
    AfxDeleteTempMaps();
    WindowTest::TearDown();
  }
};

}  // namespace

TEST_F(FrameGolden, AFrameWithTwoDockedToolbarsLooksAsItShould) {
  auto* frame = new CTwoBarFrame;
  ASSERT_TRUE(frame->Create(nullptr, "orvSTATİK WPX 99", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(20, 20, 660, 420)));
  frame->RecalcLayout();
  orv::testing::PumpUntilIdle();
  EXPECT_TRUE(frame->m_support.IsDocked());
  EXPECT_TRUE(frame->m_hatch.IsDocked());
  EXPECT_TRUE(orv::testing::WindowMatchesGolden(frame->m_hWnd, "ui/frame-two-docked-toolbars"));
  frame->DestroyWindow();
}
