// The help viewer and the context-help library, over the display backend.
#include "platform/windowing/Help.h"

#include "platform/windowing/DisplayBackend.h"

namespace {
struct ContextHelpState {
  std::string file;
  int mode = 0;
};
ContextHelpState& ContextHelp() {
  static ContextHelpState state;
  return state;
}
}  // namespace

BOOL WinHelpA(HWND owner, LPCSTR helpFile, UINT command, ULONG_PTR data) {
  const bool shown = orv::platform::Display().ShowHelp(owner, helpFile ? helpFile : "", command, data);
  // Closing a viewer that never opened succeeds, as it does on Windows.
  if (command == HELP_QUIT) return TRUE;
  return shown ? TRUE : FALSE;
}

BOOL InitContextHelp(LPCSTR helpFile, int mode) {
  ContextHelp().file = helpFile ? helpFile : "";
  ContextHelp().mode = mode;
  return TRUE;
}

namespace orv::platform {
const std::string& ContextHelpFile() { return ContextHelp().file; }
int ContextHelpMode() { return ContextHelp().mode; }
void ResetContextHelp() { ContextHelp() = ContextHelpState{}; }
}  // namespace orv::platform
