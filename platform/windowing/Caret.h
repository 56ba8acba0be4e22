// The caret: one per program, owned by a window, blinking on the layer's clock and drawn by inversion.
#pragma once

#include <vector>

#include "platform/system/WinTypes.h"

// A NULL bitmap is a solid caret, (HBITMAP)1 a grey one (drawn solid here).
BOOL CreateCaret(HWND window, HBITMAP bitmap, int width, int height);
BOOL DestroyCaret();
BOOL ShowCaret(HWND window);
BOOL HideCaret(HWND window);
BOOL SetCaretPos(int x, int y);
BOOL GetCaretPos(LPPOINT point);
UINT GetCaretBlinkTime();
// 0 or 0xFFFFFFFF (INFINITE): the caret stays on without blinking.
BOOL SetCaretBlinkTime(UINT milliseconds);

namespace orv::platform {
// BeginPaint takes the caret of the window it paints off the surface and EndPaint puts it back.
void HideCaretWhilePainting(HWND window);
void ShowCaretAfterPainting(HWND window);
// The caret as tests see it: its window, rectangle in client co-ordinates and whether it is shown (not hidden);
// whether its pixels stand inverted on the surface now (shown, and in the on half of its blink), and which ones:
// rectangles of the surface of `top`, its window's top-level window. Captures for tests invert them back, so that
// pictures never depend on the blink.
struct CaretInfo {
  HWND window = nullptr;
  RECT rect{};
  bool visible = false;
  bool drawn = false;
  HWND top = nullptr;
  std::vector<RECT> drawnOnSurface;
};
CaretInfo CurrentCaret();
}  // namespace orv::platform
