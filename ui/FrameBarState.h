// Storing and restoring a command-bar frame's bars: each bar's buttons, the user's own toolbars and the docking.
#pragma once

#include "platform/framework.h"

class COrvMDIFrameWnd;
class COrvToolBar;

// "Software\<registry key>\<profile name>\Custom Toolbars" of the running application.
CString GetCustomToolbarsKey();
// `bars` in their stored order, the menu bar first; null entries are skipped. The menu bar is read once more at
// the end, after the other bars may have changed what it shows. The docking is applied only when it names bars
// the frame has.
void LoadBarState(COrvMDIFrameWnd* frame, COrvToolBar* const* bars, int count);
// The bars in [firstHiddenId, lastHiddenId] are hidden first, so they come back only when a command shows them.
void SaveBarState(COrvMDIFrameWnd* frame, COrvToolBar* const* bars, int count, int firstHiddenId, int lastHiddenId);
