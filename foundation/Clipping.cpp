// Cutting segments and lines against polygons and boxes, and the end points of overlapping segments.
#include "foundation/Clipping.h"

#include <cmath>
#include <new>
#include <vector>

#include "foundation/Distances.h"
#include "foundation/Intersections.h"
#include "foundation/LinkedList.h"
#include "foundation/PolygonOps.h"

namespace {

double Distance(const Point2D& a, const Point2D& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Inside, or on one of the edges (the closing edge last).
bool InOrOn(const Point2D& p, const Point2D* vertices, int32_t n) {
  // The edges are walked only when the polygon test says no, so a point on the outline counts as
  // inside whatever that test answers for it.
  if (PointInPolygon(p, vertices, n)) return true;
  for (int32_t i = 0; i < n; ++i)
    if (PointOnSegment(Segment2D{vertices[i], vertices[(i + 1) % n]}, p)) return true;
  return false;
}

// Compares without a tolerance: a point exactly on a side is in, one a rounding error beyond it is
// out, and a NaN coordinate fails the comparisons and is out.
bool InBoxExact(const Box2D& box, const Point2D& p) {
  return box.minX <= p.x && p.x <= box.maxX && box.minY <= p.y && p.y <= box.maxY;
}

}  // namespace

int ClipSegmentOutsidePolygon(const Point2D* vertices, int32_t n, TaggedSegment& segment, TaggedSegment** newPiece) {
  const Point2D start = segment.segment.p1;
  const Point2D end = segment.segment.p2;
  // Crossings are measured from an end that lies outside. With only the start inside that is the
  // far end, so the nearest crossing is where the segment leaves the polygon for the last time.
  Point2D reference = start;
  bool startIn = false, endIn = false;
  if (vertices && n > 2) {
    startIn = InOrOn(start, vertices, n);
    if (startIn) reference = end;
    endIn = InOrOn(end, vertices, n);
    if (endIn) reference = start;
    // Two inside ends settle the matter before any crossing is sought, so a segment that bridges a
    // notch of a concave polygon also counts as wholly inside.
    if (startIn && endIn) return CLIP_INSIDE;
  }

  Point2D nearest{}, farthest{};
  double nearestDistance = FAR_VALUE, farthestDistance = -FAR_VALUE;
  bool crossed = false;
  for (int32_t i = 0; vertices && i < n; ++i) {
    Point2D meet{};
    if (!IntersectSegments(segment.segment, Segment2D{vertices[i], vertices[(i + 1) % n]}, meet)) continue;
    crossed = true;
    double d = Distance(meet, reference);
    // A crossing at a shared corner can turn up on both edges; the tolerance keeps the first one
    // found instead of swapping it for a nearly equal copy.
    if (d < nearestDistance - tol(nearestDistance)) {
      nearestDistance = d;
      nearest = meet;
    }
    if (d > farthestDistance + tol(farthestDistance)) {
      farthestDistance = d;
      farthest = meet;
    }
  }

  if (startIn && crossed) segment.segment.p1 = nearest;
  if (endIn && crossed) segment.segment.p2 = nearest;
  // An inside end without a crossing leaves the segment unchanged but still counts as kept.
  if (startIn || endIn || !crossed) return CLIP_KEPT;

  // Both ends are outside here. For the square from 2 to 4 in x and y, the segment (0,3)-(6,3) has
  // crossings at distances 2 and 4: this record takes (4,3)-(6,3) and the segment shrinks to
  // (0,3)-(2,3). A single touching point gives two pieces that meet there.
  auto* piece = new (std::nothrow) TaggedSegment{{farthest, end}, segment.tag, segment.index};
  if (!piece) {
    // Without memory for the far piece, keep the whole segment rather than lose the part after the polygon.
    return CLIP_KEPT;
  }
  segment.segment.p2 = nearest;
  if (newPiece) {
    *newPiece = piece;
  } else {
    // A caller that passes no place for the far piece loses it, yet still gets CLIP_SPLIT.
    delete piece;
  }
  return CLIP_SPLIT;
}

std::vector<Point2D> ClipPolygonToBox(const std::vector<Point2D>& polygon, const Box2D& box) {
  // An infinite coordinate would turn the interpolation below into NaN, so such polygons are
  // refused before any cutting.
  for (const Point2D& p : polygon)
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return {};
  std::vector<Point2D> current = polygon, next;
  // Each side keeps the points on its inner half-plane, with the crossings of the edges that leave or enter it.
  for (int side = 0; side < 4 && current.size() >= 3; ++side) {
    const bool vertical = side < 2;  // the sides x = minX and x = maxX
    const double edge = side == 0 ? box.minX : side == 1 ? box.maxX : side == 2 ? box.minY : box.maxY;
    const auto inside = [&](const Point2D& p) {
      const double v = vertical ? p.x : p.y;
      // Even sides are the minima and odd sides the maxima; a point exactly on the side counts as
      // inner.
      return side % 2 == 0 ? v >= edge : v <= edge;
    };
    // Called only for ends on different sides of the edge, so the divisor is not zero. The cut
    // coordinate is set to the edge itself, free of rounding. With edge x = 0, a = (-1,0) and b =
    // (3,4), t is 0.25 and the point is (0,1).
    const auto crossing = [&](const Point2D& a, const Point2D& b) {
      if (vertical) {
        const double t = (edge - a.x) / (b.x - a.x);
        return Point2D{edge, a.y + t * (b.y - a.y)};
      }
      const double t = (edge - a.y) / (b.y - a.y);
      return Point2D{a.x + t * (b.x - a.x), edge};
    };
    next.clear();
    for (size_t i = 0; i < current.size(); ++i) {
      const Point2D& a = current[i];
      const Point2D& b = current[(i + 1) % current.size()];
      const bool aIn = inside(a), bIn = inside(b);
      // Pushing a before the crossing preserves the outline's order. On an entering edge only the
      // crossing is added, because b follows on its own turn.
      if (aIn) next.push_back(a);
      if (aIn != bIn) next.push_back(crossing(a, b));
    }
    current.swap(next);
  }
  if (current.size() < 3) current.clear();
  return current;
}

bool ClipSegmentToBox(const Box2D& box, Segment2D& segment) {
  const bool firstIn = InBoxExact(box, segment.p1);
  const bool secondIn = InBoxExact(box, segment.p2);
  if (firstIn && secondIn) return true;

  Point2D kept[2];
  int count = 0;
  // Inside ends are stored before crossings, which is why the result can run backwards: in a box
  // from 0 to 10, (-5,5)-(5,5) becomes (5,5)-(0,5).
  if (firstIn) kept[count++] = segment.p1;
  if (secondIn) kept[count++] = segment.p2;
  const Segment2D bottom{{box.minX, box.minY}, {box.maxX, box.minY}};
  const Segment2D right{{box.maxX, box.minY}, {box.maxX, box.maxY}};
  const Segment2D top{{box.minX, box.maxY}, {box.maxX, box.maxY}};
  const Segment2D left{{box.minX, box.maxY}, {box.minX, box.minY}};
  Point2D meet{};
  if (count < 2 && IntersectHorizontalSegment(bottom, segment, meet)) kept[count++] = meet;
  if (count < 2 && IntersectVerticalSegment(right, segment, meet)) kept[count++] = meet;
  if (count < 2 && IntersectHorizontalSegment(top, segment, meet)) kept[count++] = meet;
  if (count < 2 && IntersectVerticalSegment(left, segment, meet)) kept[count++] = meet;
  // Fewer than two points make no piece, and the segment has not been written yet.
  if (count < 2) return false;
  segment = {kept[0], kept[1]};
  return true;
}

bool LineMeetsBox(const Box2D& box, const Line2D& line) {
  const Segment2D edges[4] = {
      {{box.minX, box.minY}, {box.maxX, box.minY}},
      {{box.maxX, box.maxY}, {box.maxX, box.minY}},
      {{box.maxX, box.maxY}, {box.minX, box.maxY}},
      {{box.minX, box.minY}, {box.minX, box.maxY}},
  };
  Point2D meet{};
  // Testing the sides is enough, since an endless line cannot pass through the box without
  // crossing its outline.
  for (const Segment2D& edge : edges)
    if (IntersectLineSegment(line, edge, meet)) return true;
  return false;
}

// The four distances are input as well as output: they must hold the values of the previous call,
// or starting values, before this runs.
bool RectangleLineDistances(const Line2D& line, double& d1, double& d2, double& d3, double& d4, const Box2D& box) {
  const Point2D corners[4] = {{box.minX, box.minY}, {box.maxX, box.minY}, {box.maxX, box.maxY}, {box.minX, box.maxY}};
  double* values[4] = {&d1, &d2, &d3, &d4};
  bool allGrew = true;
  for (int i = 0; i < 4; ++i) {
    double v = std::fabs(LineValue(corners[i], line));
    // Written as a negated "greater" so that a NaN distance counts as not grown. The loop goes on
    // after a failure because all four values must be refreshed for the next call.
    if (!(v > *values[i] + tol(*values[i]))) allGrew = false;
    *values[i] = v;
  }
  return allGrew;
}

void AppendLinePiecesInOutline(const Line2D& line, const Point2D* outline, int32_t n, CLinkedList* list,
                               const Box2D& box, int32_t tag, int32_t index) {
  if (!outline || !list || !LineMeetsBox(box, line)) return;
  std::vector<Point2D> points;
  for (int32_t i = 0; i < n; ++i) {
    Point2D meet{};
    if (IntersectLineSegment(line, Segment2D{outline[i], outline[(i + 1) % n]}, meet)) points.push_back(meet);
  }
  // Pieces are built from pairs, so an odd count gives up the crossing found last in outline
  // order, before the sort.
  if (points.size() % 2 != 0) points.pop_back();
  if (points.size() >= 2) SortPointsAlongAxis(points.data(), static_cast<int32_t>(points.size()));
  // Along the sorted line the inside stretches lie between crossings 0 and 1, 2 and 3, and so on:
  // crossings at x = 1, 3, 5 and 8 give the pieces 1-3 and 5-8.
  for (size_t i = 0; i + 1 < points.size(); i += 2) {
    auto* piece = new (std::nothrow) TaggedSegment{{points[i], points[i + 1]}, tag, index};
    if (!piece) return;
    // A result of 0 means the list did not take the record, so it is still owned here; pieces
    // appended earlier stay in the list.
    if (list->Append(piece) == 0) {
      delete piece;
      return;
    }
  }
}

// Meant to be called repeatedly with the same two points and flags, which carry the state between
// calls; both flags must start out false.
void CollectOverlapPoint(const Segment2D& cross, const Segment2D& segment, Point2D& first, Point2D& second,
                         bool& haveFirst, bool& haveSecond) {
  Point2D point{};
  bool found = IntersectSegments(cross, segment, point) != 0;
  if (!found) {
    // The cross misses the segment: its start may still line up with one of the segment's ends.
    const Point2D& s = cross.p1;
    // All four tests run and a later match replaces an earlier one, so a match in y wins over one
    // in x, and p2 over p1 within the same coordinate.
    if (std::fabs(s.x - segment.p1.x) <= tol(segment.p1.x)) point = segment.p1, found = true;
    if (std::fabs(s.x - segment.p2.x) <= tol(segment.p2.x)) point = segment.p2, found = true;
    if (std::fabs(s.y - segment.p1.y) <= tol(segment.p1.y)) point = segment.p1, found = true;
    if (std::fabs(s.y - segment.p2.y) <= tol(segment.p2.y)) point = segment.p2, found = true;
  }
  if (!found) return;
  // Once both points are set, further ones are ignored, as is a repeat of the first.
  if (!haveFirst) {
    first = point;
    haveFirst = true;
  } else if (!haveSecond && !PointsEqual2D(point, first)) {
    second = point;
    haveSecond = true;
  }
}
