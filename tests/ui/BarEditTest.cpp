// The bar-editing tests' fixture.
#include "BarEditTest.h"

#include <ostream>

#include "platform/windowing/Menus.h"
#include "ui/CommandBarMaps.h"
#include "ui/CommandBarServices.h"
#include "ui/FrameBarLinks.h"
#include "ui/ImageTextCommands.h"
#include "ui/ToolbarButton.h"

using orv::platform::InjectMouseButton;
using orv::platform::InjectMouseMove;
using orv::platform::MouseButton;

namespace {

// Builds the window surroundings the bar-editing tests run in and turns button indexes into real
// mouse input. SetUp clears the shared image, menu and text registries, selects the test
// resources, installs the services and only then creates the frame, whose bars are loaded from
// those resources; TearDown takes this apart again. The input helpers go from a button's rectangle
// to a screen point, inject the mouse events there and pump until the bars have reacted. This
// pointer links the services object, which outlives each test, to the list of the fixture now
// running.
std::vector<POINT>* g_toolbarsMenus = nullptr;

// Records where the toolbars menu was asked for instead of opening one. With no list set, as
// between tests, the request is dropped.
class CBarEditServices : public CCommandBarServices {
 public:
  void ShowToolbarsMenu(CPoint screen) override {
    if (g_toolbarsMenus) g_toolbarsMenus->push_back(POINT{screen.x, screen.y});
  }
};
CBarEditServices g_barEditServices;

}  // namespace

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// MenuItemLook; a failed comparison then prints, for instance, {"Sil", enabled, unchecked}.
void PrintTo(const MenuItemLook& item, std::ostream* os) {
  *os << "{\"" << item.text << "\", " << (item.enabled ? "enabled" : "greyed") << ", "
      << (item.checked ? "checked" : "unchecked") << "}";
}

// Both ranges include their ends, 33900 to 33906. A new test command must get an identifier within
// them, or it is neither recorded nor updated.
BEGIN_MESSAGE_MAP(CBarEditFrame, COrvMDIFrameWnd)
ON_WM_CREATE()
ON_COMMAND_RANGE(ID_BE_OPEN, ID_BE_EXIT, OnTestCommand)
ON_UPDATE_COMMAND_UI_RANGE(ID_BE_OPEN, ID_BE_EXIT, OnUpdateTestCommand)
END_MESSAGE_MAP()

int CBarEditFrame::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  // Each -1 in this method makes the window's creation fail, which MakeFrame passes on as a null
  // frame and SetUp reports.
  if (COrvMDIFrameWnd::OnCreate(lpCreateStruct) == -1) return -1;
  ::SetMenu(m_hWnd, ::LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCE(IDR_BE_MENU)));
  // Docking has to be enabled on the frame, and on each bar, before DockControlBar is called for
  // that bar.
  EnableDocking(CBRS_ALIGN_ANY);
  if (!m_menuBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_SIZE_DYNAMIC, kBarEditMenuBarId)) return -1;
  m_menuBar.SetDefaultMenuId(IDR_BE_MENU);
  m_menuBar.EnableDocking(CBRS_ALIGN_TOP);
  DockControlBar(&m_menuBar);
  if (!m_toolBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_SIZE_DYNAMIC, kToolBarId)) return -1;
  if (!m_toolBar.LoadToolBar(IDR_BE_TOOLBAR, TRUE)) return -1;
  m_toolBar.EnableDocking(CBRS_ALIGN_ANY);
  DockControlBar(&m_toolBar, AFX_IDW_DOCKBAR_BOTTOM);
  return 0;
}

void BarEditTest::SetUp() {
  WindowTest::SetUp();
  orv::platform::ResetMenus();
  // Must come before the toolbar and the frame's menu are loaded below, since both are looked up
  // through this handle.
  AfxSetResourceHandle(RegisterResourceModule(&g_barEditTestResources));
  g_commandImages.RemoveAll();
  g_menuStates.RemoveAll();
  ImageTextCommands().Clear();
  // Both sides of a drag must agree on the format, and the window system may have forgotten it since the last test.
  RegisterButtonClipboardFormat();
  g_showToolTips = TRUE;
  // Every command's image, as the main frame registers them before the real bars.
  COrvToolBar all;
  ASSERT_TRUE(all.LoadToolBar(IDR_BE_TOOLBAR, FALSE));
  // Set before the services are installed, so no request can reach them without a list to go into.
  g_toolbarsMenus = &toolbarsMenus_;
  SetCommandBarServices(&g_barEditServices);
  frame_ = MakeFrame();
  ASSERT_NE(frame_, nullptr);
}

void BarEditTest::TearDown() {
  // Customizing is switched off while the frame and its bars still exist, and the services stay
  // installed until the frame has closed.
  COrvToolBar::SetCustomizeMode(FALSE);
  CloseFrame();
  SetCommandBarServices(nullptr);
  // The list is a member of this fixture; a pointer left behind would dangle once the test object
  // is gone.
  g_toolbarsMenus = nullptr;
  g_menuStates.RemoveAll();
  g_commandImages.RemoveAll();
  ImageTextCommands().Clear();
  g_showToolTips = TRUE;
  AfxDeleteTempMaps();
  AfxSetResourceHandle(nullptr);
  orv::platform::ResetMenus();
  WindowTest::TearDown();
}

CBarEditFrame* BarEditTest::MakeFrame() {
  auto* frame = new CBarEditFrame;
  if (!frame->Create(nullptr, "Çubuklar", WS_OVERLAPPEDWINDOW, CRect(20, 20, 620, 420))) return nullptr;
  frame->ShowWindow(SW_SHOW);
  frame->RecalcLayout();
  // The mouse rests away from the bars.
  orv::testing::MoveMouse(frame->m_hWndMDIClient, POINT{400, 250});
  Pump();
  return frame;
}

void BarEditTest::CloseFrame() {
  if (frame_ && frame_->m_hWnd && ::IsWindow(frame_->m_hWnd)) frame_->DestroyWindow();
  // Cleared so that a second call finds no frame and merely pumps.
  frame_ = nullptr;
  Pump();
  AfxDeleteTempMaps();
}

void BarEditTest::Pump() {
  // Handling one message can post others, so a round that did anything is followed by another. The
  // limit of 50 ends the loop even if windows keep posting to each other.
  for (int round = 0; round < 50; ++round) {
    MSG msg;
    bool any = false;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      any = true;
      // A message consumed here, such as a menu key, must not be dispatched as well, or it would
      // be acted on twice.
      if (!CWnd::WalkPreTranslateTree(nullptr, &msg)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
      }
    }
    if (orv::testing::PumpUntilIdle() == 0 && !any) break;
  }
}

std::vector<UINT> BarEditTest::Commands(const COrvToolBar& bar) {
  std::vector<UINT> commands;
  for (int i = 0; i < bar.GetButtonCount(); ++i) commands.push_back(bar.GetButton(i)->m_commandId);
  return commands;
}

POINT BarEditTest::ScreenOf(const CWnd& wnd, POINT client) {
  ::ClientToScreen(wnd.m_hWnd, &client);
  return client;
}

POINT BarEditTest::ClientButtonPoint(const COrvToolBar& bar, int index, int dx) {
  CRect r;
  bar.GetItemRect(index, &r);
  // The middle is truncated to a whole pixel before dx is added: a button from 10 to 33 with dx 5
  // gives 21 + 5 = 26.
  return POINT{(r.left + r.right) / 2 + dx, (r.top + r.bottom) / 2};
}

POINT BarEditTest::ButtonPoint(const COrvToolBar& bar, int index, int dx) {
  return ScreenOf(bar, ClientButtonPoint(bar, index, dx));
}

void BarEditTest::RightClick(POINT screen) {
  // Presses in a row would otherwise make double clicks.
  orv::testing::AdvanceTimeAndPump(1000);
  InjectMouseMove(screen);
  InjectMouseButton(MouseButton::Right, true, screen);
  InjectMouseButton(MouseButton::Right, false, screen);
  Pump();
}

void BarEditTest::Drag(POINT from, POINT to) {
  orv::testing::AdvanceTimeAndPump(1000);
  InjectMouseMove(from);
  InjectMouseButton(MouseButton::Left, true, from);
  // Multiplying before dividing makes the fourth step land exactly on the target: from 10 to 17
  // the moves go to 11, 13, 15 and 17.
  for (int i = 1; i <= 4; ++i)
    InjectMouseMove(POINT{from.x + (to.x - from.x) * i / 4, from.y + (to.y - from.y) * i / 4});
  InjectMouseButton(MouseButton::Left, false, to);
  Pump();
}

COrvPopupMenu* BarEditTest::ButtonMenu(const COrvToolBar& bar) {
  // Only a window with a lasting C++ object is found, and no temporary wrapper is made. Without an
  // open menu the result is null, which callers have to check.
  return dynamic_cast<COrvPopupMenu*>(CWnd::FromHandlePermanent(bar.GetButtonMenuWindow()));
}

std::vector<MenuItemLook> BarEditTest::Items(const COrvPopupMenu& popup) {
  std::vector<MenuItemLook> items;
  // The popup keeps its items as buttons of an inner bar, and none is skipped, so a position in
  // this list is also the index Choose takes.
  for (int i = 0; i < popup.m_bar.GetButtonCount(); ++i) {
    const COrvToolbarButton* item = popup.m_bar.GetButton(i);
    items.push_back(MenuItemLook{std::string(item->m_text), (item->m_style & TBBS_DISABLED) == 0,
                                 (item->m_style & TBBS_CHECKED) != 0});
  }
  return items;
}

void BarEditTest::Choose(COrvPopupMenu* popup, int index) {
  ASSERT_NE(popup, nullptr);
  const POINT at = ButtonPoint(popup->m_bar, index);
  orv::testing::AdvanceTimeAndPump(1000);
  InjectMouseMove(at);
  // Lets the menu handle the mouse arriving over the item before the button goes down.
  Pump();
  InjectMouseButton(MouseButton::Left, true, at);
  InjectMouseButton(MouseButton::Left, false, at);
  Pump();
}

void BarEditTest::EditButton(COrvToolBar& bar, int button, int item) {
  RightClick(ButtonPoint(bar, button));
  COrvPopupMenu* menu = ButtonMenu(bar);
  // A failed assertion leaves only this helper; the calling test carries on.
  ASSERT_NE(menu, nullptr) << "no context menu for button " << button;
  Choose(menu, item);
  // Asks the bar rather than the menu pointer, which may no longer be valid once an item has been
  // chosen.
  EXPECT_EQ(bar.GetButtonMenuWindow(), nullptr) << "the context menu stays open";
}
