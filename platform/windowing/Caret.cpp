// The caret's state and its pixels: inverted on its window's surface while shown, on for one blink time and off
// for the next, counted on the layer's clock from the moment it was last shown or moved.
#include "platform/windowing/Caret.h"

#include "platform/graphics/Surface.h"
#include "platform/system/Clock.h"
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
  DWORD blinkStart = 0;  // the blink's phase counts from here
  HWND top = nullptr;    // whose surface holds the inverted pixels
  Region drawn;          // the pixels inverted now, on that surface
  bool on = false;
};

CaretState& C() {
  static CaretState state;
  return state;
}

// The clock as the message loop reads it: looking does not move the virtual clock on.
DWORD ClockNow() {
  MessageWaitScope wait;
  return GetTickCount();
}

// 0xFFFFFFFF is Windows' INFINITE.
bool Blinks(const CaretState& c) { return c.blinkTime != 0 && c.blinkTime != 0xFFFFFFFFu; }

bool Shown(const CaretState& c) {
  WindowObject* w = c.window ? LookupWindow(c.window) : nullptr;
  return w && c.hideCount == 0 && IsShown(w);
}

// Takes the inverted pixels back off the surface. A surface that went (its window hidden or destroyed) takes them
// with it.
void Erase(CaretState& c) {
  if (!c.on) return;
  c.on = false;
  WindowObject* top = LookupWindow(c.top);
  if (top && top->surface && c.window && LookupWindow(c.window)) {
    for (const RECT& r : c.drawn.Rects()) {
      for (int y = r.top; y < r.bottom; ++y) {
        for (int x = r.left; x < r.right; ++x) {
          if (top->surface->Contains(x, y)) top->surface->SetPixel(x, y, top->surface->Pixel(x, y) ^ 0x00FFFFFFu);
        }
      }
    }
    PresentTopLevel(top);
  }
  c.drawn = Region();
  c.top = nullptr;
}

void Draw(CaretState& c) {
  if (c.on || !Shown(c)) return;
  WindowObject* top = TopLevelOf(LookupWindow(c.window));
  c.drawn = InvertClientArea(c.window, RECT{c.pos.x, c.pos.y, c.pos.x + c.width, c.pos.y + c.height});
  c.top = top ? top->handle : nullptr;
  c.on = true;
}

// The caret comes on now and blinks from here, as it does when shown or moved, so that it is seen at once.
void Restart(CaretState& c) {
  c.blinkStart = ClockNow();
  Draw(c);
}
}  // namespace

void HideCaretWhilePainting(HWND window) {
  CaretState& c = C();
  if (c.window == window && !c.paintHidden) {
    Erase(c);
    c.paintHidden = true;
    ++c.hideCount;
  }
}

void ShowCaretAfterPainting(HWND window) {
  CaretState& c = C();
  if (c.window == window && c.paintHidden) {
    c.paintHidden = false;
    --c.hideCount;
    BlinkCaret(ClockNow());
  }
}

void BlinkCaret(DWORD now) {
  CaretState& c = C();
  if (!c.window) return;
  const bool shown = Shown(c);
  const bool onPhase = !Blinks(c) || ((now - c.blinkStart) / c.blinkTime) % 2 == 0;
  if (shown && onPhase)
    Draw(c);
  else
    Erase(c);
}

int64_t UntilCaretBlink(DWORD now) {
  const CaretState& c = C();
  if (!Shown(c) || !Blinks(c)) return -1;
  return c.blinkTime - (now - c.blinkStart) % c.blinkTime;
}

CaretInfo CurrentCaret() {
  const CaretState& c = C();
  CaretInfo info;
  info.window = c.window;
  info.rect = RECT{c.pos.x, c.pos.y, c.pos.x + c.width, c.pos.y + c.height};
  info.visible = c.window != nullptr && c.hideCount == 0;
  info.drawn = c.on;
  info.top = c.top;
  if (c.on) info.drawnOnSurface = c.drawn.Rects();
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
  Erase(c);  // the one caret of the program moves to its new owner
  c.window = window;
  c.width = width > 0 ? width : 1;  // 0 means the system border width
  c.height = height > 0 ? height : 1;
  c.pos = POINT{0, 0};
  c.hideCount = 1;
  c.paintHidden = false;
  return TRUE;
}

BOOL DestroyCaret() {
  if (!C().window) return FALSE;
  Erase(C());
  ResetCaret();
  return TRUE;
}

BOOL ShowCaret(HWND window) {
  CaretState& c = C();
  if (!c.window || (window && window != c.window) || c.hideCount == 0) return FALSE;
  if (--c.hideCount == 0) Restart(c);
  return TRUE;
}

BOOL HideCaret(HWND window) {
  CaretState& c = C();
  if (!c.window || (window && window != c.window)) return FALSE;
  Erase(c);
  ++c.hideCount;
  return TRUE;
}

BOOL SetCaretPos(int x, int y) {
  CaretState& c = C();
  if (!c.window) return FALSE;
  if (c.pos.x == x && c.pos.y == y) return TRUE;
  Erase(c);
  c.pos = POINT{x, y};
  Restart(c);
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
