// The clipboard, in process: formats, global-memory data and the open/close protocol.
#pragma once

#include <string>

#include "platform/system/WinTypes.h"

#define CF_TEXT 1
#define CF_BITMAP 2
#define CF_METAFILEPICT 3
#define CF_SYLK 4
#define CF_DIF 5
#define CF_TIFF 6
#define CF_OEMTEXT 7
#define CF_DIB 8
#define CF_PALETTE 9
#define CF_PENDATA 10
#define CF_RIFF 11
#define CF_WAVE 12
#define CF_UNICODETEXT 13
#define CF_ENHMETAFILE 14
#define CF_HDROP 15
#define CF_LOCALE 16
#define CF_DIBV5 17

// The data handed to SetClipboardData belongs to the clipboard from then on (a global-memory block, or a bitmap or
// palette handle for those formats); EmptyClipboard frees it.
BOOL OpenClipboard(HWND owner);
BOOL CloseClipboard();
BOOL EmptyClipboard();
HANDLE SetClipboardData(UINT format, HANDLE data);
HANDLE GetClipboardData(UINT format);
BOOL IsClipboardFormatAvailable(UINT format);
UINT EnumClipboardFormats(UINT format);
int CountClipboardFormats();
HWND GetClipboardOwner();
HWND GetOpenClipboardWindow();
// 0xC000 and up; the same name (whatever its case) gives the same number.
UINT RegisterClipboardFormatA(LPCSTR name);
int GetClipboardFormatNameA(UINT format, LPSTR name, int size);

#define RegisterClipboardFormat RegisterClipboardFormatA

namespace orv::platform {
// The clipboard's CF_TEXT up to its terminating zero, for a display backend to offer other programs; false when the
// clipboard holds no text.
bool ClipboardTextForOthers(std::string* text);
}  // namespace orv::platform
#define GetClipboardFormatName GetClipboardFormatNameA
