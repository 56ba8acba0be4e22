// The message queue: posted and input messages, WM_QUIT, generated WM_PAINT and WM_TIMER, and the waits.
#include "platform/windowing/Message.h"

#include <algorithm>
#include <deque>
#include <vector>

#include "platform/system/Clock.h"
#include "platform/system/LastError.h"
#include "platform/windowing/DisplayBackend.h"
#include "platform/windowing/Input.h"
#include "platform/windowing/Keyboard.h"
#include "platform/windowing/WindowTable.h"

namespace orv::platform {

namespace {

struct QueuedMessage {
  MSG msg;
  int keyChange;
  bool keyDown;
  bool altAlone;
  bool unresolved = false;    // a pointer or key event not yet given a window
  bool stateOnly = false;     // no message: a key's state changes when the queue reaches it
  bool followsFocus = false;  // a key typed ahead: another window if keys before it move the focus
  uint64_t focusMoves = 0;    // the focus moves keys had made as it was queued
};

struct Timer {
  HWND window;
  UINT_PTR id;
  UINT elapse;
  DWORD due;  // virtual or real tick count
  TIMERPROC proc;
  uint64_t order;  // creation order, for timers due at the same tick
};

struct MessageState {
  std::deque<QueuedMessage> posted;
  std::deque<QueuedMessage> input;
  bool quit = false;
  int quitCode = 0;
  DWORD lastTime = 0;
  POINT lastPos{0, 0};
  std::vector<Timer> timers;
  uint64_t timerOrder = 0;
  UINT_PTR nextThreadTimer = 1;
  std::vector<std::string> atoms;  // atom 0xC000 + i
  std::function<void(const std::string&)> stuckReporter;
  bool lastAltAlone = false;
  int keyHandling = 0;  // key messages being handled
  uint64_t focusMovesByKeys = 0;
};

MessageState& Q() {
  static MessageState state;
  return state;
}

// The tick count as the queue sees it: inside a message wait, so the virtual clock does not step.
DWORD MessageNow() {
  MessageWaitScope wait;
  return GetTickCount();
}

bool InRange(UINT message, UINT first, UINT last) {
  if (first == 0 && last == 0) return true;
  return message >= first && message <= last;
}

bool ForWindow(HWND target, HWND filter) {
  if (filter == nullptr) return true;
  if (filter == reinterpret_cast<HWND>(-1)) return target == nullptr;
  return target == filter || IsChild(filter, target);
}

// Gives the pointer or key event at `index` its window, as the queue reaches it (so that a capture taken or a focus
// moved while handling an earlier message already counts). False when the event went nowhere and was dropped; the
// index then names the next entry.
bool Resolve(std::deque<QueuedMessage>& queue, size_t index) {
  QueuedMessage entry = queue[index];
  queue.erase(queue.begin() + static_cast<ptrdiff_t>(index));
  const UINT m = entry.msg.message;
  bool kept = true;
  if (m < WM_KEYFIRST || m > WM_KEYLAST)
    kept = ResolvePointerMessage(entry.msg);
  else if (entry.unresolved || entry.focusMoves != Q().focusMovesByKeys || !LookupWindow(entry.msg.hwnd))
    kept = ResolveKeyMessage(entry.msg);
  if (!kept) {
    if (entry.keyChange >= 0) ApplyQueuedKeyState(entry.keyChange, entry.keyDown);
    return false;
  }
  entry.unresolved = false;
  entry.followsFocus = false;
  queue.insert(queue.begin() + static_cast<ptrdiff_t>(std::min(index, queue.size())), entry);
  return true;
}

// The key state changes that the input before them has been taken for; the state holds while the message taken last
// is handled (its characters are made from it), so they apply as the queue is next looked at.
void ApplyReachedKeyStates(std::deque<QueuedMessage>& queue) {
  while (!queue.empty() && queue.front().stateOnly) {
    ApplyQueuedKeyState(queue.front().keyChange, queue.front().keyDown);
    queue.pop_front();
  }
}

bool Take(std::deque<QueuedMessage>& queue, LPMSG msg, HWND window, UINT first, UINT last, UINT remove,
          bool mouseOnly = false) {
  ApplyReachedKeyStates(queue);
  for (size_t i = 0; i < queue.size();) {
    if (queue[i].stateOnly) {
      ++i;
      continue;
    }
    if ((queue[i].unresolved || queue[i].followsFocus) && !Resolve(queue, i)) {
      ApplyReachedKeyStates(queue);
      continue;
    }
    if (i >= queue.size()) break;
    const QueuedMessage& entry = queue[i];
    const UINT m = entry.msg.message;
    const bool mouse = (m >= WM_MOUSEFIRST && m <= WM_MOUSELAST) || (m >= WM_NCMOUSEMOVE && m <= WM_NCMBUTTONDBLCLK);
    if ((mouseOnly && !mouse) || !ForWindow(entry.msg.hwnd, window) || !InRange(m, first, last)) {
      ++i;
      continue;
    }
    *msg = entry.msg;
    if (remove & PM_REMOVE) {
      const QueuedMessage taken = entry;
      queue.erase(queue.begin() + static_cast<ptrdiff_t>(i));
      if (taken.keyChange >= 0) ApplyQueuedKeyState(taken.keyChange, taken.keyDown);
      if (taken.msg.message >= WM_KEYFIRST && taken.msg.message <= WM_KEYLAST) Q().lastAltAlone = taken.altAlone;
    }
    return true;
  }
  return false;
}

// The timer to fire next among those due: the earliest due, then the first created.
Timer* DueTimer(HWND window, DWORD now) {
  Timer* best = nullptr;
  for (Timer& t : Q().timers) {
    if (!ForWindow(t.window, window)) continue;
    if (static_cast<int32_t>(now - t.due) < 0) continue;
    if (!best || static_cast<int32_t>(t.due - best->due) < 0 || (t.due == best->due && t.order < best->order))
      best = &t;
  }
  return best;
}

// Milliseconds until the next timer for the filter, or -1 when none runs.
int64_t UntilNextTimer(HWND window, DWORD now) {
  int64_t best = -1;
  for (const Timer& t : Q().timers) {
    if (!ForWindow(t.window, window)) continue;
    const int32_t d = static_cast<int32_t>(t.due - now);
    const int64_t wait = d < 0 ? 0 : d;
    if (best < 0 || wait < best) best = wait;
  }
  return best;
}

void Stamp(MSG& msg) {
  msg.time = MessageNow();
  msg.pt = CursorPosition();
}

bool PeekAny(LPMSG msg, HWND window, UINT first, UINT last, UINT remove) {
  MessageState& q = Q();
  BlinkCaret(MessageNow());
  if (Take(q.posted, msg, window, first, last, remove)) return true;
  if (Take(q.input, msg, window, first, last, remove)) return true;
  if (q.quit && (window == nullptr || InRange(WM_QUIT, first, last))) {
    *msg = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(q.quitCode), 0, 0, {0, 0}};
    Stamp(*msg);
    if (remove & PM_REMOVE) q.quit = false;
    return true;
  }
  if (InRange(WM_PAINT, first, last)) {
    if (HWND paint = NextWindowToPaint(window)) {
      *msg = MSG{paint, WM_PAINT, 0, 0, 0, {0, 0}};
      Stamp(*msg);
      return true;
    }
  }
  if (InRange(WM_TIMER, first, last)) {
    const DWORD now = MessageNow();
    if (Timer* t = DueTimer(window, now)) {
      *msg = MSG{t->window, WM_TIMER, t->id, reinterpret_cast<LPARAM>(t->proc), now, CursorPosition()};
      if (remove & PM_REMOVE) t->due = now + t->elapse;
      return true;
    }
  }
  return false;
}

void ReportStuck(const std::string& what) {
  if (Q().stuckReporter)
    Q().stuckReporter(what);
  else
    std::fprintf(stderr, "%s\n", what.c_str());
}

// Waits for something to arrive for the filter. False when nothing ever will.
bool WaitForSomething(HWND window) {
  MessageWaitScope wait;
  const DWORD now = GetTickCount();
  const int64_t next = UntilNextTimer(window, now);
  if (IsVirtualClock()) {
    // Nothing comes from outside under the virtual clock but what a test injects; time passes only to the next
    // timer, so a loop waiting for one gets it at once and deterministically.
    if (next >= 0) {
      AdvanceVirtualClock(static_cast<DWORD>(next));
      return true;
    }
    if (Display().WaitForInput(0)) return true;
    ReportStuck("A message loop waits with nothing queued, no timer running and no input to come");
    return false;
  }
  // On the real clock the wait also ends for the caret's next blink (under the virtual clock a blink never moves
  // time on: the caret would keep a loop with nothing to do busy for ever).
  const int64_t blink = UntilCaretBlink(now);
  const int64_t wake = next < 0 ? blink : blink < 0 ? next : std::min(next, blink);
  if (Display().WaitForInput(wake >= 0 ? static_cast<DWORD>(wake) : 0xFFFFFFFFu)) return true;
  if (wake >= 0) {
    Sleep(static_cast<DWORD>(wake));
    return true;
  }
  ReportStuck("A message loop waits with nothing queued, no timer running and no input to come");
  return false;
}

}  // namespace

ATOM AtomOf(const std::string& name) {
  auto& atoms = Q().atoms;
  auto upper = [](std::string s) {
    for (char& c : s)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return s;
  };
  const std::string key = upper(name);
  for (size_t i = 0; i < atoms.size(); ++i) {
    if (upper(atoms[i]) == key) return static_cast<ATOM>(0xC000 + i);
  }
  if (atoms.size() >= 0x4000) return 0;
  atoms.push_back(name);
  return static_cast<ATOM>(0xC000 + atoms.size() - 1);
}

std::string AtomName(ATOM atom) {
  auto& atoms = Q().atoms;
  if (atom < 0xC000 || atom - 0xC000u >= atoms.size()) return std::string();
  return atoms[atom - 0xC000u];
}

void QueueInputMessage(const MSG& msg, int keyChange, bool keyDown, bool altAlone) {
  Q().input.push_back({msg, keyChange, keyDown, altAlone});
}

bool AltReleasedAlone() { return Q().lastAltAlone; }

bool TakeMouseInput(LPMSG msg) { return Take(Q().input, msg, nullptr, 0, 0, PM_REMOVE, true); }

void QueuePointerEvent(const MSG& msg, int keyChange, bool keyDown) {
  QueuedMessage entry{msg, keyChange, keyDown, false};
  entry.unresolved = true;
  Q().input.push_back(entry);
}

bool UnresolvedPressQueued() {
  const std::deque<QueuedMessage>& input = Q().input;
  return std::any_of(input.begin(), input.end(), [](const QueuedMessage& m) {
    const UINT message = m.msg.message;
    return m.unresolved && (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN);
  });
}

bool InputQueued() { return !Q().input.empty(); }

void QueueKeyFollowingFocus(const MSG& msg, int keyChange, bool keyDown, bool altAlone) {
  QueuedMessage entry{msg, keyChange, keyDown, altAlone};
  entry.followsFocus = true;
  entry.focusMoves = Q().focusMovesByKeys;
  Q().input.push_back(entry);
}

KeyHandlingScope::KeyHandlingScope(UINT message) : key_(message >= WM_KEYFIRST && message <= WM_KEYLAST) {
  if (key_) ++Q().keyHandling;
}

KeyHandlingScope::~KeyHandlingScope() {
  if (key_) --Q().keyHandling;
}

void NoteFocusMove() {
  if (Q().keyHandling > 0) ++Q().focusMovesByKeys;
}

void QueueKeyEvent(const MSG& msg, int keyChange, bool keyDown, bool altAlone) {
  QueuedMessage entry{msg, keyChange, keyDown, altAlone};
  entry.unresolved = true;
  Q().input.push_back(entry);
}

void QueueKeyStateChange(int virtualKey, bool down) {
  std::deque<QueuedMessage>& input = Q().input;
  if (input.empty()) {
    ApplyQueuedKeyState(virtualKey, down);
    return;
  }
  QueuedMessage entry{MSG{}, virtualKey, down, false};
  entry.stateOnly = true;
  input.push_back(entry);
}

void PostMessageFirst(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  MSG msg{window, message, wParam, lParam, 0, {0, 0}};
  Stamp(msg);
  Q().posted.push_front({msg, -1, false, false});
}

void SetStuckWaitReporter(std::function<void(const std::string&)> reporter) { Q().stuckReporter = std::move(reporter); }

size_t PendingPostedMessages() { return Q().posted.size(); }
size_t PendingInputMessages() {
  const std::deque<QueuedMessage>& input = Q().input;
  return static_cast<size_t>(
      std::count_if(input.begin(), input.end(), [](const QueuedMessage& m) { return !m.stateOnly; }));
}

void ForgetWindowInMessages(HWND window) {
  MessageState& q = Q();
  auto mine = [window](const QueuedMessage& m) { return !m.stateOnly && m.msg.hwnd == window; };
  q.posted.erase(std::remove_if(q.posted.begin(), q.posted.end(), mine), q.posted.end());
  // The window's keys still change the key state, or a key released over a dying window would stay held.
  for (const QueuedMessage& m : q.input) {
    if (mine(m) && m.keyChange >= 0) ApplyQueuedKeyState(m.keyChange, m.keyDown);
  }
  q.input.erase(std::remove_if(q.input.begin(), q.input.end(), mine), q.input.end());
  ApplyReachedKeyStates(q.input);
  q.timers.erase(
      std::remove_if(q.timers.begin(), q.timers.end(), [window](const Timer& t) { return t.window == window; }),
      q.timers.end());
}

void ResetMessages() {
  auto reporter = std::move(Q().stuckReporter);
  Q() = MessageState();
  Q().stuckReporter = std::move(reporter);
}

LRESULT Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowObject* w = LookupWindow(window);
  if (!w || !w->proc) return 0;
  return w->proc(window, message, wParam, lParam);
}

}  // namespace orv::platform

using namespace orv::platform;

LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (window == HWND_BROADCAST) {
    const std::vector<HWND> tops = [] {
      std::vector<HWND> v;
      EnumWindows(
          [](HWND h, LPARAM p) {
            reinterpret_cast<std::vector<HWND>*>(p)->push_back(h);
            return TRUE;
          },
          reinterpret_cast<LPARAM>(&v));
      return v;
    }();
    for (HWND h : tops) Send(h, message, wParam, lParam);
    return 0;
  }
  if (!LookupWindow(window)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  return Send(window, message, wParam, lParam);
}

BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (window == HWND_BROADCAST) {
    std::vector<HWND> tops;
    EnumWindows(
        [](HWND h, LPARAM p) {
          reinterpret_cast<std::vector<HWND>*>(p)->push_back(h);
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&tops));
    for (HWND h : tops) PostMessageA(h, message, wParam, lParam);
    return TRUE;
  }
  if (window && !LookupWindow(window)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  MSG msg{window, message, wParam, lParam, 0, {0, 0}};
  Stamp(msg);
  Q().posted.push_back({msg, -1, false, false});
  return TRUE;
}

BOOL PostThreadMessageA(DWORD, UINT message, WPARAM wParam, LPARAM lParam) {
  return PostMessageA(nullptr, message, wParam, lParam);
}

BOOL PeekMessageA(LPMSG msg, HWND window, UINT filterMin, UINT filterMax, UINT remove) {
  if (!msg) return FALSE;
  MessageWaitScope wait;
  if (!PeekAny(msg, window, filterMin, filterMax, remove)) {
    // On a screen, input that has come since the last wait is taken in first, so that loops which only peek
    // (an animation, a long calculation watching for a key) still see it. Under the virtual clock only tests inject.
    if (IsVirtualClock() || !Display().WaitForInput(0) || !PeekAny(msg, window, filterMin, filterMax, remove))
      return FALSE;
  }
  if (remove & PM_REMOVE) {
    Q().lastTime = msg->time;
    Q().lastPos = msg->pt;
  }
  return TRUE;
}

BOOL GetMessageA(LPMSG msg, HWND window, UINT filterMin, UINT filterMax) {
  if (!msg) return -1;
  MessageWaitScope wait;
  for (;;) {
    if (PeekMessageA(msg, window, filterMin, filterMax, PM_REMOVE)) return msg->message == WM_QUIT ? FALSE : TRUE;
    if (!WaitForSomething(window)) {
      *msg = MSG{nullptr, WM_QUIT, 0, 0, MessageNow(), CursorPosition()};
      return FALSE;
    }
  }
}

LRESULT DispatchMessageA(const MSG* msg) {
  if (!msg) return 0;
  if (msg->message == WM_TIMER && msg->lParam != 0) {
    // A timer with its own procedure calls it instead of the window procedure, with the tick count.
    reinterpret_cast<TIMERPROC>(msg->lParam)(msg->hwnd, WM_TIMER, msg->wParam, msg->time);
    return 0;
  }
  if (!msg->hwnd || !LookupWindow(msg->hwnd)) return 0;
  const KeyHandlingScope keys(msg->message);
  const LRESULT result = Send(msg->hwnd, msg->message, msg->wParam, msg->lParam);
  if (msg->message == WM_PAINT) PaintDispatched(msg->hwnd);
  return result;
}

void PostQuitMessage(int exitCode) {
  Q().quit = true;
  Q().quitCode = exitCode;
}

BOOL WaitMessage() {
  MessageWaitScope wait;
  MSG msg;
  if (PeekAny(&msg, nullptr, 0, 0, PM_NOREMOVE)) return TRUE;
  return WaitForSomething(nullptr) ? TRUE : FALSE;
}

DWORD GetMessagePos() {
  return static_cast<DWORD>(MAKELONG(static_cast<WORD>(static_cast<SHORT>(Q().lastPos.x)),
                                     static_cast<WORD>(static_cast<SHORT>(Q().lastPos.y))));
}

LONG GetMessageTime() { return static_cast<LONG>(Q().lastTime); }

BOOL InSendMessage() { return FALSE; }

DWORD GetQueueStatus(UINT flags) {
  DWORD status = 0;
  MessageState& q = Q();
  if (!q.posted.empty()) status |= QS_POSTMESSAGE;
  for (const auto& m : q.input) {
    if (m.stateOnly) continue;
    if (m.msg.message >= WM_KEYFIRST && m.msg.message <= WM_KEYLAST)
      status |= QS_KEY;
    else if (m.msg.message == WM_MOUSEMOVE || m.msg.message == WM_NCMOUSEMOVE)
      status |= QS_MOUSEMOVE;
    else
      status |= QS_MOUSEBUTTON;
  }
  if (NextWindowToPaint(nullptr)) status |= QS_PAINT;
  if (DueTimer(nullptr, MessageNow())) status |= QS_TIMER;
  status &= flags;
  return (status << 16) | status;
}

BOOL GetInputState() { return PendingInputMessages() == 0 ? FALSE : TRUE; }

UINT RegisterWindowMessageA(LPCSTR name) {
  if (!name || !*name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return AtomOf(name);
}

UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC proc) {
  if (window && !LookupWindow(window)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  // Windows raises intervals below 10 ms to 10 ms.
  if (elapse < 10) elapse = 10;
  MessageState& q = Q();
  if (!window) {
    // A thread timer gets a new identifier unless it names one of its own.
    bool known = false;
    for (const Timer& t : q.timers) known = known || (t.window == nullptr && t.id == id);
    if (!known) id = q.nextThreadTimer++;
  }
  const DWORD due = MessageNow() + elapse;
  for (Timer& t : q.timers) {
    if (t.window == window && t.id == id) {
      t.elapse = elapse;
      t.due = due;
      t.proc = proc;
      return window ? (id ? id : 1) : id;
    }
  }
  q.timers.push_back(Timer{window, id, elapse, due, proc, q.timerOrder++});
  return window ? (id ? id : 1) : id;
}

BOOL KillTimer(HWND window, UINT_PTR id) {
  auto& timers = Q().timers;
  auto it =
      std::find_if(timers.begin(), timers.end(), [&](const Timer& t) { return t.window == window && t.id == id; });
  if (it == timers.end()) return FALSE;
  timers.erase(it);
  return TRUE;
}
