// Input helpers for tests, on the platform's injection path.
#include "platform/testing/Input.h"

namespace orv::testing {

namespace {
// Turns test gestures into the platform's injected mouse and key events, and runs the queue
// afterwards. Client points go through ToScreen first, since injection takes screen co-ordinates,
// and larger gestures are built from smaller ones: a double click is two clicks, typed text a run
// of key presses. The input helpers don't pump, so a test calls PumpUntilIdle or
// AdvanceTimeAndPump to have queued messages dispatched.
POINT ToScreen(HWND window, POINT client) {
  ClientToScreen(window, &client);
  return client;
}
}  // namespace

void MoveMouse(HWND window, POINT client) { orv::platform::InjectMouseMove(ToScreen(window, client)); }

void Click(HWND window, POINT client, MouseButton button) { ClickScreen(ToScreen(window, client), button); }

void ClickScreen(POINT screen, MouseButton button) {
  orv::platform::InjectMouseButton(button, true, screen);
  orv::platform::InjectMouseButton(button, false, screen);
}

void DoubleClick(HWND window, POINT client) {
  Click(window, client);
  Click(window, client);
}

void Drag(HWND window, POINT from, POINT to, int steps, MouseButton button) {
  // The points are taken in the window's co-ordinates as they are when the drag starts.
  const POINT a = ToScreen(window, from), b = ToScreen(window, to);
  orv::platform::InjectMouseButton(button, true, a);
  // Guards the division below; zero or fewer steps become one move straight to the end.
  if (steps < 1) steps = 1;
  // Multiplying before dividing lands the last step exactly on b: from x 0 to 10 in 4 steps the
  // moves go to 2, 5, 7 and 10.
  for (int i = 1; i <= steps; ++i) {
    orv::platform::InjectMouseMove(POINT{a.x + (b.x - a.x) * i / steps, a.y + (b.y - a.y) * i / steps});
  }
  orv::platform::InjectMouseButton(button, false, b);
}

HWND DropFiles(HWND window, POINT client, const std::vector<std::string>& utf8Paths) {
  return orv::platform::DropFiles(ToScreen(window, client), utf8Paths);
}

void KeyDown(int virtualKey) { orv::platform::InjectKey(virtualKey, true); }
void KeyUp(int virtualKey) { orv::platform::InjectKey(virtualKey, false); }

void PressKey(int virtualKey) {
  KeyDown(virtualKey);
  KeyUp(virtualKey);
}

void PressKeys(std::initializer_list<int> modifiers, int virtualKey) {
  for (int m : modifiers) KeyDown(m);
  PressKey(virtualKey);
  for (auto it = modifiers.end(); it != modifiers.begin();) KeyUp(*--it);
}

void TypeText(const std::string& text) {
  for (char c : text) {
    const SHORT scan = VkKeyScanA(c);
    if (scan == -1) continue;
    const int vk = scan & 0xFF;
    // The high byte is the shift state: 0x100 Shift, 0x200 Ctrl, 0x400 Alt. Ctrl with Alt is
    // tested first, because the 0x200 test below would match it too and drop the Alt.
    if ((scan & 0x600) == 0x600)
      PressKeys({VK_CONTROL, VK_MENU}, vk);
    else if (scan & 0x100)
      PressKeys({VK_SHIFT}, vk);
    else if (scan & 0x200)
      PressKeys({VK_CONTROL}, vk);
    else
      PressKey(vk);
  }
}

int PumpUntilIdle(int limit) {
  int handled = 0;
  MSG msg;
  while (handled < limit && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      // Leave the quit for the loop that the test may run next.
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
    ++handled;
  }
  return handled;
}

int AdvanceTimeAndPump(DWORD milliseconds) {
  orv::platform::AdvanceVirtualClock(milliseconds);
  return PumpUntilIdle();
}

}  // namespace orv::testing
