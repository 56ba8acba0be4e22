// Window creation hooks: a procedure told of each new window before its first message, as the framework needs to
// attach its window object to a control whose class has a procedure of its own.
#pragma once

#include "platform/windowing/Window.h"

DECLARE_HANDLE(HHOOK);

inline constexpr int WH_CBT = 5;
inline constexpr int HCBT_CREATEWND = 3;

struct CBT_CREATEWNDA {
  CREATESTRUCTA* lpcs;
  HWND hwndInsertAfter;
};

using HOOKPROC = LRESULT (*)(int code, WPARAM wParam, LPARAM lParam);

// Only WH_CBT is kept, and of its codes only HCBT_CREATEWND is sent: wParam is the new window, lParam its
// CBT_CREATEWNDA. Hooks run newest first; a non-zero answer destroys the window and fails its creation.
HHOOK SetWindowsHookExA(int idHook, HOOKPROC proc, HINSTANCE instance, DWORD threadId);
BOOL UnhookWindowsHookEx(HHOOK hook);
LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam);

#define SetWindowsHookEx SetWindowsHookExA

namespace orv::platform {
// Called by CreateWindowEx once the window exists and before its first message.
LRESULT RunCreationHooks(HWND hWnd, CREATESTRUCTA* cs);
}  // namespace orv::platform
