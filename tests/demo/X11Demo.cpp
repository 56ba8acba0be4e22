// A small program that shows the platform layer on an X server, standing in for the program until its shell exists:
// a multiple-document frame with a menu, a status bar and a child, and a message box. Run it with $DISPLAY set;
// without one it opens the windows headless and ends.
#include <cstdio>

#include "platform/display/X11Display.h"
#include "tests/demo/DemoFrame.h"

int main() {
  orv::demo::DemoWindows windows = orv::demo::OpenDemoWindows();
  if (!windows.frame) return 1;
  const HWND frame = windows.frame->m_hWnd;
  if (!dynamic_cast<orv::platform::X11Display*>(&orv::platform::Display())) {
    std::fprintf(stderr, "No X server: set $DISPLAY to see the demonstration.\n");
    ::DestroyWindow(frame);
    return 0;
  }
  // Until the frame is closed (the window manager's close, or Alt+F4).
  MSG msg;
  while (::IsWindow(frame) && ::GetMessageA(&msg, nullptr, 0, 0) > 0) {
    if (msg.message == WM_COMMAND && LOWORD(msg.wParam) == orv::demo::kExitCommand) ::DestroyWindow(frame);
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
  }
  return 0;
}
