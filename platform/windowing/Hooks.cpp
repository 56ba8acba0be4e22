// Window creation hooks: the installed procedures, newest first, and the call CreateWindowEx makes.
#include "platform/windowing/Hooks.h"

#include <cstdint>
#include <vector>

namespace {

struct Hook {
  HHOOK handle;
  HOOKPROC proc;
};

// Handles count up from 1 and are never reused within a run, so a stale handle never unhooks a newer hook.
struct HookState {
  std::vector<Hook> hooks;  // oldest first
  uintptr_t next = 1;
};

HookState& HooksState() {
  static HookState state;
  return state;
}

// The hook after `hook` in calling order (newest first), or null.
const Hook* After(HHOOK hook) {
  const auto& hooks = HooksState().hooks;
  for (size_t i = hooks.size(); i-- > 0;) {
    if (hooks[i].handle == hook) return i > 0 ? &hooks[i - 1] : nullptr;
  }
  return nullptr;
}

}  // namespace

HHOOK SetWindowsHookExA(int idHook, HOOKPROC proc, HINSTANCE, DWORD) {
  if (idHook != WH_CBT || !proc) return nullptr;
  HookState& s = HooksState();
  HHOOK handle = reinterpret_cast<HHOOK>(s.next++);
  s.hooks.push_back(Hook{handle, proc});
  return handle;
}

BOOL UnhookWindowsHookEx(HHOOK hook) {
  auto& hooks = HooksState().hooks;
  for (auto it = hooks.begin(); it != hooks.end(); ++it) {
    if (it->handle == hook) {
      hooks.erase(it);
      return TRUE;
    }
  }
  return FALSE;
}

LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam) {
  const Hook* next = After(hook);
  return next ? next->proc(code, wParam, lParam) : 0;
}

namespace orv::platform {

LRESULT RunCreationHooks(HWND hWnd, CREATESTRUCTA* cs) {
  const auto& hooks = HooksState().hooks;
  if (hooks.empty()) return 0;
  CBT_CREATEWNDA info{cs, HWND_TOP};
  // The newest hook decides; it passes the call on with CallNextHookEx.
  const HOOKPROC newest = hooks.back().proc;
  return newest(HCBT_CREATEWND, reinterpret_cast<WPARAM>(hWnd), reinterpret_cast<LPARAM>(&info));
}

}  // namespace orv::platform
