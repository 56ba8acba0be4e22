// Painting windows: update regions, WM_PAINT through BeginPaint and EndPaint, window DCs and scrolling.
#pragma once

#include "platform/system/WinTypes.h"
#include "platform/windowing/WinStyles.h"

struct PAINTSTRUCT {
  HDC hdc;
  BOOL fErase;  // TRUE when WM_ERASEBKGND left the background for the program to erase
  RECT rcPaint;
  BOOL fRestore;
  BOOL fIncUpdate;
  BYTE rgbReserved[32];
};
typedef PAINTSTRUCT* LPPAINTSTRUCT;

// Invalidating a window without WS_CLIPCHILDREN invalidates its children under the area too, as on Windows. A NULL
// window (the whole screen) does nothing.
BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase);
BOOL InvalidateRgn(HWND window, HRGN region, BOOL erase);
BOOL ValidateRect(HWND window, const RECT* rect);
BOOL ValidateRgn(HWND window, HRGN region);
BOOL GetUpdateRect(HWND window, LPRECT rect, BOOL erase);
int GetUpdateRgn(HWND window, HRGN region, BOOL erase);
BOOL UpdateWindow(HWND window);
BOOL RedrawWindow(HWND window, const RECT* rect, HRGN region, UINT flags);
// Sends WM_NCPAINT when the frame is invalid and WM_ERASEBKGND when the background is, then validates.
HDC BeginPaint(HWND window, LPPAINTSTRUCT paint);
BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);
// GetDC(window) and ReleaseDC are declared with the graphics functions; the window layer answers them.
HDC GetDCEx(HWND window, HRGN clip, DWORD flags);
HDC GetWindowDC(HWND window);
BOOL ScrollWindow(HWND window, int dx, int dy, const RECT* scroll, const RECT* clip);
int ScrollWindowEx(HWND window, int dx, int dy, const RECT* scroll, const RECT* clip, HRGN update, LPRECT updateRect,
                   UINT flags);
BOOL LockWindowUpdate(HWND window);
HWND WindowFromDC(HDC dc);

namespace orv::platform {
// Installs the layer's answers to GetDC(window) and ReleaseDC(window, dc) in the graphics half (done on first use).
void InstallWindowDCs();
}  // namespace orv::platform
