// The "Static" control: labels with '&' mnemonics, icons and bitmaps, etched lines and filled or framed rectangles.
#include <map>

#include "platform/controls/ControlSupport.h"
#include "platform/graphics/Gdi.h"
#include "platform/graphics/TextDraw.h"
#include "platform/system/Resources.h"
#include "platform/windowing/DialogStyles.h"
#include "platform/windowing/Message.h"
#include "platform/windowing/Paint.h"
#include "platform/windowing/Window.h"

namespace orv::platform {
namespace {

// Runs the "Static" window class from one procedure and a record per window that holds its font
// and image handles. WM_NCCREATE makes the record and WM_NCDESTROY erases it; in between, messages
// change it and invalidate the window. WM_PAINT reaches PaintStatic through PaintControl, and
// PaintStatic picks what to draw from the window's style bits, its record and its current text.
// The mouse reaches the control only when SS_NOTIFY is set, and clicks then go to the parent as
// notifications.
struct StaticState {
  HFONT font = nullptr;
  HANDLE image = nullptr;
};

// Callers index this map with [], which makes a default record for a window that has none.
// References into a std::map stay valid while records of other windows come and go.
std::map<HWND, StaticState>& StaticStates() {
  static std::map<HWND, StaticState> states;
  return states;
}

// Works in two stages: lines, filled rectangles and frames return from the switch without asking
// for a background brush; the remaining types get their background filled first and then an image
// or text on top.
void PaintStatic(HWND window, HDC dc) {
  StaticState& s = StaticStates()[window];
  const LONG style = GetWindowLongA(window, GWL_STYLE);
  // The type is a number in the low style bits, not a set of flags, so it is masked out and
  // compared whole. SS_SUNKEN and SS_NOPREFIX are separate bits, tested on the full style.
  const LONG type = style & SS_TYPEMASK;
  RECT r;
  GetClientRect(window, &r);
  switch (type) {
    case SS_ETCHEDHORZ: {
      RECT line{r.left, r.top, r.right, r.top + 2};
      DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
      return;
    }
    case SS_ETCHEDVERT: {
      RECT line{r.left, r.top, r.left + 2, r.bottom};
      DrawEdge(dc, &line, EDGE_ETCHED, BF_LEFT);
      return;
    }
    case SS_ETCHEDFRAME:
      DrawEdge(dc, &r, EDGE_ETCHED, BF_RECT);
      return;
    case SS_BLACKRECT:
    case SS_GRAYRECT:
    case SS_WHITERECT: {
      // The rectangles take the frame colours of the 3D look, as Windows draws them.
      const int colour = type == SS_BLACKRECT  ? COLOR_WINDOWFRAME
                         : type == SS_GRAYRECT ? COLOR_BTNSHADOW
                                               : COLOR_WINDOW;
      FillRect(dc, &r, GetSysColorBrush(colour));
      return;
    }
    case SS_BLACKFRAME:
    case SS_GRAYFRAME:
    case SS_WHITEFRAME: {
      const int colour = type == SS_BLACKFRAME  ? COLOR_WINDOWFRAME
                         : type == SS_GRAYFRAME ? COLOR_BTNSHADOW
                                                : COLOR_WINDOW;
      HBRUSH brush = GetSysColorBrush(colour);
      // Four strips one pixel thick. A RECT's right and bottom are exclusive, so in a client area
      // 20 high the lower strip runs from 19 to 20. The brush belongs to the system and must not
      // be deleted.
      RECT edges[4] = {{r.left, r.top, r.right, r.top + 1},
                       {r.left, r.bottom - 1, r.right, r.bottom},
                       {r.left, r.top, r.left + 1, r.bottom},
                       {r.right - 1, r.top, r.right, r.bottom}};
      for (RECT& e : edges) FillRect(dc, &e, brush);
      return;
    }
    default:
      break;
  }
  HBRUSH brush = ControlColour(window, dc, WM_CTLCOLORSTATIC);
  FillRect(dc, &r, brush);
  if (style & SS_SUNKEN) {
    // BF_ADJUST shrinks r by the drawn border, so the image or text below starts inside it.
    DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
  }
  if (type == SS_ICON && s.image) {
    DrawIcon(dc, r.left, r.top, static_cast<HICON>(s.image));
    return;
  }
  if (type == SS_BITMAP && s.image) {
    // Zeroed first, so that a handle GetObjectA cannot describe gives a copy of 0 by 0 pixels.
    BITMAP bm{};
    GetObjectA(s.image, sizeof bm, &bm);
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, s.image);
    BitBlt(dc, r.left, r.top, bm.bmWidth, bm.bmHeight, memory, 0, 0, SRCCOPY);
    // The image must leave the memory DC before that DC is deleted.
    SelectObject(memory, old);
    DeleteDC(memory);
    return;
  }
  // An icon or bitmap control with no image also ends here, showing just its background.
  if (type != SS_LEFT && type != SS_CENTER && type != SS_RIGHT && type != SS_SIMPLE && type != SS_LEFTNOWORDWRAP)
    return;
  // SS_CENTER, for example, becomes DT_CENTER with word breaks and expanded tabs, while
  // SS_LEFTNOWORDWRAP becomes DT_LEFT on a single line.
  UINT format = type == SS_CENTER ? DT_CENTER : type == SS_RIGHT ? DT_RIGHT : DT_LEFT;
  if (type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT)
    format |= DT_WORDBREAK | DT_EXPANDTABS;
  else
    format |= DT_SINGLELINE;
  if (style & SS_NOPREFIX) format |= DT_NOPREFIX;
  HGDIOBJ oldFont = SelectObject(dc, FontOr(s.font));
  SetBkMode(dc, TRANSPARENT);
  // An enabled control keeps the text colour already in the DC, so one set while the
  // WM_CTLCOLORSTATIC brush was obtained still applies.
  if (!IsWindowEnabled(window)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  const std::string text = WindowText(window);
  DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &r, format);
  SelectObject(dc, oldFont);
}

// Swaps the handle and returns the previous one to the sender. Neither image is destroyed here.
HANDLE SetImage(HWND window, HANDLE image) {
  StaticState& s = StaticStates()[window];
  HANDLE old = s.image;
  s.image = image;
  InvalidateRect(window, nullptr, TRUE);
  return old;
}

LRESULT CALLBACK StaticProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCREATE: {
      StaticStates()[window] = StaticState{};
      auto* cs = reinterpret_cast<CREATESTRUCTA*>(lParam);
      const LONG type = cs->style & SS_TYPEMASK;
      // An icon or bitmap static names its image as its text ("#id" or a name).
      if ((type == SS_ICON || type == SS_BITMAP) && cs->lpszName && cs->lpszName[0]) {
        // "#12" becomes resource number 12; text without the '#' is passed on as a resource name.
        LPCSTR name = cs->lpszName[0] == '#' ? MAKEINTRESOURCE(std::atoi(cs->lpszName + 1)) : cs->lpszName;
        if (type == SS_ICON)
          StaticStates()[window].image = LoadIconA(cs->hInstance, name);
        else
          StaticStates()[window].image = LoadBitmapA(cs->hInstance, name);
        // The default handling runs first, then the text is cleared so that the resource name does
        // not remain as the window's text. The creation result is saved because it decides whether
        // creation goes on.
        LRESULT result = DefWindowProcA(window, message, wParam, lParam);
        SetWindowTextA(window, "");
        return result;
      }
      return DefWindowProcA(window, message, wParam, lParam);
    }
    case WM_NCDESTROY:
      StaticStates().erase(window);
      return DefWindowProcA(window, message, wParam, lParam);
    case WM_PAINT:
      return PaintControl(window, wParam, PaintStatic);
    case WM_ERASEBKGND:
      return TRUE;
    case WM_SETTEXT: {
      // The new text must be stored before the repaint, since PaintStatic reads it back from the
      // window.
      LRESULT result = DefWindowProcA(window, message, wParam, lParam);
      InvalidateRect(window, nullptr, TRUE);
      return result;
    }
    case WM_SETFONT:
      StaticStates()[window].font = reinterpret_cast<HFONT>(wParam);
      if (lParam) InvalidateRect(window, nullptr, TRUE);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(StaticStates()[window].font);
    case WM_GETDLGCODE:
      return DLGC_STATIC;
    case WM_NCHITTEST:
      // Without SS_NOTIFY the control lets the mouse through to the window beneath it.
      return (GetWindowLongA(window, GWL_STYLE) & SS_NOTIFY) ? HTCLIENT : HTTRANSPARENT;
    case WM_LBUTTONDOWN:
      if (GetWindowLongA(window, GWL_STYLE) & SS_NOTIFY) NotifyParent(window, STN_CLICKED);
      return 0;
    case WM_LBUTTONDBLCLK:
      if (GetWindowLongA(window, GWL_STYLE) & SS_NOTIFY) NotifyParent(window, STN_DBLCLK);
      return 0;
    case STM_SETIMAGE:
      // STM_SETIMAGE carries the handle in lParam and STM_SETICON in wParam; both return the
      // previous image.
      return reinterpret_cast<LRESULT>(SetImage(window, reinterpret_cast<HANDLE>(lParam)));
    case STM_SETICON:
      return reinterpret_cast<LRESULT>(SetImage(window, reinterpret_cast<HANDLE>(wParam)));
    case STM_GETIMAGE:
    case STM_GETICON:
      return reinterpret_cast<LRESULT>(StaticStates()[window].image);
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

}  // namespace

void RegisterStaticClass() { RegisterControlClass("Static", StaticProc, IDC_ARROW); }

}  // namespace orv::platform
