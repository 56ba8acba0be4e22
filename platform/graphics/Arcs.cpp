// Ellipses, arcs, pies, chords and rounded rectangles, from the rows of pixels their bounding box gives.
//
// A figure in the box (left, top, right, bottom), right and bottom exclusive, covers the pixels whose centres lie
// inside the ellipse centred in the box with half-axes of half the box's width and height; every row of the box
// holds at least one pixel, so the figure touches all four sides. A one-pixel outline is the figure's pixels that
// have a neighbour above, below, left or right outside it; a wide pen's outline is the figure grown by half the
// width less the figure shrunk by the other half (inside the box for PS_INSIDEFRAME). The brush fills what the
// outline leaves inside. Each pixel is drawn once per call, so figures drawn twice in R2_XORPEN vanish.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/Gdi.h"
#include "platform/graphics/GdiObjects.h"
#include "platform/graphics/Lines.h"
#include "platform/graphics/PdfDevice.h"

namespace {

// One inclusive interval [first, second] per row from top; first > second is an empty row.
struct ShapeRows {
  int top = 0;
  std::vector<std::pair<int, int>> spans;
  std::pair<int, int> At(int y) const {
    if (y < top || y >= top + static_cast<int>(spans.size())) return {1, 0};
    return spans[y - top];
  }
};

// The rows of the shape in [from, to) only: a figure far larger than the surface costs what its visible rows cost.
ShapeRows EllipseRows(RECT box, int from = INT_MIN, int to = INT_MAX) {
  ShapeRows rows;
  rows.top = std::max<int>(box.top, from);
  if (box.right <= box.left || box.bottom <= box.top) return rows;
  double cx = (box.left + box.right - 1) / 2.0, cy = (box.top + box.bottom - 1) / 2.0;
  double a = (box.right - box.left) / 2.0, b = (box.bottom - box.top) / 2.0;
  const double eps = 1e-9;
  for (int y = rows.top; y < std::min<int>(box.bottom, to); ++y) {
    double t = (y - cy) / b;
    double w = a * std::sqrt(std::max(0.0, 1.0 - t * t));
    int left = static_cast<int>(std::ceil(cx - w - eps)), right = static_cast<int>(std::floor(cx + w + eps));
    if (left > right) {
      left = static_cast<int>(std::floor(cx));
      right = static_cast<int>(std::ceil(cx));
    }
    rows.spans.push_back({std::max<int>(left, box.left), std::min<int>(right, box.right - 1)});
  }
  return rows;
}

// A rectangle with its corners cut by quarter ellipses of the given width and height.
ShapeRows RoundRectRows(RECT box, int width, int height, int from = INT_MIN, int to = INT_MAX) {
  width = std::min<int>(std::abs(width), box.right - box.left);
  height = std::min<int>(std::abs(height), box.bottom - box.top);
  ShapeRows rows;
  rows.top = std::max<int>(box.top, from);
  ShapeRows top = EllipseRows(RECT{box.left, box.top, box.left + width, box.top + height}, from, to);
  ShapeRows bottom = EllipseRows(RECT{box.left, box.bottom - height, box.left + width, box.bottom}, from, to);
  int shift = box.right - box.left - width;
  for (int y = rows.top; y < std::min<int>(box.bottom, to); ++y) {
    std::pair<int, int> s{box.left, box.right - 1};
    if (y < box.top + height / 2) {
      auto e = top.At(y);
      s = {e.first, e.second + shift};
    } else if (y >= box.bottom - height / 2) {
      auto e = bottom.At(y);
      s = {e.first, e.second + shift};
    }
    rows.spans.push_back(s);
  }
  return rows;
}

ShapeRows Interior(const ShapeRows& shape) {
  ShapeRows in;
  in.top = shape.top;
  for (size_t i = 0; i < shape.spans.size(); ++i) {
    int y = shape.top + static_cast<int>(i);
    auto s = shape.spans[i], up = shape.At(y - 1), down = shape.At(y + 1);
    in.spans.push_back(
        {std::max({s.first + 1, up.first, down.first}), std::min({s.second - 1, up.second, down.second})});
  }
  return in;
}

// Calls add(y, x0, x1) (x1 exclusive) for the pixels of outer not in inner.
template <typename F>
void Difference(const ShapeRows& outer, const ShapeRows& inner, F add) {
  for (size_t i = 0; i < outer.spans.size(); ++i) {
    int y = outer.top + static_cast<int>(i);
    auto o = outer.spans[i], n = inner.At(y);
    if (o.first > o.second) continue;
    if (n.first > n.second || n.second < o.first || n.first > o.second) {
      add(y, o.first, o.second + 1);
      continue;
    }
    if (n.first > o.first) add(y, o.first, n.first);
    if (n.second < o.second) add(y, n.second + 1, o.second + 1);
  }
}

template <typename F>
void Spans(const ShapeRows& shape, F add) {
  for (size_t i = 0; i < shape.spans.size(); ++i)
    if (shape.spans[i].first <= shape.spans[i].second)
      add(shape.top + static_cast<int>(i), shape.spans[i].first, shape.spans[i].second + 1);
}

RECT Grown(RECT r, int before, int after) {
  return RECT{r.left - before, r.top - before, r.right + after, r.bottom + after};
}

enum class Figure { Ellipse, RoundRect, Arc, Pie, Chord };

// The angular part of an arc, pie or chord: pixels whose direction from the centre lies between the start and end
// radials, going counterclockwise as seen on the screen (y grows downwards).
struct Sweep {
  double cx = 0, cy = 0;
  double start = 0, span = 2 * std::numbers::pi;
  POINT startPoint{}, endPoint{}, centre{};
  bool Contains(double x, double y) const {
    double angle = std::atan2(-(y - cy), x - cx) - start;
    angle = std::fmod(angle, 2 * std::numbers::pi);
    if (angle < 0) angle += 2 * std::numbers::pi;
    return angle <= span + 1e-9;
  }
};

Sweep MakeSweep(RECT box, int xs, int ys, int xe, int ye, int direction) {
  Sweep s;
  s.cx = (box.left + box.right - 1) / 2.0;
  s.cy = (box.top + box.bottom - 1) / 2.0;
  double a = (box.right - box.left - 1) / 2.0, b = (box.bottom - box.top - 1) / 2.0;
  double as = std::atan2(-(ys - s.cy), xs - s.cx), ae = std::atan2(-(ye - s.cy), xe - s.cx);
  if (direction == AD_CLOCKWISE) std::swap(as, ae);
  s.start = as;
  s.span = std::fmod(ae - as, 2 * std::numbers::pi);
  if (s.span <= 1e-12) s.span += 2 * std::numbers::pi;
  // The radials meet the ellipse where the figure's straight edges end.
  auto meet = [&](double angle) {
    double c = std::cos(angle), d = std::sin(angle);
    double t = 1.0 / std::sqrt((a > 0 ? c * c / (a * a) : 1e18 * c * c) + (b > 0 ? d * d / (b * b) : 1e18 * d * d));
    return POINT{static_cast<LONG>(std::lround(s.cx + t * c)), static_cast<LONG>(std::lround(s.cy - t * d))};
  };
  POINT p0 = meet(as), p1 = meet(ae);
  if (direction == AD_CLOCKWISE) std::swap(p0, p1);
  s.startPoint = p0;
  s.endPoint = p1;
  s.centre = POINT{static_cast<LONG>(std::floor(s.cx)), static_cast<LONG>(std::floor(s.cy))};
  return s;
}

// Adds the pixels of the spans that pass the test, as runs.
template <typename Test>
void AddFiltered(SpanRows& rows, const RECT& clip, int y, int x0, int x1, Test test) {
  x0 = std::max<int>(x0, clip.left);
  x1 = std::min<int>(x1, clip.right);
  int run = x0;
  for (int x = x0; x <= x1; ++x) {
    bool in = x < x1 && test(x, y);
    if (!in) {
      if (x > run) rows.Add(y, run, x);
      run = x + 1;
    }
  }
}

BOOL DrawFigure(HDC handle, Figure figure, int left, int top, int right, int bottom, int p1, int p2, int p3, int p4) {
  DeviceContext* dc = LookupDC(handle);
  if (!dc) return FALSE;
  // Figures reaching beyond 2^27 are outside what the device addresses (as on Windows) and are not drawn.
  const int64_t limit = int64_t{1} << 27;
  for (int64_t v : {left, top, right, bottom})
    if (v + std::max(dc->OffsetX(), dc->OffsetY()) > limit || v + std::min(dc->OffsetX(), dc->OffsetY()) < -limit)
      return TRUE;
  RECT box{std::min(left, right) + dc->OffsetX(), std::min(top, bottom) + dc->OffsetY(),
           std::max(left, right) + dc->OffsetX(), std::max(top, bottom) + dc->OffsetY()};
  if (box.right - box.left < 1 || box.bottom - box.top < 1) return TRUE;
  if (dc->vector) {
    int ox = dc->OffsetX(), oy = dc->OffsetY();
    bool radial = figure == Figure::Arc || figure == Figure::Pie || figure == Figure::Chord;
    dc->vector->DrawFigure(*dc, static_cast<PdfDevice::Figure>(figure), box, radial ? p1 + ox : p1,
                           radial ? p2 + oy : p2, p3 + ox, p4 + oy);
    return TRUE;
  }
  StrokePen pen = ResolvePen(*dc);
  bool filled = figure != Figure::Arc;
  Ink brush;
  if (filled) filled = BrushInk(*dc, dc->state.brush, brush);
  RasterTarget target = dc->Target();
  if (target.clip->empty()) return TRUE;
  int from = target.clipBox.top - 1, to = target.clipBox.bottom + 1;
  auto shapeOf = [&](RECT r) {
    return figure == Figure::RoundRect ? RoundRectRows(r, p1, p2, from, to) : EllipseRows(r, from, to);
  };
  Sweep sweep;
  bool angular = figure == Figure::Arc || figure == Figure::Pie || figure == Figure::Chord;
  if (angular) {
    int ox = dc->OffsetX(), oy = dc->OffsetY();
    sweep = MakeSweep(box, p1 + ox, p2 + oy, p3 + ox, p4 + oy, dc->state.arcDirection);
  }
  // The chord's fill keeps the side of the chord line where the arc's middle is.
  double chordSide = 0;
  if (figure == Figure::Chord) {
    double mid = sweep.start + sweep.span / 2;
    double mx = sweep.cx + std::cos(mid), my = sweep.cy - std::sin(mid);
    chordSide = (sweep.endPoint.x - sweep.startPoint.x) * (my - sweep.startPoint.y) -
                (sweep.endPoint.y - sweep.startPoint.y) * (mx - sweep.startPoint.x);
  }
  auto inFill = [&](int x, int y) {
    if (figure == Figure::Pie) return sweep.Contains(x, y);
    if (figure == Figure::Chord) {
      double side = static_cast<double>(sweep.endPoint.x - sweep.startPoint.x) * (y - sweep.startPoint.y) -
                    static_cast<double>(sweep.endPoint.y - sweep.startPoint.y) * (x - sweep.startPoint.x);
      return side == 0 || (side > 0) == (chordSide > 0);
    }
    return true;
  };
  auto onArc = [&](int x, int y) { return !angular || sweep.Contains(x, y); };

  ShapeRows outer, inner;
  if (pen.kind == StrokePen::None) {
    inner = shapeOf(RECT{box.left, box.top, box.right - 1, box.bottom - 1});
  } else if (pen.kind == StrokePen::Thin) {
    outer = shapeOf(box);
    inner = Interior(outer);
  } else {
    int w = pen.width;
    outer = pen.insideFrame ? shapeOf(box) : shapeOf(Grown(box, w / 2, w / 2));
    inner = pen.insideFrame ? shapeOf(Grown(box, -w, -w)) : shapeOf(Grown(box, -(w + 1) / 2, -(w + 1) / 2));
  }
  int spanTop = std::min(outer.spans.empty() ? box.top : outer.top, box.top);
  int spanBottom = std::max<int>(outer.top + static_cast<int>(outer.spans.size()), box.bottom) + 1;
  if (filled) {
    SpanRows rows(std::max<int>(spanTop, target.clipBox.top), std::min<int>(spanBottom, target.clipBox.bottom));
    Spans(inner, [&](int y, int x0, int x1) {
      if (figure == Figure::Pie || figure == Figure::Chord)
        AddFiltered(rows, target.clipBox, y, x0, x1, inFill);
      else
        rows.Add(y, x0, x1);
    });
    rows.Fill(target, brush);
  }
  if (pen.kind == StrokePen::None) return TRUE;
  SpanRows rows(std::max<int>(spanTop, target.clipBox.top), std::min<int>(spanBottom, target.clipBox.bottom));
  Difference(outer, inner, [&](int y, int x0, int x1) {
    if (angular)
      AddFiltered(rows, target.clipBox, y, x0, x1, onArc);
    else
      rows.Add(y, x0, x1);
  });
  if (figure == Figure::Pie || figure == Figure::Chord) {
    std::vector<std::pair<POINT, POINT>> edges;
    if (figure == Figure::Pie)
      edges = {{sweep.centre, sweep.startPoint}, {sweep.centre, sweep.endPoint}};
    else
      edges = {{sweep.startPoint, sweep.endPoint}};
    for (auto& [a, b] : edges) {
      if (pen.kind == StrokePen::Thin)
        AddThinLine(rows, target.clipBox, a.x, a.y, b.x, b.y, true);
      else
        AddWideSegment(rows, a.x, a.y, b.x, b.y, pen.width);
    }
  }
  Ink ink = pen.kind == StrokePen::Thin ? Ink{} : pen.ink;
  if (pen.kind == StrokePen::Thin) ink.color = pen.thin.color;
  rows.Fill(target, ink);
  return TRUE;
}

}  // namespace

BOOL Ellipse(HDC dc, int left, int top, int right, int bottom) {
  return DrawFigure(dc, Figure::Ellipse, left, top, right, bottom, 0, 0, 0, 0);
}

BOOL RoundRect(HDC dc, int left, int top, int right, int bottom, int width, int height) {
  return DrawFigure(dc, Figure::RoundRect, left, top, right, bottom, width, height, 0, 0);
}

BOOL Arc(HDC dc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd) {
  return DrawFigure(dc, Figure::Arc, left, top, right, bottom, xStart, yStart, xEnd, yEnd);
}

BOOL Pie(HDC dc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd) {
  return DrawFigure(dc, Figure::Pie, left, top, right, bottom, xStart, yStart, xEnd, yEnd);
}

BOOL Chord(HDC dc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd) {
  return DrawFigure(dc, Figure::Chord, left, top, right, bottom, xStart, yStart, xEnd, yEnd);
}

// ArcTo: a line from the current position to the arc's start, the arc, and the current position at its end.
BOOL ArcTo(HDC handle, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd) {
  DeviceContext* dc = LookupDC(handle);
  if (!dc) return FALSE;
  RECT box{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
  Sweep sweep = MakeSweep(box, xStart, yStart, xEnd, yEnd, dc->state.arcDirection);
  POINT from = sweep.startPoint, to = sweep.endPoint;
  LineTo(handle, from.x, from.y);
  Arc(handle, left, top, right, bottom, xStart, yStart, xEnd, yEnd);
  dc->state.position = to;
  return TRUE;
}

HRGN CreateEllipticRgn(int left, int top, int right, int bottom) {
  // Beyond 2^24 rows or 2^27 columns the region could not be held or computed exactly: refused.
  if (std::abs(int64_t{bottom} - top) > (int64_t{1} << 24) || std::abs(int64_t{right} - left) > (int64_t{1} << 27))
    return nullptr;
  RECT box{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
  // As with a null pen, the region is one pixel smaller than the box on the right and at the bottom.
  ShapeRows shape = EllipseRows(RECT{box.left, box.top, box.right - 1, box.bottom - 1});
  std::vector<std::vector<std::pair<int, int>>> rows;
  for (auto& s : shape.spans) {
    rows.emplace_back();
    if (s.first <= s.second) rows.back().push_back({s.first, s.second + 1});
  }
  return CreateRegionObject(Region::FromRows(shape.top, std::move(rows)));
}
