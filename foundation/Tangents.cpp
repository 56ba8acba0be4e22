// Common tangent lines of two circles, and the tangents from a point to a circle.
#include "foundation/Tangents.h"

#include <algorithm>
#include <cmath>
#include <utility>

int CircleCircleTangents(const CircleRecord& c1, const CircleRecord& c2, Segment2D out[4]) {
  if (PointsEqual2D(c1.centre, c2.centre)) return 0;
  // The circle of smaller x comes first, so that a tangent runs the same way whichever circle was picked first.
  const CircleRecord* first = &c1;
  const CircleRecord* second = &c2;
  const double x1 = c1.centre.x;
  const double x2 = c2.centre.x;
  if (std::fabs(x1 - x2) <= tol(x2) ? c1.centre.y > c2.centre.y : x1 > x2) std::swap(first, second);
  const double dx = second->centre.x - first->centre.x;
  const double dy = second->centre.y - first->centre.y;
  const double d2 = dx * dx + dy * dy;
  if (d2 <= GEOM_EPS) return 0;
  const double r1 = first->radius;
  const double r2 = second->radius;
  // Signed radii: the outer tangents keep both circles on one side, the inner ones on opposite sides.
  const double signs[4][2] = {{r1, r2}, {-r1, -r2}, {r1, -r2}, {-r1, r2}};
  int count = 0;
  for (const auto& s : signs) {
    const double l = s[1] - s[0];
    const double q = d2 - l * l;
    if (q < -GEOM_EPS) continue;
    const double w = std::sqrt(std::max(0.0, q));
    // The unit normal of the line a*x + b*y = a*x1 + b*y1 + s1, whose distance from each centre is its signed
    // radius; each touching point is then the centre moved by that radius along the normal.
    const double a = (-l * dx - w * dy) / d2;
    const double b = (w * dx - l * dy) / d2;
    Segment2D tangent;
    tangent.Set(first->centre.x + s[0] * a, first->centre.y + s[0] * b, second->centre.x + s[1] * a,
                second->centre.y + s[1] * b);
    // Touching circles give one of their tangents twice over (with the normal reversed).
    const bool repeated = std::any_of(out, out + count, [&](const Segment2D& other) {
      return PointsEqual2D(other.p1, tangent.p1) && PointsEqual2D(other.p2, tangent.p2);
    });
    if (!repeated) out[count++] = tangent;
  }
  return count;
}

int PointCircleTangents(const CircleRecord& circle, const Point2D& point, Segment2D out[2], int& count) {
  count = 0;
  const double vx = circle.centre.x - point.x;
  const double vy = circle.centre.y - point.y;
  const double d2 = vx * vx + vy * vy;
  const double r = circle.radius;
  if (d2 <= GEOM_EPS) return STATUS_POINT_AT_CENTRE;
  const double excess = d2 - r * r;
  if (excess < -GEOM_EPS) return STATUS_POINT_INSIDE_CIRCLE;
  if (std::fabs(excess) <= GEOM_EPS) {
    // On the circle: its one tangent touches where the point is.
    const double k = r * r / d2;
    out[0].Set(point.x, point.y, circle.centre.x - k * vx, circle.centre.y - k * vy);
    count = 1;
    return STATUS_DONE;
  }
  const double w = std::sqrt(excess);
  const double k = r / d2;
  // v turned a quarter counterclockwise: the touching points lie either side of the line to the centre.
  const double px = -vy;
  const double py = vx;
  out[0].Set(point.x, point.y, circle.centre.x + k * (-r * vx + w * px), circle.centre.y + k * (-r * vy + w * py));
  out[1].Set(point.x, point.y, circle.centre.x + k * (-r * vx - w * px), circle.centre.y + k * (-r * vy - w * py));
  count = 2;
  return STATUS_DONE;
}
