// Keyboard accelerators at work: a key message matched against an accelerator table becomes a command.
#pragma once

#include "platform/system/Resources.h"
#include "platform/system/WinTypes.h"
#include "platform/windowing/WinMessages.h"

// A WM_KEYDOWN or WM_SYSKEYDOWN matches a virtual-key entry (FVIRTKEY) whose Shift, Ctrl and Alt (FSHIFT, FCONTROL,
// FALT) are exactly those held, as GetKeyState tells them; a WM_CHAR matches a character entry without FALT and a
// WM_SYSCHAR one with FALT (letters without regard to case). The match is sent to `window` as WM_COMMAND with 1 in
// the high word of wParam, unless the command stands disabled or grayed in the window's menu bar, in which case
// the key is swallowed silently. Returns TRUE when the message matched, so the loop does not dispatch it.
int TranslateAcceleratorA(HWND window, HACCEL table, LPMSG msg);
#define TranslateAccelerator TranslateAcceleratorA
