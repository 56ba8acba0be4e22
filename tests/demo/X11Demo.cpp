// A small program that shows the platform layer on an X server: a frame window with a caption and a child that
// counts clicks and shows the last character typed. Run it with $DISPLAY set; without one it runs headless and ends.
#include <cstdio>
#include <string>

#include "platform/display/X11Display.h"
#include "platform/win32.h"

namespace {

int g_clicks = 0;
std::string g_typed;

LRESULT CALLBACK ChildProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      ++g_clicks;
      SetFocus(window);
      InvalidateRect(window, nullptr, TRUE);
      return 0;
    case WM_CHAR:
      g_typed = std::string(1, static_cast<char>(wParam));
      InvalidateRect(window, nullptr, TRUE);
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(window, &ps);
      RECT client;
      GetClientRect(window, &client);
      HBRUSH brush = CreateSolidBrush(RGB(255, 255, 224));
      FillRect(dc, &client, brush);
      DeleteObject(brush);
      char line[64];
      std::snprintf(line, sizeof line, "Tıklama: %d", g_clicks);
      TextOutA(dc, 8, 8, line, static_cast<int>(std::string(line).size()));
      const std::string typed = "Son harf: " + g_typed;
      TextOutA(dc, 8, 28, typed.c_str(), static_cast<int>(typed.size()));
      EndPaint(window, &ps);
      return 0;
    }
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

LRESULT CALLBACK FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

int main() {
  WNDCLASSA frameClass{};
  frameClass.lpfnWndProc = &FrameProc;
  frameClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  frameClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  frameClass.lpszClassName = "OrvDemoFrame";
  WNDCLASSA childClass{};
  childClass.style = CS_DBLCLKS;
  childClass.lpfnWndProc = &ChildProc;
  childClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  childClass.lpszClassName = "OrvDemoChild";
  if (!RegisterClassA(&frameClass) || !RegisterClassA(&childClass)) return 1;
  HWND frame = CreateWindowExA(0, "OrvDemoFrame", "Orv: X11 örneği (ş ğ İ ı)", WS_OVERLAPPEDWINDOW, 80, 60, 420, 260,
                               nullptr, nullptr, nullptr, nullptr);
  HWND child = CreateWindowExA(WS_EX_CLIENTEDGE, "OrvDemoChild", "", WS_CHILD | WS_VISIBLE, 20, 20, 260, 120, frame,
                               reinterpret_cast<HMENU>(1), nullptr, nullptr);
  if (!frame || !child) return 1;
  ShowWindow(frame, SW_SHOW);
  UpdateWindow(frame);
  SetFocus(child);
  if (!dynamic_cast<orv::platform::X11Display*>(&orv::platform::Display())) {
    std::fprintf(stderr, "No X server: set $DISPLAY to see the demonstration.\n");
    DestroyWindow(frame);
    return 0;
  }
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return static_cast<int>(msg.wParam);
}
