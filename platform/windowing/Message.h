// The message queue: sending and posting, the message loop's functions, timers and registered messages.
#pragma once

#include <functional>
#include <string>

#include "platform/system/WinTypes.h"
#include "platform/windowing/WinMessages.h"

typedef void(CALLBACK* TIMERPROC)(HWND, UINT, UINT_PTR, DWORD);

// SendMessage calls the window procedure at once. PostMessage queues; a NULL window posts to the thread.
LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PostThreadMessageA(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam);
#define HWND_BROADCAST ((HWND)0xffff)
// Messages come in this order: posted, then input, then WM_QUIT, then WM_PAINT for windows with an update region,
// then WM_TIMER for a due timer. A filter window also takes its descendants' messages; (HWND)-1 takes only thread
// messages.
BOOL PeekMessageA(LPMSG msg, HWND window, UINT filterMin, UINT filterMax, UINT remove);
// Waits for a message. Under the virtual clock with nothing queued, the wait moves the clock on to the next due timer;
// with no timer and no input to come (headless) the wait reports a stuck loop and returns 0 as for WM_QUIT.
BOOL GetMessageA(LPMSG msg, HWND window, UINT filterMin, UINT filterMax);
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessageA(const MSG* msg);
void PostQuitMessage(int exitCode);
BOOL WaitMessage();
DWORD GetMessagePos();
LONG GetMessageTime();
// One thread: a message is never sent from another thread, so this is always FALSE.
BOOL InSendMessage();
DWORD GetQueueStatus(UINT flags);
BOOL GetInputState();
// 0xC000 to 0xFFFF; the same name (whatever its case) gives the same number.
UINT RegisterWindowMessageA(LPCSTR name);

UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC proc);
BOOL KillTimer(HWND window, UINT_PTR id);

#define QS_KEY 0x0001
#define QS_MOUSEMOVE 0x0002
#define QS_MOUSEBUTTON 0x0004
#define QS_POSTMESSAGE 0x0008
#define QS_TIMER 0x0010
#define QS_PAINT 0x0020
#define QS_SENDMESSAGE 0x0040
#define QS_MOUSE (QS_MOUSEMOVE | QS_MOUSEBUTTON)
#define QS_INPUT (QS_MOUSE | QS_KEY)
#define QS_ALLEVENTS (QS_INPUT | QS_POSTMESSAGE | QS_TIMER | QS_PAINT)
#define QS_ALLINPUT (QS_ALLEVENTS | QS_SENDMESSAGE)

#define SendMessage SendMessageA
#define PostMessage PostMessageA
#define PostThreadMessage PostThreadMessageA
#define PeekMessage PeekMessageA
#define GetMessage GetMessageA
#define DispatchMessage DispatchMessageA
#define RegisterWindowMessage RegisterWindowMessageA

namespace orv::platform {

// Shared string atoms (0xC000 and up) for registered messages, classes and clipboard formats; case does not matter.
ATOM AtomOf(const std::string& name);
// The name of an atom, or empty.
std::string AtomName(ATOM atom);

// Queues an input message (mouse or keyboard) behind the others of its kind; the input path calls this.
// `keyChange` (a virtual key, with `keyDown`) updates the key state GetKeyState reads when the message is taken.
// `altAlone` marks the release of an Alt pressed with no other key between; AltReleasedAlone() tells it for the
// key message taken last.
void QueueInputMessage(const MSG& msg, int keyChange = -1, bool keyDown = false, bool altAlone = false);
bool AltReleasedAlone();
// Queues a pointer event: `msg` holds the client-area mouse message, the screen point in lParam and the MK_* flags in
// wParam; ResolvePointerMessage (the input path) gives it its window and final form when the queue reaches it.
void QueuePointerEvent(const MSG& msg, int keyChange, bool keyDown);
bool ResolvePointerMessage(MSG& msg);
// Queues a key event with no window yet: ResolveKeyMessage (the input path) gives it the window with the focus when
// the queue reaches it, so that keys typed after a click go where the click put the focus.
void QueueKeyEvent(const MSG& msg, int keyChange, bool keyDown, bool altAlone);
bool ResolveKeyMessage(MSG& msg);
// Whether a mouse button's press queued still waits for its window (a click that may move the focus).
bool UnresolvedPressQueued();
// Whether input waits in the queue, taken by nobody yet.
bool InputQueued();
// Queues a key event given the focus window as it came; should the keys handled before it move the focus (a mnemonic,
// Tab), it goes to the window with the focus when the queue reaches it instead.
void QueueKeyFollowingFocus(const MSG& msg, int keyChange, bool keyDown, bool altAlone);
// While a key message is handled (dispatched, or taken by a dialog's keyboard), a focus it moves is noted for the keys
// typed ahead of it.
class KeyHandlingScope {
 public:
  explicit KeyHandlingScope(UINT message);
  ~KeyHandlingScope();
  KeyHandlingScope(const KeyHandlingScope&) = delete;
  KeyHandlingScope& operator=(const KeyHandlingScope&) = delete;

 private:
  bool key_;
};
// The focus has moved to another window (SetFocus calls this).
void NoteFocusMove();
// Takes the oldest mouse message (client or non-client) from the input queue, for loops that track the mouse.
bool TakeMouseInput(LPMSG msg);
// Changes the key state GetKeyState reads once the input queued so far has been taken (at once when none waits): a
// key let go without a message, the keyboard having gone to another program, still holds for the keys typed before.
void QueueKeyStateChange(int virtualKey, bool down);
// Posts at the front of the posted messages (TranslateMessage's characters come next).
void PostMessageFirst(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// What a message wait that can never end does (headless, nothing queued, no timer). The default writes to
// standard error; the test harness fails the test.
void SetStuckWaitReporter(std::function<void(const std::string&)> reporter);

// How many messages of each kind are waiting, for tests.
size_t PendingPostedMessages();
size_t PendingInputMessages();

}  // namespace orv::platform
