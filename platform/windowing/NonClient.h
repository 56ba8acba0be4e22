// The seam between the window frame and the menus: the menu code draws the menu bar and runs the menu loops that
// the frame's keyboard and mouse start (Alt, F10, Alt+letter, a click on the bar or the system-menu icon).
#pragma once

#include "platform/system/WinTypes.h"

namespace orv::platform {

struct MenuHooks {
  // Draws the window's menu bar in `bar` (window co-ordinates of `windowDC`).
  void (*drawMenuBar)(HWND window, HMENU menu, HDC windowDC, const RECT& bar) = nullptr;
  // SC_KEYMENU: `ch` is 0 for Alt alone or F10, ' ' for the system menu, else the letter typed with Alt. True when
  // the menu code handled it; otherwise a letter goes to the window as WM_MENUCHAR.
  bool (*keyMenu)(HWND window, UINT ch) = nullptr;
  // SC_MOUSEMENU: a press on the menu bar (HTMENU) or the system-menu icon (HTSYSMENU) at a screen point.
  void (*mouseMenu)(HWND window, int hit, POINT screen) = nullptr;
};
void SetMenuHooks(const MenuHooks& hooks);

}  // namespace orv::platform
