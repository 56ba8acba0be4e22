// The input path: injected pointer and key events become queued messages for the right window.
#include "platform/windowing/Input.h"

#include <cstdlib>

#include "platform/graphics/Gdi.h"
#include "platform/system/Clock.h"
#include "platform/windowing/Keyboard.h"
#include "platform/windowing/Message.h"
#include "platform/windowing/MessageBox.h"
#include "platform/windowing/WindowActivation.h"
#include "platform/windowing/WindowTable.h"

namespace orv::platform {

namespace {

struct InputState {
  POINT cursor{0, 0};
  HWND capture = nullptr;
  HWND tracking = nullptr;  // TrackMouseEvent(TME_LEAVE)
  bool trackingNonClient = false;
  UINT doubleClickTime = 500;
  bool swapped = false;
  // The last button press, for double clicks.
  HWND lastDownWindow = nullptr;
  UINT lastDownMessage = 0;
  DWORD lastDownTime = 0;
  POINT lastDownPoint{0, 0};
  bool lastWasDouble = false;
  bool altAlone = false;
  bool eventTimed = false;  // an InputEventTime stands
  DWORD eventTime = 0;
};

InputState& In() {
  static InputState state;
  return state;
}

DWORD Now() {
  MessageWaitScope wait;
  return GetTickCount();
}

// The time of the input being injected.
DWORD EventTime() { return In().eventTimed ? In().eventTime : Now(); }

WPARAM MouseKeys() {
  WPARAM mk = 0;
  if (IsAsyncKeyDown(VK_LBUTTON)) mk |= MK_LBUTTON;
  if (IsAsyncKeyDown(VK_RBUTTON)) mk |= MK_RBUTTON;
  if (IsAsyncKeyDown(VK_MBUTTON)) mk |= MK_MBUTTON;
  if (IsAsyncKeyDown(VK_SHIFT)) mk |= MK_SHIFT;
  if (IsAsyncKeyDown(VK_CONTROL)) mk |= MK_CONTROL;
  return mk;
}

LPARAM PackPoint(POINT p) {
  return MAKELPARAM(static_cast<WORD>(static_cast<SHORT>(p.x)), static_cast<WORD>(static_cast<SHORT>(p.y)));
}

void Queue(HWND window, UINT message, WPARAM wParam, LPARAM lParam, int keyChange = -1, bool keyDown = false,
           bool altAlone = false) {
  MSG msg{window, message, wParam, lParam, EventTime(), In().cursor};
  QueueInputMessage(msg, keyChange, keyDown, altAlone);
}

void EndTracking(HWND now, bool nowNonClient) {
  InputState& s = In();
  if (!s.tracking) return;
  if (s.tracking == now && s.trackingNonClient == nowNonClient) return;
  const HWND left = s.tracking;
  const bool nc = s.trackingNonClient;
  s.tracking = nullptr;
  if (LookupWindow(left)) PostMessageA(left, nc ? WM_NCMOUSELEAVE : WM_MOUSELEAVE, 0, 0);
}

// The visible, enabled window owned by `owner`, or by a disabled window it owns in turn (a message box over a
// dialog over the frame); null when there is none.
HWND EnabledPopupOf(HWND owner, int depth) {
  WindowObject* desktop = Desktop();
  if (!desktop || depth > 8) return nullptr;
  for (HWND h : desktop->children) {
    WindowObject* t = LookupWindow(h);
    if (!t || t->owner != owner || !(t->style & WS_VISIBLE)) continue;
    if (!(t->style & WS_DISABLED)) return h;
    if (HWND inner = EnabledPopupOf(h, depth + 1)) return inner;
  }
  return nullptr;
}

}  // namespace

// Gives a queued pointer event its window as the queue reaches it: the capturing window, else the window under the
// point as WM_NCHITTEST answers; a press asks WM_MOUSEACTIVATE first when its top-level window is inactive or it
// lands on a child window, and WM_SETCURSOR goes before each message when no window has the capture.
bool ResolvePointerMessage(MSG& msg) {
  InputState& s = In();
  const POINT screen = msg.pt;
  const UINT message = msg.message;
  const WPARAM keys = msg.wParam;
  HWND target = nullptr;
  LRESULT hit = HTCLIENT;
  const bool captured = s.capture && LookupWindow(s.capture);
  if (captured) {
    target = s.capture;
  } else {
    target = WindowFromPoint(screen);
    while (target) {
      hit = Send(target, WM_NCHITTEST, 0, PackPoint(screen));
      if (hit != HTTRANSPARENT) break;
      WindowObject* w = LookupWindow(target);
      if (w && !IsTopLevel(w)) {
        target = w->parent;
        continue;
      }
      // A top-level window the point passes through (a tool tip under the pointer) hands the event on to the
      // windows behind it, as on Windows, rather than losing it.
      target = w ? WindowFromPointBehind(screen, target) : nullptr;
    }
    // A window disabled by a modal loop takes no mouse input; a press on it beeps and brings the window that holds
    // the loop to the front, as on Windows.
    WindowObject* top = target ? TopLevelOf(LookupWindow(target)) : nullptr;
    if (!top || (top->style & WS_DISABLED)) {
      EndTracking(nullptr, false);
      if (top && (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN)) {
        if (HWND popup = EnabledPopupOf(top->handle, 0)) {
          MessageBeep(MB_OK);
          if (LookupWindow(popup)) SetActiveWindow(popup);
        }
      }
      return false;
    }
  }
  const bool isDown = message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN;
  bool eat = false;
  if (isDown && !captured) {
    WindowObject* top = TopLevelOf(LookupWindow(target));
    if (top && top->handle != GetActiveWindow()) {
      const LRESULT r = Send(target, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top->handle),
                             MAKELPARAM(static_cast<WORD>(hit), message));
      if ((r == MA_ACTIVATE || r == MA_ACTIVATEANDEAT || r == 0) && LookupWindow(top->handle))
        ActivateWindow(top->handle, WA_CLICKACTIVE);
      eat = r == MA_ACTIVATEANDEAT || r == MA_NOACTIVATEANDEAT;
    } else if (top && top->handle != target) {
      // A press on a child of the active window asks the child too (and, through DefWindowProc, its parents), so
      // that a child frame under the pointer can become the active one.
      const LRESULT r = Send(target, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top->handle),
                             MAKELPARAM(static_cast<WORD>(hit), message));
      eat = r == MA_ACTIVATEANDEAT || r == MA_NOACTIVATEANDEAT;
    }
  }
  if (!captured && LookupWindow(target)) {
    Send(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target), MAKELPARAM(static_cast<WORD>(hit), message));
  }
  if (!LookupWindow(target) || eat) return false;
  const bool client = hit == HTCLIENT || captured;
  UINT out = message;
  if (isDown) {
    const int dx = std::abs(screen.x - s.lastDownPoint.x), dy = std::abs(screen.y - s.lastDownPoint.y);
    WindowObject* w = LookupWindow(target);
    const bool wantsDouble = !client || (w->cls && (w->cls->style & CS_DBLCLKS));
    const bool isDouble = !s.lastWasDouble && s.lastDownWindow == target && s.lastDownMessage == message &&
                          msg.time - s.lastDownTime <= s.doubleClickTime &&
                          dx <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 && dy <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
    if (isDouble && wantsDouble) out = message + 2;  // each ...DBLCLK message follows its ...UP
    s.lastWasDouble = isDouble && wantsDouble;
    s.lastDownWindow = target;
    s.lastDownMessage = message;
    s.lastDownTime = msg.time;
    s.lastDownPoint = screen;
  }
  msg.hwnd = target;
  if (client) {
    POINT p = screen;
    ScreenToClient(target, &p);
    msg.message = out;
    msg.wParam = keys;
    msg.lParam = PackPoint(p);
  } else {
    msg.message = out - WM_MOUSEMOVE + WM_NCMOUSEMOVE;
    msg.wParam = static_cast<WPARAM>(hit);
    msg.lParam = PackPoint(screen);
  }
  EndTracking(target, !client);
  return true;
}

namespace {
void Route(UINT message, int keyChange, bool keyDown) {
  MSG msg{nullptr, message, MouseKeys(), 0, EventTime(), In().cursor};
  QueuePointerEvent(msg, keyChange, keyDown);
}
}  // namespace

void InjectMouseMove(POINT screen) {
  In().cursor = screen;
  Route(WM_MOUSEMOVE, -1, false);
}

void InjectMouseButton(MouseButton button, bool down, POINT screen) {
  if (screen.x != In().cursor.x || screen.y != In().cursor.y) InjectMouseMove(screen);
  int vk = VK_LBUTTON;
  UINT message = down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
  if (button == MouseButton::Right) {
    vk = VK_RBUTTON;
    message = down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
  } else if (button == MouseButton::Middle) {
    vk = VK_MBUTTON;
    message = down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
  }
  if (down) In().altAlone = false;
  SetAsyncKeyState(vk, down);
  Route(message, vk, down);
}

void InjectMouseWheel(int delta, POINT screen) {
  if (screen.x != In().cursor.x || screen.y != In().cursor.y) InjectMouseMove(screen);
  HWND target = GetFocus();
  if (!target) target = GetActiveWindow();
  if (!target) return;
  Queue(target, WM_MOUSEWHEEL, MAKEWPARAM(MouseKeys(), static_cast<WORD>(static_cast<SHORT>(delta))),
        PackPoint(screen));
}

void InjectKey(int virtualKey, bool down) {
  InputState& s = In();
  const bool wasDown = IsAsyncKeyDown(virtualKey);
  const bool altBefore = IsAsyncKeyDown(VK_MENU);
  if (down && !wasDown)
    s.altAlone = virtualKey == VK_MENU || virtualKey == VK_LMENU || virtualKey == VK_RMENU;
  else if (down && virtualKey != VK_MENU)
    s.altAlone = false;
  SetAsyncKeyState(virtualKey, down);
  const bool alt = IsAsyncKeyDown(VK_MENU) || (!down && altBefore);
  const bool control = IsAsyncKeyDown(VK_CONTROL);
  const bool system = virtualKey == VK_MENU || virtualKey == VK_LMENU || virtualKey == VK_RMENU ||
                      virtualKey == VK_F10 || (alt && !control);
  bool extended = false;
  const UINT scan = ScanCodeOf(virtualKey, &extended);
  DWORD lParam = 1u | (scan << 16) | (extended ? (1u << 24) : 0u);
  if (alt && !control) lParam |= 1u << 29;
  if (wasDown) lParam |= 1u << 30;
  if (!down) lParam |= 1u << 31;
  const UINT message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
  // The message names the generic modifier, as Windows does; the state tables keep both.
  int vk = virtualKey;
  if (vk == VK_LSHIFT || vk == VK_RSHIFT) vk = VK_SHIFT;
  if (vk == VK_LCONTROL || vk == VK_RCONTROL) vk = VK_CONTROL;
  if (vk == VK_LMENU || vk == VK_RMENU) vk = VK_MENU;
  const bool menuRelease = !down && vk == VK_MENU && s.altAlone;
  MSG msg{nullptr, message, static_cast<WPARAM>(vk), static_cast<LPARAM>(static_cast<LONG>(lParam)), EventTime(),
          s.cursor};
  // Behind a click not yet taken, the key goes to the focus the queue has when it reaches the key: the click may
  // move the focus, and keys typed after it belong where it put it.
  if (UnresolvedPressQueued()) {
    QueueKeyEvent(msg, virtualKey, down, menuRelease);
    return;
  }
  if (!ResolveKeyMessage(msg)) {
    ApplyQueuedKeyState(virtualKey, down);
    return;
  }
  // Behind keys not yet taken, the key follows the focus they move (a mnemonic, Tab), as keys typed ahead do on
  // Windows, where a key goes to the window that has the focus when the program reads it.
  if (InputQueued())
    QueueKeyFollowingFocus(msg, virtualKey, down, menuRelease);
  else
    QueueInputMessage(msg, virtualKey, down, menuRelease);
}

bool ResolveKeyMessage(MSG& msg) {
  HWND target = GetFocus();
  if (!target) {
    // With no focus the active window gets every key as a system key, as on Windows.
    target = GetActiveWindow();
    if (msg.message == WM_KEYDOWN) msg.message = WM_SYSKEYDOWN;
    if (msg.message == WM_KEYUP) msg.message = WM_SYSKEYUP;
  }
  msg.hwnd = target;
  return target != nullptr;
}

InputEventTime::InputEventTime(DWORD tick) : hadTime_(In().eventTimed), previous_(In().eventTime) {
  In().eventTimed = true;
  In().eventTime = tick;
}

InputEventTime::~InputEventTime() {
  In().eventTimed = hadTime_;
  In().eventTime = previous_;
}

POINT CursorPosition() { return In().cursor; }

bool AltPressedAlone() { return AltReleasedAlone(); }

void ForgetWindowInInput(HWND window) {
  InputState& s = In();
  if (s.capture == window) {
    s.capture = nullptr;
    if (LookupWindow(window)) Send(window, WM_CAPTURECHANGED, 0, 0);
  }
  if (s.tracking == window) s.tracking = nullptr;
  if (s.lastDownWindow == window) s.lastDownWindow = nullptr;
}

void ResetInput() {
  In() = InputState();
  ResetKeyboard();
}

}  // namespace orv::platform

using namespace orv::platform;

HWND SetCapture(HWND window) {
  InputState& s = In();
  const HWND old = s.capture;
  if (window && !LookupWindow(window)) return old;
  s.capture = window;
  if (old && old != window && LookupWindow(old)) Send(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(window));
  return old;
}

BOOL ReleaseCapture() {
  InputState& s = In();
  const HWND old = s.capture;
  s.capture = nullptr;
  if (old && LookupWindow(old)) Send(old, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}

HWND GetCapture() { return In().capture; }

BOOL TrackMouseEvent(LPTRACKMOUSEEVENT track) {
  if (!track || track->cbSize != sizeof(TRACKMOUSEEVENT)) return FALSE;
  InputState& s = In();
  if (track->dwFlags & TME_QUERY) {
    track->dwFlags = s.tracking ? (TME_LEAVE | (s.trackingNonClient ? TME_NONCLIENT : 0)) : 0;
    track->hwndTrack = s.tracking;
    return TRUE;
  }
  if (track->dwFlags & TME_CANCEL) {
    if (s.tracking == track->hwndTrack) s.tracking = nullptr;
    return TRUE;
  }
  if (!(track->dwFlags & TME_LEAVE)) return TRUE;
  WindowObject* w = LookupWindow(track->hwndTrack);
  if (!w) return FALSE;
  const bool nc = (track->dwFlags & TME_NONCLIENT) != 0;
  // A window the pointer is not over at once gets its leave message.
  const HWND under = WindowFromPoint(s.cursor);
  bool over = under == track->hwndTrack;
  if (over) {
    const LRESULT hit = Send(under, WM_NCHITTEST, 0, PackPoint(s.cursor));
    over = nc ? hit != HTCLIENT : hit == HTCLIENT;
  }
  if (!over) {
    PostMessageA(track->hwndTrack, nc ? WM_NCMOUSELEAVE : WM_MOUSELEAVE, 0, 0);
    return TRUE;
  }
  s.tracking = track->hwndTrack;
  s.trackingNonClient = nc;
  return TRUE;
}

BOOL GetCursorPos(LPPOINT point) {
  if (!point) return FALSE;
  *point = In().cursor;
  return TRUE;
}

BOOL SetCursorPos(int x, int y) {
  In().cursor = POINT{x, y};
  return TRUE;
}

UINT GetDoubleClickTime() { return In().doubleClickTime; }

BOOL SetDoubleClickTime(UINT milliseconds) {
  In().doubleClickTime = milliseconds ? milliseconds : 500;
  return TRUE;
}

BOOL SwapMouseButton(BOOL swap) {
  const BOOL old = In().swapped ? TRUE : FALSE;
  In().swapped = swap != FALSE;
  return old;
}

BOOL DragDetect(HWND, POINT point) {
  // Without a message loop of its own: a drag is detected when the pointer already left the drag rectangle.
  const POINT now = In().cursor;
  return (std::abs(now.x - point.x) > GetSystemMetrics(SM_CXDRAG) / 2 ||
          std::abs(now.y - point.y) > GetSystemMetrics(SM_CYDRAG) / 2) &&
                 IsAsyncKeyDown(VK_LBUTTON)
             ? TRUE
             : FALSE;
}
