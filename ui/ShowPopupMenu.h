// Opens a menu as a command-bar popup menu at a point given on the screen or in a window's client area.
#pragma once

#include "platform/framework.h"

// With `clientPoint` and a `reference` window the point is in that window's client co-ordinates. The popup owns the
// menu from then on (and is gone with it when its window could not be made: FALSE).
BOOL ShowPopupMenu(CWnd* owner, HMENU menu, CPoint point, CWnd* reference, BOOL clientPoint);
