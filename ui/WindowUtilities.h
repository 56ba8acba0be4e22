// Window services of long loops and painted swatches: the message pump of one window and the one-pixel 3D frame.
#pragma once

#include "platform/win32.h"

// Removes, translates and dispatches every message pending for the window (and its children) and returns 0, so that
// a window keeps painting while a long computation runs on the user-interface thread.
int PumpMessages(HWND window);

// Paints a one-pixel frame on the rectangle: black top and left edges and white right and bottom edges when sunken,
// the colours swapped when raised; with fill the rectangle is first filled with the button-face colour.
void DrawEdgeFrame(HDC dc, const RECT& rect, bool sunken, bool fill);
