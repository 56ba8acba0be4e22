// Small geometry services of the members: the cosine between two segments' directions, and the re-homing of an
// object in another window.
#include "structure/MemberGeometry.h"

#include <cmath>

#include "model/DrawObject.h"

double SegmentCosine(const Segment2D& first, const Segment2D& second) {
  const double dx1 = first.p2.x - first.p1.x, dy1 = first.p2.y - first.p1.y;
  const double dx2 = second.p2.x - second.p1.x, dy2 = second.p2.y - second.p1.y;
  const double l1 = std::hypot(dx1, dy1), l2 = std::hypot(dx2, dy2);
  return (dy1 / l1) * (dy2 / l2) + (dx2 / l2) * (dx1 / l1);
}
