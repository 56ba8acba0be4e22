// The model's shared geometry helpers on plain records: centroids, local frames, polygon crossings and overlaps,
// equality and crossing tests, segment orientation and trimming, and number texts cut to a count of decimals.
#include "model/ModelGeometry.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "foundation/Angles.h"
#include "foundation/ConvexHull.h"
#include "foundation/Distances.h"
#include "foundation/Intersections.h"
#include "foundation/PolygonOps.h"
#include "model/NearValues.h"

namespace {

// Computes on bare point arrays and segments, with polygons closed by wrapping from the last
// vertex to the first. The polygon routines build on each other: the edge crossings of one segment
// serve both the overlap test and the intersection polygon, which adds the corners lying inside
// and takes the hull. Comparisons go through NearValue or tol, so points that differ by rounding
// count as one. Several functions change the caller's points in place, and results that may be
// empty come back as vectors.
bool InsideOrOn(const Point2D& p, const Point2D* polygon, int32_t count) {
  return count >= 3 && PointInPolygonEx(p, polygon, count);
}
}  // namespace

double PolygonCentroid(const Point2D* vertices, int32_t count, double* x, double* y) {
  double meanX = 0, meanY = 0;
  for (int32_t i = 0; i < count; ++i) {
    // Dividing inside the loop means no vertices give (0, 0) and no division by zero.
    meanX += vertices[i].x / count;
    meanY += vertices[i].y / count;
  }
  *x = meanX;
  *y = meanY;
  if (count < 3) return *x;
  // The normalizing works in place, and the caller's vertices are const.
  std::vector<Point2D> copy(vertices, vertices + count);
  NormalizePolygon(NORMALIZE_CLOCKWISE, copy.data(), count);
  double sx = 0, sy = 0, area = 0;
  for (int32_t i = 0; i < count; ++i) {
    const Point2D& b = copy[static_cast<size_t>(i)];
    const Point2D& a = copy[static_cast<size_t>((i + 1) % count)];
    // Each edge from b to a adds its share of the first moments and of the area. The square from
    // (0,0) to (2,2) gives sx = sy = area = 4, hence the centre (1,1). Walking the other way flips
    // all three signs, so the quotients stay.
    sx -= (b.x * (a.x + b.x) + a.x * a.x) * (a.y - b.y) / 6;
    sy += (a.x - b.x) * (a.y * a.y + b.y * (a.y + b.y)) / 6;
    area += (a.x - b.x) * (a.y + b.y) / 2;
  }
  // Without area the moments say nothing; the vertices' mean is the degenerate polygon's centre.
  if (std::fabs(area) <= GEOM_EPS * GEOM_EPS || !std::isfinite(sx / area) || !std::isfinite(sy / area)) return *x;
  *x = sx / area;
  *y = sy / area;
  return *x;
}

Point2D* TransformToLocal(int32_t count, Point2D* points, double degrees, const Point2D& origin) {
  const double c = std::cos(degrees * DEG_TO_RAD);
  const double s = std::sin(degrees * DEG_TO_RAD);
  for (int32_t i = 0; i < count; ++i) {
    // Both differences are taken before either coordinate is overwritten. With 90 degrees and
    // origin (1,1), the point (1,3) has dx = 0, dy = 2 and becomes (2,0).
    const double dx = points[i].x - origin.x;
    const double dy = points[i].y - origin.y;
    points[i].x = c * dx + s * dy;
    points[i].y = c * dy - s * dx;
  }
  return points + (count > 0 ? count : 0);
}

std::vector<Point2D> IntersectSegmentWithPolygon(const Segment2D& segment, const Point2D* polygon, int32_t count) {
  std::vector<Point2D> points;
  for (int32_t i = 0; i < count; ++i) {
    // Crossings are not merged here: a point found on two edges is listed twice.
    const Segment2D edge{polygon[i], polygon[(i + 1) % count]};
    Point2D crossing{};
    if (IntersectSegments(segment, edge, crossing)) points.push_back(crossing);
  }
  return points;
}

std::vector<Point2D> IntersectConvexPolygons(const Point2D* a, int32_t countA, const Point2D* b, int32_t countB) {
  // Corners suffice because the outer polygon is convex. The test on m keeps a point or a line
  // from containing anything.
  const auto allInside = [](const Point2D* p, int32_t n, const Point2D* q, int32_t m) {
    if (m < 3) return false;
    for (int32_t i = 0; i < n; ++i)
      if (!InsideOrOn(p[i], q, m)) return false;
    return true;
  };
  if (allInside(a, countA, b, countB)) return std::vector<Point2D>(a, a + countA);
  if (allInside(b, countB, a, countA)) return std::vector<Point2D>(b, b + countB);

  std::vector<Point2D> points;
  // A corner lying on the other outline turns up both as a corner and as a crossing; merging the
  // two keeps the count below meaningful.
  const auto keep = [&points](const Point2D& p) {
    for (const Point2D& q : points)
      if (NearValue(p.x, q.x) && NearValue(p.y, q.y)) return;
    points.push_back(p);
  };
  for (int32_t i = 0; i < countA; ++i)
    if (InsideOrOn(a[i], b, countB)) keep(a[i]);
  for (int32_t i = 0; i < countB; ++i)
    if (InsideOrOn(b[i], a, countA)) keep(b[i]);
  for (int32_t i = 0; i < countA; ++i)
    for (const Point2D& p : IntersectSegmentWithPolygon({a[i], a[(i + 1) % countA]}, b, countB)) keep(p);
  // One or two points mean the polygons only touch.
  if (points.size() <= 2) return {};
  const auto n = static_cast<int32_t>(points.size());
  NormalizePolygon(NORMALIZE_ROTATE_ONLY, points.data(), n);
  // The hull ends up in the first hullCount points of the same array, so the resize drops the
  // rest.
  int32_t hullCount = 0;
  if (ConvexHull(points.data(), n, &hullCount) != STATUS_DONE || hullCount < 3) return {};
  points.resize(static_cast<size_t>(hullCount));
  return points;
}

bool PolygonsOverlap(const Point2D* a, int32_t countA, const Point2D* b, int32_t countB) {
  for (int32_t i = 0; i < countA; ++i) {
    const Segment2D edge{a[i], a[(i + 1) % countA]};
    if (!IntersectSegmentWithPolygon(edge, b, countB).empty()) return true;
  }
  // Needed for A wholly inside B, where no edges cross.
  for (int32_t i = 0; i < countA; ++i)
    if (countB >= 3 && PointInPolygon(a[i], b, countB)) return true;
  return false;
}

bool PointsCollinear(const Point2D& p, const Point2D& a, const Point2D& b) {
  // The cross product of a - p and b - p, compared as two products: for p (0,0), a (1,2), b (2,4)
  // both are 4. Coinciding points count as collinear.
  return NearValue((a.y - p.y) * (b.x - p.x), (b.y - p.y) * (a.x - p.x));
}

void SortByDistance(const Point3D& point, Point3D* points, int32_t count) {
  for (int32_t i = 0; i < count; ++i) {
    int32_t nearest = i;
    double best = PointDistance3D(point, points[i]);
    for (int32_t j = i + 1; j < count; ++j) {
      const double d = PointDistance3D(point, points[j]);
      // Only a clearly smaller distance displaces the current choice, so rounding does not reorder
      // near ties.
      if (d < best - tol(best)) {
        best = d;
        nearest = j;
      }
    }
    std::swap(points[i], points[nearest]);
  }
}

bool SameSegment2D(const Segment2D& s1, const Segment2D& s2) {
  return (PointsEqual2D(s1.p1, s2.p1) && PointsEqual2D(s1.p2, s2.p2)) ||
         (PointsEqual2D(s1.p1, s2.p2) && PointsEqual2D(s1.p2, s2.p1));
}

bool SameSegment3D(const Segment3D& s1, const Segment3D& s2) {
  return (PointsEqual3D(s1.p1, s2.p1) && PointsEqual3D(s1.p2, s2.p2)) ||
         (PointsEqual3D(s1.p1, s2.p2) && PointsEqual3D(s1.p2, s2.p1));
}

bool PlaneEquationsEqual(const Plane3D& p1, const Plane3D& p2) {
  // Coefficients scaled by other factors do not match: (1,0,0,2) and (2,0,0,4) are different here.
  if (NearValue(p1.a, p2.a) && NearValue(p1.b, p2.b) && NearValue(p1.c, p2.c) && NearValue(p1.d, p2.d)) return true;
  return NearValue(p1.a, -p2.a) && NearValue(p1.b, -p2.b) && NearValue(p1.c, -p2.c) && NearValue(p1.d, -p2.d);
}

void OrientSegment(Segment2D& segment) {
  const double angle = LineAngle(segment.p1.x, segment.p1.y, segment.p2.x, segment.p2.y);
  // Vertical segments end up pointing to larger y: 90 degrees stays, 270 is swapped.
  if (angle > DEG_90_PLUS_TOL && angle <= DEG_270_PLUS_TOL) std::swap(segment.p1, segment.p2);
}

void TrimSegmentEnd(const Segment2D* segments, int32_t count, Segment2D& segment, int32_t end,
                    const Point2D& reference) {
  Point2D& moving = end == 0 ? segment.p1 : segment.p2;
  const Point2D fixed = end == 0 ? segment.p2 : segment.p1;
  Line2D line{};
  if (LineFromPoints(segment.p1, segment.p2, line) != STATUS_DONE) return;
  bool found = false;
  Point2D nearest{};
  double best = FAR_VALUE;
  for (int32_t i = 0; i < count; ++i) {
    Point2D crossing{};
    // The whole line is tested, not just the segment, so the end can move outwards too: with (0,0)
    // fixed, the end (10,0) goes to a crossing at x = 12 before one at 15. Distance carries no
    // direction, so a crossing behind the fixed end competes as well.
    if (!IntersectLineSegment(line, segments[i], crossing)) continue;
    const double d = PointDistance2D(crossing, fixed);
    if (d < best) {
      best = d;
      nearest = crossing;
      found = true;
    }
  }
  if (found) {
    moving = nearest;
    return;
  }
  // This fallback can only shorten, as the foot must lie on the segment.
  Line2D perpendicular{};
  PerpendicularLine(line, reference, perpendicular);
  Point2D foot{};
  if (IntersectLineSegment(perpendicular, segment, foot)) moving = foot;
}

void TruncateDecimals(char* text, int32_t count) {
  if (!text) return;
  char* separator = std::strpbrk(text, ",.");
  if (!separator) return;
  if (count <= 0) {
    *separator = '\0';
    return;
  }
  // With a count of 2, "12.3456" becomes "12.34" and "12.3" stays.
  if (static_cast<int32_t>(std::strlen(separator + 1)) > count) separator[1 + count] = '\0';
}
