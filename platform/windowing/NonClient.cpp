// The non-client area in the classic look: frame, caption with its buttons, client edge and scroll bars; hit
// testing, the non-client mouse messages and the system commands DefWindowProc carries out.
#include <algorithm>

#include "platform/graphics/Font.h"
#include "platform/graphics/Gdi.h"
#include "platform/graphics/TextDraw.h"
#include "platform/system/Text.h"
#include "platform/windowing/DisplayBackend.h"
#include "platform/windowing/Input.h"
#include "platform/windowing/Menus.h"
#include "platform/windowing/Message.h"
#include "platform/windowing/MessageBox.h"
#include "platform/windowing/NonClient.h"
#include "platform/windowing/Paint.h"
#include "platform/windowing/WindowRects.h"
#include "platform/windowing/WindowTable.h"

namespace orv::platform {

namespace {

// Works out where a window's frame, caption, menu bar and scroll bars lie, and measures,
// hit-tests, paints and operates them from those positions. The geometry helpers derive rectangles
// from style bits, relative to the window's top-left corner, and painting and hit testing share
// them so that what is drawn is what can be clicked. A hit code goes to NonClientButtonDown, which
// mostly sends the window a WM_SYSCOMMAND; SystemCommand carries that out and runs TrackMoveSize
// for drags. The menu hooks, the pressed caption button and the two fonts are kept once for the
// process.
int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

// The order decides when several bits are set: a sizing frame beats a dialog frame, which beats a
// thin border. WS_CAPTION contains the WS_DLGFRAME bit, so a captioned window without
// WS_THICKFRAME gets the dialog thickness. NonClientPaint tests the styles in the same order;
// change both together.
int FrameThickness(const WindowObject* w) {
  if (w->style & WS_THICKFRAME) return GetSystemMetrics(SM_CXFRAME);
  if ((w->style & WS_DLGFRAME) || (w->exStyle & WS_EX_DLGMODALFRAME)) return GetSystemMetrics(SM_CXDLGFRAME);
  if (w->style & WS_BORDER) return GetSystemMetrics(SM_CXBORDER);
  return 0;
}

// WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME, so both must be present. A plain non-zero
// test would give a caption to a window that has only a border.
bool HasCaption(const WindowObject* w) { return (w->style & WS_CAPTION) == WS_CAPTION; }

int CaptionHeight(const WindowObject* w) {
  return (w->exStyle & WS_EX_TOOLWINDOW) ? GetSystemMetrics(SM_CYSMCAPTION) : GetSystemMetrics(SM_CYCAPTION);
}

bool HasMenuBar(const WindowObject* w) { return IsTopLevel(w) && w->menu != nullptr && !(w->style & WS_CHILD); }

// The caption bar (its last row is the line under it) in window co-ordinates.
RECT CaptionRect(const WindowObject* w) {
  // With a frame of 4, a window 200 wide and a caption 19 high, this gives {4, 4, 196, 23}; row 22
  // is the line under the bar.
  const int b = FrameThickness(w);
  return RECT{b, b, Width(w->rect) - b, b + CaptionHeight(w)};
}

// The caption buttons, right to left: close, then maximize and minimize when the window has either box.
struct CaptionButtons {
  RECT close{}, maximize{}, minimize{}, icon{};
  // Each flag says whether its rectangle was filled in. One flag covers maximize and minimize,
  // because a window with only one of the boxes still shows both, the other drawn inactive.
  bool hasClose = false, hasMinMax = false, hasIcon = false;
};

// Lays the buttons out leftwards from the caption's right end, so each position depends on the one
// before. Without a caption or WS_SYSMENU all flags stay false and the rectangles empty.
CaptionButtons Buttons(const WindowObject* w) {
  CaptionButtons b;
  if (!HasCaption(w) || !(w->style & WS_SYSMENU)) return b;
  const RECT c = CaptionRect(w);
  const bool tool = (w->exStyle & WS_EX_TOOLWINDOW) != 0;
  const int bw = (tool ? GetSystemMetrics(SM_CXSMSIZE) : GetSystemMetrics(SM_CXSIZE)) - 2;
  const int bh = Height(c) - 5;
  const int top = c.top + 2;
  b.hasClose = true;
  // For a caption of {4, 4, 196, 23} and an SM_CXSIZE of 18, a button is 16 by 14: close spans x
  // 178 to 194, maximize 160 to 176 and minimize 144 to 160. Close stands 2 pixels apart; the
  // other two touch.
  b.close = RECT{c.right - 2 - bw, top, c.right - 2, top + bh};
  if (!tool && (w->style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX))) {
    b.hasMinMax = true;
    b.maximize = RECT{b.close.left - 2 - bw, top, b.close.left - 2, top + bh};
    b.minimize = RECT{b.maximize.left - bw, top, b.maximize.left, top + bh};
  }
  if (!tool && !(w->exStyle & WS_EX_DLGMODALFRAME)) {
    b.hasIcon = true;
    // The icon is centred in the caption without its bottom line: a 16-pixel icon in a caption 19
    // high starts (19 - 1 - 16) / 2 = 1 pixel down.
    const int s = GetSystemMetrics(SM_CXSMICON);
    b.icon = RECT{c.left + 2, c.top + (Height(c) - 1 - s) / 2, c.left + 2 + s, c.top + (Height(c) - 1 - s) / 2 + s};
  }
  return b;
}

// Right and bottom edges are outside, so touching rectangles such as minimize and maximize never
// both claim a point.
bool Inside(const RECT& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

RECT ClientInWindow(const WindowObject* w) {
  return RECT{w->client.left - w->rect.left, w->client.top - w->rect.top, w->client.right - w->rect.left,
              w->client.bottom - w->rect.top};
}

// The caption font is the classic bold 8-point sans face; it is made once and kept for the life of the process.
HFONT CaptionFont() {
  // Made at the first call and shared from then on. Callers select it and put the old font back,
  // but must not delete it.
  static HFONT font = [] {
    LOGFONTA lf{};
    // 8 * 96 / 72 is 10.67, rounded to 11; the minus sign asks for character height rather than
    // cell height.
    lf.lfHeight = -11;  // 8 points at 96 pixels per inch
    lf.lfWeight = FW_BOLD;
    lf.lfCharSet = DEFAULT_CHARSET;
    lstrcpynA(lf.lfFaceName, "MS Sans Serif", LF_FACESIZE);
    return CreateFontIndirectA(&lf);
  }();
  return font;
}

HFONT MenuFont() {
  static HFONT font = [] {
    LOGFONTA lf{};
    lf.lfHeight = -11;  // 8 points at 96 pixels per inch
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    lstrcpynA(lf.lfFaceName, "MS Sans Serif", LF_FACESIZE);
    return CreateFontIndirectA(&lf);
  }();
  return font;
}

// The bar's top-level items as the classic look has them, when no menu code draws the bar itself: each text with
// its mnemonic underlined, greyed when disabled, left to right.
void DrawMenuBarItems(HMENU menu, HDC dc, const RECT& bar) {
  // The font, background mode and text colour are saved here and put back at the end, since the
  // device context belongs to the caller.
  const HGDIOBJ oldFont = SelectObject(dc, MenuFont());
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  const COLORREF oldColour = GetTextColor(dc);
  int x = bar.left;
  const int count = GetMenuItemCount(menu);
  // Stops once an item would start beyond the bar. Separators are skipped and take no width.
  for (int i = 0; i < count && x < bar.right; ++i) {
    const UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
    if (state & MF_SEPARATOR) continue;
    char text[256];
    const int length = GetMenuStringA(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
    RECT measure{0, 0, 0, 0};
    DrawTextA(dc, text, length, &measure, DT_SINGLELINE | DT_CALCRECT);
    // The 12 extra pixels become 6 on each side through DT_CENTER: a text 30 wide starting at x =
    // 4 gets the cell 4 to 46, and the next item starts at 46.
    RECT item{x, bar.top, x + (measure.right - measure.left) + 12, bar.bottom};
    SetTextColor(dc, GetSysColor((state & (MF_GRAYED | MF_DISABLED)) ? COLOR_GRAYTEXT : COLOR_MENUTEXT));
    DrawTextA(dc, text, length, &item, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    x = item.right;
  }
  SetTextColor(dc, oldColour);
  SetBkMode(dc, oldMode);
  SelectObject(dc, oldFont);
}

void DrawCaptionText(HDC dc, const RECT& rect, const std::string& text, bool active) {
  // In a narrow window the buttons can leave no room between the icon and themselves, which gives
  // a rectangle with right at or before left.
  if (text.empty() || rect.right <= rect.left) return;
  RECT r = rect;
  r.left += 2;
  const HGDIOBJ oldFont = SelectObject(dc, CaptionFont());
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  const COLORREF oldColour = SetTextColor(dc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
  // DT_NOPREFIX shows an ampersand in a title as it is, and DT_END_ELLIPSIS shortens a title that
  // does not fit.
  DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &r,
            DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX | DT_END_ELLIPSIS);
  SetTextColor(dc, oldColour);
  SetBkMode(dc, oldMode);
  SelectObject(dc, oldFont);
}

MenuHooks& Hooks() {
  static MenuHooks hooks;
  return hooks;
}

// The caption button that went down and is waiting for its release. A null window means no press
// is pending.
struct PressState {
  HWND window = nullptr;
  LRESULT hit = HTNOWHERE;
};
PressState& Pressed() {
  static PressState p;
  return p;
}

// Moves (hit HTCAPTION) or sizes (hit HTLEFT … HTBOTTOMRIGHT) a window after the pointer until the button comes
// up, the whole window following each move. The loop takes only mouse messages; when no more input can come it
// ends where the pointer last was.
void TrackMoveSize(WindowObject* w, int hit, POINT start) {
  // The messages sent below run the window's own code, which may destroy it, so the loop keeps the
  // handle and looks it up again before each move.
  const HWND window = w->handle;
  // Every step is reckoned from this rectangle and the starting point, not from the last position.
  // Limits and changes made by a handler therefore do not add up over the drag.
  const RECT original = w->rect;
  MINMAXINFO info{};
  // The defaults go in first, so a window that leaves WM_GETMINMAXINFO alone still has limits.
  // Only the minimum tracking size is used here.
  DefaultMinMaxInfo(w, &info);
  Send(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  Send(window, WM_ENTERSIZEMOVE, 0, 0);
  // Capture keeps the mouse messages coming to this window when the pointer leaves it.
  SetCapture(window);
  for (;;) {
    MSG msg;
    if (!TakeMouseInput(&msg)) {
      if (!Display().WaitForInput(0)) break;
      continue;
    }
    if (msg.message == WM_LBUTTONUP || msg.message == WM_NCLBUTTONUP) break;
    if (msg.message != WM_MOUSEMOVE && msg.message != WM_NCMOUSEMOVE) continue;
    // The window is gone, so there is nothing left to move or to notify.
    if (!LookupWindow(window)) return;
    const int dx = msg.pt.x - start.x, dy = msg.pt.y - start.y;
    RECT r = original;
    if (hit == HTCAPTION) {
      OffsetRect(&r, dx, dy);
      // The handler may change the rectangle through the pointer; SetWindowPos below uses whatever
      // it leaves there. WM_SIZING works the same way.
      Send(window, WM_MOVING, 0, reinterpret_cast<LPARAM>(&r));
    } else {
      const int minX = info.ptMinTrackSize.x, minY = info.ptMinTrackSize.y;
      // Only the dragged edge moves, and it stops at the minimum size. With left 100, right 300, a
      // minimum of 112 and dx = 150, left becomes min(250, 188) = 188, so the right edge stays
      // put.
      if (hit == HTLEFT || hit == HTTOPLEFT || hit == HTBOTTOMLEFT) r.left = std::min(r.left + dx, r.right - minX);
      if (hit == HTRIGHT || hit == HTTOPRIGHT || hit == HTBOTTOMRIGHT) r.right = std::max(r.right + dx, r.left + minX);
      if (hit == HTTOP || hit == HTTOPLEFT || hit == HTTOPRIGHT) r.top = std::min(r.top + dy, r.bottom - minY);
      if (hit == HTBOTTOM || hit == HTBOTTOMLEFT || hit == HTBOTTOMRIGHT)
        r.bottom = std::max(r.bottom + dy, r.top + minY);
      // WM_SIZING names the edge as WMSZ_LEFT (1) … WMSZ_BOTTOMRIGHT (8), in the order of the hit codes.
      Send(window, WM_SIZING, static_cast<WPARAM>(hit - HTLEFT + 1), reinterpret_cast<LPARAM>(&r));
    }
    SetWindowPos(window, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // A handler may have given the capture to another window during the drag, and that one must keep
  // it.
  if (GetCapture() == window) ReleaseCapture();
  if (LookupWindow(window)) Send(window, WM_EXITSIZEMOVE, 0, 0);
}

}  // namespace

// Replaces the whole set of hooks. Each hook is tested before use: without drawMenuBar the plain
// items are drawn here, and without mouseMenu a menu click does nothing.
void SetMenuHooks(const MenuHooks& hooks) { Hooks() = hooks; }

LRESULT NonClientCalcSize(WindowObject* w, BOOL, LPARAM lParam) {
  // WM_NCCALCSIZE passes either a RECT or a structure that begins with one, so the same cast
  // serves both and the BOOL is not needed. The rectangle comes in as the window and goes out as
  // the client area.
  RECT* r = reinterpret_cast<RECT*>(lParam);
  if (!r) return 0;
  if (w->style & WS_MINIMIZE) {
    r->right = r->left;
    r->bottom = r->top;
    return 0;
  }
  const RECT in = FrameInsets(w->style, w->exStyle, HasMenuBar(w));
  r->left += in.left, r->top += in.top, r->right -= in.right, r->bottom -= in.bottom;
  // A bar takes its strip only if the client area is at least that wide; a client 10 wide with a
  // 16-pixel bar keeps its 10. The height is treated likewise.
  if ((w->style & WS_VSCROLL) && Width(*r) >= GetSystemMetrics(SM_CXVSCROLL))
    r->right -= GetSystemMetrics(SM_CXVSCROLL);
  if ((w->style & WS_HSCROLL) && Height(*r) >= GetSystemMetrics(SM_CYHSCROLL))
    r->bottom -= GetSystemMetrics(SM_CYHSCROLL);
  // Insets larger than the window would turn the rectangle inside out; it is made empty instead,
  // so left 8 and right 3 give right 8.
  if (r->right < r->left) r->right = r->left;
  if (r->bottom < r->top) r->bottom = r->top;
  return 0;
}

// The tests run from the outside in and the first match wins: outside, minimized, client, frame,
// caption, menu bar, scroll bars, then the corner between the bars. Whatever remains, such as the
// client edge, is HTBORDER.
LRESULT NonClientHitTest(WindowObject* w, POINT screen) {
  const RECT wr = WindowRectOnScreen(w);
  const int x = screen.x - wr.left, y = screen.y - wr.top;
  const int cx = Width(wr), cy = Height(wr);
  if (x < 0 || y < 0 || x >= cx || y >= cy) return HTNOWHERE;
  if (w->style & WS_MINIMIZE) return HTCAPTION;
  const RECT client = ClientInWindow(w);
  if (Inside(client, x, y)) return HTCLIENT;
  const int b = FrameThickness(w);
  if (x < b || y < b || x >= cx - b || y >= cy - b) {
    // HTBORDER lies outside the range HTLEFT to HTBOTTOMRIGHT, so NonClientButtonDown starts no
    // sizing for it.
    if (!(w->style & WS_THICKFRAME)) return HTBORDER;
    // Corners reach along the edges as far as a caption button, as on Windows.
    const int corner = GetSystemMetrics(SM_CXSIZE) + b;
    // With a frame of 4 and a button size of 18 the corner reaches 22 pixels: the point (10, 1) is
    // HTTOPLEFT, and so is (2, 15), though each lies on only one edge.
    const bool left = x < corner, right = x >= cx - corner, top = y < corner, bottom = y >= cy - corner;
    if (y < b) return left ? HTTOPLEFT : right ? HTTOPRIGHT : HTTOP;
    if (y >= cy - b) return left ? HTBOTTOMLEFT : right ? HTBOTTOMRIGHT : HTBOTTOM;
    if (x < b) return top ? HTTOPLEFT : bottom ? HTBOTTOMLEFT : HTLEFT;
    return top ? HTTOPRIGHT : bottom ? HTBOTTOMRIGHT : HTRIGHT;
  }
  if (HasCaption(w)) {
    const RECT cap = CaptionRect(w);
    if (Inside(cap, x, y)) {
      const CaptionButtons bt = Buttons(w);
      if (bt.hasClose && Inside(bt.close, x, y)) return HTCLOSE;
      if (bt.hasMinMax && Inside(bt.maximize, x, y)) return HTMAXBUTTON;
      if (bt.hasMinMax && Inside(bt.minimize, x, y)) return HTMINBUTTON;
      // Only x is compared, so the full height of the caption at and left of the icon counts as
      // the system menu.
      if (bt.hasIcon && x < bt.icon.right + 1) return HTSYSMENU;
      return HTCAPTION;
    }
  }
  if (HasMenuBar(w)) {
    // Must agree with the top that NonClientPaint uses for the bar, which is the bottom of
    // CaptionRect or, without a caption, the frame thickness.
    const int top = b + (HasCaption(w) ? CaptionHeight(w) : 0);
    if (y >= top && y < top + GetSystemMetrics(SM_CYMENU)) return HTMENU;
  }
  // The second argument picks the bar: 1 is vertical and 0 horizontal, as in the TrackScrollBar
  // calls.
  if (HasScrollBar(w, 1)) {
    RECT r;
    GetScrollBarRects(w, 1, &r);
    if (Inside(r, x, y)) return HTVSCROLL;
  }
  if (HasScrollBar(w, 0)) {
    RECT r;
    GetScrollBarRects(w, 0, &r);
    if (Inside(r, x, y)) return HTHSCROLL;
  }
  if (HasScrollBar(w, 0) && HasScrollBar(w, 1)) {
    const RECT c = ClientInWindow(w);
    if (x >= c.right && y >= c.bottom && x < c.right + GetSystemMetrics(SM_CXVSCROLL) &&
        y < c.bottom + GetSystemMetrics(SM_CYHSCROLL))
      return HTGROWBOX;
  }
  return HTBORDER;
}

void NonClientPaint(WindowObject* w, bool active) {
  const HWND window = w->handle;
  if (!IsShown(w)) return;
  // The caption shows the window's small icon, else its class's (small or large), at the small size.
  HICON icon = nullptr;
  if (HasCaption(w) && Buttons(w).hasIcon) {
    icon = reinterpret_cast<HICON>(Send(window, WM_GETICON, 0, 0));
    // WM_GETICON runs the window's procedure, which may destroy the window, so the object is
    // looked up afresh before it is used again.
    if (!(w = LookupWindow(window))) return;
    if (!icon && w->cls) icon = w->cls->iconSmall ? w->cls->iconSmall : w->cls->icon;
  }
  HDC dc = GetWindowDC(window);
  if (!dc) return;
  const RECT client = ClientInWindow(w);
  // Keeps the frame, edges and bars from painting over the client area, which the window draws
  // itself.
  ExcludeClipRect(dc, client.left, client.top, client.right, client.bottom);
  RECT r{0, 0, Width(w->rect), Height(w->rect)};
  const int b = FrameThickness(w);
  if (w->style & WS_THICKFRAME) {
    DrawEdge(dc, &r, EDGE_RAISED, BF_RECT | BF_ADJUST);
    HBRUSH border = GetSysColorBrush(active ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER);
    // DrawEdge has drawn two pixels and BF_ADJUST has moved r inside them, so the rings start at
    // 2: a frame of 4 gets two more, each one pixel wide.
    for (int i = 2; i < b; ++i) {
      FrameRect(dc, &r, border);
      InflateRect(&r, -1, -1);
    }
  } else if ((w->style & WS_DLGFRAME) || (w->exStyle & WS_EX_DLGMODALFRAME)) {
    DrawEdge(dc, &r, EDGE_RAISED, BF_RECT | BF_ADJUST);
    for (int i = 2; i < b; ++i) {
      FrameRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
      InflateRect(&r, -1, -1);
    }
  } else if (w->style & WS_BORDER) {
    FrameRect(dc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
    InflateRect(&r, -1, -1);
  }
  int top = b;
  if (HasCaption(w)) {
    RECT cap = CaptionRect(w);
    RECT line{cap.left, cap.bottom - 1, cap.right, cap.bottom};
    cap.bottom -= 1;
    FillRect(dc, &cap, GetSysColorBrush(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
    FillRect(dc, &line, GetSysColorBrush(COLOR_BTNFACE));
    const CaptionButtons bt = Buttons(w);
    // The text gets what the icon and buttons leave. Its right end is set at the close button
    // first, then moved further left if the other two are there, so the order of these blocks
    // matters.
    RECT textRect = cap;
    textRect.left += bt.hasIcon ? Width(bt.icon) + 4 : 2;
    if (bt.hasClose) {
      RECT x = bt.close;
      // A class with CS_NOCLOSE shows the button greyed, and SystemCommand ignores SC_CLOSE for
      // it.
      DrawFrameControl(dc, &x, DFC_CAPTION,
                       DFCS_CAPTIONCLOSE | ((w->cls && (w->cls->style & CS_NOCLOSE)) ? DFCS_INACTIVE : 0));
      textRect.right = bt.close.left - 2;
    }
    if (bt.hasMinMax) {
      RECT mx = bt.maximize, mn = bt.minimize;
      DrawFrameControl(dc, &mx, DFC_CAPTION,
                       ((w->style & WS_MAXIMIZE) ? DFCS_CAPTIONRESTORE : DFCS_CAPTIONMAX) |
                           ((w->style & WS_MAXIMIZEBOX) ? 0 : DFCS_INACTIVE));
      DrawFrameControl(dc, &mn, DFC_CAPTION,
                       ((w->style & WS_MINIMIZE) ? DFCS_CAPTIONRESTORE : DFCS_CAPTIONMIN) |
                           ((w->style & WS_MINIMIZEBOX) ? 0 : DFCS_INACTIVE));
      textRect.right = bt.minimize.left - 2;
    }
    if (bt.hasIcon && icon) {
      DrawIconEx(dc, bt.icon.left, bt.icon.top, icon, Width(bt.icon), Height(bt.icon), 0, nullptr, DI_NORMAL);
    }
    DrawCaptionText(dc, textRect, w->text, active);
    top = CaptionRect(w).bottom;
  }
  if (HasMenuBar(w)) {
    RECT bar{b, top, Width(w->rect) - b, top + GetSystemMetrics(SM_CYMENU)};
    FillRect(dc, &bar, GetSysColorBrush(COLOR_MENU));
    if (Hooks().drawMenuBar)
      Hooks().drawMenuBar(window, w->menu, dc, bar);
    else
      DrawMenuBarItems(reinterpret_cast<HMENU>(w->menu), dc, bar);
  }
  // The client edge lies just around the client area and its scroll bars.
  RECT inner = client;
  if (w->style & WS_VSCROLL) inner.right += GetSystemMetrics(SM_CXVSCROLL);
  if (w->style & WS_HSCROLL) inner.bottom += GetSystemMetrics(SM_CYHSCROLL);
  if (w->exStyle & WS_EX_STATICEDGE) {
    InflateRect(&inner, 1, 1);
    DrawEdge(dc, &inner, BDR_SUNKENOUTER, BF_RECT);
  }
  if (w->exStyle & WS_EX_CLIENTEDGE) {
    // With both edge styles inner has already grown by 1, so the sunken client edge goes round the
    // static one instead of over it.
    InflateRect(&inner, 2, 2);
    DrawEdge(dc, &inner, EDGE_SUNKEN, BF_RECT);
  }
  DrawScrollBars(w, dc);
  ReleaseDC(window, dc);
}

// Handles releases, double clicks and the right button as well as presses. Most cases only send
// WM_SYSCOMMAND, so the window's procedure sees the command before it is carried out.
LRESULT NonClientButtonDown(WindowObject* w, UINT message, WPARAM hit, POINT screen) {
  const HWND window = w->handle;
  // The casts keep the low 16 bits of each co-ordinate. A negative one survives, since
  // GET_X_LPARAM extends the sign again: -5 travels as 0xFFFB and comes back as -5.
  const LPARAM at =
      MAKELPARAM(static_cast<WORD>(static_cast<SHORT>(screen.x)), static_cast<WORD>(static_cast<SHORT>(screen.y)));
  switch (message) {
    case WM_NCLBUTTONDOWN:
      switch (hit) {
        case HTVSCROLL:
          TrackScrollBar(w, 1, screen);
          break;
        case HTHSCROLL:
          TrackScrollBar(w, 0, screen);
          break;
        case HTCLOSE:
        case HTMINBUTTON:
        case HTMAXBUTTON:
          // Nothing happens yet; the command is sent only when the button comes up over the same
          // caption button of the same window.
          Pressed() = PressState{window, static_cast<LRESULT>(hit)};
          break;
        case HTCAPTION:
          Send(window, WM_SYSCOMMAND, SC_MOVE + HTCAPTION, at);
          break;
        case HTSYSMENU:
          Send(window, WM_SYSCOMMAND, SC_MOUSEMENU + HTSYSMENU, at);
          break;
        case HTMENU:
          Send(window, WM_SYSCOMMAND, SC_MOUSEMENU + HTMENU, at);
          break;
        default:
          // The edge travels in the low four bits as 1 (HTLEFT) to 8 (HTBOTTOMRIGHT), and
          // SystemCommand turns it back into a hit code.
          if (hit >= HTLEFT && hit <= HTBOTTOMRIGHT) Send(window, WM_SYSCOMMAND, SC_SIZE + (hit - HTLEFT + 1), at);
          break;
      }
      return 0;
    case WM_NCLBUTTONUP: {
      const PressState p = Pressed();
      // Cleared before anything is compared or sent, so any release that arrives here ends the
      // press, even one over another part.
      Pressed() = PressState();
      if (p.window != window || p.hit != static_cast<LRESULT>(hit)) return 0;
      // Only the three button codes are ever stored as a press, so past the check above the last
      // two choices concern HTMAXBUTTON alone.
      const WPARAM command = hit == HTCLOSE             ? SC_CLOSE
                             : hit == HTMINBUTTON       ? SC_MINIMIZE
                             : (w->style & WS_MAXIMIZE) ? SC_RESTORE
                                                        : SC_MAXIMIZE;
      // A greyed box still gives its hit code, so the style is checked here before a command goes
      // out.
      if (hit == HTMINBUTTON && !(w->style & WS_MINIMIZEBOX)) return 0;
      if (hit == HTMAXBUTTON && !(w->style & WS_MAXIMIZEBOX)) return 0;
      Send(window, WM_SYSCOMMAND, command, at);
      return 0;
    }
    case WM_NCLBUTTONDBLCLK:
      if (hit == HTCAPTION && (w->style & WS_MAXIMIZEBOX)) {
        Send(window, WM_SYSCOMMAND, (w->style & (WS_MAXIMIZE | WS_MINIMIZE)) ? SC_RESTORE : SC_MAXIMIZE, at);
      } else if (hit == HTSYSMENU && (w->style & WS_SYSMENU)) {
        Send(window, WM_SYSCOMMAND, SC_CLOSE, at);
      } else if (hit == HTVSCROLL || hit == HTHSCROLL) {
        // A quick second press on a bar is another press.
        TrackScrollBar(w, hit == HTVSCROLL ? 1 : 0, screen);
      }
      return 0;
    case WM_NCRBUTTONUP:
      Send(window, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window), at);
      return 0;
    default:
      return 0;
  }
}

LRESULT SystemCommand(WindowObject* w, WPARAM command, LPARAM lParam) {
  const HWND window = w->handle;
  // The low four bits may carry a hit code or an edge, so they are masked off to find the command:
  // SC_MOVE + HTCAPTION is 0xF012 and matches 0xF010.
  switch (command & 0xFFF0) {
    case SC_CLOSE:
      // This only asks the window to close; what WM_CLOSE leads to is up to its procedure.
      if (!(w->cls && (w->cls->style & CS_NOCLOSE))) Send(window, WM_CLOSE, 0, 0);
      return 0;
    case SC_MINIMIZE:
      ShowWindow(window, SW_MINIMIZE);
      return 0;
    case SC_MAXIMIZE:
      ShowWindow(window, SW_SHOWMAXIMIZED);
      return 0;
    case SC_RESTORE:
      ShowWindow(window, SW_RESTORE);
      return 0;
    case SC_KEYMENU: {
      // Alt alone or F10 (no character) and Alt+Space open the menus, which belong to the menu code; a letter is
      // offered to the window as WM_MENUCHAR, and only MNC_IGNORE in its answer beeps.
      const UINT ch = static_cast<UINT>(lParam) & 0xFFFF;
      // The menu code is asked first, and a true answer means it has dealt with the key.
      if (Hooks().keyMenu && Hooks().keyMenu(window, ch)) return 0;
      if (ch == 0 || ch == ' ') return 0;
      const LRESULT r =
          Send(window, WM_MENUCHAR, MAKEWPARAM(ch, w->menu ? MF_POPUP : MF_SYSMENU), reinterpret_cast<LPARAM>(w->menu));
      // MNC_IGNORE is 0, so a window that simply answers 0 gets the beep.
      if (HIWORD(r) == MNC_IGNORE) MessageBeep(0);
      return 0;
    }
    case SC_MOVE:
    case SC_SIZE: {
      // Only with the mouse (the hit code in the low bits); a maximized window stays where it is.
      const int low = static_cast<int>(command & 0x0F);
      // A command without a hit code, as a menu or the keyboard would send it, does nothing here.
      if (low == 0 || (w->style & (WS_MAXIMIZE | WS_MINIMIZE))) return 0;
      const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      if ((command & 0xFFF0) == SC_MOVE) {
        TrackMoveSize(w, HTCAPTION, at);
      } else if (w->style & WS_THICKFRAME) {
        // Undoes the packing of NonClientButtonDown: 1 becomes HTLEFT and 8 becomes HTBOTTOMRIGHT.
        TrackMoveSize(w, low + HTLEFT - 1, at);
      }
      return 0;
    }
    case SC_MOUSEMENU:
      if (Hooks().mouseMenu) {
        // The low bits tell the hook which menu was clicked, HTSYSMENU or HTMENU, and the point is
        // in screen co-ordinates.
        Hooks().mouseMenu(window, static_cast<int>(command & 0x0F), POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      }
      return 0;
    default:
      return 0;
  }
}

}  // namespace orv::platform
