// Intersections of lines, rays, segments, planes, circles and arcs, with fixed output conventions.
#include "foundation/Intersections.h"

#include <cmath>
#include <cstdlib>

#include "foundation/Angles.h"
#include "foundation/ArcGeometry.h"
#include "foundation/Distances.h"

namespace {

// The margin is on the parameter, not on distance, so it grows with the segment: on one 1000 long
// a point may lie 0.0001 before the start or 0.0002 past the end.
bool InClosedWindow(double t) { return t >= TOL_BELOW_ZERO && t <= ONE_PLUS_TOL; }

bool InOpenWindow(double t) { return t > GEOM_EPS && t < ONE_MINUS_TOL; }

// Also turns -0.0 into 0.0.
double SnapToZero(double v) { return std::fabs(v) <= GEOM_EPS ? 0.0 : v; }

// The points of a circle on the line origin + t*u (u of unit length), in the order of u. Returns 0, 1 or 2.
int CircleUnitLinePoints(const CircleRecord& circle, const Point2D& origin, const Point2D& u, Point2D& q1,
                         Point2D& q2) {
  const double r = circle.radius;
  const double wx = circle.centre.x - origin.x;
  const double wy = circle.centre.y - origin.y;
  // The cross product of w and the unit u is the signed distance of the centre from the line, so e
  // is the squared half chord. With r = 5, centre (0, 0), origin (-10, 3) and u = (1, 0): h = -3,
  // e = 16, tb = 10, giving (-4, 3) and (4, 3).
  const double h = wy * u.x - wx * u.y;
  const double e = r * r - h * h;
  if (e < TOL_BELOW_ZERO) return 0;
  const double tb = wx * u.x + wy * u.y;
  // An e within GEOM_EPS of zero, slightly negative included, counts as touching and gives the
  // foot of the perpendicular. The square root is therefore taken of positive values only. Half
  // chords up to about 0.0003 merge into one point this way.
  if (std::fabs(e) > GEOM_EPS) {
    const double root = std::sqrt(e);
    q1.Set(origin.x + (tb - root) * u.x, origin.y + (tb - root) * u.y);
    q2.Set(origin.x + (tb + root) * u.x, origin.y + (tb + root) * u.y);
    return 2;
  }
  q1.Set(origin.x + tb * u.x, origin.y + tb * u.y);
  return 1;
}

// An arc's span in degrees, for the span test of the arc intersections.
struct ArcSpan {
  double start;
  double end;
  // Set when both ends agree within tolerance. Such an arc is the full circle, and the callers
  // must skip AngleInSpan for it, which would accept only angles close to the start.
  bool whole;
};

// A unit code that is neither radians nor pseudo is taken as degrees.
double ToDegrees(int32_t unit, double angle) {
  if (unit == ANGLE_UNIT_RADIANS) return angle * RAD_TO_DEG;
  if (unit == ANGLE_UNIT_PSEUDO) return PseudoAngleToAngle(0, angle);
  return angle;
}

ArcSpan SpanOf(const ArcRecord& arc) {
  ArcSpan span{ToDegrees(arc.unit, arc.startAngle), ToDegrees(arc.unit, arc.endAngle), false};
  // Only equal ends set the flag; 0 to 360 stays an ordinary span, which accepts everything from 0
  // to 360 anyway.
  span.whole = std::fabs(span.end - span.start) <= tol(span.start);
  return span;
}

// An ordinary span lies between its ends; one whose end is below its start passes the zero angle.
bool AngleInSpan(const ArcSpan& span, double a) {
  const double lo = span.start - tol(span.start);
  const double hi = span.end + tol(span.end);
  // Comparing the end with lo rather than start keeps an end a hair below the start from being
  // read as a wrap. For 350 to 10 the second form applies: 355 and 5 pass, 180 fails.
  if (span.end >= lo) return lo <= a && a <= hi;
  return a >= lo || a <= hi;
}

// Tests the direction from the centre only; p must already be known to lie on the circle.
bool PointInArcSpan(const ArcRecord& arc, const ArcSpan& span, const Point2D& p) {
  return AngleInSpan(span, VectorAngle(VECTOR_ANGLE_DEGREES, arc.centre, p));
}

Box2D ArcBox(const ArcRecord& arc) {
  Point2D s{};
  Point2D e{};
  ArcEndPoints(arc, s, e);
  Box2D box{};
  ArcBoundingRect(arc, s, e, box);
  return box;
}

// Keeps the circle points that lie on the arc (the single point also in the arc's box) and writes them.
bool KeepArcPoints(const ArcRecord& arc, const Box2D& arcBox, int found, const Point2D& q1, const Point2D& q2,
                   Point2D& out1, Point2D& out2, int& count) {
  // count is written only when a point survives, so the caller must have set it to 0 before the
  // call.
  const ArcSpan span = SpanOf(arc);
  if (found == 1) {
    if (!BoxContainsPoint(arcBox, q1)) return false;
    if (!span.whole && !PointInArcSpan(arc, span, q1)) return false;
    out1 = q1;
    count = 1;
    return true;
  }
  if (found != 2) return false;
  // With two candidates the span alone decides; arcBox is not consulted.
  const bool keep1 = span.whole || PointInArcSpan(arc, span, q1);
  const bool keep2 = span.whole || PointInArcSpan(arc, span, q2);
  if (keep1 && keep2) {
    out1 = q1;
    out2 = q2;
    count = 2;
  } else if (keep1 || keep2) {
    // The survivor moves into out1 even if it was q2, so a count of 1 does not tell which crossing
    // was kept.
    out1 = keep1 ? q1 : q2;
    count = 1;
  }
  return count > 0;
}

}  // namespace

// Lines, rays and segments

int IntersectLines(const Line2D& l1, const Line2D& l2, Point2D& out) {
  // Catches nearly identical lines with large coefficients, whose determinant could still exceed
  // GEOM_EPS. The same line at another scale, such as (1, 0, -2) and (2, 0, -4), is caught by the
  // zero determinant below.
  if (std::fabs(l1.a - l2.a) <= GEOM_EPS && std::fabs(l1.b - l2.b) <= GEOM_EPS && std::fabs(l1.c - l2.c) <= GEOM_EPS)
    return 0;
  const double d = l1.a * l2.b - l2.a * l1.b;
  if (std::fabs(d) <= GEOM_EPS) return 0;
  // Cramer's rule. For x - 2 = 0 and y - 3 = 0, d is 1 and the result is (2, 3).
  out.Set((l1.b * l2.c - l2.b * l1.c) / d, (l1.c * l2.a - l2.c * l1.a) / d);
  return 1;
}

int IntersectRays2D(const Ray2D& r1, const Ray2D& r2, Point2D& out) {
  const Point2D o1 = r1.origin;
  const Point2D d1 = r1.direction;
  const Point2D o2 = r2.origin;
  const Point2D d2 = r2.direction;
  const double d = d2.x * d1.y - d2.y * d1.x;
  // A zero direction also ends here, because it makes the cross product zero.
  if (std::fabs(d) <= GEOM_EPS) return 0;
  // t is measured along r1 and has no bounds, so the crossing may lie behind either origin. From
  // (0, 0) along (1, 1) and from (4, 0) along (-1, 1): d = -2, t = 2, crossing (2, 2).
  const double t = (d2.x * (o2.y - o1.y) - d2.y * (o2.x - o1.x)) / d;
  out.Set(SnapToZero(o1.x + t * d1.x), SnapToZero(o1.y + t * d1.y));
  return 1;
}

int IntersectLineSegment(const Line2D& line, const Segment2D& segment, Point2D& out) {
  Line2D segmentLine{};
  if (LineFromPoints(segment.p1, segment.p2, segmentLine) != STATUS_DONE) {
    // A point segment counts only when it lies on the line exactly.
    if (line.a * segment.p1.x + line.b * segment.p1.y != -line.c) return 0;
    out = segment.p1;
    return 1;
  }
  Point2D p{};
  if (!IntersectLines(line, segmentLine, p)) return 0;
  // p is already on the segment's line, so the box test is enough to place it between the ends. It
  // works on the local p so that out stays untouched on failure.
  if (!PointInSegmentBox(segment, p)) return 0;
  out = p;
  return 1;
}

int IntersectSegments(const Segment2D& s1, const Segment2D& s2, Point2D& out) {
  const Point2D p1 = s1.p1;
  const double d1x = s1.p2.x - s1.p1.x;
  const double d1y = s1.p2.y - s1.p1.y;
  const double d2x = s2.p2.x - s2.p1.x;
  const double d2y = s2.p2.y - s2.p1.y;
  const double f = d1y * d2x - d1x * d2y;
  // Parallel segments give no point even when they overlap, and neither does a segment of zero
  // length.
  if (std::fabs(f) <= GEOM_EPS) return 0;
  const double e = s2.p1.y - p1.y;
  const double g = s2.p1.x - p1.x;
  // t runs along s1 and u along s2, both from the first end. For (0, 0)-(4, 4) and (0, 4)-(4, 0):
  // f = 32, e = 4, g = 0, so t = u = 0.5 and the point is (2, 2).
  const double t = (d2x * e - d2y * g) / f;
  const double u = (d1x * e - d1y * g) / f;
  if (!InClosedWindow(t) || !InClosedWindow(u)) return 0;
  out.Set(SnapToZero(p1.x + t * d1x), SnapToZero(p1.y + t * d1y));
  return 1;
}

bool IntersectSegmentsInterior(const Segment2D& s1, const Segment2D& s2, Point2D& out, uint8_t& crossesFirst,
                               uint8_t& crossesSecond) {
  const Point2D p1 = s1.p1;
  const double d1x = s1.p2.x - s1.p1.x;
  const double d1y = s1.p2.y - s1.p1.y;
  const double d2x = s2.p2.x - s2.p1.x;
  const double d2y = s2.p2.y - s2.p1.y;
  const double f = d1y * d2x - d1x * d2y;
  if (std::fabs(f) <= GEOM_EPS) return false;
  const double e = s2.p1.y - p1.y;
  const double g = s2.p1.x - p1.x;
  const double t = (d2x * e - d2y * g) / f;
  const double u = (d1x * e - d1y * g) / f;
  // One parameter must be strictly inside while the other may be at an end. For (0, 0)-(10, 0) and
  // (5, 0)-(5, 5), t = 0.5 and u = 0, so only crossesFirst is set. Segments that merely share an
  // end set neither flag.
  const bool first = InOpenWindow(t) && InClosedWindow(u);
  const bool second = InOpenWindow(u) && InClosedWindow(t);
  if (!first && !second) return false;
  crossesFirst = first ? 1 : 0;
  crossesSecond = second ? 1 : 0;
  // Unlike IntersectSegments, coordinates close to zero are not snapped here.
  out.Set(p1.x + t * d1x, p1.y + t * d1y);
  return true;
}

bool IntersectHorizontalSegment(const Segment2D& h, const Segment2D& s, Point2D& out) {
  // Rejects an s that is itself horizontal within tolerance, which also keeps the divisor of u
  // away from zero.
  if (std::fabs(s.p1.y - s.p2.y) <= tol(s.p2.y)) return false;
  const double hLength = h.p2.x - h.p1.x;
  if (hLength == 0.0) return false;  // no parameter along a point
  // u is where s reaches h's height, and t is that x as a fraction of h; a negative hLength works
  // too. For h (0, 2)-(10, 2) and s (4, 0)-(8, 4): u = 0.5, x = 6, t = 0.6, point (6, 2).
  const double u = (h.p1.y - s.p1.y) / (s.p2.y - s.p1.y);
  const double t = (s.p1.x + u * (s.p2.x - s.p1.x) - h.p1.x) / hLength;
  if (!InClosedWindow(u) || !InClosedWindow(t)) return false;
  out.Set(h.p1.x + t * hLength, h.p1.y);
  return true;
}

bool IntersectVerticalSegment(const Segment2D& v, const Segment2D& s, Point2D& out) {
  if (std::fabs(s.p1.x - s.p2.x) <= tol(s.p2.x)) return false;
  const double vLength = v.p2.y - v.p1.y;
  if (vLength == 0.0) return false;
  // The horizontal case with x and y exchanged: u is where s reaches v's x, and t is the height
  // there as a fraction of v.
  const double u = (v.p1.x - s.p1.x) / (s.p2.x - s.p1.x);
  const double t = (s.p1.y + u * (s.p2.y - s.p1.y) - v.p1.y) / vLength;
  if (!InClosedWindow(u) || !InClosedWindow(t)) return false;
  out.Set(v.p1.x, v.p1.y + t * vLength);
  return true;
}

int ClassifySegmentPair(const Segment2D& a, const Segment2D& b) {
  const double dx = b.p2.x - b.p1.x;
  const double dy = b.p2.y - b.p1.y;
  // Each value is b's length times the signed distance of one end of a from b's line. The second
  // is measured from b.p2, which changes nothing since both ends of b are on that line.
  const double s1 = (a.p1.y - b.p1.y) * dx - (a.p1.x - b.p1.x) * dy;
  const double s2 = (a.p2.y - b.p2.y) * dx - (a.p2.x - b.p2.x) * dy;
  const double product = s1 * s2;
  if (product > GEOM_EPS) return SEGMENT_PAIR_ONE_SIDE;
  // Only b's line is considered, not b's extent: a = (0, -1)-(0, 1) and b = (5, 0)-(6, 0) give -1
  // and 1 and count as crossing.
  if (product < -GEOM_EPS) return SEGMENT_PAIR_CROSSING;
  // From here the product is within GEOM_EPS of zero: an end of a is on or near b's line, or b has
  // no length. The test for both ends must precede the single ones, or it would never be reached.
  const bool a1OnB = PointOnSegment(b, a.p1);
  const bool a2OnB = PointOnSegment(b, a.p2);
  if (a1OnB && a2OnB) return SEGMENT_PAIR_A_ON_B;
  if (a1OnB) return SEGMENT_PAIR_A1_ON_B;
  if (a2OnB) return SEGMENT_PAIR_A2_ON_B;
  const bool b1OnA = PointOnSegment(a, b.p1);
  const bool b2OnA = PointOnSegment(a, b.p2);
  if (b1OnA && b2OnA) return SEGMENT_PAIR_B_ON_A;
  if (b1OnA) return SEGMENT_PAIR_B1_ON_A;
  if (b2OnA) return SEGMENT_PAIR_B2_ON_A;
  Line2D line{};
  Point2D meeting{};
  if (LineFromPoints(b.p1, b.p2, line) != STATUS_DONE || !IntersectLineSegment(line, a, meeting))
    return SEGMENT_PAIR_APART;
  // The meeting point is on b's infinite line, so it can be an end of a that b itself does not
  // reach.
  if (PointsEqual2D(meeting, a.p1)) return SEGMENT_PAIR_LINE_AT_A1;
  if (PointsEqual2D(meeting, a.p2)) return SEGMENT_PAIR_LINE_AT_A2;
  return SEGMENT_PAIR_APART;
}

// Planes

int IntersectPlanes(const Plane3D& p1, const Plane3D& p2, Ray3D& out) {
  const Point3D n1{p1.a, p1.b, p1.c};
  const Point3D n2{p2.a, p2.b, p2.c};
  const Point3D u{n1.y * n2.z - n1.z * n2.y, n1.z * n2.x - n1.x * n2.z, n1.x * n2.y - n1.y * n2.x};
  const double uu = u.x * u.x + u.y * u.y + u.z * u.z;
  // uu is the squared length of the normals' cross product, so for unit normals planes tilted by
  // less than about 0.0003 radians count as parallel.
  if (uu <= GEOM_EPS) return 0;
  // The origin is u x v / uu, perpendicular to u and hence the nearest point. For x - 2 = 0 and y
  // - 3 = 0: u = (0, 0, 1), v = (3, -2, 0), origin (2, 3, 0).
  const Point3D v{p1.d * n2.x - p2.d * n1.x, p1.d * n2.y - p2.d * n1.y, p1.d * n2.z - p2.d * n1.z};
  out.origin.Set((u.y * v.z - u.z * v.y) / uu, (u.z * v.x - u.x * v.z) / uu, (u.x * v.y - u.y * v.x) / uu);
  out.direction = u;
  return 1;
}

int IntersectThreePlanes(const Plane3D& p0, const Plane3D& p1, const Plane3D& p2, Point3D& out) {
  const Point3D n0{p0.a, p0.b, p0.c};
  const Point3D n1{p1.a, p1.b, p1.c};
  const Point3D n2{p2.a, p2.b, p2.c};
  auto cross = [](const Point3D& a, const Point3D& b) {
    return Point3D{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  };
  const Point3D c12 = cross(n1, n2);
  const double r = n0.x * c12.x + n0.y * c12.y + n0.z * c12.z;
  // The triple product vanishes when two planes are parallel and also when all three are parallel
  // to one common line.
  if (std::fabs(r) <= GEOM_EPS) return 0;
  // The operands follow the cycle 0, 1, 2; exchanging them would flip the sign of that plane's
  // term.
  const Point3D c20 = cross(n2, n0);
  const Point3D c01 = cross(n0, n1);
  // Cramer's rule written with the cross products of the normals.
  out.Set(-(p0.d * c12.x + p1.d * c20.x + p2.d * c01.x) / r, -(p0.d * c12.y + p1.d * c20.y + p2.d * c01.y) / r,
          -(p0.d * c12.z + p1.d * c20.z + p2.d * c01.z) / r);
  return 1;
}

// Circles

int IntersectCircles(const CircleRecord& c1, const CircleRecord& c2, Point2D& out1, Point2D& out2, int& count) {
  count = 0;
  const double dx = c1.centre.x - c2.centre.x;
  const double dy = c1.centre.y - c2.centre.y;
  const double s = dx * dx + dy * dy;
  // Centres closer than about 0.0003 count as concentric, which also protects the divisions by s.
  // Identical circles therefore give 0.
  if (s <= GEOM_EPS) return 0;
  // r1 and r2 hold squared radii.
  const double r1 = c1.radius * c1.radius;
  const double r2 = c2.radius * c2.radius;
  // Sixteen times the squared area of the triangle with the two radii and the centre distance as
  // sides. It is negative when no such triangle exists, whether the circles are too far apart or
  // nested.
  const double f = 2.0 * s * (r1 + r2) - s * s - (r2 - r1) * (r2 - r1);
  if (f < TOL_BELOW_ZERO) return 0;
  // k is the fraction of the way from c1 to c2 at which the common chord crosses; it is negative
  // when the chord lies behind c1.
  const double k = 0.5 - (r2 - r1) / (2.0 * s);
  const double sx = c1.centre.x <= c2.centre.x + tol(c2.centre.x) ? 1.0 : -1.0;
  const double sy = c1.centre.y <= c2.centre.y + tol(c2.centre.y) ? 1.0 : -1.0;
  const Point2D foot{c1.centre.x + sx * k * std::fabs(dx), c1.centre.y + sy * k * std::fabs(dy)};
  if (std::fabs(f) > GEOM_EPS) {
    // m is the half chord divided by the centre distance, so it scales (-dy, dx) directly. Radii 5
    // and 5 at (0, 0) and (6, 0): f = 2304, m = 2/3, foot (3, 0), out1 (3, -4), out2 (3, 4).
    // Exchanging the circles exchanges the points.
    const double m = std::sqrt(f) / (2.0 * s);
    out1.Set(foot.x - dy * m, foot.y + dx * m);
    out2.Set(foot.x + dy * m, foot.y - dx * m);
    count = 2;
  } else {
    out1 = foot;
    count = 1;
  }
  return count;
}

int IntersectCircleLine(const CircleRecord& circle, const Ray2D& ray, Point2D& out1, Point2D& out2, int& count) {
  count = 0;
  // Normalised on a copy, since CircleUnitLinePoints needs a unit direction and the caller's ray
  // must not change.
  Ray2D unit = ray;
  if (unit.Normalize() != STATUS_DONE) return 0;
  Point2D q1{};
  Point2D q2{};
  const int found = CircleUnitLinePoints(circle, unit.origin, unit.direction, q1, q2);
  if (found == 0) return 0;
  out1 = q1;
  if (found == 2) out2 = q2;
  count = found;
  return 1;
}

bool IntersectCircleSegment(const CircleRecord& circle, const Segment2D& segment, Point2D& out1, Point2D& out2,
                            int& count) {
  count = 0;
  Ray2D ray{};
  if (RayFromPoints(segment.p1, segment.p2, ray) != STATUS_DONE) return false;
  // A short segment whose squared length is within GEOM_EPS still has a direction; take it by its length.
  const double length = ray.direction.Length();
  ray.direction.Set(ray.direction.x / length, ray.direction.y / length);
  Point2D q[2]{};
  const int found = CircleUnitLinePoints(circle, ray.origin, ray.direction, q[0], q[1]);
  Point2D kept[2]{};
  int n = 0;
  // The circle was cut by the infinite line, so points beyond the ends are dropped here. For (0,
  // 0)-(10, 0) and radius 5 about (0, 0), (-5, 0) goes and (5, 0) becomes out1 with count 1.
  for (int i = 0; i < found; ++i)
    if (PointInSegmentBox(segment, q[i])) kept[n++] = q[i];
  if (n > 0) out1 = kept[0];
  if (n > 1) out2 = kept[1];
  count = n;
  return n > 0;
}

// Arcs

bool IntersectArcWithSegment(const ArcRecord& arc, const Segment2D& segment, Point2D& out1, Point2D& out2, int& count) {
  count = 0;
  const Box2D arcBox = ArcBox(arc);
  Box2D segBox{};
  SegmentBox(segment, segBox);
  // The circle is cut only when the two boxes meet.
  const Point2D segCorners[4] = {segment.p1, segment.p2, {segment.p1.x, segment.p2.y}, {segment.p2.x, segment.p1.y}};
  const Point2D arcCorners[4] = {
      {arcBox.minX, arcBox.minY}, {arcBox.maxX, arcBox.maxY}, {arcBox.minX, arcBox.maxY}, {arcBox.maxX, arcBox.minY}};
  bool meet = false;
  for (const Point2D& c : segCorners) meet = meet || BoxContainsPoint(arcBox, c);
  for (const Point2D& c : arcCorners) meet = meet || BoxContainsPoint(segBox, c);
  // Boxes can overlap like a plus sign with no corner of one inside the other. The arc box's
  // diagonal then has its ends on opposite sides of the segment's line.
  if (!meet) meet = ClassifySegmentPair(Segment2D{arcCorners[0], arcCorners[1]}, segment) == SEGMENT_PAIR_CROSSING;
  if (!meet) return false;

  const CircleRecord circle{arc.centre, arc.radius};
  Point2D q1{};
  Point2D q2{};
  int found = 0;
  IntersectCircleSegment(circle, segment, q1, q2, found);
  if (found == 0) return false;
  if (found == 1 && !PointInBoxTol(q1, segBox)) return false;
  // With two points the pair is dropped only when both fall outside; KeepArcPoints then tests each
  // against the span.
  if (found == 2 && !PointInBoxTol(q1, segBox) && !PointInBoxTol(q2, segBox)) return false;
  return KeepArcPoints(arc, arcBox, found, q1, q2, out1, out2, count);
}

bool IntersectArcWithLine(const ArcRecord& arc, const Ray2D& ray, Point2D& out1, Point2D& out2, int& count) {
  count = 0;
  const CircleRecord circle{arc.centre, arc.radius};
  Point2D q1{};
  Point2D q2{};
  int found = 0;
  if (!IntersectCircleLine(circle, ray, q1, q2, found)) return false;
  return KeepArcPoints(arc, ArcBox(arc), found, q1, q2, out1, out2, count);
}

bool IntersectArcWithLine2D(const ArcRecord& arc, const Line2D& line, Point2D& out1, Point2D& out2, int& count) {
  count = 0;
  // LineRayConvert takes its line by non-const reference, hence the copy. The order of the
  // resulting points follows the direction of the ray it makes.
  Line2D l = line;
  Ray2D ray{};
  if (LineRayConvert(0, l, ray) != STATUS_DONE) return false;
  return IntersectArcWithLine(arc, ray, out1, out2, count);
}

int IntersectArcs(const ArcRecord& a1, const ArcRecord& a2, Point2D& out1, Point2D& out2, int& count) {
  count = 0;
  Point2D q[2]{};
  int found = 0;
  // The returned count is ignored because found carries the same number.
  IntersectCircles(CircleRecord{a1.centre, a1.radius}, CircleRecord{a2.centre, a2.radius}, q[0], q[1], found);
  Point2D kept[2]{};
  int n = 0;
  for (int i = 0; i < found; ++i) {
    // A point counts only if both arcs contain it, each judged by the angle seen from its own
    // centre. The stored angles go in directly, without the conversion SpanOf makes.
    const double angle1 = LineAngle(a1.centre.x, a1.centre.y, q[i].x, q[i].y);
    const double angle2 = LineAngle(a2.centre.x, a2.centre.y, q[i].x, q[i].y);
    if (AngleInRange(a1.startAngle, a1.endAngle, angle1) && AngleInRange(a2.startAngle, a2.endAngle, angle2))
      kept[n++] = q[i];
  }
  if (n > 0) out1 = kept[0];
  if (n > 1) out2 = kept[1];
  count = n;
  return n;
}

// Collected points

bool AddUniquePoint(const Point2D& point, Point2D** points, int* count, bool unique) {
  const Point2D p = point;  // the point may lie in the array that is about to move
  if (unique) {
    for (int i = 0; i < *count; ++i)
      if (PointsEqual2D((*points)[i], p)) return false;
  }
  // realloc accepts a null pointer, so a collection can start as null with count 0. Growing may
  // move the array, so pointers into it do not survive a call.
  void* grown = std::realloc(*points, static_cast<size_t>(*count + 1) * sizeof(Point2D));
  // *points is replaced only after success; on failure the old block is still valid and still the
  // caller's to free.
  if (grown == nullptr) return false;
  *points = static_cast<Point2D*>(grown);
  (*points)[*count] = p;
  ++*count;
  return true;
}
