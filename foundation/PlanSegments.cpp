// Plan segment routines: meeting points away from shared ends, normalised lines, and sideways moves.
#include "foundation/PlanSegments.h"

#include <cmath>
#include <initializer_list>

#include "foundation/Angles.h"
#include "foundation/Distances.h"
#include "foundation/Intersections.h"

namespace {

// The point's signed distance from the segment's normalised line; false when the segment has no line.
bool DistanceFromLineOf(const Segment2D& segment, const Point2D& point, double& value) {
  Line2D line{};
  if (NormalizedLineFromSegment(segment, line) != STATUS_DONE) return false;
  value = LineValue(point, line);
  return true;
}

}  // namespace

bool IntersectSegmentsApart(const Segment2D& s1, const Segment2D& s2, Point2D& out) {
  if (PointsEqual2D(s1.p1, s2.p1) || PointsEqual2D(s1.p1, s2.p2) || PointsEqual2D(s1.p2, s2.p1) ||
      PointsEqual2D(s1.p2, s2.p2))
    return false;
  return IntersectSegments(s1, s2, out) != 0;
}

int NormalizedLineFromSegment(const Segment2D& segment, Line2D& out) {
  Line2D line{};
  int status = LineFromPoints(segment.p1, segment.p2, line);
  if (status != STATUS_DONE) return status;
  status = line.Normalize();
  if (status != STATUS_DONE) return status;
  out = line;
  return STATUS_DONE;
}

void OffsetSideways(Segment2D& segment, double distance) {
  double alpha = (LineAngle(segment.p1.x, segment.p1.y, segment.p2.x, segment.p2.y) + 90.0) * DEG_TO_RAD;
  double dx = distance * std::cos(alpha);
  double dy = distance * std::sin(alpha);
  segment.p1.x += dx;
  segment.p1.y += dy;
  segment.p2.x += dx;
  segment.p2.y += dy;
}

bool MoveSegmentThroughPoint(Segment2D& segment, const Point2D& point) {
  double e = 0;
  if (!DistanceFromLineOf(segment, point, e)) return false;
  // The line's sign rule decides which side a positive distance lies on, so both directions are tried.
  for (double shift : {e, -e}) {
    Segment2D moved = segment;
    OffsetSideways(moved, shift);
    double rest = 0;
    if (DistanceFromLineOf(moved, point, rest) && std::fabs(rest) <= GEOM_EPS) {
      segment = moved;
      return true;
    }
  }
  return false;
}
