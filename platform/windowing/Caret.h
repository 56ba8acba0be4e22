// The caret: one per program, owned by a window, blinking on the layer's clock and drawn by inversion.
#pragma once

#include "platform/system/WinTypes.h"

// A NULL bitmap is a solid caret, (HBITMAP)1 a grey one (drawn solid here).
BOOL CreateCaret(HWND window, HBITMAP bitmap, int width, int height);
BOOL DestroyCaret();
BOOL ShowCaret(HWND window);
BOOL HideCaret(HWND window);
BOOL SetCaretPos(int x, int y);
BOOL GetCaretPos(LPPOINT point);
UINT GetCaretBlinkTime();
BOOL SetCaretBlinkTime(UINT milliseconds);

namespace orv::platform {
// BeginPaint hides the caret of the window it paints and EndPaint shows it again.
void HideCaretWhilePainting(HWND window);
void ShowCaretAfterPainting(HWND window);
// The caret as tests see it: its window, rectangle in client co-ordinates and whether it is shown.
struct CaretInfo {
  HWND window = nullptr;
  RECT rect{};
  bool visible = false;
};
CaretInfo CurrentCaret();
}  // namespace orv::platform
