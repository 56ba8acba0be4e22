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

// The toolbars context menu's entries 4501 to 4510: the custom toolbar at position (command - 4501) is shown when
// hidden and hidden when shown; FALSE when there is no such toolbar.
constexpr UINT ID_CUSTOM_TOOLBAR_FIRST = 4501;
constexpr UINT ID_CUSTOM_TOOLBAR_LAST = 4510;
BOOL ToggleCustomToolbar(COrvMDIFrameWnd* frame, UINT command);
// Disabled without such a toolbar, else enabled and checked while the toolbar is visible.
void UpdateCustomToolbarCommand(COrvMDIFrameWnd* frame, CCmdUI* cmdUI);
