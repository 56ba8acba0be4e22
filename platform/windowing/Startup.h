// Start-up: the system version, the command line and show state, and the libraries' start-up calls.
#pragma once

#include <string>
#include <vector>

#include "platform/system/WinTypes.h"
#include "platform/windowing/WinStyles.h"

// The system version: pinned to Windows NT 4.0 (major 4, minor 0, build 1381, the NT platform), the system the
// program's look was made for; the program draws its 3D edges and picks its fonts from the major version.
// GetVersion gives 0x05650004: major in the low byte, minor in the next, build in the high word (high bit clear: NT).
DWORD GetVersion();

#define VER_PLATFORM_WIN32s 0
#define VER_PLATFORM_WIN32_WINDOWS 1
#define VER_PLATFORM_WIN32_NT 2

struct OSVERSIONINFOA {
  DWORD dwOSVersionInfoSize;  // set by the caller to sizeof(OSVERSIONINFOA)
  DWORD dwMajorVersion;
  DWORD dwMinorVersion;
  DWORD dwBuildNumber;
  DWORD dwPlatformId;
  CHAR szCSDVersion[128];
};
typedef OSVERSIONINFOA OSVERSIONINFO;
typedef OSVERSIONINFOA* LPOSVERSIONINFOA;
typedef OSVERSIONINFOA* LPOSVERSIONINFO;

// FALSE with ERROR_INSUFFICIENT_BUFFER when the size field is not that of the record.
BOOL GetVersionExA(LPOSVERSIONINFOA info);
inline BOOL GetVersionEx(LPOSVERSIONINFOA info) { return GetVersionExA(info); }

// The arguments as the program sees them: code page 1254, argv[0] the program. Empty until InitPlatform.
extern int __argc;
extern char** __argv;
// The whole command line as Windows gives it: the program, then each argument, quoted where it holds blanks or
// quotes (backslashes before a quote doubled), separated by one space.
LPSTR GetCommandLineA();
inline LPSTR GetCommandLine() { return GetCommandLineA(); }

// Library start-up calls: each succeeds and does nothing, since the pieces they prepare are always ready here.
BOOL AfxOleInit();
void AfxEnableControlContainer();
BOOL Enable3dControls();
BOOL AfxInitRichEdit();

#define ICC_LISTVIEW_CLASSES 0x00000001u
#define ICC_TREEVIEW_CLASSES 0x00000002u
#define ICC_BAR_CLASSES 0x00000004u
#define ICC_TAB_CLASSES 0x00000008u
#define ICC_UPDOWN_CLASS 0x00000010u
#define ICC_PROGRESS_CLASS 0x00000020u
#define ICC_HOTKEY_CLASS 0x00000040u
#define ICC_ANIMATE_CLASS 0x00000080u
#define ICC_WIN95_CLASSES 0x000000FFu
#define ICC_DATE_CLASSES 0x00000100u
#define ICC_USEREX_CLASSES 0x00000200u
#define ICC_COOL_CLASSES 0x00000400u
#define ICC_INTERNET_CLASSES 0x00000800u
#define ICC_PAGESCROLLER_CLASS 0x00001000u
#define ICC_NATIVEFNTCTL_CLASS 0x00002000u
#define ICC_STANDARD_CLASSES 0x00004000u
#define ICC_LINK_CLASS 0x00008000u

struct INITCOMMONCONTROLSEX {
  DWORD dwSize;  // sizeof(INITCOMMONCONTROLSEX)
  DWORD dwICC;   // ICC_* classes wanted
};
typedef INITCOMMONCONTROLSEX* LPINITCOMMONCONTROLSEX;

void InitCommonControls();
// FALSE when the record is missing or its size field is wrong.
BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* init);

namespace orv::platform {

// Called once by the program's main: keeps the arguments converted from UTF-8 to code page 1254 (a character the
// code page lacks becomes '?'), builds the command line and sets the initial show command to SW_SHOWNORMAL.
// Calling it again replaces everything.
void InitPlatform(int argc, char** argv);
// The show command the program was started with (SW_SHOWNORMAL unless a test sets another).
int InitialShowCommand();
void SetInitialShowCommand(int showCommand);
// The arguments after the program, as one line (what WinMain receives): the command line less the program.
LPSTR CommandLineArguments();

}  // namespace orv::platform
