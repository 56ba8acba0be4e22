// Mouse input: the one injection path that the X11 backend and tests both use, capture, tracking and the pointer.
#pragma once

#include "platform/system/WinTypes.h"
#include "platform/windowing/WinMessages.h"

// TrackMouseEvent
#define TME_HOVER 0x00000001
#define TME_LEAVE 0x00000002
#define TME_NONCLIENT 0x00000010
#define TME_QUERY 0x40000000
#define TME_CANCEL 0x80000000
#define HOVER_DEFAULT 0xFFFFFFFF
struct TRACKMOUSEEVENT {
  DWORD cbSize;
  DWORD dwFlags;
  HWND hwndTrack;
  DWORD dwHoverTime;
};
typedef TRACKMOUSEEVENT* LPTRACKMOUSEEVENT;
#define WM_NCMOUSELEAVE 0x02A2

HWND SetCapture(HWND window);
BOOL ReleaseCapture();
HWND GetCapture();
// Only TME_LEAVE (client and non-client) and TME_CANCEL; hovering is not reported.
BOOL TrackMouseEvent(LPTRACKMOUSEEVENT track);
BOOL GetCursorPos(LPPOINT point);
BOOL SetCursorPos(int x, int y);  // moves the pointer without a mouse message, as on Windows until it moves again
UINT GetDoubleClickTime();        // 500 ms on the layer's clock
BOOL SetDoubleClickTime(UINT milliseconds);
BOOL SwapMouseButton(BOOL swap);
BOOL DragDetect(HWND window, POINT point);

namespace orv::platform {

enum class MouseButton { Left, Right, Middle };

// The pointer moves to a screen point: WM_SETCURSOR and WM_MOUSEMOVE (WM_NCMOUSEMOVE off the client area) to the
// window under it, or WM_MOUSEMOVE to the capturing window.
void InjectMouseMove(POINT screen);
// A button goes down or up at a screen point (the pointer moves there first if it is elsewhere). A press in an
// inactive top-level window asks it WM_MOUSEACTIVATE first; a second press soon after and near the first becomes a
// double click for classes with CS_DBLCLKS (and always off the client area).
void InjectMouseButton(MouseButton button, bool down, POINT screen);
// The wheel turns by `delta` (WHEEL_DELTA a notch, positive away from the user): WM_MOUSEWHEEL to the focus window.
void InjectMouseWheel(int delta, POINT screen);
// A key goes down or up (see Keyboard.h for the messages); `virtualKey` is a VK_* code of the Turkish Q layout.
void InjectKey(int virtualKey, bool down);

// While one stands, the input injected happened at `tick` (GetTickCount's clock), not as it is injected: a backend
// that reads the device's events late (a busy machine) gives each its own time, so that a double click stays one and
// two clicks far apart stay two however late they are read.
class InputEventTime {
 public:
  explicit InputEventTime(DWORD tick);
  ~InputEventTime();
  InputEventTime(const InputEventTime&) = delete;
  InputEventTime& operator=(const InputEventTime&) = delete;

 private:
  bool hadTime_;
  DWORD previous_;
};

// Where the pointer is, in screen co-ordinates.
POINT CursorPosition();
// Whether the key message taken last released an Alt pressed with no other key or button between (DefWindowProc
// then enters the menu).
bool AltPressedAlone();

}  // namespace orv::platform
