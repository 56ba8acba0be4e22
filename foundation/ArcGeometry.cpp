// Pseudo-angles, vector directions, the circle through three points, arc end points, boxes and lengths, polygon
// areas, and polylines along arcs and circles.
#include "foundation/ArcGeometry.h"

#include <algorithm>
#include <cmath>

#include "foundation/Angles.h"

namespace {

// Quadrant 1 to 4 of a vector, each sign bounded by -GEOM_EPS: the positive axes lie in quadrant 1.
int VectorQuadrant(double dx, double dy) {
  if (dx >= TOL_BELOW_ZERO) return dy >= TOL_BELOW_ZERO ? 1 : 4;
  return dy >= TOL_BELOW_ZERO ? 2 : 3;
}

// Whole turns above 2 pi plus 7.3e-7 are taken off.
constexpr double kTwoPiReduceAbove = 6.283186035518531;

}  // namespace

// Pseudo-angles

double HalfAngleTangent(double t) {
  if (std::fabs(t) <= GEOM_EPS) return 0.0;
  return (std::sqrt(t * t + 1.0) - 1.0) / t;
}

double VectorAngle(int unit, const Point2D& from, const Point2D& to) {
  const double dx = to.x - from.x;
  const double dy = to.y - from.y;
  if (std::fabs(dx) <= GEOM_EPS && std::fabs(dy) <= GEOM_EPS) return 0.0;
  double pseudo = 0.0;
  switch (VectorQuadrant(dx, dy)) {
    case 1:
      pseudo = dx > GEOM_EPS ? HalfAngleTangent(dy / dx) : 1.0;
      break;
    case 2:
      pseudo = dy > GEOM_EPS ? 1.0 + HalfAngleTangent(-dx / dy) : 2.0;
      break;
    case 3:
      pseudo = 2.0 + HalfAngleTangent(dy / dx);
      break;
    default:
      pseudo = 3.0 + HalfAngleTangent(-dx / dy);
      break;
  }
  if (unit == VECTOR_ANGLE_PSEUDO) return pseudo;
  return PseudoAngleToAngle(unit == VECTOR_ANGLE_RADIANS ? 1 : 0, pseudo);
}

double PseudoAngleToAngle(int toRadians, double pseudo) {
  const bool radians = toRadians == 1;
  const double quarter[4] = {0.0, radians ? GEOM_HALF_PI : 90.0, radians ? GEOM_PI : 180.0,
                             radians ? GEOM_THREE_HALF_PI : 270.0};
  double p = pseudo;
  if (!(p > GEOM_EPS)) return 0.0;  // also a NaN
  if (std::fabs(p - 1.0) <= TOL_ONE) return quarter[1];
  if (std::fabs(p - 2.0) <= TOL_TWO) return quarter[2];
  if (std::fabs(p - 3.0) <= TOL_THREE) return quarter[3];
  // Far-off values are cut down first so the loop always ends.
  if (p > 1e6) p = std::fmod(p, 4.0);
  while (p >= PSEUDO_4_MINUS_TOL) p -= 4.0;
  if (p < 0.0) p = 0.0;
  double q = std::floor(p);
  const double t = p - q;
  if (t > GEOM_EPS) {
    const double within = 2.0 * std::atan(t);
    return quarter[static_cast<int>(q)] + (radians ? within : within * RAD_TO_DEG);
  }
  if (std::fabs(p - 1.0) <= TOL_ONE) return quarter[1];
  if (std::fabs(p - 2.0) <= TOL_TWO) return quarter[2];
  if (std::fabs(p - 3.0) <= TOL_THREE) return quarter[3];
  return 0.0;
}

// Arc records

int CircleThrough3Points(const Point2D& first, const Point2D& middle, const Point2D& last, ArcRecord& out) {
  const Point2D u{middle.x - first.x, middle.y - first.y};
  const Point2D v{last.x - first.x, last.y - first.y};
  const double c = v.y * u.x - v.x * u.y;
  if (std::fabs(c) <= GEOM_EPS) return STATUS_COLLINEAR;
  // The centre as an offset from the first point: equally far from all three.
  const double lu = u.x * u.x + u.y * u.y;
  const double lv = v.x * v.x + v.y * v.y;
  const Point2D offset{(lu * v.y - lv * u.y) / (2 * c), (lv * u.x - lu * v.x) / (2 * c)};
  const Point2D centre{first.x + offset.x, first.y + offset.y};
  const double alpha = VectorAngle(VECTOR_ANGLE_RADIANS, centre, first);
  const double beta = VectorAngle(VECTOR_ANGLE_RADIANS, centre, last);
  const double omega = VectorAngle(VECTOR_ANGLE_RADIANS, centre, middle);
  const double tAlpha = tol(alpha);
  const double tBeta = tol(beta);
  // The run from the first to the last point is counterclockwise unless the middle point lies on the other run.
  bool reversed = false;
  if (alpha > beta + tBeta) {
    reversed = beta - tBeta <= omega && omega <= alpha + tAlpha;
  } else if (alpha < beta - tBeta) {
    reversed = omega < alpha - tAlpha || omega > beta + tBeta;
  }
  out.centre = centre;
  out.radius = std::sqrt(offset.x * offset.x + offset.y * offset.y);
  out.unit = ANGLE_UNIT_RADIANS;
  out.startAngle = reversed ? beta : alpha;
  out.endAngle = reversed ? alpha : beta;
  return STATUS_DONE;
}

void ArcEndPoints(const ArcRecord& arc, Point2D& start, Point2D& end) {
  const int unit = arc.unit == ANGLE_UNIT_DEGREES  ? CIRCLE_ANGLE_DEGREES
                   : arc.unit == ANGLE_UNIT_PSEUDO ? CIRCLE_ANGLE_PSEUDO
                                                   : CIRCLE_ANGLE_RADIANS;
  const ArcRecord a = arc;
  PointOnCircleAtAngle(unit, a.centre, a.radius, a.startAngle, start);
  PointOnCircleAtAngle(unit, a.centre, a.radius, a.endAngle, end);
}

void ArcBoundingRect(const ArcRecord& arc, const Point2D& start, const Point2D& end, Box2D& out) {
  const CircleRecord circle{arc.centre, arc.radius};
  const Point2D s = start;
  const Point2D e = end;
  const double cx = circle.centre.x;
  const double cy = circle.centre.y;
  const double r = circle.radius;
  const int qs = VectorQuadrant(s.x - cx, s.y - cy);
  const int qe = VectorQuadrant(e.x - cx, e.y - cy);
  if (qs == qe) {
    ArcBoxSameQuadrant(out, s, e, qs, circle);
    return;
  }
  Box2D box{MinTol(s.x, e.x), MinTol(s.y, e.y), MaxTol(s.x, e.x), MaxTol(s.y, e.y)};
  // Leaving quadrant q counterclockwise passes the axis direction at its end: 90, 180, 270 or 0 degrees.
  for (int q = qs; q != qe; q = q % 4 + 1) {
    switch (q) {
      case 1:
        box.maxY = MaxTol(box.maxY, cy + r);
        break;
      case 2:
        box.minX = MinTol(box.minX, cx - r);
        break;
      case 3:
        box.minY = MinTol(box.minY, cy - r);
        break;
      default:
        box.maxX = MaxTol(box.maxX, cx + r);
        break;
    }
  }
  out = box;
}

double ArcLength(const ArcRecord& arc) {
  if (arc.unit == ANGLE_UNIT_PSEUDO) return 0;
  const double factor = arc.unit == ANGLE_UNIT_DEGREES ? DEG_TO_RAD : 1.0;
  const double start = arc.startAngle * factor;
  const double end = arc.endAngle * factor;
  const double sweep = start > end + tol(end) ? end + (GEOM_TWO_PI - start) : end - start;
  // The circumference times the swept fraction of a turn, with the kernel's rounded turn.
  constexpr double kInverseTwoPi = 0.15915494309137826;
  return GEOM_TWO_PI * arc.radius * (sweep * kInverseTwoPi);
}

// Polygons

double PolygonArea(const Point2D* points, int32_t n) {
  if (!points || n < 3 || !PointsEqual2D(points[0], points[n - 1])) return 0;
  // The trapezoid sum taken from the polygon's lowest corner, which keeps the products small far from the origin.
  double mx = points[0].x;
  double my = points[0].y;
  for (int32_t i = 1; i < n; ++i) {
    mx = std::min(mx, points[i].x);
    my = std::min(my, points[i].y);
  }
  double sum = 0;
  for (int32_t i = 0; i < n; ++i) {
    const Point2D& p = points[i];
    const Point2D& q = points[(i + 1) % n];
    sum += ((p.x - mx) + (q.x - mx)) * ((p.y - my) - (q.y - my));
  }
  return std::fabs(sum) / 2;
}

// Polylines

void ArcPoints(int n, Point2D* out, double cx, double cy, double radius, double startAngle, double endAngle) {
  if (n <= 0) return;
  if (n == 1) {
    out[0].Set(cx, cy);
    return;
  }
  // A sweep of a whole turn asked as end = start + 2 pi stays a whole turn, wherever it starts.
  const bool wholeTurn = std::fabs(endAngle - startAngle - GEOM_TWO_PI) <= tol(GEOM_TWO_PI);
  double start = startAngle;
  double end = endAngle;
  if (std::isfinite(start) && std::isfinite(end)) {
    if (start > 1e6) start = std::fmod(start, GEOM_TWO_PI);
    if (end > 1e6) end = std::fmod(end, GEOM_TWO_PI);
    while (start > kTwoPiReduceAbove) start -= GEOM_TWO_PI;
    while (end > kTwoPiReduceAbove) end -= GEOM_TWO_PI;
  }
  double sweep = end - start;
  if (wholeTurn) {
    sweep = GEOM_TWO_PI;
  } else if (start > end + tol(end)) {
    sweep = end + (GEOM_TWO_PI - start);
  }
  // The axis directions and their tolerances tol(angle): a point that falls on one is exact.
  struct Axis {
    double angle, tolerance, dx, dy;
  };
  const Axis axes[] = {
      {0.0, GEOM_EPS, 1, 0},
      {GEOM_HALF_PI, TOL_HALF_PI, 0, 1},
      {GEOM_PI, TOL_PI, -1, 0},
      {GEOM_THREE_HALF_PI, TOL_THREE_HALF_PI, 0, -1},
      {GEOM_TWO_PI, 7.2831853072e-7, 1, 0},
  };
  for (int i = 0; i < n; ++i) {
    double a = start + i * sweep / (n - 1);
    if (a > kTwoPiReduceAbove) a -= GEOM_TWO_PI;
    bool onAxis = false;
    for (const Axis& axis : axes) {
      if (std::fabs(a - axis.angle) <= axis.tolerance) {
        out[i].Set(cx + radius * axis.dx, cy + radius * axis.dy);
        onAxis = true;
        break;
      }
    }
    if (onAxis) continue;
    double x = radius * std::cos(a);
    double y = radius * std::sin(a);
    if (std::fabs(x) <= GEOM_EPS) x = 0.0;
    if (std::fabs(y) <= GEOM_EPS) y = 0.0;
    out[i].Set(cx + x, cy + y);
  }
}

void CirclePoints(int n, Point2D* out, double cx, double cy, double radius) {
  for (int i = 0; i < n; ++i) {
    const double a = i * 360.0 / n * DEG_TO_RAD;
    out[i].Set(cx + radius * std::cos(a), cy + radius * std::sin(a));
  }
}

void DrawArcPolyline(HDC dc, double cx, double cy, double radius, double startAngle, double endAngle) {
  if (std::fabs(radius) <= 1e-7) return;
  constexpr int kPoints = 40;
  Point2D points[kPoints];
  // The device's y axis points down, so the angles are taken from the other side of the x axis.
  ArcPoints(kPoints, points, cx, cy, radius, (360 - endAngle) * DEG_TO_RAD, (360 - startAngle) * DEG_TO_RAD);
  for (int i = 0; i + 1 < kPoints; ++i) {
    MoveToEx(dc, static_cast<int>(points[i].x), static_cast<int>(points[i].y), nullptr);
    LineTo(dc, static_cast<int>(points[i + 1].x), static_cast<int>(points[i + 1].y));
  }
}
