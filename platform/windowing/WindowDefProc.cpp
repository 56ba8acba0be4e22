// DefWindowProc: what a window does with the messages its procedure leaves to the system.
#include <algorithm>
#include <cstring>

#include "platform/graphics/Gdi.h"
#include "platform/windowing/Cursor.h"
#include "platform/windowing/Input.h"
#include "platform/windowing/Keyboard.h"
#include "platform/windowing/Message.h"
#include "platform/windowing/MessageBox.h"
#include "platform/windowing/Paint.h"
#include "platform/windowing/WindowActivation.h"
#include "platform/windowing/WindowTable.h"

using namespace orv::platform;

namespace {

// Supplies the default answer to a window message: the handle is looked up, then one switch either
// reads or writes the window record directly or hands over to the non-client, painting and
// activation code. Several cases send or post a further message, to the window itself, its parent
// or its top-level window, so other window procedures can run before the case returns. State lasts
// in the window record, such as the caption's active flag, the text and the style bits.
POINT PointOf(LPARAM lParam) { return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

// A top-level window's parent is the desktop, so the style is tested first; without that, messages
// passed upward would go on to the desktop.
HWND ParentOfChild(const WindowObject* w) { return (w->style & WS_CHILD) ? w->parent : nullptr; }

// Returns 0 when the class has no brush, which tells the sender that the background is still to be
// erased.
LRESULT EraseBackground(WindowObject* w, HDC dc) {
  HBRUSH brush = w->cls ? w->cls->background : nullptr;
  if (!brush) return 0;
  // The client rectangle is kept in the parent's co-ordinates, while the DC starts at the client
  // origin: left 10 and right 110 become 0 and 100.
  RECT r{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
  FillRect(dc, &r, brush);
  return 1;
}

// The text background and the returned brush use the same system colour, so text blends into the
// filled control. The system owns the brush; the caller must not delete it.
LRESULT ControlColor(UINT message, HDC dc) {
  // Edits and list boxes sit on the window colour, everything else on the button face.
  const bool onWindow = message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX;
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  SetBkColor(dc, GetSysColor(onWindow ? COLOR_WINDOW : COLOR_BTNFACE));
  return reinterpret_cast<LRESULT>(GetSysColorBrush(onWindow ? COLOR_WINDOW : COLOR_BTNFACE));
}

}  // namespace

LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowObject* w = LookupWindow(window);
  if (!w) return 0;
  switch (message) {
    case WM_NCCREATE:
      return TRUE;
    case WM_NCCALCSIZE:
      return NonClientCalcSize(w, static_cast<BOOL>(wParam), lParam);
    case WM_NCHITTEST:
      return NonClientHitTest(w, PointOf(lParam));
    case WM_NCPAINT:
      NonClientPaint(w, w->ncActive);
      return 0;
    case WM_NCACTIVATE:
      w->ncActive = wParam != 0;
      // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME, so both are compared; a plain test
      // would also accept a window with only a border.
      if (IsShown(w) && (w->style & WS_CAPTION) == WS_CAPTION) NonClientPaint(w, w->ncActive);
      return TRUE;
    case WM_ACTIVATE:
      // The high word is nonzero for a minimized window, which gets no focus. ActivateWindow
      // records the new active window before sending this, so SetFocus does not activate it again.
      if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam)) SetFocus(window);
      return 0;
    case WM_SETTEXT: {
      const char* text = reinterpret_cast<const char*>(lParam);
      w->text = text ? text : "";
      // Nothing is drawn here; the frame is only marked as out of date.
      if ((w->style & WS_CAPTION) == WS_CAPTION) w->frameInvalid = true;
      return TRUE;
    }
    case WM_GETTEXT: {
      char* buffer = reinterpret_cast<char*>(lParam);
      const int size = static_cast<int>(wParam);
      if (!buffer || size <= 0) return 0;
      // The size includes the terminating zero: ten characters into a buffer of 5 copy 4, add the
      // zero and return 4.
      const int n = std::min<int>(static_cast<int>(w->text.size()), size - 1);
      std::memcpy(buffer, w->text.data(), static_cast<size_t>(n));
      buffer[n] = '\0';
      return n;
    }
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(w->text.size());
    case WM_ERASEBKGND:
      return EraseBackground(w, reinterpret_cast<HDC>(wParam));
    case WM_PAINT: {
      PAINTSTRUCT ps;
      // Nothing is drawn between the two calls, but they validate the update region; otherwise
      // WM_PAINT would keep coming.
      BeginPaint(window, &ps);
      EndPaint(window, &ps);
      return 0;
    }
    case WM_WINDOWPOSCHANGING: {
      // A sizable or overlapped window keeps within the track sizes WM_GETMINMAXINFO gives.
      WINDOWPOS* pos = reinterpret_cast<WINDOWPOS*>(lParam);
      const bool tracked = (w->style & WS_THICKFRAME) || !(w->style & (WS_CHILD | WS_POPUP));
      if (!pos || (pos->flags & SWP_NOSIZE) || !tracked || (w->style & (WS_MINIMIZE | WS_MAXIMIZE))) return 0;
      MINMAXINFO info{};
      // The defaults go in first, so a procedure that ignores WM_GETMINMAXINFO still leaves usable
      // limits.
      DefaultMinMaxInfo(w, &info);
      Send(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
      // std::clamp needs an upper bound no lower than the lower one. With a minimum of 200 and a
      // maximum of 100, the bound is raised to 200 and the width becomes 200.
      pos->cx = std::clamp<int>(pos->cx, info.ptMinTrackSize.x, std::max(info.ptMinTrackSize.x, info.ptMaxTrackSize.x));
      pos->cy = std::clamp<int>(pos->cy, info.ptMinTrackSize.y, std::max(info.ptMinTrackSize.y, info.ptMaxTrackSize.y));
      return 0;
    }
    case WM_WINDOWPOSCHANGED:
      WindowPosChanged(window, reinterpret_cast<const WINDOWPOS*>(lParam));
      return 0;
    case WM_CLOSE:
      DestroyWindow(window);
      return 0;
    case WM_SYSCOMMAND:
      return SystemCommand(w, wParam, lParam);
    case WM_SYSKEYDOWN:
      // Alt+F4 closes the top-level window.
      if (wParam == VK_F4 && (static_cast<DWORD>(lParam) & (1u << 29))) {
        // Posted rather than sent, so the key message is finished before closing starts. Bit 29 of
        // lParam says that Alt is down.
        if (WindowObject* top = TopLevelOf(w)) PostMessageA(top->handle, WM_SYSCOMMAND, SC_CLOSE, 0);
      }
      return 0;
    case WM_SYSKEYUP:
      // Alt pressed and released alone, or F10, enters the menu.
      if ((wParam == VK_MENU && AltPressedAlone()) || wParam == VK_F10) {
        if (WindowObject* top = TopLevelOf(w)) Send(top->handle, WM_SYSCOMMAND, SC_KEYMENU, 0);
      }
      return 0;
    case WM_SYSCHAR:
      // Alt+F sends SC_KEYMENU with the character to the top-level window. Alt+Tab and Alt+Escape
      // do nothing here, and a character without the Alt bit only beeps.
      if ((static_cast<DWORD>(lParam) & (1u << 29)) && wParam != VK_TAB && wParam != VK_ESCAPE) {
        if (WindowObject* top = TopLevelOf(w))
          Send(top->handle, WM_SYSCOMMAND, SC_KEYMENU, static_cast<LPARAM>(wParam));
      } else if (!(static_cast<DWORD>(lParam) & (1u << 29))) {
        MessageBeep(0);
      }
      return 0;
    case WM_SETCURSOR: {
      if (HWND parent = ParentOfChild(w)) {
        if (Send(parent, WM_SETCURSOR, wParam, lParam)) return TRUE;
        // The parent's procedure may have destroyed this window, so the record is fetched again
        // before its class is read.
        if (!(w = LookupWindow(window))) return FALSE;
      }
      // Hit codes can be negative: HTERROR is -2, which would read as 65534 without the signed
      // cast.
      const int hit = static_cast<SHORT>(LOWORD(lParam));
      if (hit == HTCLIENT) {
        if (w->cls && w->cls->cursor) SetCursor(w->cls->cursor);
        return w->cls && w->cls->cursor ? TRUE : FALSE;
      }
      if (hit == HTERROR && (HIWORD(lParam) == WM_LBUTTONDOWN || HIWORD(lParam) == WM_RBUTTONDOWN)) MessageBeep(0);
      return FALSE;
    }
    case WM_MOUSEACTIVATE:
      if (HWND parent = ParentOfChild(w)) {
        const LRESULT r = Send(parent, WM_MOUSEACTIVATE, wParam, lParam);
        if (r) return r;
      }
      // Owned tool windows (floating bars, palettes, tips) are clicked without taking activation from their frame.
      if ((w->exStyle & WS_EX_NOACTIVATE) || ((w->exStyle & WS_EX_TOOLWINDOW) && w->owner)) return MA_NOACTIVATE;
      return MA_ACTIVATE;
    case WM_MOUSEWHEEL:
    case WM_CONTEXTMENU:
    case WM_HELP:
      // A parent that also leaves the message to DefWindowProc passes it on in turn, until a
      // procedure handles it or a window that is not a child is reached.
      if (HWND parent = ParentOfChild(w)) return Send(parent, message, wParam, lParam);
      return 0;
    case WM_RBUTTONUP: {
      POINT p = PointOf(lParam);
      // WM_RBUTTONUP carries client co-ordinates, WM_CONTEXTMENU screen ones.
      ClientToScreen(window, &p);
      Send(window, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window), MAKELPARAM(p.x, p.y));
      return 0;
    }
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONUP:
    case WM_NCLBUTTONDBLCLK:
    case WM_NCRBUTTONUP:
      return NonClientButtonDown(w, message, wParam, PointOf(lParam));
    case WM_CANCELMODE:
      // A capture held by another window is left alone.
      if (GetCapture() == window) ReleaseCapture();
      return 0;
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
      return ControlColor(message, reinterpret_cast<HDC>(wParam));
    // Only the style bit changes. Nothing is invalidated, so a caller that turns redrawing on
    // again must ask for the repaint itself.
    case WM_SETREDRAW:
      // As on Windows: redrawing off is the visible bit cleared without hiding the window.
      if (wParam)
        w->style |= WS_VISIBLE;
      else
        w->style &= ~WS_VISIBLE;
      return 0;
    case WM_QUERYENDSESSION:
    case WM_QUERYOPEN:
      return TRUE;
    case WM_NOTIFYFORMAT:
      return 1;  // NFR_ANSI
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
      // Tells the list box to carry out its own default action for the key.
      return -1;
    case WM_GETICON:
      return reinterpret_cast<LRESULT>(w->cls ? (wParam ? w->cls->icon : w->cls->iconSmall) : nullptr);
    default:
      return 0;
  }
}
