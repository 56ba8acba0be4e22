// The active window and the keyboard focus: WM_ACTIVATE, WM_NCACTIVATE, WM_SETFOCUS and WM_KILLFOCUS.
#pragma once

#include "platform/system/WinTypes.h"

// Only top-level windows are active. Activating sends WM_NCACTIVATE and WM_ACTIVATE to the window losing
// activation, then to the new one, whose DefWindowProc gives it the focus. The foreground window is the active one.
HWND GetActiveWindow();
HWND SetActiveWindow(HWND window);
HWND GetForegroundWindow();
BOOL SetForegroundWindow(HWND window);
HWND GetFocus();
// Activates the window's top-level window first when it is not active; NULL takes the focus away.
HWND SetFocus(HWND window);
