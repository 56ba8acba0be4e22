// Closed polygons as arrays of points: inside tests, the normal form, offsets, member bands and the small sorts.
#include "foundation/PolygonOps.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "foundation/Angles.h"
#include "foundation/ArcGeometry.h"
#include "foundation/Distances.h"
#include "foundation/Intersections.h"

namespace {

Segment2D Edge(const Point2D* vertices, int32_t n, int32_t i) { return {vertices[i], vertices[(i + 1) % n]}; }

bool OnSomeEdge(const Point2D& p, const Point2D* vertices, int32_t n) {
  for (int32_t i = 0; i < n; ++i)
    if (PointOnSegment(Edge(vertices, n, i), p)) return true;
  return false;
}

// Point in polygon: a run of vertices at the point's height decides by where the polygon comes from and goes to.

struct RunWalk {
  double yPrev;
  double yNext;
  int32_t stop;  // index where the forward walk stopped; n when it reached the end of the array
};

// `start` may be n (the closing edge's end, vertex 0 seen from the end of the array).
RunWalk WalkRun(const Point2D* v, int32_t n, int32_t start, double py, double u) {
  RunWalk walk{0.0, 0.0, n};
  int32_t k = start;
  for (int32_t step = 0; step < n; ++step) {
    k = k == 0 ? n - 1 : k - 1;
    if (std::fabs(v[k].y - py) > u) {
      walk.yPrev = v[k].y;
      break;
    }
  }
  k = start;
  for (int32_t step = 0; step < n; ++step) {
    if (++k >= n) {
      walk.yNext = walk.yPrev;
      walk.stop = n;
      return walk;
    }
    if (std::fabs(v[k].y - py) > u) {
      walk.yNext = v[k].y;
      walk.stop = k;
      return walk;
    }
  }
  return walk;
}

// The normal form: lowest vertex first, then the orientation.

int32_t LowestVertex(const Point2D* v, int32_t n) {
  double my = FAR_VALUE, mx = FAR_VALUE;
  int32_t lowest = 0;
  for (int32_t j = 0; j < n; ++j) {
    if (v[j].y < my - tol(my) || (std::fabs(v[j].y - my) <= tol(my) && v[j].x <= mx + tol(mx))) {
      my = v[j].y;
      mx = v[j].x;
      lowest = j;
    }
  }
  return lowest;
}

// For a polygon whose lowest vertex is first.
bool IsCounterclockwise(const Point2D* v, int32_t n) {
  if (n < 3) return false;
  if (n == 3) {
    double area2 =
        (v[0].x * v[1].y - v[1].x * v[0].y) + (v[1].x * v[2].y - v[2].x * v[1].y) + (v[2].x * v[0].y - v[0].x * v[2].y);
    return area2 > GEOM_EPS;
  }
  double first = VectorAngle(0, v[0], v[1]);
  double last = VectorAngle(0, v[0], v[n - 1]);
  return first < last - tol(last);
}

// Rotates and reverses as NormalizePolygon; reports the rotation so that per-edge data can follow.
bool NormalizeCore(int mode, Point2D* v, int32_t n, int32_t& rotation) {
  rotation = 0;
  if (!v || n <= 0) return false;
  rotation = LowestVertex(v, n);
  std::rotate(v, v + rotation, v + n);
  if (mode != NORMALIZE_CLOCKWISE && mode != NORMALIZE_COUNTERCLOCKWISE) return false;
  bool ccw = IsCounterclockwise(v, n);
  bool reverse = mode == NORMALIZE_CLOCKWISE ? ccw : !ccw;
  if (reverse && n > 2) {
    std::reverse(v + 1, v + n);
    return true;
  }
  return false;
}

// Offsets

double SignAboveEps(double v) { return v > GEOM_EPS ? 1.0 : v < -GEOM_EPS ? -1.0 : 0.0; }

void MoveLeft(Segment2D& s, double d) {
  double theta = LineAngle(s.p1.x, s.p1.y, s.p2.x, s.p2.y);
  double normal = (theta + 90.0) * DEG_TO_RAD;
  double sx = SignAboveEps(std::cos(normal));
  double sy = SignAboveEps(std::sin(normal));
  double dx = std::fabs(std::sin(theta * DEG_TO_RAD)) * sx * d;
  double dy = std::fabs(std::cos(theta * DEG_TO_RAD)) * sy * d;
  s.p1.x += dx;
  s.p1.y += dy;
  s.p2.x += dx;
  s.p2.y += dy;
}

void OffsetEdgesImpl(Segment2D* segments, int32_t n, double d, const uint8_t* flags) {
  if (!segments || n <= 0 || std::fabs(d) <= GEOM_EPS) return;
  for (int32_t i = 0; i < n; ++i)
    if (!flags || flags[i]) MoveLeft(segments[i], d);
  for (int32_t i = 0; i < n; ++i) {
    Segment2D& a = segments[i];
    Segment2D& b = segments[(i + 1) % n];
    Line2D la{}, lb{};
    // A segment of no length has no line; its neighbours keep their ends.
    if (LineFromPoints(a.p1, a.p2, la) != STATUS_DONE || LineFromPoints(b.p1, b.p2, lb) != STATUS_DONE) continue;
    Point2D meet{};
    if (IntersectLines(la, lb, meet)) {
      a.p2 = meet;
      b.p1 = meet;
    }
  }
}

void OffsetPolygonImpl(Point2D* vertices, int32_t n, double d, const uint8_t* flags) {
  if (!vertices || n < 3) return;
  int32_t rotation = 0;
  bool reversed = NormalizeCore(NORMALIZE_CLOCKWISE, vertices, n, rotation);
  std::vector<uint8_t> edgeFlags;
  if (flags) {
    // Each flag stays with its edge through the rotation and the reversal.
    std::vector<uint8_t> rotated(n);
    for (int32_t i = 0; i < n; ++i) rotated[i] = flags[(i + rotation) % n];
    edgeFlags.resize(n);
    for (int32_t i = 0; i < n; ++i) edgeFlags[i] = reversed ? rotated[n - 1 - i] : rotated[i];
  }
  std::vector<Segment2D> segments(n);
  for (int32_t i = 0; i < n; ++i) segments[i] = Edge(vertices, n, i);
  OffsetEdgesImpl(segments.data(), n, d, flags ? edgeFlags.data() : nullptr);
  for (int32_t i = 0; i < n; ++i) vertices[i] = segments[i].p1;
}

// Sorts: selection with an immediate swap whenever a key beats the running minimum by more than its tolerance.

template <typename T, typename Key>
void SelectionSort(T* items, int32_t n, Key key) {
  if (!items) return;
  for (int32_t i = 0; i < n; ++i) {
    double m = FAR_VALUE;
    for (int32_t j = i; j < n; ++j) {
      double k = key(items[j]);
      if (k < m - tol(m)) {
        std::swap(items[i], items[j]);
        m = k;
      }
    }
  }
}

}  // namespace

// Inside tests

bool PointInPolygon(const Point2D& p, const Point2D* v, int32_t n) {
  if (!v || n <= 0) return false;
  const double u = tol(p.y);
  auto atHeight = [&](const Point2D& q) { return std::fabs(p.y - q.y) <= tol(q.y); };
  auto leftOf = [&](const Point2D& q) { return p.x > q.x + tol(q.x); };
  bool inside = false;
  int32_t i = 0;
  while (i < n) {
    const Point2D& a = v[i];
    const Point2D& b = v[(i + 1) % n];
    bool below = p.y < a.y - tol(a.y) && p.y < b.y - tol(b.y);
    bool above = p.y > a.y + tol(a.y) && p.y > b.y + tol(b.y);
    if (below || above) {
      ++i;
      continue;
    }
    bool aCounts = atHeight(a) && !leftOf(a);
    bool bCounts = atHeight(b) && !leftOf(b);
    if (!aCounts && !bCounts) {
      if (std::fabs(b.y - a.y) > GEOM_EPS) {
        double x = std::fabs(b.x - a.x) <= GEOM_EPS ? a.x : a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
        if (x >= p.x - tol(p.x)) inside = !inside;
      }
      ++i;
      continue;
    }
    // A run of vertices at the point's height, to the right of it: it counts when the polygon passes from one
    // side of that height to the other across it.
    RunWalk walk = WalkRun(v, n, aCounts ? i : i + 1, p.y, u);
    if ((walk.yPrev <= p.y + u) != (walk.yNext <= p.y + u)) inside = !inside;
    i = walk.stop;
  }
  return inside;
}

bool PointInPolygonEx(const Point2D& p, const Point2D* vertices, int32_t n, uint8_t* code) {
  uint8_t result;
  if (!vertices || n <= 2)
    result = POLYGON_TOO_FEW_VERTICES;
  else if (PointInPolygon(p, vertices, n))
    result = POLYGON_POINT_INSIDE;
  else if (OnSomeEdge(p, vertices, n))
    result = POLYGON_POINT_ON_BOUNDARY;
  else
    result = POLYGON_POINT_OUTSIDE;
  if (code) *code = result;
  return result == POLYGON_POINT_INSIDE || result == POLYGON_POINT_ON_BOUNDARY;
}

bool PointOnPolygonBoundary(const Point2D& p, const Point2D* vertices, int32_t n) {
  return vertices && n > 2 && OnSomeEdge(p, vertices, n);
}

// Normal form and orientation

bool NormalizePolygon(int mode, Point2D* vertices, int32_t n) {
  if (mode > NORMALIZE_COUNTERCLOCKWISE) return false;
  int32_t rotation = 0;
  return NormalizeCore(mode, vertices, n, rotation);
}

bool IsPolygonClockwise(const Point2D* vertices, int32_t n) {
  if (!vertices || n < 3) return true;
  std::vector<Point2D> copy(vertices, vertices + n);
  std::rotate(copy.begin(), copy.begin() + LowestVertex(copy.data(), n), copy.end());
  return !IsCounterclockwise(copy.data(), n);
}

bool PolygonsEqual(const Point2D* a, const Point2D* b, int32_t n) {
  if (n <= 0) return true;
  if (!a || !b) return false;
  std::vector<Point2D> ca(a, a + n), cb(b, b + n);
  NormalizePolygon(NORMALIZE_CLOCKWISE, ca.data(), n);
  NormalizePolygon(NORMALIZE_CLOCKWISE, cb.data(), n);
  for (int32_t i = 0; i < n; ++i)
    if (!PointsEqual2D(ca[i], cb[i])) return false;
  return true;
}

// Offsets

void OffsetPolygon(Point2D* vertices, int32_t n, double d) { OffsetPolygonImpl(vertices, n, d, nullptr); }

void OffsetEdges(Segment2D* segments, int32_t n, double d) { OffsetEdgesImpl(segments, n, d, nullptr); }

void OffsetPolygonSelective(Point2D* vertices, int32_t n, double d, const uint8_t* flags) {
  if (flags) OffsetPolygonImpl(vertices, n, d, flags);
}

void OffsetEdgesSelective(Segment2D* segments, int32_t n, double d, const uint8_t* flags) {
  if (flags) OffsetEdgesImpl(segments, n, d, flags);
}

// Member bands

void SegmentToRectangle(Point2D out[4], double x1, double y1, double x2, double y2, double w, double left) {
  double theta = LineAngle(x1, y1, x2, y2) * DEG_TO_RAD;
  double s = std::sin(theta), c = std::cos(theta);
  double length = std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
  double right = w - left;
  out[0] = {x1 - left * s, y1 + left * c};
  out[1] = {x1 + right * s, y1 - right * c};
  out[2] = {out[1].x + length * c, out[1].y + length * s};
  out[3] = {out[0].x + length * c, out[0].y + length * s};
}

void SegmentToRectangleXY(double xs[4], double ys[4], double x1, double y1, double x2, double y2, double w,
                          double left) {
  Point2D corners[4];
  SegmentToRectangle(corners, x1, y1, x2, y2, w, left);
  for (int i = 0; i < 4; ++i) {
    xs[i] = corners[i].x;
    ys[i] = corners[i].y;
  }
}

// Sorts

void SortPointsAlongAxis(Point2D* points, int32_t n) {
  if (!points || n <= 1) return;
  if (std::fabs(points[0].y - points[1].y) >= std::fabs(points[0].x - points[1].x))
    SelectionSort(points, n, [](const Point2D& p) { return p.y; });
  else
    SelectionSort(points, n, [](const Point2D& p) { return p.x; });
}

void SortPointsByAngle(const Point2D& origin, Point2D* points, int32_t n) {
  SelectionSort(points, n, [&](const Point2D& p) { return LineAngle(origin.x, origin.y, p.x, p.y); });
}

void SortDoubles(double* values, int32_t n) {
  SelectionSort(values, n, [](double v) { return v; });
}
