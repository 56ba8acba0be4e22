// The menu tests' frame, menu and pumping.
#include "MenuTest.h"

#include <string>

#include "ui/CommandBarMaps.h"
#include "ui/ToolbarImages.h"

using orv::testing::Click;
using orv::testing::MoveMouse;
using orv::testing::PumpUntilIdle;

// Supplies the menu tests with a menu, a frame that owns it, and helpers that send mouse input and
// pump until the windows are quiet. SetUp clears the image maps and menus shared between tests,
// MakeFrame stores the frame in frame_, and TearDown destroys it before the menus are reset.
// ClickEntry needs that stored frame. The drop-downs built here belong to the returned menu, so
// destroying it frees them too.
HMENU BuildTestMenu() {
  HMENU file = CreatePopupMenu();
  AppendMenuA(file, MF_STRING, ID_M_OPEN, "&Aç\tCtrl+O");
  AppendMenuA(file, MF_STRING, ID_M_SAVE, "&Kaydet");
  AppendMenuA(file, MF_SEPARATOR, 0, nullptr);
  HMENU recent = CreatePopupMenu();
  AppendMenuA(recent, MF_STRING, ID_M_RECENT1, "&Bir");
  AppendMenuA(recent, MF_STRING, ID_M_RECENT2, "İ&ki");
  AppendMenuA(file, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(recent), "&Son Dosyalar");
  AppendMenuA(file, MF_STRING, ID_M_EXIT, "Ç&ık");
  // FALSE means that the item is named by its command, not by its position.
  SetMenuDefaultItem(file, ID_M_OPEN, FALSE);
  HMENU edit = CreatePopupMenu();
  AppendMenuA(edit, MF_STRING, ID_M_CUT, "&Kes");
  AppendMenuA(edit, MF_STRING | MF_GRAYED, ID_M_LOCKED, "K&ilitli");
  HMENU view = CreatePopupMenu();
  AppendMenuA(view, MF_STRING | MF_CHECKED, ID_M_GRID, "&Izgara");
  // The text is 6 + 395 = 401 characters long, the length that the long text test expects back.
  const std::string longText = "&Uzun " + std::string(395, 'x');
  AppendMenuA(view, MF_STRING, ID_M_LONG, longText.c_str());
  HMENU menu = CreateMenu();
  AppendMenuA(menu, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(file), "&Dosya");
  AppendMenuA(menu, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(edit), "&İşlem");
  AppendMenuA(menu, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(view), "&Görünüş");
  return menu;
}

BEGIN_MESSAGE_MAP(CMenuTestFrame, COrvMDIFrameWnd)
ON_WM_CREATE()
ON_COMMAND_RANGE(ID_M_OPEN, ID_M_LONG, OnTestCommand)
ON_UPDATE_COMMAND_UI_RANGE(ID_M_OPEN, ID_M_LONG, OnUpdateTestCommand)
END_MESSAGE_MAP()

int CMenuTestFrame::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (COrvMDIFrameWnd::OnCreate(lpCreateStruct) == -1) return -1;
  ::SetMenu(m_hWnd, BuildTestMenu());
  EnableDocking(CBRS_ALIGN_ANY);
  // The window already has its menu here, and the bar takes its entries from it.
  if (!m_menuBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_SIZE_DYNAMIC, 59412)) return -1;
  m_menuBar.EnableDocking(CBRS_ALIGN_TOP);
  DockControlBar(&m_menuBar);
  return 0;
}

void MenuTest::SetUp() {
  WindowTest::SetUp();
  orv::platform::ResetMenus();
  // Images registered by earlier tests would widen the menus; the strip they filled starts afresh too, since every
  // main frame made before added its images once more.
  g_commandImages.RemoveAll();
  g_toolbarImages.RemoveAll();
}

void MenuTest::TearDown() {
  // A test may have made no frame or already destroyed its window.
  if (frame_ && frame_->m_hWnd && ::IsWindow(frame_->m_hWnd)) frame_->DestroyWindow();
  PumpUntilIdle();
  AfxDeleteTempMaps();
  g_commandImages.RemoveAll();
  orv::platform::ResetMenus();
  WindowTest::TearDown();
}

CMenuTestFrame* MenuTest::MakeFrame() {
  auto* frame = new CMenuTestFrame;
  if (!frame->Create(nullptr, "Menü", WS_OVERLAPPEDWINDOW, CRect(10, 10, 510, 370))) return nullptr;
  frame->ShowWindow(SW_SHOW);
  frame->RecalcLayout();
  frame_ = frame;
  // The mouse rests away from where the menus open.
  orv::testing::MoveMouse(frame->m_hWndMDIClient, POINT{400, 250});
  Pump();
  return frame;
}

// Messages pass through the windows' PreTranslateMessage first, as in MFC's own loop, and one
// handled there is not dispatched. A round that finds nothing to do ends the loop; the limit of 50
// ends it when messages keep producing new ones.
void MenuTest::Pump() {
  for (int round = 0; round < 50; ++round) {
    MSG msg;
    bool any = false;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      any = true;
      if (!CWnd::WalkPreTranslateTree(nullptr, &msg)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
      }
    }
    if (PumpUntilIdle() == 0 && !any) break;
  }
}

// The point is in the bar's client coordinates, as Click and MoveMouse take it with the bar's
// window.
POINT MenuTest::Centre(const COrvToolBar& bar, int index) {
  CRect r;
  bar.GetItemRect(index, &r);
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// The index counts every button on the bar, so with a maximised child 0 is the system menu.
void MenuTest::ClickEntry(int index) {
  Click(frame_->m_menuBar.m_hWnd, Centre(frame_->m_menuBar, index));
  Pump();
}

// The mouse moves onto the item before it clicks, as a user's would. The click may close the
// popup, so the pointer must not be used afterwards unless the menu is known to stay open.
void MenuTest::ClickItem(COrvPopupMenu* popup, int index) {
  MoveMouse(popup->m_bar.m_hWnd, Centre(popup->m_bar, index));
  Pump();
  Click(popup->m_bar.m_hWnd, Centre(popup->m_bar, index));
  Pump();
}

// This does not advance the virtual clock; a test of the sub-menu delay has to do that itself.
void MenuTest::HoverItem(COrvPopupMenu* popup, int index) {
  MoveMouse(popup->m_bar.m_hWnd, Centre(popup->m_bar, index));
  Pump();
}
