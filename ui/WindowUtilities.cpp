// Window services of long loops and painted swatches: the message pump of one window and the one-pixel 3D frame.
#include "ui/WindowUtilities.h"

int PumpMessages(HWND window) {
  MSG msg;
  while (PeekMessageA(&msg, window, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return 0;
}

void DrawEdgeFrame(HDC dc, const RECT& rect, bool sunken, bool fill) {
  if (fill) {
    HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    FillRect(dc, &rect, face);
    DeleteObject(face);
  }
  const COLORREF black = RGB(0, 0, 0);
  const COLORREF white = RGB(255, 255, 255);
  HPEN topLeft = CreatePen(PS_SOLID, 1, sunken ? black : white);
  HPEN bottomRight = CreatePen(PS_SOLID, 1, sunken ? white : black);
  HGDIOBJ previous = SelectObject(dc, topLeft);
  // Each pair of edges starts from its own corner; lines leave out their last pixel, so the top right and bottom
  // left corners keep what was under them.
  MoveToEx(dc, rect.left, rect.top, nullptr);
  LineTo(dc, rect.right - 1, rect.top);
  MoveToEx(dc, rect.left, rect.top, nullptr);
  LineTo(dc, rect.left, rect.bottom - 1);
  SelectObject(dc, bottomRight);
  MoveToEx(dc, rect.right - 1, rect.bottom - 1, nullptr);
  LineTo(dc, rect.right - 1, rect.top);
  MoveToEx(dc, rect.right - 1, rect.bottom - 1, nullptr);
  LineTo(dc, rect.left, rect.bottom - 1);
  SelectObject(dc, previous);
  DeleteObject(topLeft);
  DeleteObject(bottomRight);
}
