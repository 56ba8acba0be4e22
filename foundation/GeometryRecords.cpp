// Plain geometry records, the one geometric tolerance, its fixed thresholds and the shared status codes.
#include "foundation/GeometryRecords.h"

#include <cmath>

// Setters

void Point2D::Set(double px, double py) {
  x = px;
  y = py;
}

double Point2D::Length() const { return std::sqrt(x * x + y * y); }

// Turns the point counterclockwise about the origin first and shifts it afterwards. (1,0) turned
// by 90 degrees and moved by (5,5) becomes (5,6).
void Point2D::RotateAndMove(double dx, double dy, double degrees) {
  const double t = degrees * DEG_TO_RAD;
  const double c = std::cos(t);
  const double s = std::sin(t);
  // Both old co-ordinates are kept because y is computed after x has been overwritten.
  const double px = x;
  const double py = y;
  x = px * c - py * s + dx;
  y = px * s + py * c + dy;
}

// Undoes RotateAndMove called with the same values, so the shift comes off before the turn back:
// (5,6) with origin (5,5) and 90 degrees returns to (1,0).
void Point2D::ToLocal(double ox, double oy, double degrees) {
  const double t = degrees * DEG_TO_RAD;
  const double c = std::cos(t);
  const double s = std::sin(t);
  const double px = x - ox;
  const double py = y - oy;
  x = px * c + py * s;
  y = py * c - px * s;
}

void Point3D::Set(double px, double py, double pz) {
  x = px;
  y = py;
  z = pz;
}

double Point3D::Length() const { return std::sqrt(x * x + y * y + z * z); }

void Segment2D::Set(double x1, double y1, double x2, double y2) {
  p1.Set(x1, y1);
  p2.Set(x2, y2);
}

// Each co-ordinate goes to its own reference, so a caller can read the segment reversed by
// swapping the arguments, as ProjectPointToLine does.
void GetSegmentCoordinates(double& x1, double& y1, double& x2, double& y2, const Segment2D& segment) {
  x1 = segment.p1.x;
  y1 = segment.p1.y;
  x2 = segment.p2.x;
  y2 = segment.p2.y;
}

void Segment2D::Assign(double x1, double y1, double x2, double y2) {
  p1.x = x1;
  p1.y = y1;
  p2.x = x2;
  p2.y = y2;
}

// Both x values come before both y values, unlike Set and Assign. All four are doubles, so the
// compiler will not notice a mix-up.
void Segment2D::SetXXYY(double x1, double x2, double y1, double y2) {
  p1.x = x1;
  p2.x = x2;
  p1.y = y1;
  p2.y = y2;
}

void Segment3D::Set(double x1, double y1, double z1, double x2, double y2, double z2) {
  p1.Set(x1, y1, z1);
  p2.Set(x2, y2, z2);
}

void Segment3D::SetXXYYZZ(double x1, double x2, double y1, double y2, double z1, double z2) {
  p1.Set(x1, y1, z1);
  p2.Set(x2, y2, z2);
}

// Each origin co-ordinate is followed by the direction component of the same axis; dx and dy are a
// direction, not a second point.
void Ray2D::SetXXYY(double x0, double dx, double y0, double dy) {
  origin.Set(x0, y0);
  direction.Set(dx, dy);
}

void Ray3D::SetXXYYZZ(double x0, double dx, double y0, double dy, double z0, double dz) {
  origin.Set(x0, y0, z0);
  direction.Set(dx, dy, dz);
}

// The corners are stored as given. The box tests need the lower one first: with the bounds
// reversed, PointInBox finds nothing inside.
void Box2D::Assign(double x1, double y1, double x2, double y2) {
  minX = x1;
  minY = y1;
  maxX = x2;
  maxY = y2;
}

// Normalisers

int Line2D::Normalize() {
  // (0,2,-6) and (0,-2,6) both describe y = 3. The first is scaled by 0.5 and the second by -0.5,
  // and both end as (0,1,-3).
  const double n = a * a + b * b;
  if (n <= GEOM_EPS) return STATUS_DEGENERATE_LINE;
  double s = 1.0 / std::sqrt(n);
  // The sign rule makes one line one record: c < 0 off the origin, b >= 0 through it.
  if (c > GEOM_EPS || (std::fabs(c) <= GEOM_EPS && b < -GEOM_EPS)) s = -s;
  // All three are scaled together so the line stays where it is; a*x + b*y + c then measures
  // distance, and the size of c is the distance from the origin.
  a *= s;
  b *= s;
  c *= s;
  return STATUS_DONE;
}

int Ray2D::Normalize() {
  const double n = direction.x * direction.x + direction.y * direction.y;
  if (n <= GEOM_EPS) return STATUS_ZERO_DIRECTION;
  const double len = std::sqrt(n);
  direction.x /= len;
  direction.y /= len;
  return STATUS_DONE;
}

int Ray3D::Normalize() {
  const double n = direction.x * direction.x + direction.y * direction.y + direction.z * direction.z;
  if (n <= GEOM_EPS) return STATUS_ZERO_DIRECTION;
  // A direction that is already a unit one within the tolerance is left untouched, so normalising
  // again adds no rounding.
  if (std::fabs(n - 1.0) > TOL_ONE) {
    const double s = 1.0 / std::sqrt(n);
    direction.x *= s;
    direction.y *= s;
    direction.z *= s;
  }
  return STATUS_DONE;
}

int Plane3D::Normalize() {
  const double n = a * a + b * b + c * c;
  if (n <= GEOM_EPS) return STATUS_DEGENERATE_PLANE;
  if (std::fabs(n - 1.0) <= TOL_ONE) return STATUS_DONE;
  const double s = 1.0 / std::sqrt(n);
  a *= s;
  b *= s;
  c *= s;
  // d must shrink with the normal or the plane would move: (0,0,2,-6) becomes (0,0,1,-3), still z
  // = 3. No sign rule applies here, so opposite normals remain two records.
  d *= s;
  return STATUS_DONE;
}

// Comparisons and small operations

bool NearlyEqual(double a, double b, double t) { return std::fabs(a - b) <= (std::fabs(b) + 1.0) * t; }

bool IsNearZero(double x, double t) { return std::fabs(x) <= t; }

// Values equal within the tolerance give b, here and in MaxTol, so a near tie yields the same
// number as minimum and maximum.
double MinTol(double a, double b) { return a < b - tol(b) ? a : b; }

double MaxTol(double a, double b) { return a > b + tol(b) ? a : b; }

// An exact comparison without tolerance; m must hold a starting value before the first call.
void KeepMin(double& m, double x) {
  if (x < m) m = x;
}

void KeepMax(double& m, double x) {
  if (x > m) m = x;
}

// The limit is absolute per axis, while PointsEqual3D widens it with the size of q's co-ordinates:
// at 999 it allows 1000 times GEOM_EPS.
bool PointsEqual2D(const Point2D& p, const Point2D& q) {
  return std::fabs(p.x - q.x) <= GEOM_EPS && std::fabs(p.y - q.y) <= GEOM_EPS;
}

bool PointsEqual3D(const Point3D& p, const Point3D& q) {
  return NearlyEqual(p.x, q.x, GEOM_EPS) && NearlyEqual(p.y, q.y, GEOM_EPS) && NearlyEqual(p.z, q.z, GEOM_EPS);
}

// For differences that should not be negative but may fall just below zero by rounding, where a
// plain root would give NaN.
double SqrtAbs(double x) { return std::sqrt(std::fabs(x)); }

// Constructors of lines and rays

int LineFromPoints(const Point2D& p1, const Point2D& p2, Line2D& out) {
  if (std::fabs(p2.x - p1.x) <= GEOM_EPS && std::fabs(p2.y - p1.y) <= GEOM_EPS) return STATUS_COINCIDENT;
  // The line is not normalised: (a, b) is as long as the points are apart. (1,2) and (4,6) give
  // (-4,3,-2), which is zero at both points, with a normal of length 5.
  out.a = p1.y - p2.y;
  out.b = p2.x - p1.x;
  out.c = p1.x * p2.y - p1.y * p2.x;
  return STATUS_DONE;
}

int RayFromPoints(const Point2D& p1, const Point2D& p2, Ray2D& out) {
  if (std::fabs(p2.x - p1.x) <= GEOM_EPS && std::fabs(p2.y - p1.y) <= GEOM_EPS) return STATUS_COINCIDENT;
  out.origin = p1;
  // The direction keeps the full length, so origin plus direction is p2.
  out.direction.Set(p2.x - p1.x, p2.y - p1.y);
  return STATUS_DONE;
}

int Ray3DFromPoints(const Point3D& p1, const Point3D& p2, Ray3D& out) {
  if (std::fabs(p2.x - p1.x) <= GEOM_EPS && std::fabs(p2.y - p1.y) <= GEOM_EPS && std::fabs(p2.z - p1.z) <= GEOM_EPS)
    return STATUS_COINCIDENT;
  out.origin = p1;
  out.direction.Set(p2.x - p1.x, p2.y - p1.y, p2.z - p1.z);
  return STATUS_DONE;
}

// Mode 1 turns the ray into a line and mode 0 the line into a ray; another mode returns 1 with
// both records unchanged.
int LineRayConvert(int mode, Line2D& line, Ray2D& ray) {
  if (mode == 1) {
    const Ray2D r = ray;
    line.a = -r.direction.y;
    line.b = r.direction.x;
    line.c = r.direction.y * r.origin.x - r.direction.x * r.origin.y;
    return STATUS_DONE;
  }
  if (mode != 0) return 1;
  const Line2D l = line;
  if (std::fabs(l.a) <= GEOM_EPS && std::fabs(l.b) <= GEOM_EPS) return STATUS_DEGENERATE_LINE;
  const double e = 1.0 / (l.a * l.a + l.b * l.b);
  const double root = std::sqrt(e);
  // The origin chosen is the line's point nearest (0,0), and the direction has unit length.
  // (0,2,-6) gives e = 0.25, origin (0,3) and direction (1,0).
  ray.origin.Set(-e * l.c * l.a, -e * l.c * l.b);
  ray.direction.Set(root * l.b, -root * l.a);
  return STATUS_DONE;
}

Line2D& PerpendicularLine(const Line2D& line, const Point2D& point, Line2D& out) {
  // Read everything first: the caller may pass the same record as line and out.
  const double a = line.a;
  const double b = line.b;
  out.a = b;
  out.b = -a;
  // Makes the perpendicular pass through the point: b*x - a*y + c is zero there. The normal keeps
  // its length, so out is normalised just when the line is.
  out.c = a * point.y - b * point.x;
  return out;
}

void SegmentBox(const Segment2D& segment, Box2D& out) {
  const Segment2D s = segment;
  // Where the ends nearly agree on an axis, both bounds take p2's value and the box has no extent
  // there.
  out.minX = MinTol(s.p1.x, s.p2.x);
  out.minY = MinTol(s.p1.y, s.p2.y);
  out.maxX = MaxTol(s.p1.x, s.p2.x);
  out.maxY = MaxTol(s.p1.y, s.p2.y);
}

void ArcBoxSameQuadrant(Box2D& out, const Point2D& start, const Point2D& end, int quadrant,
                        const CircleRecord& circle) {
  // Travel is counterclockwise: in the upper quadrants x falls along the arc, in the lower ones it rises,
  // so an end point "behind" the start means the arc goes once round.
  const bool staysInQuadrant =
      (quadrant == 1 || quadrant == 2) ? start.x > end.x + tol(end.x) : end.x > start.x + tol(start.x);
  // Within one quadrant the arc passes no topmost, lowest or sideways extreme of the circle, so
  // its two ends alone bound it.
  if (staysInQuadrant) {
    const Point2D s = start;
    const Point2D e = end;
    out.minX = MinTol(s.x, e.x);
    out.minY = MinTol(s.y, e.y);
    out.maxX = MaxTol(s.x, e.x);
    out.maxY = MaxTol(s.y, e.y);
  } else {
    const double cx = circle.centre.x;
    const double cy = circle.centre.y;
    const double r = circle.radius;
    // An arc that goes round passes all four extremes, so the circle's box is used. In quadrant 1,
    // from (3,4) to (4,3) at radius 5 about the origin, that is -5 to 5 on both axes; ends level
    // in x come here too.
    out.Assign(cx - r, cy - r, cx + r, cy + r);
  }
}

// Box tests

bool PointInBox(const Box2D& box, const Point2D& p) {
  return box.minX <= p.x && p.x <= box.maxX && box.minY <= p.y && p.y <= box.maxY;
}

bool PointInBoxTol(const Point2D& p, const Box2D& box) {
  // Each bound is widened by its own scaled tolerance, so the margin can differ from side to side.
  return box.minX - tol(box.minX) <= p.x && p.x <= box.maxX + tol(box.maxX) && box.minY - tol(box.minY) <= p.y &&
         p.y <= box.maxY + tol(box.maxY);
}

bool BoxContainsPoint(const Box2D& box, const Point2D& p) {
  const Point2D lo{box.minX, box.minY};
  const Point2D hi{box.maxX, box.maxY};
  // A box shrunk to a point is compared as a point, with the fixed GEOM_EPS in place of the scaled
  // margins.
  if (PointsEqual2D(lo, hi)) return PointsEqual2D(p, lo);
  return PointInBoxTol(p, box);
}

bool PointInSegmentBox(const Segment2D& segment, const Point2D& p) {
  Box2D box{};
  SegmentBox(segment, box);
  return PointInBoxTol(p, box);
}

bool PointInPixelRect(int32_t width, int32_t height, int32_t x, int32_t y) {
  // Both far edges count as inside: a width of 100 accepts x from 0 to 100, which is 101
  // positions.
  return 0 <= x && x <= width && 0 <= y && y <= height;
}
