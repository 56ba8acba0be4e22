// Polygon scan conversion with the ALTERNATE and WINDING fill modes and the top-left fill convention.
#include "platform/graphics/Polygons.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/Gdi.h"
#include "platform/graphics/Lines.h"
#include "platform/graphics/PdfDevice.h"

namespace {

struct Edge {
  int64_t x0, y0, x1, y1;  // y0 < y1
  int direction;           // +1 downwards in the path, -1 upwards
  // While active: the first pixel column at or right of the crossing with the current row is x0 + q, where
  // q = ceil((y - y0) * dx / dy) is kept as (y - y0) * dx = q * dy - r with 0 <= r < dy, and stepped row by row.
  int64_t q = 0, r = 0, stepQ = 0, stepR = 0, dy = 1;

  void Start(int64_t y) {
    dy = y1 - y0;
    __int128 dx = x1 - x0;
    // 128-bit products: coordinates are 32-bit, their differences 33.
    __int128 num = static_cast<__int128>(y - y0) * dx;
    __int128 fq = num / dy;
    if (num % dy != 0 && num > 0) ++fq;  // ceiling; dy is positive
    q = static_cast<int64_t>(fq);
    r = static_cast<int64_t>(fq * dy - num);
    __int128 sq = dx / dy;
    if (dx % dy != 0 && dx < 0) --sq;  // floor
    stepQ = static_cast<int64_t>(sq);
    stepR = static_cast<int64_t>(dx - sq * dy);
  }
  int64_t Column() const { return x0 + q; }
  // Without a branch: which way it goes is different on nearly every row.
  void Step() {
    r -= stepR;
    int64_t borrow = r >> 63;  // all ones when r went negative
    r += borrow & dy;
    q += stepQ - borrow;
  }
};

}  // namespace

void ScanPolygons(const std::vector<std::vector<POINT>>& polygons, int fillMode, int top, int bottom, SpanSink& sink) {
  std::vector<Edge> edges;
  int64_t minY = std::numeric_limits<int64_t>::max(), maxY = std::numeric_limits<int64_t>::min();
  for (auto& polygon : polygons) {
    size_t n = polygon.size();
    if (n < 2) continue;
    for (size_t i = 0; i < n; ++i) {
      const POINT& a = polygon[i];
      const POINT& b = polygon[(i + 1) % n];
      if (a.y == b.y) continue;  // horizontal edges bound no row
      if (a.y < b.y)
        edges.push_back(Edge{a.x, a.y, b.x, b.y, 1});
      else
        edges.push_back(Edge{b.x, b.y, a.x, a.y, -1});
      minY = std::min<int64_t>(minY, std::min(a.y, b.y));
      maxY = std::max<int64_t>(maxY, std::max(a.y, b.y));
    }
  }
  if (edges.empty()) return;
  int64_t y0 = std::max<int64_t>(minY, top), y1 = std::min<int64_t>(maxY, bottom);
  std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });
  std::vector<Edge*> active;
  std::vector<std::pair<int64_t, int>> crossings;
  size_t next = 0;
  int64_t firstEnd = std::numeric_limits<int64_t>::max();  // the first row where an active edge has ended
  for (int64_t y = y0; y < y1; ++y) {
    // Edges cover rows y0 <= y < y1: the top end is inside, the bottom end is not.
    while (next < edges.size() && edges[next].y0 <= y) {
      if (edges[next].y1 > y) {
        edges[next].Start(y);
        active.push_back(&edges[next]);
        firstEnd = std::min(firstEnd, edges[next].y1);
      }
      ++next;
    }
    if (y >= firstEnd) {
      active.erase(std::remove_if(active.begin(), active.end(), [y](const Edge* e) { return e->y1 <= y; }),
                   active.end());
      firstEnd = std::numeric_limits<int64_t>::max();
      for (const Edge* e : active) firstEnd = std::min(firstEnd, e->y1);
    }
    crossings.clear();
    for (Edge* e : active) {
      // Insertion keeps the few crossings of a row sorted.
      std::pair<int64_t, int> c{e->Column(), e->direction};
      crossings.push_back(c);
      size_t i = crossings.size() - 1;
      while (i > 0 && c < crossings[i - 1]) {
        crossings[i] = crossings[i - 1];
        --i;
      }
      crossings[i] = c;
      e->Step();
    }
    // Between two crossings the winding number is constant: ALTERNATE fills where it is odd, WINDING where it is
    // not zero.
    int winding = 0;
    for (size_t i = 0; i + 1 < crossings.size(); ++i) {
      winding += fillMode == WINDING ? crossings[i].second : 1;
      bool inside = fillMode == WINDING ? winding != 0 : (winding & 1) != 0;
      if (!inside) continue;
      int64_t a = std::max<int64_t>(crossings[i].first, -(int64_t{1} << 30));
      int64_t b = std::min<int64_t>(crossings[i + 1].first, int64_t{1} << 30);
      if (a < b) sink.Span(static_cast<int>(y), static_cast<int>(a), static_cast<int>(b));
    }
  }
}

// Polygon functions

namespace {

// Fills and outlines polygons given in logical coordinates.
BOOL DrawPolygons(HDC handle, const POINT* points, const INT* counts, int polygonCount) {
  DeviceContext* dc = LookupDC(handle);
  if (!dc || !points || !counts || polygonCount <= 0) return FALSE;
  std::vector<std::vector<POINT>> polygons;
  const POINT* p = points;
  for (int i = 0; i < polygonCount; ++i) {
    if (counts[i] < 2) return FALSE;
    std::vector<POINT> polygon(static_cast<size_t>(counts[i]));
    for (int j = 0; j < counts[i]; ++j) polygon[j] = dc->ToSurface(p[j].x, p[j].y);
    p += counts[i];
    polygons.push_back(std::move(polygon));
  }
  if (dc->vector) {
    dc->vector->Polygons(*dc, polygons);
    return TRUE;
  }
  RasterTarget target = dc->Target();
  Ink ink;
  if (BrushInk(*dc, dc->state.brush, ink) && !target.clip->empty()) {
    // Rows only where the polygons are.
    int64_t top = INT64_MAX, bottom = INT64_MIN;
    for (auto& polygon : polygons)
      for (const POINT& q : polygon) {
        top = std::min<int64_t>(top, q.y);
        bottom = std::max<int64_t>(bottom, q.y);
      }
    int rowsTop = static_cast<int>(std::max<int64_t>(top, target.clipBox.top));
    int rowsBottom = static_cast<int>(std::min<int64_t>(bottom, target.clipBox.bottom));
    struct Painter : SpanSink {
      SpanFiller filler;
      Painter(const RasterTarget& t, const Ink& i) : filler(t, i) {}
      void Span(int y, int x0, int x1) override { filler.Fill(y, x0, x1); }
    } painter(target, ink);
    ScanPolygons(polygons, dc->state.polyFillMode, rowsTop, rowsBottom, painter);
  }
  StrokePen pen = ResolvePen(*dc);
  for (auto& polygon : polygons) StrokePath(*dc, pen, polygon, true);
  return TRUE;
}

}  // namespace

BOOL Polygon(HDC dc, const POINT* points, int count) {
  if (count < 2) return FALSE;
  return DrawPolygons(dc, points, &count, 1);
}

BOOL PolyPolygon(HDC dc, const POINT* points, const INT* counts, int polygons) {
  return DrawPolygons(dc, points, counts, polygons);
}
