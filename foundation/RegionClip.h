// Plan segments and hatch lines cut against a region with holes, and a segment split by a polygon.
#pragma once

#include <cstdint>

#include "foundation/GeometryRecords.h"

class CLinkedList;

// A closed polygon: the last vertex joins the first.
struct HatchContour {
  int32_t count;
  const Point2D* vertices;
};

// The shape that segments and hatch lines are clipped against: an outer polygon less its holes.
struct HatchRegion {
  HatchContour outer;
  int32_t holeCount;
  const HatchContour* holes;
};

// Appends to the caller's malloc'ed array every point where the segment crosses an edge of the polygon, except
// points equal to either excluded point or to one already in the array (PointsEqual2D). Returns the edge count.
int32_t CollectEdgeCrossings(const Segment2D& segment, const Point2D* vertices, int32_t count, Point2D** points,
                             int32_t* pointCount, const Point2D& exclude1, const Point2D& exclude2);

// Appends to the list (new Segment2D records, owned by the list's owner) the pieces of the segment that lie in the
// region; the boundary counts as in. A segment lying along the outer boundary keeps only the pieces whose midpoints
// are inside.
void ClipSegmentToRegion(const Segment2D& segment, const HatchRegion& region, CLinkedList* list);

// Appends to the list (new Segment2D records) the pieces of the line inside the region by the even-odd rule, so
// holes are cut out. The line is taken shifted by 0.000017 in c so that it passes through no vertex exactly.
void HatchLineSegments(const Line2D& line, const HatchRegion& region, CLinkedList* list);

// The pieces of the segment, cut at the polygon's edges, whose midpoints lie inside (inside = 1) or outside
// (inside = 0) the polygon, in order along the segment: a new malloc'ed array (free it; null when there is none).
void SplitSegmentByPolygon(const Segment2D& segment, const Point2D* vertices, int32_t count, Segment2D** pieces,
                           int32_t* pieceCount, int inside);
