// What the standard controls share: notifying the parent, asking it for colours, the control's font and the
// '&'-prefixed label text.
#pragma once

#include <string>

#include "platform/system/WinTypes.h"
#include "platform/windowing/Window.h"

namespace orv::platform {

// The control's window style (GWL_STYLE).
LONG StyleOf(HWND control);
// WM_COMMAND to the parent with the control's id and the notification code.
void NotifyParent(HWND control, WORD code);
// Sends WM_CTLCOLORxxx to the parent (DefWindowProc's answer if it has none) and returns the brush to paint with.
HBRUSH ControlColour(HWND control, HDC dc, UINT message);
// The window's text as it keeps it.
std::string WindowText(HWND window);
// The registered font of a control (WM_SETFONT), or the system font.
HFONT FontOr(HFONT font);

// Answers WM_PAINT: paints into the DC that came in wParam (WM_PRINTCLIENT style), else between BeginPaint and
// EndPaint.
LRESULT PaintControl(HWND control, WPARAM wParam, void (*paint)(HWND, HDC));

// The edit control's procedure, and what a control built on it (the rich edit) may change: which notifications
// reach the parent, and the brush and colours it paints with instead of asking the parent.
LRESULT CALLBACK EditWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
struct EditHooks {
  bool (*allowNotification)(HWND window, WORD code) = nullptr;  // false keeps it from the parent
  HBRUSH (*colours)(HWND window, HDC dc) = nullptr;             // sets the DC's colours, returns the background
};
// Set after WM_NCCREATE; the window's state starts without hooks.
void SetEditHooks(HWND window, const EditHooks& hooks);

// Registers a standard control class once (double clicks on, the given cursor); later calls do nothing.
void RegisterControlClass(const char* name, WNDPROC procedure, LPCSTR cursor);

void RegisterStaticClass();
void RegisterButtonClass();
void RegisterEditClass();
void RegisterProgressClass();
void RegisterToolTipClass();
void RegisterRichEditClass();
void RegisterTreeViewClass();
void RegisterHeaderClass();
void RegisterListViewClass();
void RegisterListBoxClass();
void RegisterComboBoxClass();
void RegisterScrollBarClass();
void RegisterTabControlClass();
void RegisterStandardControls();

}  // namespace orv::platform
