// The user's own toolbars of a command-bar frame: made under a name, deleted with their stored state.
#pragma once

#include "platform/framework.h"

class COrvMDIFrameWnd;
class COrvToolBar;

// A new floating toolbar with the lowest free identifier of the frame's custom range, or null (no range, the range
// is full (after telling the user) or the window could not be made).
COrvToolBar* CreateCustomToolbar(COrvMDIFrameWnd* frame, LPCTSTR name);
// FALSE when the bar is not one of the frame's custom toolbars; otherwise the bar, its window and its stored state go.
BOOL DeleteCustomToolbar(COrvMDIFrameWnd* frame, COrvToolBar* bar);
