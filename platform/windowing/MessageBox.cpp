// Message boxes and beeps, handed to the display backend.
#include "platform/windowing/MessageBox.h"

#include "platform/system/Clock.h"
#include "platform/windowing/DisplayBackend.h"

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  // A message box runs its own message loop: the clock is the loop's to move, not the caller's reads.
  orv::platform::MessageWaitScope wait;
  return orv::platform::Display().ShowMessageBox(owner, text ? text : "", caption ? caption : "Error", type);
}

BOOL MessageBeep(UINT type) {
  orv::platform::Display().Beep(type);
  return TRUE;
}

namespace orv::platform {

const int* MessageBoxButtons(UINT type, int* count) {
  // Indexed by the low four bits of the type, MB_OK (0) to MB_CANCELTRYCONTINUE (6).
  static const int kButtons[7][3] = {
      {IDOK, 0, 0},     {IDOK, IDCANCEL, 0},    {IDABORT, IDRETRY, IDIGNORE},       {IDYES, IDNO, IDCANCEL},
      {IDYES, IDNO, 0}, {IDRETRY, IDCANCEL, 0}, {IDCANCEL, IDTRYAGAIN, IDCONTINUE},
  };
  static const int kCounts[7] = {1, 2, 3, 3, 2, 2, 3};
  UINT kind = type & MB_TYPEMASK;
  if (kind > 6) kind = 0;  // an unknown button set shows OK, as Windows does
  if (count != nullptr) *count = kCounts[kind];
  return kButtons[kind];
}

int SafeMessageBoxAnswer(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
    case MB_YESNOCANCEL:
    case MB_RETRYCANCEL:
    case MB_CANCELTRYCONTINUE:
      return IDCANCEL;
    case MB_ABORTRETRYIGNORE:
      return IDABORT;
    case MB_YESNO:
      return IDNO;
    default:
      return IDOK;
  }
}

}  // namespace orv::platform
