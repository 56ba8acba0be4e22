// The mouse cursor shape: set by WM_SETCURSOR answers, shown by the display backend.
#pragma once

#include "platform/system/WinTypes.h"

// Cursors themselves (LoadCursor) are resources; the layer only remembers which one is current and how often it
// was hidden.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
int ShowCursor(BOOL show);
BOOL ClipCursor(const RECT* rect);
BOOL GetClipCursor(LPRECT rect);
