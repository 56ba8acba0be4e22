// The window layer's own side: the window and class records behind HWND and ATOM, shared by its source files.
// Program code uses the functions of Window.h and its neighbours, never this header.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/Region.h"
#include "platform/windowing/Window.h"

class Surface;

namespace orv::platform {

struct WindowClass {
  ATOM atom = 0;
  std::string name;  // as registered; looked up without regard to case
  UINT style = 0;
  WNDPROC proc = nullptr;
  int clsExtra = 0;
  int wndExtra = 0;
  HINSTANCE instance = nullptr;
  HICON icon = nullptr;
  HICON iconSmall = nullptr;
  HCURSOR cursor = nullptr;
  HBRUSH background = nullptr;
  LPCSTR menuName = nullptr;  // an integer resource, or points into menuNameText
  std::string menuNameText;
  std::vector<BYTE> extra;
};

// A standard scroll bar of a window (WS_HSCROLL, WS_VSCROLL); the range 0 to 100 until the program sets one.
struct ScrollBarState {
  int min = 0;
  int max = 100;
  UINT page = 0;
  int pos = 0;
  int trackPos = 0;
  bool enabled = true;
};

struct WindowObject {
  HWND handle = nullptr;
  WindowClass* cls = nullptr;
  WNDPROC proc = nullptr;
  DWORD style = 0;
  DWORD exStyle = 0;
  HWND parent = nullptr;  // the desktop for a top-level window
  HWND owner = nullptr;
  std::vector<HWND> children;  // front to back: the first is the top of the z-order
  RECT rect{};                 // window rectangle in the parent's client co-ordinates (screen for top-levels)
  RECT client{};               // client rectangle, same co-ordinates
  std::string text;
  UINT_PTR id = 0;       // a child's identifier
  HMENU menu = nullptr;  // a top-level window's menu bar
  HINSTANCE instance = nullptr;
  LONG_PTR userData = 0;
  std::vector<BYTE> extra;
  std::map<std::string, HANDLE> props;
  bool destroying = false;
  // Placement: where the window goes when restored, minimized or maximized.
  RECT normalRect{};
  POINT minPosition{-1, -1};
  POINT maxPosition{-1, -1};
  bool restoreToMaximized = false;
  // Painting: the invalid part of the client area (client co-ordinates) and what the next BeginPaint owes.
  Region update;
  bool erasePending = false;
  bool frameInvalid = false;
  bool internalPaint = false;
  bool ncActive = false;
  bool hiddenWithOwner = false;  // hidden because its owner was minimized; shown again when the owner is restored  //
                                 // how WM_NCPAINT draws the caption, as WM_NCACTIVATE last said
  ScrollBarState hbar;
  ScrollBarState vbar;
  std::shared_ptr<Surface> surface;  // top-level windows only: what the window and its children draw on
};

struct WindowSystemState;

// The live window behind a handle, or null.
WindowObject* LookupWindow(HWND window);
WindowObject* Desktop();
bool IsTopLevel(const WindowObject* w);
// The top-level window a window belongs to (itself for a top-level window); null for the desktop.
WindowObject* TopLevelOf(WindowObject* w);
// The deepest visible window under a screen point in the first top-level window behind `above` that holds the
// point; null when none does.
HWND WindowFromPointBehind(POINT point, HWND above);
// Every live window, top-levels front to back, each followed by its descendants front to back.
std::vector<HWND> WindowsInPaintOrder();
// Screen position of a window's client origin and of its window rectangle.
POINT ClientOriginOnScreen(const WindowObject* w);
RECT WindowRectOnScreen(const WindowObject* w);
// A window's rectangle and client origin on its top-level window's surface.
RECT WindowRectOnSurface(const WindowObject* w);
POINT ClientOriginOnSurface(const WindowObject* w);
// Visible: WS_VISIBLE on the window and all its ancestors.
bool IsShown(const WindowObject* w);
LRESULT Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Frame metrics of a style: how far the client area lies inside the window rectangle.
RECT FrameInsets(DWORD style, DWORD exStyle, bool menu);
// The maximized rectangle and track sizes as DefWindowProc answers WM_GETMINMAXINFO.
void DefaultMinMaxInfo(const WindowObject* w, MINMAXINFO* info);

// Called by the window table when a window goes, so each part drops what it holds for it.
void ForgetWindowInMessages(HWND window);
void ForgetWindowInInput(HWND window);
void ForgetWindowInPaint(HWND window);
void ResetMessages();
void ResetInput();
void ResetPaint();
void ResetActivation();
void ResetCaret();
void ResetClipboard();

// Activation (WindowActivation.cpp)
void ActivateWindow(HWND window, int how);  // how: WA_ACTIVE or WA_CLICKACTIVE
void ActivateAnotherThan(HWND leaving);
bool TakesActivation(const WindowObject* w);
void ForgetWindowInActivation(HWND window);

// Painting (Paint.cpp)
void InvalidateWindowArea(WindowObject* w, const Region* clientRegion, UINT flags);
void InvalidateParentArea(WindowObject* w, const RECT& rectInParent);
void WindowSurfaceChanged(WindowObject* w);
void PresentTopLevel(WindowObject* top);
// Inverts a rectangle of a window's client area where the window may draw, and puts the change on screen; returns
// the pixels inverted, in its top-level window's surface co-ordinates (empty when the window is hidden).
Region InvertClientArea(HWND window, const RECT& rect);
// The caret's blink (Caret.cpp): each look at the queue brings the caret's pixels in step with the clock, and a wait
// on the real clock wakes for its next change (milliseconds to it, or -1 when no caret shows).
void BlinkCaret(DWORD now);
int64_t UntilCaretBlink(DWORD now);
// The first window (paint order) under the filter that needs WM_PAINT, or null; and what follows a dispatched one.
HWND NextWindowToPaint(HWND filter);
void PaintDispatched(HWND window);
// A window just shown draws its frame and erases its background at once; its WM_PAINT waits for the queue.
void PaintFrameAndEraseNow(HWND window);
// DefWindowProc's WM_WINDOWPOSCHANGED: WM_MOVE and WM_SIZE as the client area moved or changed size.
void WindowPosChanged(HWND window, const WINDOWPOS* pos);

// The standard scroll bars (ScrollBar.cpp)
bool HasScrollBar(const WindowObject* w, int bar);
void GetScrollBarRects(const WindowObject* w, int bar, RECT* barOnWindow);
void DrawScrollBars(WindowObject* w, HDC windowDC);
void TrackScrollBar(WindowObject* w, int bar, POINT screenPoint);
void ResetScrollTracking();

// Non-client (NonClient.cpp)
LRESULT NonClientCalcSize(WindowObject* w, BOOL calcValid, LPARAM lParam);
LRESULT NonClientHitTest(WindowObject* w, POINT screen);
void NonClientPaint(WindowObject* w, bool active);
LRESULT NonClientButtonDown(WindowObject* w, UINT message, WPARAM hit, POINT screen);
LRESULT SystemCommand(WindowObject* w, WPARAM command, LPARAM lParam);

// The active window and the keyboard focus (WindowActivation.cpp).
HWND ActiveWindow();
HWND FocusWindow();

}  // namespace orv::platform
