// Message boxes and beeps, with the MB_* flags and ID* results of Windows.
#pragma once

#include <string>

#include "platform/system/WinTypes.h"

// Buttons (low four bits of the type).
#define MB_OK 0x00000000u
#define MB_OKCANCEL 0x00000001u
#define MB_ABORTRETRYIGNORE 0x00000002u
#define MB_YESNOCANCEL 0x00000003u
#define MB_YESNO 0x00000004u
#define MB_RETRYCANCEL 0x00000005u
#define MB_CANCELTRYCONTINUE 0x00000006u
// Icons; each also names the beep that goes with it.
#define MB_ICONHAND 0x00000010u
#define MB_ICONQUESTION 0x00000020u
#define MB_ICONEXCLAMATION 0x00000030u
#define MB_ICONASTERISK 0x00000040u
#define MB_USERICON 0x00000080u
#define MB_ICONWARNING MB_ICONEXCLAMATION
#define MB_ICONERROR MB_ICONHAND
#define MB_ICONSTOP MB_ICONHAND
#define MB_ICONINFORMATION MB_ICONASTERISK
// Default button, modality and the rest.
#define MB_DEFBUTTON1 0x00000000u
#define MB_DEFBUTTON2 0x00000100u
#define MB_DEFBUTTON3 0x00000200u
#define MB_DEFBUTTON4 0x00000300u
#define MB_APPLMODAL 0x00000000u
#define MB_SYSTEMMODAL 0x00001000u
#define MB_TASKMODAL 0x00002000u
#define MB_HELP 0x00004000u
#define MB_NOFOCUS 0x00008000u
#define MB_SETFOREGROUND 0x00010000u
#define MB_DEFAULT_DESKTOP_ONLY 0x00020000u
#define MB_TOPMOST 0x00040000u
#define MB_RIGHT 0x00080000u
#define MB_RTLREADING 0x00100000u
#define MB_TYPEMASK 0x0000000Fu
#define MB_ICONMASK 0x000000F0u
#define MB_DEFMASK 0x00000F00u
#define MB_MODEMASK 0x00003000u
#define MB_MISCMASK 0x0000C000u

// Results: the button that closed the box.
#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7
#define IDCLOSE 8
#define IDHELP 9
#define IDTRYAGAIN 10
#define IDCONTINUE 11

// Shows a modal message box through the display backend. A null caption reads "Error", as on Windows.
int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
inline int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  return MessageBoxA(owner, text, caption, type);
}

// Sounds the beep of an icon type (MB_ICON*, MB_OK) or, for 0xFFFFFFFF, the simple beep.
BOOL MessageBeep(UINT type);

namespace orv::platform {
// The buttons a message box of this type shows, as ID* values in their order; `count` receives how many (1 to 3).
const int* MessageBoxButtons(UINT type, int* count);
// The answer given when no one can answer a box: the button that declines or stops (Cancel, No, Abort; OK for
// a box with only OK), so that an unattended box never starts work, overwrites, or loops on Retry.
int SafeMessageBoxAnswer(UINT type);
// The message box as a dialog of the dialog manager: the icon of its MB_ICON* kind, the text wrapped, the buttons
// of its type with the default one (MB_DEFBUTTONn) focused. The X11 backend shows boxes this way. The modal form
// returns the button pressed; the modeless one is for pictures of a box. MB_HELP's button is left out.
int RunMessageBoxDialog(HWND owner, const std::string& text, const std::string& caption, UINT type);
HWND CreateMessageBoxDialog(HWND owner, const std::string& text, const std::string& caption, UINT type);
}  // namespace orv::platform
