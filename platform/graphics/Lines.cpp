// Lines with the Windows pixel rules: exact integer steps, last pixel left out, clipping that keeps the pixels.
//
// A line from (x0, y0) to (x1, y1) runs along its major axis (the larger of |dx| and |dy|; x when equal) in
// n = max(|dx|, |dy|) steps; step k (0 <= k < n) lights the pixel k along the major axis and
//     m(k) = floor((2 k minor + major - 1) / (2 major))
// along the minor axis, that is k * minor / major rounded to the nearest integer with halves rounded towards the
// start. The end point itself (k = n) is never lit, so a polyline lights each joint once and a figure drawn twice
// with R2_XORPEN or R2_NOT leaves no trace. Because m(k) is a closed formula, a clipped line starts at the first
// visible step with the exact error term, and lights the same pixels as the unclipped line does. Horizontal and
// vertical lines are the case minor = 0: a run of pixels.
//
// The other pixel rules of the device, kept the same everywhere: a pixel (x, y) is the sample point (x, y);
// rectangles and the boxes of ellipses, arcs, pies, chords and rounded rectangles exclude their right column and
// bottom row (Rectangles.cpp, Arcs.cpp); filled polygons include points on left and top edges and exclude those on
// right and bottom edges (Polygons.cpp); a wide pen covers the pixels within half its width of the path.
#include "platform/graphics/Lines.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/Gdi.h"
#include "platform/graphics/GdiObjects.h"
#include "platform/graphics/PdfDevice.h"

namespace {

int64_t FloorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}
int64_t CeilDiv(int64_t a, int64_t b) { return -FloorDiv(-a, b); }

constexpr int64_t kBeforeAll = std::numeric_limits<int64_t>::min() / 4;
constexpr int64_t kAfterAll = std::numeric_limits<int64_t>::max() / 4;

// The first step k whose minor offset m(k) is at least a.
int64_t FirstStepReaching(int64_t a, int64_t major, int64_t minor) {
  if (minor == 0) return a <= 0 ? kBeforeAll : kAfterAll;
  return CeilDiv(2 * a * major - major + 1, 2 * minor);
}

// Steps k whose coordinate start + sign * f(k) lies in [lo, hi), given that f is non-decreasing and that steps with
// f(k) >= a begin at first(a).
template <typename First>
void StepRange(int64_t start, int sign, int64_t lo, int64_t hi, First first, int64_t& k0, int64_t& k1) {
  if (sign >= 0) {
    k0 = std::max(k0, first(lo - start));
    k1 = std::min(k1, first(hi - start));
  } else {
    k0 = std::max(k0, first(start - hi + 1));
    k1 = std::min(k1, first(start - lo + 1));
  }
}

// Cosmetic pen styles, in pixels along the major axis: each entry lists the lengths of alternating drawn and
// skipped runs of one period (dash 18/6, dot 3/3, dash-dot 9/6/3/6, dash-dot-dot 9/3/3/3/3/3).
struct DashPattern {
  int runs[6];
  int count;
};
const DashPattern kDashPatterns[] = {
    {{18, 6}, 2},             // PS_DASH
    {{3, 3}, 2},              // PS_DOT
    {{9, 6, 3, 6}, 4},        // PS_DASHDOT
    {{9, 3, 3, 3, 3, 3}, 6},  // PS_DASHDOTDOT
};

template <bool Styled>
void StepLine(uint32_t* base, ptrdiff_t offset, ptrdiff_t majorStep, ptrdiff_t minorStep, int64_t rem, int64_t twoMinor,
              int64_t twoMajor, int64_t count, const RopMasks& on, const RopMasks& gap, const ThinPen& pen, int phase) {
  for (int64_t i = 0; i < count; ++i) {
    if constexpr (Styled) {
      if ((pen.onBits >> phase) & 1u)
        base[offset] = on.Apply(base[offset]);
      else if (pen.drawGaps)
        base[offset] = gap.Apply(base[offset]);
      if (++phase == pen.period) phase = 0;
    } else {
      base[offset] = on.Apply(base[offset]);
    }
    // The minor step without a branch: for most slopes it is taken at no predictable rhythm.
    offset += majorStep;
    rem += twoMinor;
    int64_t stay = (rem - twoMajor) >> 63;  // all ones while rem < twoMajor
    offset += minorStep & ~stay;
    rem -= twoMajor & ~stay;
  }
}

}  // namespace

void DrawThinLine(const RasterTarget& target, const ThinPen& pen, int64_t x0, int64_t y0, int64_t x1, int64_t y1,
                  int& phase) {
  // Coordinates beyond 2^27 are outside what the device can address (as on Windows); such lines are not drawn,
  // which also keeps the step arithmetic within 64 bits.
  const int64_t limit = int64_t{1} << 27;
  if (std::max({std::llabs(x0), std::llabs(y0), std::llabs(x1), std::llabs(y1)}) > limit) return;
  int64_t dx = x1 - x0, dy = y1 - y0;
  int64_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
  bool xMajor = adx >= ady;
  int64_t major = xMajor ? adx : ady, minor = xMajor ? ady : adx;
  int startPhase = phase;
  if (pen.styled) phase = static_cast<int>((phase + major) % pen.period);
  if (major == 0) return;
  int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
  Surface& surface = *target.surface;
  RopMasks on = Rop2Masks(target.rop2, pen.color);
  RopMasks gap = Rop2Masks(target.rop2, pen.gapColor);
  auto byMajor = [](int64_t a) { return a; };
  auto byMinor = [&](int64_t a) { return FirstStepReaching(a, major, minor); };
  uint32_t* base = surface.Row(0);
  ptrdiff_t stride = surface.Stride();
  for (const RECT& r : *target.clip) {
    int64_t k0 = 0, k1 = major;
    if (xMajor) {
      StepRange(x0, sx, r.left, r.right, byMajor, k0, k1);
      StepRange(y0, sy, r.top, r.bottom, byMinor, k0, k1);
    } else {
      StepRange(y0, sy, r.top, r.bottom, byMajor, k0, k1);
      StepRange(x0, sx, r.left, r.right, byMinor, k0, k1);
    }
    if (k0 >= k1) continue;
    int64_t numerator = 2 * k0 * minor + major - 1;
    int64_t m = FloorDiv(numerator, 2 * major);
    int64_t rem = numerator - m * 2 * major;
    int64_t px = xMajor ? x0 + sx * k0 : x0 + sx * m;
    int64_t py = xMajor ? y0 + sy * m : y0 + sy * k0;
    ptrdiff_t offset = static_cast<ptrdiff_t>(py) * stride + static_cast<ptrdiff_t>(px);
    ptrdiff_t majorStep = xMajor ? sx : sy * stride;
    ptrdiff_t minorStep = xMajor ? sy * stride : sx;
    if (pen.styled)
      StepLine<true>(base, offset, majorStep, minorStep, rem, 2 * minor, 2 * major, k1 - k0, on, gap, pen,
                     static_cast<int>((startPhase + k0) % pen.period));
    else
      StepLine<false>(base, offset, majorStep, minorStep, rem, 2 * minor, 2 * major, k1 - k0, on, gap, pen, 0);
  }
}

// Wide pens: a pixel belongs to the stroke when its centre lies within width / 2 of the segment. For even widths
// the segment is moved half a pixel up and left, so that a stroke of width w covers exactly w rows or columns.
void AddWideSegment(SpanRows& rows, int x0, int y0, int x1, int y1, int width) {
  double r = width / 2.0;
  double shift = (width % 2 == 0) ? 0.5 : 0.0;
  double ax = x0 - shift, ay = y0 - shift, bx = x1 - shift, by = y1 - shift;
  double dx = bx - ax, dy = by - ay;
  double length2 = dx * dx + dy * dy, length = std::sqrt(length2);
  int top = std::max(rows.Top(), static_cast<int>(std::floor(std::min(ay, by) - r)) - 1);
  int bottom = std::min(rows.Bottom(), static_cast<int>(std::ceil(std::max(ay, by) + r)) + 2);
  const double eps = 1e-9;
  for (int y = top; y < bottom; ++y) {
    double lo = std::numeric_limits<double>::infinity(), hi = -lo;
    for (auto [cx, cy] : {std::pair{ax, ay}, std::pair{bx, by}}) {
      double ey = y - cy;
      if (std::fabs(ey) <= r + eps) {
        double half = std::sqrt(std::max(0.0, r * r - ey * ey));
        lo = std::min(lo, cx - half);
        hi = std::max(hi, cx + half);
      }
    }
    if (length2 > 0) {
      // The band between the two end circles: 0 <= (P - A).d <= |d|^2 and |(P - A) x d| <= r |d|.
      double slo = -std::numeric_limits<double>::infinity(), shi = -slo;
      double ey = y - ay;
      auto clamp = [&](double k, double c1, double c2) {  // k * (x - ax) in [c1, c2]
        if (k == 0) {
          if (c1 > eps || c2 < -eps) shi = slo - 1;
          return;
        }
        double p = ax + c1 / k, q = ax + c2 / k;
        slo = std::max(slo, std::min(p, q));
        shi = std::min(shi, std::max(p, q));
      };
      clamp(dx, -ey * dy, length2 - ey * dy);
      clamp(dy, ey * dx - r * length, ey * dx + r * length);
      if (slo <= shi) {
        lo = std::min(lo, slo);
        hi = std::max(hi, shi);
      }
    }
    if (lo > hi) continue;
    double left = std::ceil(lo - eps), right = std::floor(hi + eps);
    if (left > right) continue;
    rows.Add(y, static_cast<int>(std::max(left, -1e9)), static_cast<int>(std::min(right, 1e9)) + 1);
  }
}

// Pens of a DC

StrokePen ResolvePen(DeviceContext& dc) {
  StrokePen out;
  PenObject* pen = LookupPen(dc.state.pen);
  if (!pen || pen->Style() == PS_NULL) return out;
  const Surface& surface = *dc.surface;
  out.width = std::max(pen->width, 1);
  out.insideFrame = pen->Style() == PS_INSIDEFRAME;
  if (out.width > 1) {
    // A wide pen is always solid.
    out.kind = StrokePen::Wide;
    out.ink = SolidInk(surface, pen->color);
    return out;
  }
  out.kind = StrokePen::Thin;
  out.thin.color = PixelForSurface(surface, pen->color);
  int style = pen->Style();
  if (style >= PS_DASH && style <= PS_DASHDOTDOT) {
    const DashPattern& pattern = kDashPatterns[style - PS_DASH];
    out.thin.styled = true;
    out.thin.drawGaps = dc.state.bkMode == OPAQUE;
    out.thin.gapColor = PixelForSurface(surface, dc.state.bkColor);
    int position = 0;
    for (int i = 0; i < pattern.count; ++i) {
      if (i % 2 == 0)
        for (int j = 0; j < pattern.runs[i]; ++j) out.thin.onBits |= 1u << (position + j);
      position += pattern.runs[i];
    }
    out.thin.period = position;
  }
  return out;
}

void StrokePath(DeviceContext& dc, const StrokePen& pen, const std::vector<POINT>& points, bool closed) {
  if (pen.kind == StrokePen::None || points.empty()) return;
  if (dc.vector) return dc.vector->Stroke(dc, points, closed);
  RasterTarget target = dc.Target();
  if (target.clip->empty()) return;
  size_t n = points.size();
  size_t segments = closed ? n : n - 1;
  if (pen.kind == StrokePen::Thin) {
    int phase = 0;
    for (size_t i = 0; i < segments; ++i) {
      const POINT& a = points[i];
      const POINT& b = points[(i + 1) % n];
      DrawThinLine(target, pen.thin, a.x, a.y, b.x, b.y, phase);
    }
    return;
  }
  int top = points[0].y, bottom = points[0].y;
  for (const POINT& p : points) {
    top = std::min<int>(top, p.y);
    bottom = std::max<int>(bottom, p.y);
  }
  // A pen may be as wide as an int holds: the rows it reaches are counted past the int range, then clipped.
  const int64_t width = pen.width;
  SpanRows rows(static_cast<int>(std::max<int64_t>(target.clipBox.top, top - width)),
                static_cast<int>(std::min<int64_t>(target.clipBox.bottom, bottom + width + 1)));
  if (n == 1) AddWideSegment(rows, points[0].x, points[0].y, points[0].x, points[0].y, pen.width);
  for (size_t i = 0; i < segments; ++i) {
    const POINT& a = points[i];
    const POINT& b = points[(i + 1) % n];
    AddWideSegment(rows, a.x, a.y, b.x, b.y, pen.width);
  }
  rows.Fill(target, pen.ink);
}

// Line functions

namespace {

std::vector<POINT> ToSurface(DeviceContext& dc, const POINT* points, size_t count) {
  std::vector<POINT> out(count);
  for (size_t i = 0; i < count; ++i) out[i] = dc.ToSurface(points[i].x, points[i].y);
  return out;
}

}  // namespace

BOOL LineTo(HDC handle, int x, int y) {
  DeviceContext* dc = LookupDC(handle);
  if (!dc) return FALSE;
  POINT path[2] = {dc->state.position, POINT{x, y}};
  StrokePath(*dc, ResolvePen(*dc), ToSurface(*dc, path, 2), false);
  dc->state.position = POINT{x, y};
  return TRUE;
}

BOOL Polyline(HDC handle, const POINT* points, int count) {
  DeviceContext* dc = LookupDC(handle);
  if (!dc || !points || count < 2) return FALSE;
  StrokePath(*dc, ResolvePen(*dc), ToSurface(*dc, points, static_cast<size_t>(count)), false);
  return TRUE;
}

BOOL PolylineTo(HDC handle, const POINT* points, DWORD count) {
  DeviceContext* dc = LookupDC(handle);
  if (!dc || (!points && count > 0)) return FALSE;
  if (count == 0) return TRUE;
  std::vector<POINT> path;
  path.reserve(count + 1);
  path.push_back(dc->state.position);
  path.insert(path.end(), points, points + count);
  StrokePath(*dc, ResolvePen(*dc), ToSurface(*dc, path.data(), path.size()), false);
  dc->state.position = points[count - 1];
  return TRUE;
}

void AddThinLine(SpanRows& rows, const RECT& clip, int x0, int y0, int x1, int y1, bool includeLast) {
  int64_t dx = int64_t{x1} - x0, dy = int64_t{y1} - y0;
  int64_t adx = std::llabs(dx), ady = std::llabs(dy);
  bool xMajor = adx >= ady;
  int64_t major = xMajor ? adx : ady, minor = xMajor ? ady : adx;
  int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
  if (major == 0) {
    if (includeLast) rows.Add(y0, x0, x0 + 1);
    return;
  }
  // Only the steps on the rows kept and within the clip's columns.
  int64_t k0 = 0, k1 = major + (includeLast ? 1 : 0);
  auto byMajor = [](int64_t a) { return a; };
  auto byMinor = [&](int64_t a) { return FirstStepReaching(a, major, minor); };
  int top = std::max<int>(rows.Top(), clip.top), bottom = std::min<int>(rows.Bottom(), clip.bottom);
  if (xMajor) {
    StepRange(x0, sx, clip.left, clip.right, byMajor, k0, k1);
    StepRange(y0, sy, top, bottom, byMinor, k0, k1);
  } else {
    StepRange(y0, sy, top, bottom, byMajor, k0, k1);
    StepRange(x0, sx, clip.left, clip.right, byMinor, k0, k1);
  }
  for (int64_t k = k0; k < k1; ++k) {
    int64_t m = FloorDiv(2 * k * minor + major - 1, 2 * major);
    int64_t x = xMajor ? x0 + sx * k : x0 + sx * m;
    int64_t y = xMajor ? y0 + sy * m : y0 + sy * k;
    rows.Add(static_cast<int>(y), static_cast<int>(x), static_cast<int>(x) + 1);
  }
}
