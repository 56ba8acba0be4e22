// The active top-level window and the keyboard focus, with the messages that announce their changes.
#include "platform/windowing/WindowActivation.h"

#include "platform/windowing/Message.h"
#include "platform/windowing/WindowTable.h"

namespace orv::platform {

namespace {
struct ActivationState {
  HWND active = nullptr;
  HWND focus = nullptr;
  bool appActive = false;
};

ActivationState& A() {
  static ActivationState state;
  return state;
}
}  // namespace

HWND ActiveWindow() { return A().active; }
HWND FocusWindow() { return A().focus; }

// Tool windows and windows marked not to activate keep the frame active when they are shown or moved; only an
// explicit SetActiveWindow (or a click they accept) activates them.
bool TakesActivation(const WindowObject* w) {
  return w && !(w->exStyle & (WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE)) && !(w->style & WS_CHILD);
}

void ActivateWindow(HWND window, int how) {
  ActivationState& s = A();
  WindowObject* w = LookupWindow(window);
  if (w && !IsTopLevel(w)) w = TopLevelOf(w);
  if (!w) return;
  window = w->handle;
  if (s.active == window) return;
  const HWND old = s.active;
  s.active = window;
  if (old && LookupWindow(old)) {
    Send(old, WM_NCACTIVATE, FALSE, reinterpret_cast<LPARAM>(window));
    Send(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, IsIconic(old) ? 1 : 0), reinterpret_cast<LPARAM>(window));
  }
  if (s.active != window || !LookupWindow(window)) return;
  if (!s.appActive) {
    s.appActive = true;
    Send(window, WM_ACTIVATEAPP, TRUE, 0);
    if (s.active != window || !LookupWindow(window)) return;
  }
  // The window comes to the top of its band unless it was put elsewhere on purpose.
  if ((w = LookupWindow(window)) && !(w->style & WS_CHILD)) {
    SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  if (s.active != window || !LookupWindow(window)) return;
  Send(window, WM_NCACTIVATE, TRUE, reinterpret_cast<LPARAM>(old));
  Send(window, WM_ACTIVATE, MAKEWPARAM(how, IsIconic(window) ? 1 : 0), reinterpret_cast<LPARAM>(old));
}

void ActivateAnotherThan(HWND leaving) {
  // The owner first, else the frontmost visible, enabled top-level window that takes activation.
  WindowObject* l = LookupWindow(leaving);
  HWND next = nullptr;
  if (l && l->owner && IsWindowVisible(l->owner) && IsWindowEnabled(l->owner)) next = l->owner;
  if (!next) {
    for (HWND top : Desktop()->children) {
      WindowObject* t = LookupWindow(top);
      if (top == leaving || !t || t->destroying || !(t->style & WS_VISIBLE) || (t->style & WS_DISABLED)) continue;
      if ((t->style & WS_MINIMIZE) || !TakesActivation(t)) continue;
      next = top;
      break;
    }
  }
  if (next) {
    ActivateWindow(next, WA_ACTIVE);
    return;
  }
  ActivationState& s = A();
  if (s.active == leaving) {
    s.active = nullptr;
    if (l) {
      Send(leaving, WM_NCACTIVATE, FALSE, 0);
      Send(leaving, WM_ACTIVATE, WA_INACTIVE, 0);
    }
  }
  if (s.focus && (s.focus == leaving || IsChild(leaving, s.focus))) SetFocus(nullptr);
}

void ForgetWindowInActivation(HWND window) {
  ActivationState& s = A();
  if (s.focus && (s.focus == window || IsChild(window, s.focus))) {
    const HWND old = s.focus;
    s.focus = nullptr;
    if (LookupWindow(old)) Send(old, WM_KILLFOCUS, 0, 0);
  }
  if (s.active == window) {
    ActivateAnotherThan(window);
    if (s.active == window) s.active = nullptr;
  }
}

void ResetActivation() { A() = ActivationState(); }

}  // namespace orv::platform

using namespace orv::platform;

HWND GetActiveWindow() { return A().active; }

HWND SetActiveWindow(HWND window) {
  const HWND old = A().active;
  WindowObject* w = LookupWindow(window);
  if (!w || !IsTopLevel(w)) return nullptr;
  ActivateWindow(window, WA_ACTIVE);
  return old;
}

HWND GetForegroundWindow() { return A().active; }

BOOL SetForegroundWindow(HWND window) {
  if (!LookupWindow(window)) return FALSE;
  ActivateWindow(window, WA_ACTIVE);
  return TRUE;
}

HWND GetFocus() { return A().focus; }

HWND SetFocus(HWND window) {
  ActivationState& s = A();
  const HWND old = s.focus;
  if (window == nullptr) {
    s.focus = nullptr;
    if (old && LookupWindow(old)) Send(old, WM_KILLFOCUS, 0, 0);
    return old;
  }
  WindowObject* w = LookupWindow(window);
  if (!w) return nullptr;
  WindowObject* top = TopLevelOf(w);
  // A window whose top-level window is disabled (the owner of a modal dialog) cannot take the keyboard: it would
  // bring its frame to the front over the dialog.
  if (top && (top->style & WS_DISABLED)) return nullptr;
  // WM_ACTIVATE's default answer sets the focus; a different top-level window is activated first.
  if (top && top->handle != s.active) {
    ActivateWindow(top->handle, WA_ACTIVE);
    if (!LookupWindow(window)) return nullptr;
  }
  if (s.focus == window) return old;
  const HWND previous = s.focus;
  s.focus = window;
  NoteFocusMove();
  if (previous && LookupWindow(previous)) Send(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
  if (s.focus == window && LookupWindow(window)) Send(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
  return old;
}
