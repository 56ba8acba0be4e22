// The "ScrollBar" control: a horizontal or vertical bar that keeps a range, a page and a position (SBM_*), and
// tells its parent what the person did with WM_HSCROLL or WM_VSCROLL; held arrows and track presses repeat.
#include <algorithm>
#include <map>

#include "platform/controls/ControlSupport.h"
#include "platform/graphics/Gdi.h"
#include "platform/system/Resources.h"
#include "platform/windowing/DialogStyles.h"
#include "platform/windowing/Input.h"
#include "platform/windowing/Keyboard.h"
#include "platform/windowing/Message.h"
#include "platform/windowing/Paint.h"
#include "platform/windowing/ScrollBar.h"
#include "platform/windowing/Window.h"
#include "platform/windowing/WindowActivation.h"
#include "platform/windowing/WindowRects.h"

namespace orv::platform {
namespace {

// Repeating a held press: a pause, then steps at this rate (milliseconds), as Windows times them.
const UINT kFirstRepeat = 400;
// Takes over from the first pause when WM_TIMER sets the timer again under the same id.
const UINT kRepeat = 50;
const UINT_PTR kRepeatTimer = 1;

// One record per window. The range includes both ends, and SetInfo keeps pos within what the page
// allows by calling Clamp. A drag moves only trackPos; pos changes when someone sets it, normally
// the parent in answer to a notice.
struct BarState {
  int min = 0;
  int max = 100;
  UINT page = 0;
  int pos = 0;
  int trackPos = 0;
  UINT disabledArrows = 0;  // ESB_DISABLE_*
  int pressed = -1;         // the SB_* code of a held press, or -1
  int grab = 0;             // where in the thumb it was taken, along the bar
  bool focused = false;
};

std::map<HWND, BarState>& ScrollBarStates() {
  static std::map<HWND, BarState> states;
  return states;
}

// Creates a default record for a window that has none. The reference stays valid until that
// window's record is erased on WM_NCDESTROY.
BarState& StateOf(HWND window) { return ScrollBarStates()[window]; }

bool Vertical(HWND window) { return (StyleOf(window) & SBS_VERT) != 0; }
bool SizeBox(HWND window) { return (StyleOf(window) & (SBS_SIZEBOX | SBS_SIZEGRIP)) != 0; }

int Span(const BarState& s) {
  // The positions the thumb can take: the range less the page (a page of 0 counts as 1).
  const int page = s.page > 0 ? static_cast<int>(s.page) : 1;
  // For 0..100 with a page of 10 this is 91, matching the last position Clamp allows; with no page
  // it is 100. Zero means there is nothing to scroll.
  return std::max(0, s.max - s.min + 1 - page);
}

// Repairs the record in order, as each step relies on the one before: first the range, then the
// page against the range, then the position against both. For 0..100 with a page of 10, the last
// position is 100 - 9 = 91, where the page just reaches the end.
int Clamp(BarState& s) {
  if (s.max < s.min) s.max = s.min;
  const UINT range = static_cast<UINT>(s.max - s.min + 1);
  if (s.page > range) s.page = range;
  const int top = s.max - std::max(0, static_cast<int>(s.page) - 1);
  s.pos = std::clamp(s.pos, s.min, std::max(s.min, top));
  return s.pos;
}

// The bar's parts along its length: two arrows and the thumb (none when the bar cannot scroll).
struct Parts {
  int length = 0;
  int arrow = 0;
  int thumbStart = 0;
  int thumbLength = 0;
  bool thumb = false;
};

// Takes the position as an argument so that Paint can lay out a drag from trackPos without
// touching pos. Painting, hit testing and dragging all use this layout, so they agree on where the
// parts are.
Parts Layout(HWND window, int pos) {
  const BarState& s = StateOf(window);
  RECT r;
  GetClientRect(window, &r);
  const bool vertical = Vertical(window);
  Parts p;
  p.length = vertical ? r.bottom : r.right;
  const int thickness = vertical ? r.right : r.bottom;
  // Arrows are square until the bar gets too short, then share it: 20 long and 16 thick gives two
  // arrows of 10 and no track.
  p.arrow = std::min(thickness, p.length / 2);
  const int track = p.length - 2 * p.arrow;
  // The arrows are already filled in; only the thumb is left out. This also keeps a zero Span away
  // from the division below.
  if (!IsWindowEnabled(window) || Span(s) <= 0 || track < 8) return p;
  const int range = s.max - s.min + 1;
  // The thumb is to the track as the page is to the range: a track of 168, page 10 and range 101
  // give 16 pixels. Without a page it is as long as the bar is thick, and at least 8.
  int thumb = s.page > 0 ? static_cast<int>(static_cast<int64_t>(track) * static_cast<int>(s.page) / range)
                         : std::max(thickness, 8);
  thumb = std::clamp(thumb, std::min(8, track), track);
  p.thumbLength = thumb;
  // The first position puts the thumb against the first arrow and the last against the second.
  // With arrows of 16, a track of 168, a thumb of 16 and a Span of 91, position 50 starts at 16 +
  // 152 * 50 / 91 = 99.
  p.thumbStart = p.arrow + static_cast<int>(static_cast<int64_t>(track - thumb) * (pos - s.min) / Span(s));
  p.thumb = true;
  return p;
}

// Turns a stretch along the bar into a client rectangle across its full thickness, so callers need
// not care about direction.
RECT Along(HWND window, int from, int to) {
  RECT r;
  GetClientRect(window, &r);
  return Vertical(window) ? RECT{r.left, from, r.right, to} : RECT{from, r.top, to, r.bottom};
}

void Paint(HWND window, HDC dc) {
  BarState& s = StateOf(window);
  RECT client;
  GetClientRect(window, &client);
  if (SizeBox(window)) {
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    if (StyleOf(window) & SBS_SIZEGRIP) DrawFrameControl(dc, &client, DFC_SCROLL, DFCS_SCROLLSIZEGRIP);
    return;
  }
  const bool vertical = Vertical(window);
  // During a drag the thumb is drawn from trackPos, so it follows the pointer even if the parent
  // has not set the position yet.
  const Parts p = Layout(window, s.pressed == SB_THUMBTRACK ? s.trackPos : s.pos);
  const bool canScroll = IsWindowEnabled(window) && Span(s) > 0;
  const UINT firstOff = (!canScroll || (s.disabledArrows & ESB_DISABLE_UP)) ? DFCS_INACTIVE : 0;
  const UINT lastOff = (!canScroll || (s.disabledArrows & ESB_DISABLE_DOWN)) ? DFCS_INACTIVE : 0;
  RECT first = Along(window, 0, p.arrow), last = Along(window, p.length - p.arrow, p.length);
  // SB_LINEUP and SB_LINELEFT have the same value, as do SB_LINEDOWN and SB_LINERIGHT, so one test
  // serves both directions.
  DrawFrameControl(
      dc, &first, DFC_SCROLL,
      (vertical ? DFCS_SCROLLUP : DFCS_SCROLLLEFT) | firstOff | (s.pressed == SB_LINEUP ? DFCS_PUSHED : 0));
  DrawFrameControl(
      dc, &last, DFC_SCROLL,
      (vertical ? DFCS_SCROLLDOWN : DFCS_SCROLLRIGHT) | lastOff | (s.pressed == SB_LINEDOWN ? DFCS_PUSHED : 0));
  RECT track = Along(window, p.arrow, p.length - p.arrow);
  HBRUSH brush = ControlColour(window, dc, WM_CTLCOLORSCROLLBAR);
  // The parent can supply the track's brush; the system colour stands in when there is none.
  FillRect(dc, &track, brush ? brush : GetSysColorBrush(COLOR_SCROLLBAR));
  // A held page press darkens the part of the track it scrolls through.
  if (p.thumb && (s.pressed == SB_PAGEUP || s.pressed == SB_PAGEDOWN)) {
    RECT part = s.pressed == SB_PAGEUP ? Along(window, p.arrow, p.thumbStart)
                                       : Along(window, p.thumbStart + p.thumbLength, p.length - p.arrow);
    FillRect(dc, &part, GetSysColorBrush(COLOR_3DDKSHADOW));
  }
  if (p.thumb) {
    RECT thumb = Along(window, p.thumbStart, p.thumbStart + p.thumbLength);
    FillRect(dc, &thumb, GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge(dc, &thumb, EDGE_RAISED, BF_RECT);
    if (s.focused) {
      RECT focus = thumb;
      InflateRect(&focus, -3, -3);
      DrawFocusRect(dc, &focus);
    }
  }
}

void Redraw(HWND window) { InvalidateRect(window, nullptr, FALSE); }

// The position travels in 16 bits and only with the two thumb codes. A parent with a larger range
// can read the full value with SBM_GETSCROLLINFO. The send is synchronous, so the parent may
// change this bar, or even destroy it, before the call returns.
void Tell(HWND window, int code, int pos = 0) {
  HWND parent = GetParent(window);
  if (!parent) return;
  const bool thumb = code == SB_THUMBTRACK || code == SB_THUMBPOSITION;
  SendMessageA(parent, Vertical(window) ? WM_VSCROLL : WM_HSCROLL,
               MAKEWPARAM(static_cast<WORD>(code), thumb ? static_cast<WORD>(pos) : 0),
               reinterpret_cast<LPARAM>(window));
}

// The part of the bar under a client point, as the SB_* code a press there gives; -1 for none.
int PartAt(HWND window, POINT point) {
  const BarState& s = StateOf(window);
  const Parts p = Layout(window, s.pos);
  const int at = Vertical(window) ? point.y : point.x;
  if (at < 0 || at >= p.length) return -1;
  // A disabled arrow counts as no part at all, so pressing it starts nothing.
  if (at < p.arrow) return (s.disabledArrows & ESB_DISABLE_UP) ? -1 : SB_LINEUP;
  if (at >= p.length - p.arrow) return (s.disabledArrows & ESB_DISABLE_DOWN) ? -1 : SB_LINEDOWN;
  if (!p.thumb) return -1;
  if (at < p.thumbStart) return SB_PAGEUP;
  if (at >= p.thumbStart + p.thumbLength) return SB_PAGEDOWN;
  return SB_THUMBTRACK;
}

// A held page press stops once the thumb has reached the pointer.
bool StillApplies(HWND window, int code) {
  // Arrow presses keep repeating even when the pointer has slid off the arrow.
  if (code != SB_PAGEUP && code != SB_PAGEDOWN) return true;
  POINT p;
  // A timer message carries no mouse position, so the pointer is looked up now.
  GetCursorPos(&p);
  ScreenToClient(window, &p);
  // Once the thumb is under the pointer, or has passed it, PartAt gives another code and the step
  // is skipped. The timer keeps running, so scrolling resumes if the pointer moves further the
  // same way.
  return PartAt(window, p) == code;
}

void MouseDown(HWND window, LPARAM lParam) {
  BarState& s = StateOf(window);
  if (SizeBox(window) || Span(s) <= 0) return;
  if ((StyleOf(window) & WS_TABSTOP) && GetFocus() != window) SetFocus(window);
  const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  const int code = PartAt(window, point);
  if (code < 0) return;
  s.pressed = code;
  // Starting from pos means that a release without any movement reports the position unchanged.
  s.trackPos = s.pos;
  SetCapture(window);
  if (code == SB_THUMBTRACK) {
    const Parts p = Layout(window, s.pos);
    // Remembering where the thumb was taken stops it from jumping to the pointer: pressed at 105
    // with the thumb starting at 99, grab is 6.
    s.grab = (Vertical(window) ? point.y : point.x) - p.thumbStart;
  } else {
    // The first step comes at once; the timer then waits the longer pause before repeating.
    Tell(window, code);
    SetTimer(window, kRepeatTimer, kFirstRepeat, nullptr);
  }
  Redraw(window);
}

void MouseMove(HWND window, LPARAM lParam) {
  BarState& s = StateOf(window);
  if (s.pressed != SB_THUMBTRACK) return;
  // Only the sizes are used here, and these do not depend on the position passed.
  const Parts p = Layout(window, s.pos);
  const int at = Vertical(window) ? GET_Y_LPARAM(lParam) : GET_X_LPARAM(lParam);
  const int track = p.length - 2 * p.arrow - p.thumbLength;
  // The thumb's new start, measured from the first arrow and held to its free travel. With that
  // travel at 152, a grab of 6 and arrows of 16, a pointer at 175 gives 153, cut to 152.
  const int offset = std::clamp(at - s.grab - p.arrow, 0, std::max(0, track));
  // The reverse of the thumb placement in Layout, rounding down: an offset of 152 out of 152 gives
  // Span, the last position, and 76 gives 45 of 91.
  const int pos = s.min + (track > 0 ? static_cast<int>(static_cast<int64_t>(offset) * Span(s) / track) : 0);
  // Several pixels can map to one position, so the parent hears only of real changes.
  if (pos == s.trackPos) return;
  s.trackPos = pos;
  Redraw(window);
  Tell(window, SB_THUMBTRACK, pos);
}

// Ends a press of any kind. WM_KILLFOCUS calls it too, so it must do nothing when no press is
// held.
void MouseUp(HWND window) {
  BarState& s = StateOf(window);
  if (s.pressed < 0) return;
  const int code = s.pressed;
  // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED at once; that handler then finds
  // no press to cancel.
  s.pressed = -1;
  KillTimer(window, kRepeatTimer);
  if (GetCapture() == window) ReleaseCapture();
  Redraw(window);
  if (code == SB_THUMBTRACK) Tell(window, SB_THUMBPOSITION, s.trackPos);
  // The parent may have destroyed the bar while handling SB_THUMBPOSITION.
  if (IsWindow(window)) Tell(window, SB_ENDSCROLL);
}

// The scroll a key asks of this bar, or -1 for keys of the other direction and the rest.
int KeyCode(HWND window, WPARAM key) {
  const bool vertical = Vertical(window);
  int code = -1;
  switch (key) {
    case VK_UP:
      code = vertical ? SB_LINEUP : -1;
      break;
    case VK_DOWN:
      code = vertical ? SB_LINEDOWN : -1;
      break;
    case VK_LEFT:
      code = vertical ? -1 : SB_LINELEFT;
      break;
    case VK_RIGHT:
      code = vertical ? -1 : SB_LINERIGHT;
      break;
    case VK_PRIOR:
      // Page, Home and End keys work for both directions, unlike the arrow keys above.
      code = SB_PAGEUP;
      break;
    case VK_NEXT:
      code = SB_PAGEDOWN;
      break;
    case VK_HOME:
      code = SB_TOP;
      break;
    case VK_END:
      code = SB_BOTTOM;
      break;
    default:
      break;
  }
  return code;
}

int SetInfo(HWND window, const SCROLLINFO* info, bool redraw) {
  BarState& s = StateOf(window);
  // With no record given, nothing changes and the current position is returned.
  if (!info) return s.pos;
  if (info->fMask & SIF_RANGE) s.min = info->nMin, s.max = info->nMax;
  if (info->fMask & SIF_PAGE) s.page = info->nPage;
  if (info->fMask & SIF_POS) s.pos = info->nPos;
  // Runs after all the fields are stored, so a range and position sent together are checked
  // together: on a 0..100 bar with no page, a new range of 0..200 with position 150 keeps 150.
  Clamp(s);
  // A control that cannot scroll stays as it is, greyed, when asked to; otherwise it also shows greyed.
  if (redraw) Redraw(window);
  return s.pos;
}

LRESULT CALLBACK ScrollBarProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCREATE:
      ScrollBarStates()[window] = BarState{};
      return DefWindowProcA(window, message, wParam, lParam);
    case WM_NCDESTROY:
      ScrollBarStates().erase(window);
      return DefWindowProcA(window, message, wParam, lParam);
    case WM_PAINT:
      return PaintControl(window, wParam, Paint);
    case WM_ERASEBKGND:
      return TRUE;
    case WM_ENABLE:
      Redraw(window);
      return 0;
    case WM_GETDLGCODE:
      // Without this a dialog would use the arrow keys to move the focus instead of passing them
      // on.
      return DLGC_WANTARROWS;
    case WM_SETFOCUS:
      StateOf(window).focused = true;
      Redraw(window);
      return 0;
    case WM_KILLFOCUS:
      StateOf(window).focused = false;
      // Losing the focus ends a held press just as a release does, notices included.
      MouseUp(window);
      Redraw(window);
      return 0;
    case WM_LBUTTONDOWN:
    // The second press of a quick pair can arrive as a double click and has to scroll like any
    // other.
    case WM_LBUTTONDBLCLK:
      MouseDown(window, lParam);
      return 0;
    case WM_MOUSEMOVE:
      MouseMove(window, lParam);
      return 0;
    case WM_LBUTTONUP:
      MouseUp(window);
      return 0;
    case WM_CAPTURECHANGED:
      // Another window took the capture, so the press is dropped without telling the parent. After
      // a normal release pressed is already -1 and this does nothing.
      if (reinterpret_cast<HWND>(lParam) != window && StateOf(window).pressed >= 0) {
        StateOf(window).pressed = -1;
        KillTimer(window, kRepeatTimer);
        Redraw(window);
      }
      return 0;
    case WM_TIMER: {
      BarState& s = StateOf(window);
      // Drags do not repeat, and a timer message still queued after the release is ignored.
      if (wParam != kRepeatTimer || s.pressed < 0 || s.pressed == SB_THUMBTRACK) return 0;
      // Set before Tell, so that if the press ends while the parent handles the notice, the timer
      // killed there stays dead.
      SetTimer(window, kRepeatTimer, kRepeat, nullptr);
      if (StillApplies(window, s.pressed)) Tell(window, s.pressed);
      return 0;
    }
    case WM_KEYDOWN: {
      const int code = KeyCode(window, wParam);
      if (code >= 0) Tell(window, code);
      return 0;
    }
    case WM_KEYUP:
      // Closes the scroll that the key's WM_KEYDOWN notices began, as MouseUp does for a press.
      if (KeyCode(window, wParam) >= 0) Tell(window, SB_ENDSCROLL);
      return 0;
    case SBM_SETPOS: {
      BarState& s = StateOf(window);
      const int old = s.pos;
      SCROLLINFO info{sizeof info, SIF_POS, 0, 0, 0, static_cast<int>(wParam), 0};
      // Goes through SetInfo so the position is clamped; the answer is the position from before.
      SetInfo(window, &info, lParam != 0);
      return old;
    }
    case SBM_GETPOS:
      return StateOf(window).pos;
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW: {
      const int old = StateOf(window).pos;
      SCROLLINFO info{sizeof info, SIF_RANGE, static_cast<int>(wParam), static_cast<int>(lParam), 0, 0, 0};
      SetInfo(window, &info, message == SBM_SETRANGEREDRAW);
      return old;
    }
    case SBM_GETRANGE: {
      const BarState& s = StateOf(window);
      if (wParam) *reinterpret_cast<int*>(wParam) = s.min;
      if (lParam) *reinterpret_cast<int*>(lParam) = s.max;
      return 0;
    }
    case SBM_ENABLE_ARROWS:
      // Bits other than the two arrow flags are dropped. This affects how the arrows look and
      // whether a press on them counts, not the keys.
      StateOf(window).disabledArrows = static_cast<UINT>(wParam) & ESB_DISABLE_BOTH;
      Redraw(window);
      return TRUE;
    case SBM_SETSCROLLINFO:
      return SetInfo(window, reinterpret_cast<const SCROLLINFO*>(lParam), wParam != 0);
    case SBM_GETSCROLLINFO: {
      auto* info = reinterpret_cast<SCROLLINFO*>(lParam);
      if (!info) return FALSE;
      const BarState& s = StateOf(window);
      if (info->fMask & SIF_RANGE) info->nMin = s.min, info->nMax = s.max;
      if (info->fMask & SIF_PAGE) info->nPage = s.page;
      if (info->fMask & SIF_POS) info->nPos = s.pos;
      // Outside a drag trackPos may be left over from an earlier one, so pos is given instead.
      if (info->fMask & SIF_TRACKPOS) info->nTrackPos = s.pressed == SB_THUMBTRACK ? s.trackPos : s.pos;
      return TRUE;
    }
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

}  // namespace

void RegisterScrollBarClass() { RegisterControlClass("ScrollBar", ScrollBarProc, IDC_ARROW); }

}  // namespace orv::platform
