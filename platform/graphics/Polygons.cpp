// Polygon scan conversion with the ALTERNATE and WINDING fill modes and the top-left fill convention.
#include "platform/graphics/Polygons.h"

#include <algorithm>
#include <limits>

#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/Gdi.h"
#include "platform/graphics/Lines.h"

namespace {

struct Edge {
  int64_t x0, y0, x1, y1;  // y0 < y1
  int direction;           // +1 downwards in the path, -1 upwards
};

// The first pixel column at or right of where the edge crosses row y: ceil(x0 + (y - y0) * dx / dy).
int64_t CrossingColumn(const Edge& e, int64_t y) {
  // 128-bit product: coordinates are 32-bit, their differences 33.
  __int128 dy = e.y1 - e.y0;
  __int128 num = static_cast<__int128>(y - e.y0) * (e.x1 - e.x0);
  __int128 q = -num / dy;
  if ((-num % dy != 0) && ((-num < 0) != (dy < 0))) --q;
  return e.x0 - static_cast<int64_t>(q);
}

}  // namespace

void ScanPolygons(const std::vector<std::vector<POINT>>& polygons, int fillMode, int top, int bottom,
                  SpanRows& rows) {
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
  std::vector<const Edge*> active;
  std::vector<std::pair<int64_t, int>> crossings;
  size_t next = 0;
  for (int64_t y = y0; y < y1; ++y) {
    // Edges cover rows y0 <= y < y1: the top end is inside, the bottom end is not.
    while (next < edges.size() && edges[next].y0 <= y) active.push_back(&edges[next++]);
    active.erase(std::remove_if(active.begin(), active.end(), [y](const Edge* e) { return e->y1 <= y; }),
                 active.end());
    crossings.clear();
    for (const Edge* e : active)
      if (e->y0 <= y) crossings.push_back({CrossingColumn(*e, y), e->direction});
    std::sort(crossings.begin(), crossings.end());
    // Between two crossings the winding number is constant: ALTERNATE fills where it is odd, WINDING where it is
    // not zero.
    int winding = 0;
    for (size_t i = 0; i + 1 < crossings.size(); ++i) {
      winding += fillMode == WINDING ? crossings[i].second : 1;
      bool inside = fillMode == WINDING ? winding != 0 : (winding & 1) != 0;
      if (!inside) continue;
      int64_t a = std::max<int64_t>(crossings[i].first, -(int64_t{1} << 30));
      int64_t b = std::min<int64_t>(crossings[i + 1].first, int64_t{1} << 30);
      if (a < b) rows.Add(static_cast<int>(y), static_cast<int>(a), static_cast<int>(b));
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
    for (int j = 0; j < counts[i]; ++j) polygon[j] = POINT{p[j].x + dc->OffsetX(), p[j].y + dc->OffsetY()};
    p += counts[i];
    polygons.push_back(std::move(polygon));
  }
  RasterTarget target = dc->Target();
  Ink ink;
  if (BrushInk(*dc, dc->state.brush, ink) && !target.clip->empty()) {
    SpanRows rows(target.clipBox.top, target.clipBox.bottom);
    ScanPolygons(polygons, dc->state.polyFillMode, target.clipBox.top, target.clipBox.bottom, rows);
    rows.Fill(target, ink);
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
