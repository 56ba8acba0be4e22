// Files dropped on a window: the drop handle WM_DROPFILES carries, read with DragQueryFile and released with
// DragFinish.
#pragma once

#include <string>
#include <vector>

#include "platform/system/WinTypes.h"

// A window takes drops once it has WS_EX_ACCEPTFILES, which this sets or clears.
void DragAcceptFiles(HWND window, BOOL accept);
// Index 0xFFFFFFFF gives the number of files. Otherwise the name of file `index` (code page 1254): copies at most
// size - 1 bytes and a NUL and gives the bytes copied; a null buffer gives the length the name needs without its NUL.
// 0 for an unknown drop or index.
UINT DragQueryFileA(HDROP drop, UINT index, LPSTR file, UINT size);
// Where the files were dropped, in the client co-ordinates of the window that took them; FALSE when the point lay
// in its non-client area.
BOOL DragQueryPoint(HDROP drop, LPPOINT point);
// Releases the drop; the handle is no longer valid.
void DragFinish(HDROP drop);

#define DragQueryFile DragQueryFileA

namespace orv::platform {

// Drops files at a screen point, as the desktop hands them over (UTF-8 paths): the window under the point that
// accepts files, or its nearest ancestor that does, gets WM_DROPFILES posted with a new drop. A name the code page
// cannot spell is left out, since the program could not open it. Returns the window, or null when no window there
// accepts files or no name is left (then nothing is posted).
HWND DropFiles(POINT screen, const std::vector<std::string>& utf8Paths);
// Drops not yet released with DragFinish, for tests that check nothing is left behind.
size_t LiveDropCount();
// Forgets every drop (between tests).
void ResetDrops();

}  // namespace orv::platform
