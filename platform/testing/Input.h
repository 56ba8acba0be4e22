// Input helpers for tests: clicks, drags, typing and keys through the same injection path the X11 backend uses,
// the clock, and pumping the queue until nothing is left to do.
#pragma once

#include <string>
#include <vector>

#include "platform/win32.h"

namespace orv::testing {

using orv::platform::MouseButton;

// Mouse, at a point in a window's client co-ordinates (the helpers convert to the screen).
void MoveMouse(HWND window, POINT client);
void Click(HWND window, POINT client, MouseButton button = MouseButton::Left);
void DoubleClick(HWND window, POINT client);
// Press at `from`, move in `steps` equal steps to `to`, release there.
void Drag(HWND window, POINT from, POINT to, int steps = 4, MouseButton button = MouseButton::Left);
// Mouse at a screen point.
void ClickScreen(POINT screen, MouseButton button = MouseButton::Left);

// Files dropped from the desktop (UTF-8 paths) at a point in a window's client co-ordinates; the window there that
// accepts files, or its nearest ancestor that does, gets WM_DROPFILES posted. Returns that window, or null.
HWND DropFiles(HWND window, POINT client, const std::vector<std::string>& utf8Paths);

// Keys: one key pressed and released; a key with modifiers held (VK_CONTROL, VK_SHIFT, VK_MENU), released in
// reverse order; text typed character by character on the Turkish Q layout (code page 1254).
void PressKey(int virtualKey);
void PressKeys(std::initializer_list<int> modifiers, int virtualKey);
void KeyDown(int virtualKey);
void KeyUp(int virtualKey);
void TypeText(const std::string& text);

// Runs the message loop's body (PeekMessage, TranslateMessage, DispatchMessage) until the queue is empty and no
// window needs painting and no timer is due; returns the messages handled. Stops after `limit` messages.
int PumpUntilIdle(int limit = 100000);
// Moves the virtual clock on and pumps, so that timers due by then fire in order.
int AdvanceTimeAndPump(DWORD milliseconds);

}  // namespace orv::testing
