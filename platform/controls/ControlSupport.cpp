// What the standard controls share: parent notifications, colours and fonts.
#include "platform/controls/ControlSupport.h"

#include <vector>

#include "platform/graphics/Gdi.h"
#include "platform/system/Resources.h"
#include "platform/windowing/Message.h"
#include "platform/windowing/Paint.h"
#include "platform/windowing/Window.h"

namespace orv::platform {

// Gives the controls their common dealings with windows: class registration, painting, and
// messages to the parent. RegisterStandardControls calls one registration function per control,
// and RegisterControlClass does the actual work for a name and procedure. When painting,
// PaintControl supplies the device context to the control's own function, which can take its brush
// from ControlColour and its font from FontOr.
LRESULT PaintControl(HWND control, WPARAM wParam, void (*paint)(HWND, HDC)) {
  if (wParam) {
    paint(control, reinterpret_cast<HDC>(wParam));
    return 0;
  }
  PAINTSTRUCT ps;
  // BeginPaint also validates the update region; without it Windows would keep sending WM_PAINT.
  HDC dc = BeginPaint(control, &ps);
  paint(control, dc);
  EndPaint(control, &ps);
  return 0;
}

void RegisterControlClass(const char* name, WNDPROC procedure, LPCSTR cursor) {
  WNDCLASSA wc{};
  if (GetClassInfoA(nullptr, name, &wc)) return;
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = procedure;
  wc.hCursor = LoadCursorA(nullptr, cursor);
  wc.lpszClassName = name;
  RegisterClassA(&wc);
}

LONG StyleOf(HWND control) { return GetWindowLongA(control, GWL_STYLE); }

void NotifyParent(HWND control, WORD code) {
  HWND parent = GetParent(control);
  if (!parent) return;
  SendMessageA(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), code), reinterpret_cast<LPARAM>(control));
}

HBRUSH ControlColour(HWND control, HDC dc, UINT message) {
  HWND parent = GetParent(control);
  LRESULT brush = 0;
  if (parent) brush = SendMessageA(parent, message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control));
  // A zero answer from the parent counts as no answer, so the default brush is used then too.
  if (!brush) brush = DefWindowProcA(control, message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control));
  return reinterpret_cast<HBRUSH>(brush);
}

std::string WindowText(HWND window) {
  const int length = GetWindowTextLengthA(window);
  // One byte more than the length, for the terminating zero. The count actually copied sets the
  // result's size, so a failed read gives an empty string.
  std::vector<char> buffer(static_cast<size_t>(length) + 1);
  const int got = GetWindowTextA(window, buffer.data(), length + 1);
  return std::string(buffer.data(), static_cast<size_t>(got > 0 ? got : 0));
}

HFONT FontOr(HFONT font) { return font ? font : static_cast<HFONT>(GetStockObject(SYSTEM_FONT)); }

void RegisterStandardControls() {
  RegisterStaticClass();
  RegisterButtonClass();
  RegisterEditClass();
  RegisterProgressClass();
  RegisterToolTipClass();
  RegisterRichEditClass();
  RegisterTreeViewClass();
  RegisterHeaderClass();
  RegisterListViewClass();
  RegisterListBoxClass();
  RegisterComboBoxClass();
  RegisterScrollBarClass();
  RegisterTabControlClass();
}

}  // namespace orv::platform
