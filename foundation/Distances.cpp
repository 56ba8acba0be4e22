// Point-to-object distances, feet of perpendiculars and the on-segment tests of the plan geometry.
#include "foundation/Distances.h"

#include <cmath>

#include "foundation/Angles.h"
#include "foundation/ArcGeometry.h"
#include "foundation/Intersections.h"

namespace {

// The first of two distances when it is clearly the smaller, else the second.
double NearerOf(double d1, double d2) { return d1 < d2 - tol(d2) ? d1 : d2; }

}  // namespace

// Distances

double PointDistance2D(const Point2D& p, const Point2D& q) {
  const double dx = p.x - q.x;
  const double dy = p.y - q.y;
  return std::sqrt(dx * dx + dy * dy);
}

double PointDistance3D(const Point3D& p, const Point3D& q) {
  const double dx = p.x - q.x;
  const double dy = p.y - q.y;
  const double dz = p.z - q.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

double LineValue(const Point2D& p, const Line2D& line) { return line.a * p.x + line.b * p.y + line.c; }

double SignedPointLineDistance(const Point2D& p, const Segment2D& segment) {
  Line2D line{};
  // The ends coincide here within GEOM_EPS on both axes, so they give no direction and the plain
  // distance to p1 stands in.
  if (LineFromPoints(segment.p1, segment.p2, line) != STATUS_DONE) return PointDistance2D(p, segment.p1);
  if (line.Normalize() != STATUS_DONE) {
    // Too short to pass the normaliser's threshold, yet a line: scale it by hand with the same sign rule.
    double s = 1.0 / std::sqrt(line.a * line.a + line.b * line.b);
    if (line.c > GEOM_EPS || (std::fabs(line.c) <= GEOM_EPS && line.b < -GEOM_EPS)) s = -s;
    return LineValue(p, line) * s;
  }
  // The sign follows the line, not the order of its ends. (0,0)-(10,0) gives a = 0, b = 10, and
  // the reversed segment gives b = -10; Normalize turns both into b = 1, so the point (3,2) yields
  // +2 either way.
  return LineValue(p, line);
}

double PointRayDistance(const Point2D& p, const Ray2D& ray) {
  const double dx = ray.direction.x;
  const double dy = ray.direction.y;
  const double n = dx * dx + dy * dy;
  if (n <= GEOM_EPS) return 0.0;
  const double wx = p.x - ray.origin.x;
  const double wy = p.y - ray.origin.y;
  // (rx, ry) is w less its component along the direction. Dividing by n, the squared length, is
  // what lets the direction have a length other than 1: direction (2,0) and w = (3,4) give n = 4,
  // rx = 0, ry = 16 / 4 = 4.
  const double rx = (dy * dy * wx - dx * dy * wy) / n;
  const double ry = (dx * dx * wy - dx * dy * wx) / n;
  return std::sqrt(rx * rx + ry * ry);
}

double PointSegmentDistance(const Point2D& p, const Segment2D& segment) {
  // The projection overwrites its argument, so it works on a copy and p stays available for the
  // distances below. For (0,0)-(10,0), the point (3,4) has its foot (3,0) on the segment and gives
  // 4; (13,4) has its foot at (13,0), past the end, and gives 5, the distance to p2.
  Point2D foot = p;
  ProjectPointToLine(foot, segment);
  if (PointOnSegment(segment, foot)) return std::fabs(SignedPointLineDistance(p, segment));
  return NearerOf(PointDistance2D(p, segment.p1), PointDistance2D(p, segment.p2));
}

double PointArcEndDistance(const ArcRecord& arc, const Point2D& p) {
  Point2D start{};
  Point2D end{};
  ArcEndPoints(arc, start, end);
  return NearerOf(PointDistance2D(p, start), PointDistance2D(p, end));
}

double PointArcDistance(const ArcRecord& arc, const Point2D& p) {
  const int unit = arc.unit == ANGLE_UNIT_DEGREES  ? VECTOR_ANGLE_DEGREES
                   : arc.unit == ANGLE_UNIT_PSEUDO ? VECTOR_ANGLE_PSEUDO
                                                   : VECTOR_ANGLE_RADIANS;
  // The angle is taken in the arc's own unit because it is compared directly with the stored start
  // and end angles.
  const double b = VectorAngle(unit, arc.centre, p);
  const double lo = arc.startAngle - tol(arc.startAngle);
  const double hi = arc.endAngle + tol(arc.endAngle);
  // An end angle below the start means the arc runs through the zero direction, so one bound is
  // enough. From 350 to 20 degrees, 5 passes by the upper bound, 355 by the lower, and 180 fails
  // both.
  const bool inSpan = arc.endAngle >= lo ? (lo <= b && b <= hi) : (b >= lo || b <= hi);
  // Within the span the nearest arc point lies on the radius through p. The absolute value covers
  // both sides: with radius 5, points 3 and 7 from the centre both give 2.
  if (inSpan) return std::fabs(PointDistance2D(arc.centre, p) - arc.radius);
  return std::fabs(PointArcEndDistance(arc, p));
}

double PointLineDistance3D(int useRay, const Point3D& p, const Segment3D& segment, const Ray3D& ray) {
  Ray3D line = ray;
  if (useRay != 1 && Ray3DFromPoints(segment.p1, segment.p2, line) != STATUS_DONE) {
    // No line through one point: the distance to that point.
    return PointDistance3D(p, segment.p1);
  }
  // The two cross products below need a unit direction, or the result would be scaled by its
  // length. The work is done on a copy, so the caller's ray keeps its own direction.
  line.Normalize();
  const Point3D d = line.direction;
  const Point3D w{p.x - line.origin.x, p.y - line.origin.y, p.z - line.origin.z};
  const Point3D c{w.y * d.z - w.z * d.y, w.z * d.x - w.x * d.z, w.x * d.y - w.y * d.x};
  // Crossing with d twice leaves the part of w at right angles to the line, reversed. For d =
  // (0,0,1) and w = (3,4,7), c = (4,-3,0) and r = (-3,-4,0), so the distance is 5.
  const Point3D r{c.y * d.z - c.z * d.y, c.z * d.x - c.x * d.z, c.x * d.y - c.y * d.x};
  return r.Length();
}

// Projections

void ProjectPointToLine(Point2D& p, const Segment2D& segment) {
  const Point2D q = p;
  const double d1 = PointDistance2D(q, segment.p1);
  const double d2 = PointDistance2D(q, segment.p2);
  // Measured from the farther end the foot always lies on the nearer end's side, so the length along the
  // line needs no sign.
  const bool fromSecond = d1 < d2 - tol(d2);
  Point2D a{};
  Point2D b{};
  if (fromSecond)
    GetSegmentCoordinates(b.x, b.y, a.x, a.y, segment);
  else
    GetSegmentCoordinates(a.x, a.y, b.x, b.y, segment);
  const double f = PointDistance2D(q, a);
  const Ray2D ray{a, {b.x - a.x, b.y - a.y}};
  const double h = PointRayDistance(q, ray);
  const double length = PointDistance2D(a, b);
  // Pythagoras gives the foot's distance from a, as a share of the length. For (0,0)-(10,0) and q
  // = (3,4), a is (10,0), f * f = 65 and h = 4, so r = 7 / 10 and the foot is (3,0). The absolute
  // value keeps rounding from putting a negative number under the root; a point segment takes r =
  // 1 and yields b.
  const double r = length > GEOM_EPS ? std::sqrt(std::fabs(f * f - h * h)) / length : 1.0;
  p.Set(a.x + r * (b.x - a.x), a.y + r * (b.y - a.y));
}

void ProjectPointToLineByAngle(const Segment2D& segment, Point2D& p) {
  const Point2D q = p;
  const Point2D p1 = segment.p1;
  const Point2D p2 = segment.p2;
  const double h = PointRayDistance(q, Ray2D{p1, {p2.x - p1.x, p2.y - p1.y}});
  const double length = PointDistance2D(p1, p2);
  const double t = PointDistance2D(q, p1);
  const double v = std::sqrt(std::fabs(t * t - h * h));
  const double m = LineAngle(p2.x, p2.y, p1.x, p1.y);
  const double o = LineAngle(p1.x, p1.y, q.x, q.y);
  double difference = m - o;
  if (m > DEG_270_PLUS_TOL && o < DEG_90_MINUS_TOL) {
    // Directions on either side of zero need the short way round: 350 and 10 degrees differ by 20,
    // while the raw 340 would pick the wrong side.
    difference = 360.0 - m + o;
  } else if (m < DEG_90_MINUS_TOL && o > DEG_270_PLUS_TOL) {
    difference = m + 360.0 - o;
  }
  // m runs against the segment, so a difference of a right angle or more from o puts the foot on
  // p2's side of p1, and a smaller one puts it behind p1.
  const double k = std::fabs(difference) >= DEG_90_MINUS_TOL ? 1.0 : -1.0;
  const double fraction = length > GEOM_EPS ? v / length : 0.0;
  p.Set(p1.x + k * fraction * (p2.x - p1.x), p1.y + k * fraction * (p2.y - p1.y));
}

int FootOnLine(const Line2D& line, Point2D& p) {
  Line2D perpendicular{};
  // This must come before the intersection, which writes its result over p. For the line y = 2 and
  // p = (5,7) the perpendicular is x = 5, and p becomes (5,2).
  PerpendicularLine(line, p, perpendicular);
  return IntersectLines(line, perpendicular, p);
}

// Position on a segment

bool PointOnSegment(const Segment2D& segment, const Point2D& p) {
  const double x1 = segment.p1.x;
  const double y1 = segment.p1.y;
  const double x2 = segment.p2.x;
  const double y2 = segment.p2.y;
  const double dx = x2 - x1;
  const double dy = y2 - y1;
  const bool flatX = std::fabs(dx) <= GEOM_EPS;
  const bool flatY = std::fabs(dy) <= GEOM_EPS;
  if (flatX && flatY) return std::fabs(x1 - p.x) <= tol(p.x) && std::fabs(y1 - p.y) <= tol(p.y);
  if (flatX) return IsBetween(p.y, y1, y2) && std::fabs(p.x - x1) <= tol(x1);
  if (flatY) return IsBetween(p.x, x1, x2) && std::fabs(p.y - y1) <= tol(y1);
  // The slope comparison below accepts the whole infinite line; this box keeps points past the
  // ends out.
  if (!PointInSegmentBox(segment, p)) return false;
  if (PointsEqual2D(p, segment.p1) || PointsEqual2D(p, segment.p2)) return true;
  // Both ends are already dealt with, so a point level with p1 in x is off an oblique segment, and
  // the division below is spared a near-zero divisor.
  if (std::fabs(p.x - x1) <= GEOM_EPS) return false;
  // Slopes from p1, as the program always compared them: near p1 and on steep segments this is not a
  // distance test.
  const double s = (p.y - y1) / (p.x - x1);
  return std::fabs(dy / dx - s) <= tol(s);
}

int ClassifyPointAlongSegment(Segment2D segment, Point2D p) {
  if (PointsEqual2D(segment.p1, p)) return ALONG_AT_START;
  if (PointsEqual2D(segment.p2, p)) return ALONG_AT_END;
  const double length = PointDistance2D(segment.p1, segment.p2);
  const double d1 = PointDistance2D(p, segment.p1);
  const double d2 = PointDistance2D(p, segment.p2);
  // Both conditions are needed. With length 10, (-2,0) has d1 = 2 and d2 = 12 and lies beyond the
  // start; (5,20) is farther than 10 from both ends but equally far, so it counts as between.
  if (d2 > length + tol(length) && d2 > d1 + tol(d1)) return ALONG_BEYOND_START;
  if (d1 > length + tol(length) && d1 > d2 + tol(d2)) return ALONG_BEYOND_END;
  return ALONG_BETWEEN;
}
