// A segment cut by a polygon: the pieces of it that lie inside the polygon, or outside it.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/GeometryRecords.h"

// Splits the segment at its crossings with every edge of the polygon (the closing edge included) and keeps, in order
// along the segment, the pieces whose midpoints lie inside the polygon (inside set) or outside it. Pieces shorter
// than the tolerance are dropped; a polygon of fewer than three points cuts nothing.
std::vector<Segment2D> ClipSegmentByPolygon(const Segment2D& segment, const Point2D* polygon, int32_t n, bool inside);
