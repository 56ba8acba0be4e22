// The caret's state: its owner, size, position and hide count. It is not drawn on the surface, so that pixels
// under test never depend on a blink phase.
#include "platform/windowing/Caret.h"

#include "platform/windowing/WindowTable.h"

namespace orv::platform {

namespace {
struct CaretState {
  HWND window = nullptr;
  int width = 0;
  int height = 0;
  POINT pos{0, 0};
  int hideCount = 1;  // a new caret is hidden until ShowCaret
  bool paintHidden = false;
  UINT blinkTime = 530;
};

CaretState& C() {
  static CaretState state;
  return state;
}
}  // namespace

void HideCaretWhilePainting(HWND window) {
  CaretState& c = C();
  if (c.window == window && !c.paintHidden) {
    c.paintHidden = true;
    ++c.hideCount;
  }
}

void ShowCaretAfterPainting(HWND window) {
  CaretState& c = C();
  if (c.window == window && c.paintHidden) {
    c.paintHidden = false;
    --c.hideCount;
  }
}

CaretInfo CurrentCaret() {
  const CaretState& c = C();
  CaretInfo info;
  info.window = c.window;
  info.rect = RECT{c.pos.x, c.pos.y, c.pos.x + c.width, c.pos.y + c.height};
  info.visible = c.window != nullptr && c.hideCount == 0;
  return info;
}

void ResetCaret() {
  const UINT blink = C().blinkTime;
  C() = CaretState();
  C().blinkTime = blink;
}

}  // namespace orv::platform

using namespace orv::platform;

BOOL CreateCaret(HWND window, HBITMAP, int width, int height) {
  if (!LookupWindow(window)) return FALSE;
  CaretState& c = C();
  c.window = window;
  c.width = width > 0 ? width : 1;   // 0 means the system border width
  c.height = height > 0 ? height : 1;
  c.pos = POINT{0, 0};
  c.hideCount = 1;
  c.paintHidden = false;
  return TRUE;
}

BOOL DestroyCaret() {
  if (!C().window) return FALSE;
  ResetCaret();
  return TRUE;
}

BOOL ShowCaret(HWND window) {
  CaretState& c = C();
  if (!c.window || (window && window != c.window) || c.hideCount == 0) return FALSE;
  --c.hideCount;
  return TRUE;
}

BOOL HideCaret(HWND window) {
  CaretState& c = C();
  if (!c.window || (window && window != c.window)) return FALSE;
  ++c.hideCount;
  return TRUE;
}

BOOL SetCaretPos(int x, int y) {
  if (!C().window) return FALSE;
  C().pos = POINT{x, y};
  return TRUE;
}

BOOL GetCaretPos(LPPOINT point) {
  if (!point) return FALSE;
  *point = C().pos;
  return TRUE;
}

UINT GetCaretBlinkTime() { return C().blinkTime; }

BOOL SetCaretBlinkTime(UINT milliseconds) {
  C().blinkTime = milliseconds;
  return TRUE;
}
