/*
 * Computes where a segment meets each polygon edge, sorts those positions with the two ends, and
 * tests the midpoint of each resulting span to decide whether that span is kept.
 */
#include "foundation/SegmentClip.h"

#include <algorithm>
#include <cmath>

#include "foundation/Intersections.h"
#include "foundation/PolygonOps.h"

std::vector<Segment2D> ClipSegmentByPolygon(const Segment2D& segment, const Point2D* polygon, int32_t n, bool inside) {
  std::vector<Segment2D> pieces;
  const double dx = segment.p2.x - segment.p1.x, dy = segment.p2.y - segment.p1.y;
  const double length2 = dx * dx + dy * dy;
  // The negated test also rejects a NaN length; the divisions by length2 and its root need a
  // positive value.
  if (!(length2 > GEOM_EPS * GEOM_EPS)) return pieces;
  // The crossings as parameters along the segment, the ends included.
  std::vector<double> cuts = {0, 1};
  if (polygon && n >= 3) {
    for (int32_t i = 0; i < n; ++i) {
      const Segment2D edge = {polygon[i], polygon[(i + 1) % n]};
      Point2D at;
      if (!IntersectSegments(segment, edge, at)) continue;
      const double t = ((at.x - segment.p1.x) * dx + (at.y - segment.p1.y) * dy) / length2;
      if (t > 0 && t < 1) cuts.push_back(t);
    }
  }
  std::sort(cuts.begin(), cuts.end());
  // Cuts are fractions of the segment, so the tolerance is scaled by its length. Equal cuts, as
  // from a crossing at a shared corner, leave a zero gap that is skipped.
  const double minimum = GEOM_EPS / std::sqrt(length2);
  for (size_t i = 0; i + 1 < cuts.size(); ++i) {
    if (cuts[i + 1] - cuts[i] <= minimum) continue;
    const Point2D a = {segment.p1.x + cuts[i] * dx, segment.p1.y + cuts[i] * dy};
    const Point2D b = {segment.p1.x + cuts[i + 1] * dx, segment.p1.y + cuts[i + 1] * dy};
    const Point2D middle = {(a.x + b.x) / 2, (a.y + b.y) / 2};
    const bool in = polygon && n >= 3 && PointInPolygon(middle, polygon, n);
    if (in == inside) pieces.push_back({a, b});
  }
  return pieces;
}
