// Plan direction angles (degrees, counterclockwise from +x, kept in [0, 360)), quadrants and rotations.
#include "foundation/Angles.h"

#include <cmath>

#include "foundation/TransformMatrix.h"

namespace {

// Beyond this many turns one step of a turn no longer changes a double; such values are first cut down by
// a remainder so the reduction loops always end. Ordinary angles never reach it.
constexpr double kLoopTurns = 1e6;

// Subtracts whole turns while at or above the upper threshold, then adds them while below -tol(0).
double ReduceDownThenUp(double a, double turn, double upper) {
  // An infinite value would never come down by subtraction, so it goes back unchanged, as does
  // NaN.
  if (!std::isfinite(a)) return a;
  if (std::fabs(a) > kLoopTurns * turn) a = std::fmod(a, turn);
  while (a >= upper) a -= turn;
  while (a < TOL_BELOW_ZERO) a += turn;
  return a;
}

// The same loops in the other order.
double ReduceUpThenDown(double a, double turn, double upper) {
  // Ending on the downward loop can leave a small negative: a value between `upper` and the full
  // turn drops below zero and stays there, which Quadrant checks for. In ReduceDownThenUp the last
  // loop lifts anything below TOL_BELOW_ZERO again.
  if (!std::isfinite(a)) return a;
  if (std::fabs(a) > kLoopTurns * turn) a = std::fmod(a, turn);
  while (a < TOL_BELOW_ZERO) a += turn;
  while (a >= upper) a -= turn;
  return a;
}

double Normalized(double a) {
  NormalizeAngle(a);
  return a;
}

}  // namespace

// Directions

double LineAngle(double x1, double y1, double x2, double y2) {
  // base is the slope angle from 0 to 90, and the flags move it to its quadrant: from (0, 0) to
  // (-1, 1) it is 180 - 45 = 135, to (-1, -1) 225, to (1, -1) 315. Vertical lines bypass the
  // division; two equal points give 90.
  const double h = std::fabs(x2 - x1);
  const double base = h > GEOM_EPS ? std::atan2(std::fabs(y2 - y1) / h, 1.0) * RAD_TO_DEG : 90.0;
  const bool left = x1 > x2 + tol(x2);
  const bool down = y1 > y2 + tol(y2);
  if (left && down) return base + 180.0;
  if (left) return 180.0 - base;
  if (down) return 360.0 - base;
  return base;
}

void NormalizeAngle(double& a) { a = ReduceDownThenUp(a, 360.0, DEG_360_MINUS_TOL); }

void UprightAngle(double& a) {
  NormalizeAngle(a);
  // Directions pointing left are turned half round: 135 becomes 315 and 180 becomes 0. 90 stays,
  // while 270 becomes 90.
  if (a > DEG_90_PLUS_TOL && a <= DEG_270_PLUS_TOL) {
    a += 180.0;
    NormalizeAngle(a);
  }
}

bool AngleInRange(double start, double end, double a) {
  start = Normalized(start);
  end = Normalized(end);
  a = Normalized(a);
  if (std::fabs(a - start) <= tol(start)) return true;
  if (std::fabs(a - end) <= tol(end)) return true;
  // From 350 to 10 the last return decides: 180 lies in the gap between end and start and is
  // refused, 5 does not and is accepted. Equal ends leave no gap, so 0 to 360, both reduced to 0,
  // takes in the whole circle.
  if (start < end - tol(end)) return !(start > a + tol(a) || a > end + tol(end));
  // The range passes the zero direction, or is the whole circle.
  return !(a >= end - tol(end) && (a <= start + tol(start) || a > DEG_360_PLUS_TOL));
}

bool AngleInRangeExclusive(double start, double end, double a) {
  start = Normalized(start);
  end = Normalized(end);
  a = Normalized(a);
  const double e = end - tol(end);
  // Ends that agree within the tolerance go to the second form: from 90 to 90 everything but 90
  // itself passes.
  if (e > start) return start < a - tol(a) && a < e;
  return a < e || (a > start + tol(start) && a <= DEG_360_PLUS_TOL);
}

double AngleDifference(double a, double b) {
  // The terms cover the direct distance and the ways across zero: 350 and 10 give 340, 700 and 20,
  // so 20. Both angles should lie within one turn, as nothing is reduced here.
  double best = MinTol(std::fabs(a - b), FAR_VALUE);
  best = MinTol(std::fabs(a + 360.0 - b), best);
  best = MinTol(std::fabs(a - b - 360.0), best);
  return best;
}

double MidAngle(double a, double b) {
  a = Normalized(a);
  b = Normalized(b);
  // The middle lies on the shorter arc: 350 and 10 give 350 + 20 / 2 = 360, reduced to 0. Opposite
  // directions take the plain mean, 90 for 0 and 180.
  const double d = a - b;
  if (d > 180.0) return Normalized(a + (360.0 - d) / 2.0);
  if (d >= -180.0) return (a + b) / 2.0;
  return Normalized(b + (d + 360.0) / 2.0);
}

// Quadrants and circle points

int Quadrant(int unit, const Point2D& vector, double angle) {
  if (unit == QUADRANT_OF_VECTOR) {
    // Components within the tolerance of zero count as positive, so (0, -1) is in quadrant 4,
    // while an angle of 270 degrees is put in 3.
    const bool right = vector.x >= TOL_BELOW_ZERO;
    const bool up = vector.y >= TOL_BELOW_ZERO;
    if (up) return right ? 1 : 2;
    return right ? 4 : 3;
  }
  if (unit == QUADRANT_OF_PSEUDO) {
    // Never asked for by the program; classified like degrees with whole quadrants for bounds.
    const double p = ReduceUpThenDown(angle, 4.0, PSEUDO_4_MINUS_TOL);
    if (p < TOL_BELOW_ZERO) return 4;
    if (p <= ONE_PLUS_TOL) return 1;
    if (p <= PSEUDO_2_PLUS_TOL) return 2;
    if (p <= PSEUDO_3_PLUS_TOL) return 3;
    return 4;
  }
  if (unit == QUADRANT_OF_DEGREES) {
    const double a = ReduceUpThenDown(angle, 360.0, DEG_360_MINUS_TOL);
    if (a < TOL_BELOW_ZERO) return 4;
    if (a <= DEG_90_PLUS_TOL) return 1;
    if (a <= DEG_180_PLUS_TOL) return 2;
    if (a <= DEG_270_PLUS_TOL) return 3;
    return 4;
  }
  const double a = ReduceUpThenDown(angle, GEOM_TWO_PI, RAD_TWO_PI_MINUS_TOL);
  if (a < TOL_BELOW_ZERO) return 4;
  if (a <= RAD_HALF_PI_PLUS_TOL) return 1;
  if (a <= RAD_PI_PLUS_TOL) return 2;
  if (a <= RAD_THREE_HALF_PI_PLUS_TOL) return 3;
  return 4;
}

void PointOnCircleAtAngle(int unit, const Point2D& centre, double radius, double angle, Point2D& out) {
  const double cx = centre.x;
  const double cy = centre.y;
  double dx = 0;
  double dy = 0;
  if (unit == CIRCLE_ANGLE_PSEUDO) {
    // Integer part: the quadrant; fraction: tan of half the angle within it.
    const double p = ReduceUpThenDown(angle, 4.0, PSEUDO_4_MINUS_TOL);
    const double r = std::fabs(radius);
    double k = std::floor(p);
    if (k < 0) k = 0;
    if (k > 3) k = 3;
    bool whole = false;
    // Values close to 1, 2 or 3 snap to the axis; floor alone would put one a hair under 2 in the
    // quadrant before it.
    for (int w = 1; w <= 3; ++w) {
      if (std::fabs(p - w) <= tol(w)) {
        k = w;
        whole = true;
      }
    }
    double c = r;
    double s = 0;
    if (!whole) {
      // These rational forms give cosine and sine without trigonometry: f = 0.5 makes c 0.6 and s
      // 0.8 of the radius.
      const double f = p - k;
      const double q = f * f;
      c = r * (1.0 - q) / (1.0 + q);
      s = r * 2.0 * f / (1.0 + q);
    }
    switch (static_cast<int>(k)) {
      case 0:
        dx = c;
        dy = s;
        break;
      case 1:
        dx = -s;
        dy = c;
        break;
      case 2:
        dx = -c;
        dy = -s;
        break;
      default:
        dx = s;
        dy = -c;
        break;
    }
  } else {
    double a = unit == CIRCLE_ANGLE_DEGREES ? angle * DEG_TO_RAD : angle;
    a = ReduceUpThenDown(a, GEOM_TWO_PI, RAD_TWO_PI_MINUS_TOL);
    // Measured from the quadrant's own axis, so a whole quarter turn gives an exact zero offset.
    if (a > RAD_THREE_HALF_PI_PLUS_TOL) {
      const double b = a - GEOM_THREE_HALF_PI;
      dx = radius * std::sin(b);
      dy = -radius * std::cos(b);
    } else if (a > RAD_PI_PLUS_TOL) {
      const double b = a - GEOM_PI;
      dx = -radius * std::cos(b);
      dy = -radius * std::sin(b);
    } else if (a > RAD_HALF_PI_PLUS_TOL) {
      const double b = a - GEOM_HALF_PI;
      dx = -radius * std::sin(b);
      dy = radius * std::cos(b);
    } else {
      dx = radius * std::cos(a);
      dy = radius * std::sin(a);
    }
  }
  out.Set(cx + dx, cy + dy);
}

// Rotations

void RotatePoint(const Point2D& centre, const Point2D& p, double degrees, Point2D& out) {
  if (std::fabs(degrees) <= GEOM_EPS) {
    out = p;
    return;
  }
  const double t = degrees * DEG_TO_RAD;
  const double c = std::cos(t);
  const double s = std::sin(t);
  // Coordinates are copied first because out may be p or the centre; RotatePointInPlace passes one
  // point as both p and out.
  const double cx = centre.x;
  const double cy = centre.y;
  const double px = p.x;
  const double py = p.y;
  out.Set(cx + c * (px - cx) - s * (py - cy), cy + c * (py - cy) + s * (px - cx));
}

void RotatePointInPlace(const Point2D& centre, Point2D& p, double degrees) { RotatePoint(centre, p, degrees, p); }

void RotateSegment(const Point2D& centre, Segment2D& segment, double degrees) {
  const Point2D c = centre;  // the centre may be one of the ends
  RotatePoint(c, segment.p1, degrees, segment.p1);
  RotatePoint(c, segment.p2, degrees, segment.p2);
}

void RotatePoints(const Point2D& centre, Point2D* points, double degrees, int count) {
  const Point2D c = centre;  // the centre may be one of the points
  for (int i = 0; i < count; ++i) RotatePoint(c, points[i], degrees, points[i]);
}

void RotateVector(const Point2D& v, Point2D& out, double degrees) {
  const double t = degrees * DEG_TO_RAD;
  RotateVectorSinCos(v, out, std::sin(t), std::cos(t));
}

void RotateVectorSinCos(const Point2D& v, Point2D& out, double sine, double cosine) {
  const double x = v.x;
  const double y = v.y;
  out.Set(x * cosine - y * sine, y * cosine + x * sine);
}

// Unlike the plane rotations, turns about X, Y and Z take radians, as the angle goes straight to
// cos and sin. An axisType that matches no test turns about X; axis is used for ROTATE_ABOUT_AXIS
// alone.
void RotatePoint3D(uint8_t axisType, const Segment3D& axis, double angle, const Point3D& p, Point3D& out) {
  if (std::fabs(angle) <= GEOM_EPS) {
    out = p;
    return;
  }
  const Point3D q = p;
  if (axisType == ROTATE_ABOUT_AXIS) {
    Matrix4 m{};
    m.SetIdentity();
    BuildRotationMatrix(ROTATE_ABOUT_AXIS, &axis, angle, m);
    TransformPoint3D(m, q, out);
    return;
  }
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  // A positive quarter turn takes +z to +x about Y, +x to +y about Z and +y to +z about X.
  if (axisType == ROTATE_ABOUT_Y) {
    out.Set(s * q.z + c * q.x, q.y, c * q.z - s * q.x);
  } else if (axisType == ROTATE_ABOUT_Z) {
    out.Set(c * q.x - s * q.y, c * q.y + s * q.x, q.z);
  } else {
    out.Set(q.x, c * q.y - s * q.z, s * q.y + c * q.z);
  }
}
