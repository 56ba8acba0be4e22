// Planes, lines meeting in space, planarity, spherical co-ordinates and 3D boxes; tolerance GEOM_EPS throughout.
#include "foundation/Geometry3D.h"

#include <cmath>

#include "foundation/Distances.h"
#include "foundation/Intersections.h"
#include "foundation/TransformMatrix.h"

namespace {

// An absolute limit, the same at any magnitude, unlike tol(), which takes the value it is scaled
// by.
bool Small(double v) { return std::fabs(v) <= GEOM_EPS; }

Point3D Minus(const Point3D& a, const Point3D& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }

// Zero on the plane, with opposite signs on its two sides. It is the true distance only for a unit
// normal; otherwise it is the distance times the normal's length.
double PlaneValue(const Plane3D& plane, const Point3D& p) {
  return plane.a * p.x + plane.b * p.y + plane.c * p.z + plane.d;
}

bool SameWithinEps(const Point3D& p, const Point3D& q) {
  return Small(p.x - q.x) && Small(p.y - q.y) && Small(p.z - q.z);
}

// One axis is enough, and an axis along which the segment is flat passes for points past its ends
// too: (20,0,0) passes for (0,0,0)-(10,0,0) by its y.
bool WithinSegmentSpanAnyAxis(const Point3D& p, const Segment3D& s) {
  return IsBetween(p.x, s.p1.x, s.p2.x) || IsBetween(p.y, s.p1.y, s.p2.y) || IsBetween(p.z, s.p1.z, s.p2.z);
}

// The azimuth of a vector off the z axis; the axis directions get the rounded quarter turns.
double Azimuth(double x, double y) {
  // x and y must not both be near zero, or the zero vector would get a quarter turn;
  // CartesianToSpherical sorts that case out before calling.
  if (Small(x)) return y < -GEOM_EPS ? GEOM_THREE_HALF_PI : GEOM_HALF_PI;
  if (Small(y)) return x < -GEOM_EPS ? GEOM_PI : 0.0;
  double phi = std::atan2(y, x);
  // atan2 gives negative angles below the x axis; a full turn brings them into the positive range,
  // so (1,-1) becomes 7/4 pi instead of -1/4 pi.
  return phi < -GEOM_EPS ? phi + GEOM_TWO_PI : phi;
}

}  // namespace

// Planes

int PlaneFromPointAndVectors(const Point3D& p, Plane3D& out, const Point3D& u, const Point3D& v) {
  out.a = u.y * v.z - u.z * v.y;
  out.b = u.z * v.x - u.x * v.z;
  out.c = u.x * v.y - u.y * v.x;
  // This d makes PlaneValue zero at p. With u = (1,0,0), v = (0,1,0) and p at height 3, the plane
  // is (0,0,1,-3).
  out.d = -(out.a * p.x + out.b * p.y + out.c * p.z);
  if (Small(out.a) && Small(out.b) && Small(out.c)) return STATUS_DEGENERATE_PLANE;
  return STATUS_DONE;
}

int PlaneFromThreePoints(const Point3D& p0, const Point3D& p1, const Point3D& p2, Plane3D& out) {
  // Three distinct points in one line pass this test; they come back from the cross product as
  // STATUS_DEGENERATE_PLANE instead.
  if (SameWithinEps(p0, p1) || SameWithinEps(p0, p2) || SameWithinEps(p1, p2)) return STATUS_TWO_POINTS_COINCIDE;
  return PlaneFromPointAndVectors(p1, out, Minus(p1, p0), Minus(p2, p0));
}

bool PolylineIsPlanar(const Point3D* points, int32_t count) {
  if (!points || count <= 2) return false;
  Plane3D plane{};
  // Looks for the first point that spans a plane with points[0] and points[1]. None is found when
  // the points all lie in one line or the first two coincide, and the answer is then false.
  int32_t i = 2;
  while (i < count && PlaneFromThreePoints(points[0], points[1], points[i], plane) != STATUS_DONE) ++i;
  if (i == count) return false;
  for (int32_t k = 0; k < count; ++k)
    if (!Small(PlaneValue(plane, points[k]))) return false;
  return true;
}

// Meeting points

int IntersectRayPlane(const Ray3D& ray, const Plane3D& plane, Point3D& out) {
  const Point3D& o = ray.origin;
  const Point3D& dir = ray.direction;
  double f = plane.a * dir.x + plane.b * dir.y + plane.c * dir.z;
  // Parallel covers a line lying in the plane as well: it has no single meeting point, so the
  // result is 0 and out keeps its value.
  if (Small(f)) return 0;
  // The step is subtracted below, so it carries the sign of the value at the origin. Plane
  // (0,0,1,-3), origin height 5 and direction (0,0,-1) give f = -1, t = -2 and a meeting height of
  // 3.
  double t = PlaneValue(plane, o) / f;
  out = {o.x - t * dir.x, o.y - t * dir.y, o.z - t * dir.z};
  return 1;
}

int SegmentPlanePoint(const Segment3D& segment, const Plane3D& plane, Point3D& out) {
  Ray3D ray{};
  if (Ray3DFromPoints(segment.p1, segment.p2, ray) == STATUS_COINCIDENT) {
    // A segment shrunk to a point has no direction to follow, so it meets the plane only if its
    // own position is on it.
    if (!Small(PlaneValue(plane, segment.p1))) return 0;
    out = segment.p1;
    return 1;
  }
  Point3D point{};
  if (!IntersectRayPlane(ray, plane, point)) return 0;
  // Written before the span test, so out holds the line's meeting point even when the result is 0
  // because that point is outside the span.
  out = point;
  return WithinSegmentSpanAnyAxis(point, segment) ? 1 : 0;
}

// Lines in space

namespace {

// Lines parallel in plan (vertical, or stacked above each other): solved in the plane they share, if any.
int IntersectLinesInCommonPlane(const Segment3D& first, const Segment3D& second, Point3D& out) {
  const Ray3D unused{};
  double d1 = PointLineDistance3D(0, second.p1, first, unused);
  double d2 = PointLineDistance3D(0, second.p2, first, unused);
  // From here on a result of 0 leaves the origin in out, not the caller's earlier value.
  out = {0.0, 0.0, 0.0};
  if (Small(d1) && Small(d2)) return 0;  // the same line: no single point
  // The third point must lie off the first line to span a plane with it, so the end farther from
  // that line is taken. If the second line starts on the first, d1 is 0 and its p2 is used.
  const Point3D third = d2 > d1 + tol(d1) ? second.p2 : second.p1;
  const Point3D frame[3] = {first.p1, first.p2, third};
  Matrix4 toPlane{}, toWorld{};
  PlaneFrameFromPoints(frame, toPlane, toWorld);
  Point3D a1{}, a2{}, b1{}, b2{};
  toPlane.TransformPoint(first.p1, a1);
  toPlane.TransformPoint(first.p2, a2);
  toPlane.TransformPoint(second.p1, b1);
  toPlane.TransformPoint(second.p2, b2);
  Point2D meet{};
  if (!IntersectSegments(Segment2D{{a1.x, a1.y}, {a2.x, a2.y}}, Segment2D{{b1.x, b1.y}, {b2.x, b2.y}}, meet)) return 0;
  toWorld.TransformPoint(Point3D{meet.x, meet.y, 0.0}, out);
  return 1;
}

bool WithinScaled(double a, double b) { return std::fabs(a - b) <= tol(b); }

}  // namespace

int IntersectLines3D(int mode, const Segment3D& first, const Segment3D& second, Point3D& out) {
  const Point3D& p1 = first.p1;
  const Point3D& p2 = first.p2;
  const Point3D& q1 = second.p1;
  const Point3D& q2 = second.p2;
  // Cross product of the two plan directions. It vanishes when they are parallel in plan or one
  // line is vertical, and s and t below could not be divided by it.
  double f = (p2.x - p1.x) * (q2.y - q1.y) - (q2.x - q1.x) * (p2.y - p1.y);
  if (Small(f)) return IntersectLinesInCommonPlane(first, second, out);

  double h = p1.y - q1.y;
  double g = p1.x - q1.x;
  // Solved in plan, with z left out. For (0,0,0)-(10,0,0) and (4,-2,0)-(4,2,0), f = 40, h = 2 and
  // g = -4, so t = 0.5 and s = 0.4, and both lines reach (4,0,0).
  double t = ((p2.x - p1.x) * h - g * (p2.y - p1.y)) / f;  // along the second
  double s = (h * (q2.x - q1.x) - g * (q2.y - q1.y)) / f;  // along the first
  Point3D a{p1.x + s * (p2.x - p1.x), p1.y + s * (p2.y - p1.y), p1.z + s * (p2.z - p1.z)};
  Point3D b{q1.x + t * (q2.x - q1.x), q1.y + t * (q2.y - q1.y), q1.z + t * (q2.z - q1.z)};
  // Crossing in plan is not enough: the two lines may pass each other at different heights.
  if (!WithinScaled(a.x, b.x) || !WithinScaled(a.y, b.y) || !WithinScaled(a.z, b.z)) return 0;
  switch (mode) {
    case LINES3D_LINES:
      break;
    case LINES3D_SEGMENTS:
      if (s < TOL_BELOW_ZERO || s > ONE_PLUS_TOL || t < TOL_BELOW_ZERO || t > ONE_PLUS_TOL) return 0;
      break;
    case LINES3D_LINE_AND_SEGMENT:
      // Here the first line is unbounded and just the second is held to its span, on all three
      // axes.
      if (!IsBetween(b.x, q1.x, q2.x) || !IsBetween(b.y, q1.y, q2.y) || !IsBetween(b.z, q1.z, q2.z)) return 0;
      break;
    default:
      return 0;
  }
  out = a;
  return 1;
}

int IntersectRays3D(const Ray3D& first, const Ray3D& second, Point3D& out) {
  auto asSegment = [](const Ray3D& r) {
    // The second point is one direction vector from the origin. With LINES3D_LINES the rays extend
    // both ways, so a meeting point behind an origin counts.
    return Segment3D{r.origin, {r.origin.x + r.direction.x, r.origin.y + r.direction.y, r.origin.z + r.direction.z}};
  };
  return IntersectLines3D(LINES3D_LINES, asSegment(first), asSegment(second), out);
}

// Co-ordinates and boxes

void OrderBox3D(const Segment3D& box, Segment3D& out) {
  auto order = [](double first, double second, double& low, double& high) {
    // Values equal within the tolerance stay as given, so the low bound may exceed the high one by
    // that much.
    if (first <= second + tol(second)) {
      low = first;
      high = second;
    } else {
      low = second;
      high = first;
    }
  };
  // Filled apart from out, so the caller may pass the same record as box and out.
  Segment3D result{};
  order(box.p1.x, box.p2.x, result.p1.x, result.p2.x);
  order(box.p1.y, box.p2.y, result.p1.y, result.p2.y);
  order(box.p1.z, box.p2.z, result.p1.z, result.p2.z);
  out = result;
}

void CartesianToSpherical(const Point3D& v, SphericalCoords& out) {
  const double x = v.x, y = v.y, z = v.z;
  if (Small(x) && Small(y) && Small(z)) {
    out = {0.0, 0.0, 0.0};
  } else if (Small(z)) {
    // In the plan: the polar angle is a right angle and the radius is exact along the axes.
    double r = Small(x) ? std::fabs(y) : Small(y) ? std::fabs(x) : std::sqrt(x * x + y * y + z * z);
    out = {r, Azimuth(x, y), GEOM_HALF_PI};
  } else if (Small(x) && Small(y)) {
    // On the z axis the azimuth is undefined and is set to 0; the polar angle alone tells up from
    // down.
    out = z < -GEOM_EPS ? SphericalCoords{-z, 0.0, GEOM_PI} : SphericalCoords{z, 0.0, 0.0};
  } else {
    double r = std::sqrt(x * x + y * y + z * z);
    out = {r, Azimuth(x, y), Small(r) ? 0.0 : std::acos(z / r)};
  }
}

void SphericalToCartesianDeg(const SphericalCoords& s, Point3D& out) {
  // The angles come in degrees, while CartesianToSpherical delivers radians, so its result needs
  // converting before it is passed here.
  double phi = s.azimuth * DEG_TO_RAD;
  double theta = s.polar * DEG_TO_RAD;
  out = {s.radius * std::sin(theta) * std::cos(phi), s.radius * std::sin(theta) * std::sin(phi),
         s.radius * std::cos(theta)};
}

void AxisVector::Set(double vx, double vy, double vz, double first, double second) {
  lead[0] = first;
  lead[1] = second;
  x = vx;
  y = vy;
  z = vz;
}

void NormalizeVector3D(const AxisVector& v, AxisVector& out) {
  double squared = v.x * v.x + v.y * v.y + v.z * v.z;
  // The squared length is compared, so the shortest vector accepted has a length just above the
  // square root of GEOM_EPS.
  if (squared <= GEOM_EPS) {
    out.x = out.y = out.z = 0.0;
    return;
  }
  double length = std::sqrt(squared);
  double x = v.x / length, y = v.y / length, z = v.z / length;
  out.x = x;
  out.y = y;
  out.z = z;
}
