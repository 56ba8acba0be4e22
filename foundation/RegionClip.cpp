// Plan segments and hatch lines cut against a region with holes, and a segment split by a polygon.
#include "foundation/RegionClip.h"

#include <cstdlib>

#include "foundation/Intersections.h"
#include "foundation/LinkedList.h"
#include "foundation/PolygonOps.h"

namespace {

Segment2D EdgeOf(const Point2D* vertices, int32_t count, int32_t i) {
  return Segment2D{vertices[i], vertices[i + 1 < count ? i + 1 : 0]};
}

Point2D Midpoint(const Point2D& a, const Point2D& b) { return Point2D{(a.x + b.x) / 2, (a.y + b.y) / 2}; }

// Without a list nothing is allocated, so no record is left without an owner.
void AppendSegment(CLinkedList* list, const Point2D& a, const Point2D& b) {
  if (list) list->Append(new Segment2D{a, b});
}

// Uniqueness matters to the callers that pair points: a line through a vertex meets two edges
// there, and counting that point twice would shift every later pair.
bool AddPoint(const Point2D& p, Point2D** points, int32_t* count) {
  int n = *count;
  const bool added = AddUniquePoint(p, points, &n, true);
  *count = n;
  return added;
}

}  // namespace

int32_t CollectEdgeCrossings(const Segment2D& segment, const Point2D* vertices, int32_t count, Point2D** points,
                             int32_t* pointCount, const Point2D& exclude1, const Point2D& exclude2) {
  if (!vertices || count <= 0) return 0;
  for (int32_t i = 0; i < count; ++i) {
    Point2D at;
    if (!IntersectSegments(segment, EdgeOf(vertices, count, i), at)) continue;
    if (PointsEqual2D(at, exclude1) || PointsEqual2D(at, exclude2)) continue;
    AddPoint(at, points, pointCount);
  }
  return count;
}

// Gathers the crossings with all contours and the ends that lie in the region, sorts them, and
// joins them two by two. For an outline spanning x 0 to 10, a hole spanning 4 to 6 and a segment
// from x = 2 to 12 through both, the points are 2, 4, 6, 10 and the pieces 2-4 and 6-10.
void ClipSegmentToRegion(const Segment2D& segment, const HatchRegion& region, CLinkedList* list) {
  const HatchContour& outer = region.outer;
  uint8_t code1 = 0, code2 = 0;
  bool in1 = PointInPolygonEx(segment.p1, outer.vertices, outer.count, &code1);
  bool in2 = PointInPolygonEx(segment.p2, outer.vertices, outer.count, &code2);
  const bool bothOnBoundary = code1 == POLYGON_POINT_ON_BOUNDARY && code2 == POLYGON_POINT_ON_BOUNDARY;

  // The crossings decide the pieces by themselves: a segment whose ends both lie outside the outline (or inside
  // holes) may still pass through the region, and its pieces are found by the same pairing.
  Point2D* points = nullptr;
  int32_t n = 0;
  // The segment's own ends are excluded here because the inside tests decide whether they belong;
  // they are added after the holes have been checked.
  CollectEdgeCrossings(segment, outer.vertices, outer.count, &points, &n, segment.p1, segment.p2);
  for (int32_t h = 0; h < region.holeCount; ++h) {
    const HatchContour& hole = region.holes[h];
    // An end strictly within a hole is dropped, while one on the hole's edge still counts as in
    // the region.
    if (in1 && PointInPolygon(segment.p1, hole.vertices, hole.count) &&
        !PointOnPolygonBoundary(segment.p1, hole.vertices, hole.count))
      in1 = false;
    if (in2 && PointInPolygon(segment.p2, hole.vertices, hole.count) &&
        !PointOnPolygonBoundary(segment.p2, hole.vertices, hole.count))
      in2 = false;
    CollectEdgeCrossings(segment, hole.vertices, hole.count, &points, &n, segment.p1, segment.p2);
  }
  if (in1) AddPoint(segment.p1, &points, &n);
  if (in2) AddPoint(segment.p2, &points, &n);
  SortPointsAlongAxis(points, n);

  // An odd count leaves one point without a partner; the first in sorted order is skipped, so
  // three points give only the piece from the second to the third.
  for (int32_t k = n % 2 == 1 ? 1 : 0; k + 1 < n; k += 2) {
    // With both ends on the outline, a pair may span a notch outside it, which only the midpoint
    // reveals.
    if (bothOnBoundary && !PointInPolygon(Midpoint(points[k], points[k + 1]), outer.vertices, outer.count)) continue;
    AppendSegment(list, points[k], points[k + 1]);
  }
  std::free(points);
}

void HatchLineSegments(const Line2D& line, const HatchRegion& region, CLinkedList* list) {
  Line2D shifted = line;  // the caller's line keeps its c
  shifted.c += 0.000017;
  Point2D* points = nullptr;
  int32_t n = 0;
  // Outline and holes feed one array, so after sorting, entering a hole ends a piece and leaving
  // it starts the next.
  auto collect = [&](const HatchContour& outline) {
    for (int32_t i = 0; outline.vertices && i < outline.count; ++i) {
      Point2D at;
      if (IntersectLineSegment(shifted, EdgeOf(outline.vertices, outline.count, i), at)) AddPoint(at, &points, &n);
    }
  };
  collect(region.outer);
  for (int32_t h = 0; h < region.holeCount; ++h) collect(region.holes[h]);
  SortPointsAlongAxis(points, n);
  if (n % 2 == 1) --n;
  for (int32_t k = 0; k + 1 < n; k += 2) AppendSegment(list, points[k], points[k + 1]);
  std::free(points);
}

void SplitSegmentByPolygon(const Segment2D& segment, const Point2D* vertices, int32_t count, Segment2D** pieces,
                           int32_t* pieceCount, int inside) {
  *pieces = nullptr;
  *pieceCount = 0;
  Point2D* points = nullptr;
  int32_t n = 0;
  // The ends go in first because SortPointsAlongAxis picks its axis from the first two entries.
  // Pieces therefore come out ascending on that axis, whichever way the segment points. Equal ends
  // leave a single point and no pieces.
  AddPoint(segment.p1, &points, &n);
  AddPoint(segment.p2, &points, &n);
  for (int32_t i = 0; vertices && i < count; ++i) {
    Point2D at;
    if (IntersectSegments(segment, EdgeOf(vertices, count, i), at)) AddPoint(at, &points, &n);
  }
  SortPointsAlongAxis(points, n);
  // Every neighbouring pair is tested, not every second one: points at 0, 3, 7, 10 around a
  // polygon spanning 3 to 7 give 3-7 when inside is 1, and 0-3 and 7-10 when it is 0.
  for (int32_t k = 0; k + 1 < n; ++k) {
    const bool in = PointInPolygon(Midpoint(points[k], points[k + 1]), vertices, count);
    if (in != (inside != 0)) continue;
    const size_t bytes = (static_cast<size_t>(*pieceCount) + 1) * sizeof(Segment2D);
    // The result goes to a local first, so when memory runs out the pieces already stored stay
    // valid and are returned with their count.
    auto* grown = static_cast<Segment2D*>(std::realloc(*pieces, bytes));
    if (!grown) break;
    *pieces = grown;
    (*pieces)[(*pieceCount)++] = Segment2D{points[k], points[k + 1]};
  }
  std::free(points);
}
