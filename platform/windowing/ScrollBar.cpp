// The standard scroll bars: their state and geometry, drawing in the classic look, and click tracking.
#include "platform/windowing/ScrollBar.h"

#include <algorithm>

#include "platform/graphics/Gdi.h"
#include "platform/windowing/DisplayBackend.h"
#include "platform/windowing/Input.h"
#include "platform/windowing/Message.h"
#include "platform/windowing/WindowTable.h"

namespace orv::platform {

namespace {

// Standard scroll bars are kept as one state record per direction inside the window object, and
// this code turns that record into pixels, messages and API answers. Layout is the shared
// geometry: DrawScrollBars paints from it and TrackScrollBar hit-tests against it, so what is
// drawn and what can be clicked agree. The Win32 calls at the end write the record through
// SetScrollInfo, which clamps it and shows or hides the bar. Tracking sends scroll messages but
// leaves the position alone; the window's handler has to set it. Handlers can destroy the window,
// so it is looked up again after messages.
int ScrollRectWidth(const RECT& r) { return r.right - r.left; }
int ScrollRectHeight(const RECT& r) { return r.bottom - r.top; }

// Gives null for SB_CTL, SB_BOTH and other values, so callers that take a bar from outside must
// test the result.
ScrollBarState* BarOf(WindowObject* w, int bar) {
  if (bar == SB_HORZ) return &w->hbar;
  if (bar == SB_VERT) return &w->vbar;
  return nullptr;
}

// A standard bar's parts along its length: the two arrows, the thumb (none when it cannot scroll), in offsets
// from the bar's start.
struct BarLayout {
  int length = 0;
  int arrow = 0;
  int thumbStart = 0;
  int thumbLength = 0;
  bool thumb = false;
};

int Span(const ScrollBarState& s) {
  // The positions the thumb can take: max - min + 1 less the page (a page of 0 counts as 1).
  const int page = s.page > 0 ? static_cast<int>(s.page) : 1;
  // This equals the greatest position less the least. With 0 to 99 and a page of 10 it is 90,
  // matching the top of 90 that Clamp allows; zero means there is nothing to scroll.
  return std::max(0, s.max - s.min + 1 - page);
}

// Worked example: length 200, thickness 16, range 0 to 99, page 10, position 45. The arrows take
// 16 each, the track is 168, the thumb is 168 * 10 / 100 = 16, and it starts at 16 + (168 - 16) *
// 45 / 90 = 92.
BarLayout Layout(const ScrollBarState& s, int length, int thickness) {
  BarLayout l;
  l.length = length;
  // On a bar shorter than two full arrows, the arrows share the length and the track shrinks to
  // nothing or one pixel.
  l.arrow = std::min(thickness, length / 2);
  const int track = length - 2 * l.arrow;
  // Returning here leaves `thumb` false. The Span test also keeps the division further down from
  // dividing by zero.
  if (!s.enabled || Span(s) <= 0 || track < 8) return l;
  const int range = s.max - s.min + 1;
  // The products are taken in 64 bits, since a track length times a large page or position can
  // exceed an int.
  int thumb = s.page > 0 ? static_cast<int>(static_cast<int64_t>(track) * static_cast<int>(s.page) / range)
                         : GetSystemMetrics(SM_CYVTHUMB);
  thumb = std::clamp(thumb, std::min(8, track), track);
  l.thumbLength = thumb;
  l.thumbStart = l.arrow + static_cast<int>(static_cast<int64_t>(track - thumb) * (s.pos - s.min) / Span(s));
  l.thumb = true;
  return l;
}

RECT ClientInWindow(const WindowObject* w) {
  return RECT{w->client.left - w->rect.left, w->client.top - w->rect.top, w->client.right - w->rect.left,
              w->client.bottom - w->rect.top};
}

void Redraw(WindowObject* w) { w->frameInvalid = true; }

// Puts the record in order after a change: max at least min, page at most the whole range,
// position within reach. The page is cut for good, so widening the range later does not bring the
// old page back.
int Clamp(ScrollBarState& s) {
  if (s.max < s.min) s.max = s.min;
  const UINT range = static_cast<UINT>(s.max - s.min + 1);
  if (s.page > range) s.page = range;
  // With max 99 and page 10 the top is 90, where the last page is in full view. A page of 0 or 1
  // leaves max itself reachable.
  const int top = s.max - std::max(0, static_cast<int>(s.page) - 1);
  s.pos = std::clamp(s.pos, s.min, std::max(s.min, top));
  return s.pos;
}

// Sends the scroll message of a standard bar: WM_VSCROLL or WM_HSCROLL with the code and, for the thumb, the
// position in the high word.
void Notify(HWND window, int bar, int code, int pos) {
  // The high word holds 16 bits, so position 70000 arrives as 4464. A handler with larger ranges
  // can read the full value through GetScrollInfo with SIF_TRACKPOS.
  Send(window, bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL,
       MAKEWPARAM(code, (code == SB_THUMBTRACK || code == SB_THUMBPOSITION) ? pos : 0), 0);
}

// One flag for the whole process, as a single drag runs at a time; it stops a handler from
// starting a second tracking loop inside the first.
struct Tracking {
  bool active = false;
};
Tracking& Track() {
  static Tracking t;
  return t;
}

}  // namespace

bool HasScrollBar(const WindowObject* w, int bar) {
  return (bar == SB_VERT && (w->style & WS_VSCROLL)) || (bar == SB_HORZ && (w->style & WS_HSCROLL));
}

// The bars lie just outside the client area, in co-ordinates relative to the window's corner. The
// client rectangle must already have been reduced to make room for them.
void GetScrollBarRects(const WindowObject* w, int bar, RECT* barOnWindow) {
  const RECT c = ClientInWindow(w);
  if (bar == SB_VERT)
    *barOnWindow = RECT{c.right, c.top, c.right + GetSystemMetrics(SM_CXVSCROLL), c.bottom};
  else
    *barOnWindow = RECT{c.left, c.bottom, c.right, c.bottom + GetSystemMetrics(SM_CYHSCROLL)};
}

void DrawScrollBars(WindowObject* w, HDC dc) {
  for (int bar : {SB_VERT, SB_HORZ}) {
    if (!HasScrollBar(w, bar)) continue;
    RECT r;
    GetScrollBarRects(w, bar, &r);
    const ScrollBarState& s = *BarOf(w, bar);
    const bool vertical = bar == SB_VERT;
    const int length = vertical ? ScrollRectHeight(r) : ScrollRectWidth(r);
    const int thickness = vertical ? ScrollRectWidth(r) : ScrollRectHeight(r);
    const BarLayout l = Layout(s, length, thickness);
    const UINT inactive = (s.enabled && Span(s) > 0) ? 0u : static_cast<UINT>(DFCS_INACTIVE);
    // Maps a stretch along the bar to a rectangle, so the same offsets serve both directions.
    auto along = [&](int from, int to) {
      return vertical ? RECT{r.left, r.top + from, r.right, r.top + to}
                      : RECT{r.left + from, r.top, r.left + to, r.bottom};
    };
    RECT first = along(0, l.arrow), last = along(length - l.arrow, length);
    DrawFrameControl(dc, &first, DFC_SCROLL, (vertical ? DFCS_SCROLLUP : DFCS_SCROLLLEFT) | inactive);
    DrawFrameControl(dc, &last, DFC_SCROLL, (vertical ? DFCS_SCROLLDOWN : DFCS_SCROLLRIGHT) | inactive);
    RECT track = along(l.arrow, length - l.arrow);
    FillRect(dc, &track, GetSysColorBrush(COLOR_SCROLLBAR));
    if (l.thumb) {
      RECT thumb = along(l.thumbStart, l.thumbStart + l.thumbLength);
      FillRect(dc, &thumb, GetSysColorBrush(COLOR_BTNFACE));
      DrawEdge(dc, &thumb, EDGE_RAISED, BF_RECT);
    }
  }
  // With both bars present, neither covers the corner where they meet, so it is filled separately.
  if (HasScrollBar(w, SB_VERT) && HasScrollBar(w, SB_HORZ)) {
    const RECT c = ClientInWindow(w);
    RECT box{c.right, c.bottom, c.right + GetSystemMetrics(SM_CXVSCROLL), c.bottom + GetSystemMetrics(SM_CYHSCROLL)};
    FillRect(dc, &box, GetSysColorBrush(COLOR_BTNFACE));
  }
}

// Follows a press on a standard bar until the button comes up: a line or page step at the press (repeating is
// left out, so that a test's press gives one step), thumb tracking with each move, then SB_ENDSCROLL. The loop
// takes only mouse messages; when no more input can come it ends as though the button came up.
void TrackScrollBar(WindowObject* w, int bar, POINT screen) {
  if (Track().active || !HasScrollBar(w, bar)) return;
  const HWND window = w->handle;
  ScrollBarState& s = *BarOf(w, bar);
  if (!s.enabled || Span(s) <= 0) return;
  RECT r;
  GetScrollBarRects(w, bar, &r);
  const RECT wr = WindowRectOnScreen(w);
  const bool vertical = bar == SB_VERT;
  const int length = vertical ? ScrollRectHeight(r) : ScrollRectWidth(r);
  const BarLayout l = Layout(s, length, vertical ? ScrollRectWidth(r) : ScrollRectHeight(r));
  // Screen point to offset along the bar: take off the window's corner, then the bar's start
  // within the window.
  const int at = vertical ? screen.y - wr.top - r.top : screen.x - wr.left - r.left;
  // SB_LINEUP is 0, so "no part hit" needs a negative value. That happens on the track of a bar
  // too short for a thumb.
  int code = -1;
  if (at < l.arrow)
    code = SB_LINEUP;
  else if (at >= length - l.arrow)
    code = SB_LINEDOWN;
  else if (l.thumb && at < l.thumbStart)
    code = SB_PAGEUP;
  else if (l.thumb && at >= l.thumbStart + l.thumbLength)
    code = SB_PAGEDOWN;
  else if (l.thumb)
    code = SB_THUMBTRACK;
  if (code < 0) return;
  Track().active = true;
  SetCapture(window);
  // The distance from the thumb's start to the press; subtracting it from later points keeps the
  // thumb from jumping to the pointer.
  const int grab = at - l.thumbStart;
  int trackPos = s.pos;
  if (code != SB_THUMBTRACK) Notify(window, bar, code, 0);
  for (;;) {
    MSG msg;
    if (!TakeMouseInput(&msg)) {
      if (!Display().WaitForInput(0)) break;
      continue;
    }
    // The release and moves may have been routed before the capture was taken, as non-client messages.
    if (msg.message == WM_LBUTTONUP || msg.message == WM_NCLBUTTONUP) break;
    if ((msg.message != WM_MOUSEMOVE && msg.message != WM_NCMOUSEMOVE) || code != SB_THUMBTRACK) continue;
    // A handler may have destroyed the window, and `s` refers into its object, so this look-up
    // comes before the state is read again.
    WindowObject* now = LookupWindow(window);
    if (!now) break;
    POINT p = msg.pt;
    const int pos = vertical ? p.y - wr.top - r.top : p.x - wr.left - r.left;
    const int track = length - 2 * l.arrow - l.thumbLength;
    const int offset = std::clamp(pos - grab - l.arrow, 0, std::max(0, track));
    // The reverse of Layout. With 200 long, arrows of 16 and a thumb of 16, the free track is 152,
    // so an offset of 76 over a span of 90 gives 76 * 90 / 152 = 38 + 7 = 45.
    trackPos = s.min + (track > 0 ? static_cast<int>(static_cast<int64_t>(offset) * Span(s) / track) : 0);
    if (ScrollBarState* live = BarOf(now, bar)) live->trackPos = trackPos;
    Notify(window, bar, SB_THUMBTRACK, trackPos);
  }
  // A handler may have given the capture to another window, which must keep it.
  if (GetCapture() == window) ReleaseCapture();
  Track().active = false;
  if (!LookupWindow(window)) return;
  if (code == SB_THUMBTRACK) Notify(window, bar, SB_THUMBPOSITION, trackPos);
  Notify(window, bar, SB_ENDSCROLL, 0);
}

void ResetScrollTracking() { Track() = Tracking(); }

}  // namespace orv::platform

using namespace orv::platform;

int SetScrollInfo(HWND window, int bar, LPCSCROLLINFO info, BOOL redraw) {
  if (!info) return 0;
  if (bar == SB_CTL)
    return static_cast<int>(SendMessageA(window, SBM_SETSCROLLINFO, redraw, reinterpret_cast<LPARAM>(info)));
  WindowObject* w = LookupWindow(window);
  ScrollBarState* s = w ? BarOf(w, bar) : nullptr;
  if (!s) return 0;
  if (info->fMask & SIF_RANGE) s->min = info->nMin, s->max = info->nMax;
  if (info->fMask & SIF_PAGE) s->page = info->nPage;
  if (info->fMask & SIF_POS) s->pos = info->nPos;
  // Taken before the bar is shown or hidden, because that sends messages whose handlers may change
  // or free the record.
  const int pos = Clamp(*s);
  if (info->fMask & (SIF_RANGE | SIF_PAGE)) {
    // A bar that cannot scroll goes away, or stays disabled when asked to.
    const bool needed = Span(*s) > 0;
    if (info->fMask & SIF_DISABLENOSCROLL) {
      s->enabled = needed;
      if (!HasScrollBar(w, bar)) ShowScrollBar(window, bar, TRUE);
    } else if (needed != HasScrollBar(w, bar)) {
      ShowScrollBar(window, bar, needed ? TRUE : FALSE);
    }
  }
  // ShowScrollBar may have run handlers, so the old pointer cannot be used here.
  if ((w = LookupWindow(window)) && redraw) Redraw(w);
  return pos;
}

BOOL GetScrollInfo(HWND window, int bar, LPSCROLLINFO info) {
  if (!info) return FALSE;
  if (bar == SB_CTL)
    return static_cast<BOOL>(SendMessageA(window, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(info)));
  WindowObject* w = LookupWindow(window);
  ScrollBarState* s = w ? BarOf(w, bar) : nullptr;
  if (!s) return FALSE;
  if (info->fMask & SIF_RANGE) info->nMin = s->min, info->nMax = s->max;
  if (info->fMask & SIF_PAGE) info->nPage = s->page;
  if (info->fMask & SIF_POS) info->nPos = s->pos;
  if (info->fMask & SIF_TRACKPOS) info->nTrackPos = s->trackPos;
  return TRUE;
}

int SetScrollPos(HWND window, int bar, int pos, BOOL redraw) {
  const int old = GetScrollPos(window, bar);
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, pos, 0};
  SetScrollInfo(window, bar, &info, redraw);
  return old;
}

int GetScrollPos(HWND window, int bar) {
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, 0, 0};
  return GetScrollInfo(window, bar, &info) ? info.nPos : 0;
}

BOOL SetScrollRange(HWND window, int bar, int minPos, int maxPos, BOOL redraw) {
  // A range of 0 to 0 leaves a span of 0, so SetScrollInfo takes the bar away.
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE, minPos, maxPos, 0, 0, 0};
  SetScrollInfo(window, bar, &info, redraw);
  return TRUE;
}

BOOL GetScrollRange(HWND window, int bar, LPINT minPos, LPINT maxPos) {
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE, 0, 0, 0, 0, 0};
  if (!GetScrollInfo(window, bar, &info)) return FALSE;
  if (minPos) *minPos = info.nMin;
  if (maxPos) *maxPos = info.nMax;
  return TRUE;
}

BOOL ShowScrollBar(HWND window, int bar, BOOL show) {
  if (bar == SB_CTL) return ShowWindow(window, show ? SW_SHOW : SW_HIDE), TRUE;
  WindowObject* w = LookupWindow(window);
  if (!w) return FALSE;
  DWORD bits = 0;
  if (bar == SB_HORZ || bar == SB_BOTH) bits |= WS_HSCROLL;
  if (bar == SB_VERT || bar == SB_BOTH) bits |= WS_VSCROLL;
  const DWORD style = show ? (w->style | bits) : (w->style & ~bits);
  if (style == w->style) return TRUE;
  w->style = style;
  // The style bit alone changes nothing on screen; SWP_FRAMECHANGED makes the window work out its
  // client area again, with or without the bar.
  SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  return TRUE;
}

BOOL EnableScrollBar(HWND window, UINT bar, UINT arrows) {
  if (bar == SB_CTL) return static_cast<BOOL>(SendMessageA(window, SBM_ENABLE_ARROWS, arrows, 0));
  WindowObject* w = LookupWindow(window);
  if (!w) return FALSE;
  for (int b : {SB_HORZ, SB_VERT}) {
    if (bar != SB_BOTH && static_cast<int>(bar) != b) continue;
    // Turned off just for ESB_DISABLE_BOTH; a value naming one arrow leaves the bar enabled.
    BarOf(w, b)->enabled = arrows != ESB_DISABLE_BOTH;
  }
  Redraw(w);
  return TRUE;
}
