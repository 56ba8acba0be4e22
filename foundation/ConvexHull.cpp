// The convex hull of a plan point set by gift wrapping, with its extreme-point quadrilateral and inside test.
#include "foundation/ConvexHull.h"

#include <cmath>
#include <cstdlib>
#include <utility>

#include "foundation/Intersections.h"

HullPoint* NewHullPoint() { return static_cast<HullPoint*>(std::calloc(1, sizeof(HullPoint))); }

double PseudoAngle(const Point2D& p, const Point2D& q, double& angle, double& squaredLength) {
  const double dx = q.x - p.x;
  const double dy = q.y - p.y;
  double r = 0;
  if (std::fabs(dx) > GEOM_EPS || std::fabs(dy) > GEOM_EPS) r = dy / (std::fabs(dy) + std::fabs(dx));
  if (dx < -GEOM_EPS)
    r = 2 - r;
  else if (dy < -GEOM_EPS)
    r = r + 4;
  angle = 90 * r;
  squaredLength = dx * dx + dy * dy;
  return angle;
}

// Extreme points

namespace {

// v beats the current best b when it is larger by more than b's tolerance.
bool Beats(double v, double b) { return v > b + tol(b); }
bool Ties(double v, double b) { return std::fabs(v - b) <= tol(b); }

// Largest of the primary key, ties broken by the larger secondary key; sign -1 turns a key into "smallest".
int32_t ExtremeIndex(const Point2D* points, int32_t lastIndex, double primarySign, bool primaryIsX) {
  int32_t best = 0;
  auto primary = [&](const Point2D& p) { return primarySign * (primaryIsX ? p.x : p.y); };
  auto secondary = [&](const Point2D& p) { return primaryIsX ? p.y : p.x; };
  for (int32_t i = 1; i <= lastIndex; ++i) {
    const double v = primary(points[i]);
    const double b = primary(points[best]);
    if (Beats(v, b) || (Ties(v, b) && Beats(secondary(points[i]), secondary(points[best])))) best = i;
  }
  return best;
}

int32_t LowestIndex(const Point2D* points, int32_t lastIndex) { return ExtremeIndex(points, lastIndex, -1, false); }

}  // namespace

int ExtremePoints(const Point2D* points, int32_t lastIndex, int32_t& rightmost, int32_t& topmost, int32_t& leftmost,
                  int32_t& lowest, Point2D quad[4]) {
  if (!points || lastIndex < 0) return STATUS_TOO_FEW_POINTS;
  const int32_t right = ExtremeIndex(points, lastIndex, 1, true);
  const int32_t top = ExtremeIndex(points, lastIndex, 1, false);
  const int32_t left = ExtremeIndex(points, lastIndex, -1, true);
  const int32_t low = LowestIndex(points, lastIndex);
  const Point2D &r = points[right], &t = points[top], &l = points[left], &b = points[low];
  if (PointsEqual2D(t, r) || PointsEqual2D(t, l) || PointsEqual2D(b, r) || PointsEqual2D(b, l))
    return STATUS_TOO_FEW_POINTS;
  rightmost = right;
  topmost = top;
  leftmost = left;
  lowest = low;
  quad[0] = b;
  quad[1] = r;
  quad[2] = t;
  quad[3] = l;
  return STATUS_DONE;
}

// Inside test by a probe

namespace {

struct Probe {
  const Point2D* v;
  int32_t n;
  Point2D p;
  double tolPx;
  double tolPy;
  int32_t Next(int32_t i) const { return i + 1 < n ? i + 1 : 0; }
  int32_t Previous(int32_t i) const { return i > 0 ? i - 1 : n - 1; }
  bool Below(int32_t i) const { return v[i].y < p.y - tolPy; }
  bool Above(int32_t i) const { return v[i].y > p.y + tolPy; }
  bool Left(int32_t i) const { return v[i].x < p.x - tolPx; }
  bool AtHeight(int32_t i) const { return std::fabs(p.y - v[i].y) <= tol(v[i].y); }
  // The vertex that ends the edge leaving a, passing a run of vertices at a's height and then a run at a's x as one
  // edge. Each run is cut after n steps so that a polygon lying wholly at one height or one x still ends.
  int32_t Follow(int32_t a) const {
    int32_t b = Next(a);
    if (Ties(v[a].y, v[b].y)) {
      for (int32_t steps = 0; steps < n && Ties(v[a].y, v[b].y); ++steps) b = Next(b);
      b = Previous(b);
    }
    if (Ties(v[a].x, v[b].x)) {
      for (int32_t steps = 0; steps < n && Ties(v[a].x, v[b].x); ++steps) b = Next(b);
      b = Previous(b);
    }
    return b;
  }
};

}  // namespace

int PointInPolygonByProbe(const Point2D& point, const Point2D* vertices, const int32_t& count, int32_t& rightmost) {
  const int32_t n = count;
  if (!vertices || n < 3) return 0;
  if (rightmost == 0) {
    double r = -FAR_VALUE;
    for (int32_t i = 0; i < n; ++i) {
      if (vertices[i].x >= r - tol(r)) {
        rightmost = i;
        r = vertices[i].x;
      }
    }
  }
  if (rightmost < 0 || rightmost >= n) return 0;  // a stale index from another polygon
  const Probe pr{vertices, n, point, tol(point.x), tol(point.y)};
  Segment2D probe;
  probe.Set(point.x, point.y, vertices[rightmost].x + 1000, point.y);

  int32_t counter = 0;
  int32_t c = 0;
  int32_t a = pr.Follow(0);
  int32_t prev = n - 1;
  // Every step moves the edge start on by at least one vertex; the cap only guards polygons outside the rules.
  for (int32_t steps = 0; steps <= 2 * n; ++steps) {
    const int32_t b = pr.Follow(a);
    bool crossing = false;
    bool crossingAtA = false;
    if ((pr.Below(c) && pr.Below(a)) || (pr.Above(c) && pr.Above(a)) || (pr.Left(c) && pr.Left(a))) {
      crossing = false;
    } else if (!pr.AtHeight(c) && !pr.AtHeight(a)) {
      Segment2D edge{vertices[c], vertices[a]};
      Point2D at;
      crossing = IntersectSegments(probe, edge, at) != 0;
    } else if (pr.AtHeight(a)) {
      crossing = ((pr.Below(c) && pr.Above(b)) || (pr.Above(c) && pr.Below(b))) && !pr.Left(a);
      crossingAtA = crossing;
    } else {
      crossing = ((pr.Below(prev) && pr.Above(a)) || (pr.Above(prev) && pr.Below(a))) && !pr.Left(c);
    }
    if (crossing) ++counter;
    if (crossingAtA) {  // the edge a -> b is passed over with the crossing at a
      prev = a;
      if (a == n - 1 || c == n - 1 || a == 0) break;
      c = b;
      a = pr.Next(b);
    } else {
      prev = c;
      if (c == n - 1 || a == 0) break;
      c = a;
      a = b;
    }
  }
  return counter % 2 == 1 ? 1 : 0;
}

// Gift wrapping

int ConvexHull(Point2D* points, int32_t count, int32_t* hullCount) {
  if (!points || count < 3) return STATUS_TOO_FEW_POINTS;
  auto* candidates = static_cast<Point2D*>(std::malloc(static_cast<size_t>(count) * sizeof(Point2D)));
  auto* interior = static_cast<Point2D*>(std::malloc(static_cast<size_t>(count) * sizeof(Point2D)));
  if (!candidates || !interior) {
    std::free(candidates);
    std::free(interior);
    return STATUS_OUT_OF_MEMORY;
  }
  int32_t nc = 0;
  int32_t ni = 0;
  int32_t right = 0, top = 0, left = 0, low = 0;
  Point2D quad[4];
  if (ExtremePoints(points, count - 1, right, top, left, low, quad) == STATUS_DONE) {
    // Points inside the quadrilateral of the extreme points cannot be corners of the hull.
    for (const Point2D& corner : quad) candidates[nc++] = corner;
    int32_t quadRightmost = 0;
    const int32_t four = 4;
    for (int32_t i = 0; i < count; ++i) {
      if (i == right || i == top || i == left || i == low) continue;
      if (PointInPolygonByProbe(points[i], quad, four, quadRightmost))
        interior[ni++] = points[i];
      else
        candidates[nc++] = points[i];
    }
  } else {
    low = LowestIndex(points, count - 1);
    candidates[nc++] = points[low];
    for (int32_t i = 0; i < count; ++i)
      if (i != low) candidates[nc++] = points[i];
  }
  for (int32_t i = 0; i < nc; ++i) points[i] = candidates[i];

  int32_t current = 0;
  int32_t chosen = 0;
  double previousAngle = 0;
  for (;;) {
    std::swap(points[current], points[chosen]);
    int32_t best = -1;
    double bestAngle = 0;
    double bestLength = 0;
    for (int32_t j = current + 1; j < nc; ++j) {
      double angle, length;
      PseudoAngle(points[current], points[j], angle, length);
      if (angle < previousAngle - tol(previousAngle)) continue;
      if (best < 0 || angle < bestAngle - tol(angle) || (Ties(angle, bestAngle) && length < bestLength)) {
        best = j;
        bestAngle = angle;
        bestLength = length;
      }
    }
    ++current;
    if (best < 0) break;
    chosen = best;
    previousAngle = bestAngle;
  }
  for (int32_t i = 0; i < ni; ++i) points[current + i] = interior[i];
  *hullCount = current;
  std::free(candidates);
  std::free(interior);
  return STATUS_DONE;
}
