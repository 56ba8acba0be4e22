// The MDI client window ("MDICLIENT"): the area of a multiple-document frame that holds the child windows, with the
// WM_MDI* messages that create, activate, arrange and destroy them; and the default procedures of the frame and of
// its children. The program draws its own menu bar and window list, so the client keeps no window list in a menu
// and never shows a maximized child's buttons in a menu bar.
#pragma once

#include "platform/system/WinTypes.h"
#include "platform/windowing/WinMessages.h"

// CreateWindowEx's lpParam for the client: the Window menu (remembered only) and the first child's identifier.
struct CLIENTCREATESTRUCT {
  HANDLE hWindowMenu;
  UINT idFirstChild;
};
typedef CLIENTCREATESTRUCT* LPCLIENTCREATESTRUCT;

// WM_MDICREATE's lParam; the child's CREATESTRUCT carries a pointer to it as lpCreateParams.
struct MDICREATESTRUCTA {
  LPCSTR szClass;
  LPCSTR szTitle;
  HANDLE hOwner;
  int x;  // CW_USEDEFAULT: the next cascade place
  int y;
  int cx;  // CW_USEDEFAULT: three quarters of the client area
  int cy;
  DWORD style;
  LPARAM lParam;
};
typedef MDICREATESTRUCTA* LPMDICREATESTRUCTA;
typedef MDICREATESTRUCTA MDICREATESTRUCT;
typedef LPMDICREATESTRUCTA LPMDICREATESTRUCT;

// The client's style: children keep every style they are made with (otherwise they get the overlapped-window
// frame). WS_HSCROLL and WS_VSCROLL in the client's style allow scroll bars, shown only while children lie beyond
// the client area and none is maximized.
#define MDIS_ALLCHILDSTYLES 0x0001

// WM_MDITILE's wParam (and WM_MDICASCADE's skip flag): side by side, one above the other; disabled children stay.
#define MDITILE_VERTICAL 0x0000
#define MDITILE_HORIZONTAL 0x0001
#define MDITILE_SKIPDISABLED 0x0002
#define MDITILE_ZORDER 0x0004

// The frame's default procedure: the focus and size go to the client, the frame's activation to the active child's
// caption, window-list commands activate their child.
LRESULT DefFrameProcA(HWND frame, HWND client, UINT message, WPARAM wParam, LPARAM lParam);
// A child's default procedure: closing goes through the client (WM_MDIDESTROY), focus and clicks activate it, a
// maximized child fills the client area with its caption and frame outside it, Ctrl+F6's next-window command.
LRESULT DefMDIChildProcA(HWND child, UINT message, WPARAM wParam, LPARAM lParam);
// Ctrl+F4 closes the active child, Ctrl+F6 (and Ctrl+Tab) and Ctrl+Shift+F6 move to the next or previous one.
BOOL TranslateMDISysAccel(HWND client, LPMSG msg);

#define DefFrameProc DefFrameProcA
#define DefMDIChildProc DefMDIChildProcA

namespace orv::platform {
// Registers the "MDICLIENT" class (again after a reset; later calls do nothing).
void RegisterMdiClientClass();
}  // namespace orv::platform
