// The toolbars a command-bar frame makes at start-up: the docked ones and the hidden floating command toolbars.
#include "ui/FrameToolbars.h"

#include "foundation/TextUtils.h"
#include "ui/OrvToolBar.h"

// Creates toolbars from resources in two forms, docked and visible or floating and hidden. The
// command toolbars pair bars[i] with entry i of this table, so the order is part of the contract:
// 15127 stands before 15126, and 15116 and 15117 do not occur. A toolbar gets its window first,
// then its buttons, caption and docking rules, and only then its place.
const UINT g_commandToolbarIds[kCommandToolbarCount] = {
    15100, 15101, 15102, 15103, 15104, 15105, 15106, 15107, 15108, 15109, 15110, 15111, 15112, 15113,
    15114, 15115, 15118, 15119, 15120, 15121, 15122, 15123, 15124, 15125, 15127, 15126, 15128, 15129};

namespace {

constexpr DWORD kDockedStyle = 0x50002834;    // child, visible, top, bottom border, tooltips, fly-by, dynamic size
// Differs from the docked style only by 0x10000000, the WS_VISIBLE bit.
constexpr DWORD kFloatingStyle = 0x40002834;  // the same, hidden

void SetCaptionOf(COrvToolBar& bar, UINT id) {
  char caption[256];
  LoadStringTo(id, caption);
  bar.SetWindowText(caption);
}

}  // namespace

BOOL CreateDockedToolbar(CFrameWnd* frame, COrvToolBar& bar, UINT id) {
  // The tests run in order, because the buttons can be loaded only into a bar that has its window.
  if (!frame || !bar.Create(frame, kDockedStyle, id) || !bar.LoadToolBar(id, TRUE)) return FALSE;
  SetCaptionOf(bar, id);
  bar.EnableDocking(CBRS_ALIGN_ANY);
  frame->DockControlBar(&bar);
  return TRUE;
}

BOOL CreateFloatingToolbar(CFrameWnd* frame, COrvToolBar& bar, UINT id) {
  if (!frame || !bar.Create(frame, kFloatingStyle, id) || !bar.LoadToolBar(id, TRUE)) return FALSE;
  SetCaptionOf(bar, id);
  // No side is allowed, so the user cannot dock the bar by dragging it.
  bar.EnableDocking(0);
  frame->FloatControlBar(&bar, CPoint(200, 200), CBRS_ALIGN_TOP);
  frame->ShowControlBar(&bar, FALSE, FALSE);
  return TRUE;
}

void CreateCommandToolbars(CFrameWnd* frame, COrvToolBar* bars) {
  // Results are ignored: one toolbar that fails does not stop the rest, and HideCommandToolbars
  // passes over bars without a window.
  for (int i = 0; i < kCommandToolbarCount; ++i) CreateFloatingToolbar(frame, bars[i], g_commandToolbarIds[i]);
}

void HideCommandToolbars(CFrameWnd* frame, COrvToolBar* bars) {
  if (!frame) return;
  for (int i = 0; i < kCommandToolbarCount; ++i)
    if (bars[i].m_hWnd) frame->ShowControlBar(&bars[i], FALSE, FALSE);
}
