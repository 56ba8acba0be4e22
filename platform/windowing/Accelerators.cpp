// Keyboard accelerators at work: matching key messages against a table and sending the command.
#include "platform/windowing/Accelerators.h"

#include <cctype>
#include <vector>

#include "platform/system/LastError.h"
#include "platform/windowing/Keyboard.h"
#include "platform/windowing/Menus.h"
#include "platform/windowing/Message.h"
#include "platform/windowing/Window.h"

namespace {

// Matches one keyboard message against an accelerator table and, on a match, sends the window its
// command. TranslateAcceleratorA copies the whole table, then tries its entries in order through
// Matches, which asks Held for the modifier keys on virtual-key entries. The first matching entry
// decides the outcome: its command is sent, or swallowed when the menu bar shows it disabled, and
// later entries are not tried.
bool Held(int virtualKey) { return GetKeyState(virtualKey) < 0; }

bool Matches(const ACCEL& a, const MSG& msg) {
  const BYTE modifiers = a.fVirt & (FSHIFT | FCONTROL | FALT);
  switch (msg.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
      // Masking out FVIRTKEY above lets the last comparison be exact: an entry for Ctrl+S does not
      // match while Shift is also down.
      if (!(a.fVirt & FVIRTKEY) || a.key != static_cast<WORD>(msg.wParam)) return false;
      BYTE held = 0;
      if (Held(VK_SHIFT)) held |= FSHIFT;
      if (Held(VK_CONTROL)) held |= FCONTROL;
      if (Held(VK_MENU)) held |= FALT;
      return held == modifiers;
    }
    case WM_CHAR:
      return !(a.fVirt & FVIRTKEY) && !(a.fVirt & FALT) && a.key == static_cast<WORD>(msg.wParam);
    case WM_SYSCHAR: {
      if ((a.fVirt & FVIRTKEY) || !(a.fVirt & FALT)) return false;
      const int key = a.key, ch = static_cast<int>(msg.wParam & 0xFF);
      return key == ch || (key < 128 && ch < 128 && std::toupper(key) == std::toupper(ch));
    }
    default:
      return false;
  }
}

}  // namespace

int TranslateAcceleratorA(HWND window, HACCEL table, LPMSG msg) {
  if (!msg || !IsWindow(window)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  if (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN && msg->message != WM_CHAR &&
      msg->message != WM_SYSCHAR)
    return 0;
  // A null buffer asks only for the number of entries, which sizes the vector for the second call.
  const int count = CopyAcceleratorTableA(table, nullptr, 0);
  if (count <= 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  std::vector<ACCEL> entries(static_cast<size_t>(count));
  CopyAcceleratorTableA(table, entries.data(), count);
  for (const ACCEL& a : entries) {
    if (!Matches(a, *msg)) continue;
    // A command the menu bar shows disabled does not run from its key either.
    if (HMENU bar = GetMenu(window)) {
      const UINT state = GetMenuState(bar, a.cmd, MF_BYCOMMAND);
      // 0xFFFFFFFF means the menu bar has no such command; without this test its set bits would
      // read as grayed.
      if (state != 0xFFFFFFFFu && (state & (MF_GRAYED | MF_DISABLED))) return 1;
    }
    SendMessageA(window, WM_COMMAND, MAKEWPARAM(a.cmd, 1), 0);
    return 1;
  }
  return 0;
}
