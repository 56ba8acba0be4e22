// The customization tests' fixture.
#include "CustomizeTest.h"

// Keeps each customization test starting from the same global state and clears up after it. SetUp
// switches the resource handle to the tests' own module and loads the toolbar once, so that later
// bars find their command images. The helpers then build frames and docked bars, read their
// buttons and inject mouse input, and TearDown undoes the shared settings once the frames are
// gone.
int g_foreignObjects = 0;
IMPLEMENT_SERIAL(CEvilToolbarThing, CObject, 1)

using orv::platform::InjectMouseButton;
using orv::platform::InjectMouseMove;
using orv::platform::MouseButton;

void CustomizeTest::SetUp() {
  WindowTest::SetUp();
  AfxSetResourceHandle(RegisterResourceModule(&g_customizeTestResources));
  g_commandImages.RemoveAll();
  // Both sides of a drag must agree on the format, and the window system may have forgotten it since the last test.
  RegisterButtonClipboardFormat();
  g_showToolTips = TRUE;
  // Every command's image, as the main frame registers them before the real bars.
  COrvToolBar all;
  ASSERT_TRUE(all.LoadToolBar(IDR_CUSTOM_TOOLBAR, FALSE));
}

void CustomizeTest::TearDown() {
  COrvToolBar::SetCustomizeMode(FALSE);
  for (HWND frame : frames_)
    if (::IsWindow(frame)) ::DestroyWindow(frame);
  g_commandImages.RemoveAll();
  g_showToolTips = TRUE;
  AfxDeleteTempMaps();
  AfxSetResourceHandle(nullptr);
  WindowTest::TearDown();
}

CFrameWnd* CustomizeTest::MakeFrame() {
  auto* frame = new CFrameWnd;
  if (!frame->Create(nullptr, "Özelleştir", WS_OVERLAPPEDWINDOW, CRect(0, 0, 500, 300))) return nullptr;
  frame->EnableDocking(CBRS_ALIGN_ANY);
  frame->ShowWindow(SW_SHOW);
  // The handle is kept, not the pointer: an MFC frame deletes its own object when its window is
  // destroyed, so TearDown can only ask the window system whether it still exists.
  frames_.push_back(frame->m_hWnd);
  return frame;
}

bool CustomizeTest::MakeBar(CFrameWnd* frame, COrvToolBar& bar, UINT id, bool left) {
  const DWORD side = left ? CBRS_LEFT : CBRS_TOP;
  if (!bar.Create(frame, WS_CHILD | WS_VISIBLE | side | CBRS_SIZE_DYNAMIC, id)) return false;
  if (!bar.LoadToolBar(IDR_CUSTOM_TOOLBAR, TRUE)) return false;
  bar.EnableDocking(CBRS_ALIGN_ANY);
  frame->DockControlBar(&bar, left ? AFX_IDW_DOCKBAR_LEFT : AFX_IDW_DOCKBAR_TOP);
  frame->RecalcLayout();
  orv::testing::PumpUntilIdle();
  return true;
}

std::vector<UINT> CustomizeTest::Commands(const COrvToolBar& bar) {
  std::vector<UINT> commands;
  for (int i = 0; i < bar.GetButtonCount(); ++i) commands.push_back(bar.GetButton(i)->m_commandId);
  return commands;
}

POINT CustomizeTest::ScreenOf(const CWnd& wnd, POINT client) {
  ::ClientToScreen(wnd.m_hWnd, &client);
  return client;
}

POINT CustomizeTest::ButtonPoint(const COrvToolBar& bar, int index, int dx) {
  CRect r;
  bar.GetItemRect(index, &r);
  // For a button from x = 10 to 33 and dx = 5 this gives 21 + 5 = 26.
  return ScreenOf(bar, POINT{(r.left + r.right) / 2 + dx, (r.top + r.bottom) / 2});
}

void CustomizeTest::QueueDrag(POINT from, POINT to, bool release) {
  // Presses in a row would otherwise make double clicks.
  orv::testing::AdvanceTimeAndPump(1000);
  InjectMouseButton(MouseButton::Left, true, from);
  // Multiplying before dividing makes the fourth step land exactly on `to`: from x = 0 to 10 the
  // moves go to 2, 5, 7 and 10.
  for (int i = 1; i <= 4; ++i)
    InjectMouseMove(POINT{from.x + (to.x - from.x) * i / 4, from.y + (to.y - from.y) * i / 4});
  if (release) InjectMouseButton(MouseButton::Left, false, to);
}
