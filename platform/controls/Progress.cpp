// The progress bar: a range, a position and a step, drawn as blocks (or one smooth bar) in a sunken frame.
#include "platform/controls/Progress.h"

#include <algorithm>
#include <map>

#include "platform/controls/ControlSupport.h"
#include "platform/graphics/Gdi.h"
#include "platform/system/Resources.h"
#include "platform/windowing/Paint.h"
#include "platform/windowing/Window.h"
#include "platform/windowing/WindowRects.h"

namespace orv::platform {
namespace {

// One record per window, made on WM_NCCREATE and erased on WM_NCDESTROY. The range, position and
// step messages keep pos between low and high by going through Clamped or Stepped. The step itself
// is stored unchecked, and CLR_DEFAULT in a colour means the system colour is looked up at paint
// time.
struct ProgressState {
  int low = 0;
  int high = 100;
  int pos = 0;
  int step = 10;
  COLORREF bar = CLR_DEFAULT;
  COLORREF background = CLR_DEFAULT;
};

// Looking a window up with operator[] adds a default record if it has none. References into a
// std::map stay valid while other windows come and go, so handlers can hold one.
std::map<HWND, ProgressState>& ProgressStates() {
  static std::map<HWND, ProgressState> states;
  return states;
}

// A range may arrive reversed, and std::clamp needs its bounds in order, so the ends are sorted
// first. Taking a long long lets callers pass a sum that would overflow int: in 0..100, position
// 90 plus 30 arrives as 120 and becomes 100.
int Clamped(const ProgressState& s, long long pos) {
  return static_cast<int>(std::clamp<long long>(pos, std::min(s.low, s.high), std::max(s.low, s.high)));
}

// Moves to `pos` (already in range) and repaints when it changed; returns the old position.
LRESULT MoveTo(HWND window, int pos) {
  ProgressState& s = ProgressStates()[window];
  const int old = s.pos;
  if (pos != old) {
    s.pos = pos;
    // No erase is asked for, because Paint fills the whole inside of the frame itself.
    InvalidateRect(window, nullptr, FALSE);
  }
  return old;
}

// Stepping past the end starts over from the beginning, as the bar of a repeating task does.
int Stepped(const ProgressState& s) {
  // Widened before subtracting, since the ends may be as far apart as the int limits.
  const long long span = static_cast<long long>(s.high) - s.low;
  long long pos = static_cast<long long>(s.pos) + s.step;
  // Has to come before the remainders below, which would divide by zero on an empty range.
  if (span <= 0) return s.low;
  // In 0..100, position 95 with step 10 gives 105, which wraps to 5. Landing exactly on 100 does
  // not wrap, so a full bar is shown before the next step takes it to 10.
  if (pos > s.high) pos = s.low + (pos - s.low) % span;
  // The mirror case for a negative step: 5 with step -10 gives -5, which wraps to 100 - 105 % 100
  // = 95.
  if (pos < s.low) pos = s.high - (s.high - pos) % span;
  return static_cast<int>(pos);
}

void FillColour(HDC dc, const RECT& r, COLORREF colour, int sysColour) {
  if (colour == CLR_DEFAULT) {
    // System brushes belong to Windows, so this path deletes nothing, unlike the brush made below.
    FillRect(dc, &r, GetSysColorBrush(sysColour));
    return;
  }
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

void Paint(HWND window, HDC dc) {
  const ProgressState& s = ProgressStates()[window];
  const LONG style = GetWindowLongA(window, GWL_STYLE);
  RECT r;
  GetClientRect(window, &r);
  // BF_ADJUST shrinks r to the inside of the edge, so the fills that follow do not paint over the
  // frame.
  DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
  FillColour(dc, r, s.background, COLOR_BTNFACE);
  InflateRect(&r, -1, -1);
  const bool vertical = (style & PBS_VERTICAL) != 0;
  const int length = vertical ? r.bottom - r.top : r.right - r.left;
  const long long span = static_cast<long long>(s.high) - s.low;
  // An empty or reversed range shows just the background, and the division below never sees a zero
  // span.
  if (length <= 0 || span <= 0) return;
  // The product is taken in 64 bits and the result rounds down: position 25 of 0..100 on a
  // 200-pixel bar fills 50 pixels.
  const int filled = static_cast<int>((static_cast<long long>(s.pos) - s.low) * length / span);
  if (filled <= 0) return;
  if (style & PBS_SMOOTH) {
    RECT bar = r;
    if (vertical)
      bar.top = r.bottom - filled;
    else
      bar.right = r.left + filled;
    FillColour(dc, bar, s.bar, COLOR_HIGHLIGHT);
    return;
  }
  // Blocks two thirds of the bar's thickness wide with a two-pixel gap; the last block may be cut by the frame.
  const int thickness = vertical ? r.right - r.left : r.bottom - r.top;
  // A thickness of 15 gives blocks of 10. The minimum of 1 keeps a block visible on a very thin
  // bar.
  const int block = std::max(1, thickness * 2 / 3);
  const int gap = 2;
  // Only a block's start is compared with filled, so the last one may reach past it: with blocks
  // of 10 and 50 pixels filled, blocks start at 0, 12, 24, 36 and 48.
  for (int at = 0; at < filled; at += block + gap) {
    RECT piece = r;
    if (vertical) {
      piece.bottom = r.bottom - at;
      piece.top = std::max(r.top, piece.bottom - block);
    } else {
      piece.left = r.left + at;
      piece.right = std::min(r.right, piece.left + block);
    }
    FillColour(dc, piece, s.bar, COLOR_HIGHLIGHT);
  }
}

LRESULT CALLBACK ProgressProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCREATE:
      ProgressStates()[window] = ProgressState{};
      return DefWindowProcA(window, message, wParam, lParam);
    case WM_NCDESTROY:
      ProgressStates().erase(window);
      return DefWindowProcA(window, message, wParam, lParam);
    case WM_PAINT:
      return PaintControl(window, wParam, Paint);
    case WM_ERASEBKGND:
      // Claims the erase as done, which avoids a flash of background before Paint draws.
      return TRUE;
    case PBM_SETRANGE:
    case PBM_SETRANGE32: {
      ProgressState& s = ProgressStates()[window];
      // Read before the range changes. Each end is cut to 16 bits here; PBM_GETRANGE gives the
      // full values.
      const LRESULT old = MAKELRESULT(static_cast<WORD>(s.low), static_cast<WORD>(s.high));
      if (message == PBM_SETRANGE) {
        s.low = LOWORD(lParam);
        s.high = HIWORD(lParam);
      } else {
        s.low = static_cast<int>(wParam);
        s.high = static_cast<int>(lParam);
      }
      // Runs after both ends are set, so the position is held to the new range: 80 in 0..100
      // becomes 50 when the range turns into 0..50.
      s.pos = Clamped(s, s.pos);
      InvalidateRect(window, nullptr, FALSE);
      return old;
    }
    case PBM_GETRANGE: {
      const ProgressState& s = ProgressStates()[window];
      if (lParam) *reinterpret_cast<PBRANGE*>(lParam) = PBRANGE{s.low, s.high};
      return wParam ? s.low : s.high;
    }
    case PBM_SETPOS:
      return MoveTo(window, Clamped(ProgressStates()[window], static_cast<int>(wParam)));
    case PBM_DELTAPOS: {
      const ProgressState& s = ProgressStates()[window];
      // The cast to int brings back a negative delta from the unsigned wParam, and the sum is made
      // in 64 bits before clamping.
      return MoveTo(window, Clamped(s, static_cast<long long>(s.pos) + static_cast<int>(wParam)));
    }
    case PBM_GETPOS:
      return ProgressStates()[window].pos;
    case PBM_SETSTEP: {
      ProgressState& s = ProgressStates()[window];
      const int old = s.step;
      s.step = static_cast<int>(wParam);
      return old;
    }
    case PBM_STEPIT:
      return MoveTo(window, Stepped(ProgressStates()[window]));
    case PBM_SETBARCOLOR:
    case PBM_SETBKCOLOR: {
      ProgressState& s = ProgressStates()[window];
      COLORREF& colour = message == PBM_SETBARCOLOR ? s.bar : s.background;
      const COLORREF old = colour;
      // Storing CLR_DEFAULT brings the system colour back.
      colour = static_cast<COLORREF>(lParam);
      InvalidateRect(window, nullptr, FALSE);
      return old;
    }
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

}  // namespace

void RegisterProgressClass() { RegisterControlClass(PROGRESS_CLASSA, ProgressProc, IDC_ARROW); }

}  // namespace orv::platform
