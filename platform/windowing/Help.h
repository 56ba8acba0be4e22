// The help viewer (WinHelp with the HELP_* commands) and the context-help library's start-up call.
#pragma once

#include <string>

#include "platform/system/WinTypes.h"

#define HELP_CONTEXT 0x0001u
#define HELP_QUIT 0x0002u
#define HELP_INDEX 0x0003u
#define HELP_CONTENTS 0x0003u
#define HELP_HELPONHELP 0x0004u
#define HELP_SETINDEX 0x0005u
#define HELP_SETCONTENTS 0x0005u
#define HELP_CONTEXTPOPUP 0x0008u
#define HELP_FORCEFILE 0x0009u
#define HELP_CONTEXTMENU 0x000Au
#define HELP_FINDER 0x000Bu
#define HELP_WM_HELP 0x000Cu
#define HELP_SETPOPUP_POS 0x000Du
#define HELP_TCARD_DATA 0x0010u
#define HELP_TCARD_OTHER_CALLER 0x0011u
#define HELP_KEY 0x0101u
#define HELP_COMMAND 0x0102u
#define HELP_PARTIALKEY 0x0105u
#define HELP_MULTIKEY 0x0201u
#define HELP_SETWINPOS 0x0203u
#define HELP_TCARD 0x8000u

// WM_HELP's record: what help was asked for (a window or a menu item) and where.
#define HELPINFO_WINDOW 0x0001
#define HELPINFO_MENUITEM 0x0002
struct HELPINFO {
  UINT cbSize;
  int iContextType;
  int iCtrlId;
  HANDLE hItemHandle;
  DWORD_PTR dwContextId;
  POINT MousePos;
};
typedef HELPINFO* LPHELPINFO;

// Windows help files cannot be shown here: every command but HELP_QUIT returns FALSE (the call is recorded by the
// headless display).
BOOL WinHelpA(HWND owner, LPCSTR helpFile, UINT command, ULONG_PTR data);
inline BOOL WinHelp(HWND owner, LPCSTR helpFile, UINT command, ULONG_PTR data) {
  return WinHelpA(owner, helpFile, command, data);
}

// The context-help library, called once at start-up with the context-help file and a mode value. It only
// remembers them: the help it would show cannot be shown here. Returns TRUE.
BOOL InitContextHelp(LPCSTR helpFile, int mode);

namespace orv::platform {
// What InitContextHelp was last given (empty and 0 before any call).
const std::string& ContextHelpFile();
int ContextHelpMode();
void ResetContextHelp();
}  // namespace orv::platform
