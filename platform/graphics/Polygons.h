// Polygon scan conversion with the ALTERNATE and WINDING fill modes and the top-left fill convention.
#pragma once

#include <vector>

#include "platform/graphics/GdiTypes.h"
#include "platform/graphics/Raster.h"

// Calls sink.Span(y, x0, x1) for the pixels inside the polygons, x1 exclusive, rows top to bottom within [top, bottom).
// A pixel (x, y) is inside when the point (x, y) is: points on a left or top edge are inside, points on a right or
// bottom edge are not, so polygons sharing an edge never share a pixel and a rectangle (l, t, r, b) fills columns
// l .. r-1 and rows t .. b-1.
// The spans of a row never overlap, and come row by row, so they can be drawn as they come.
class SpanSink {
 public:
  virtual ~SpanSink() = default;
  virtual void Span(int y, int x0, int x1) = 0;
};
void ScanPolygons(const std::vector<std::vector<POINT>>& polygons, int fillMode, int top, int bottom, SpanSink& sink);
