// Plain geometry records, the one geometric tolerance, its fixed thresholds and the shared status codes.
#pragma once

#include <cstdint>

// Tolerance and constants

// The one geometric tolerance; an absolute test is |d| <= GEOM_EPS.
inline constexpr double GEOM_EPS = 1e-7;
// Start of every minimum search (negated for maximum searches) and marker of a missing value.
inline constexpr double FAR_VALUE = 1.7e200;
// The kernel works with this rounded pi and the two rounded factors, never a full-precision pi, so that
// stored angles and rotated points keep the values they always had.
inline constexpr double GEOM_PI = 3.1415926536;
inline constexpr double GEOM_HALF_PI = 1.5707963268;
inline constexpr double GEOM_THREE_HALF_PI = 4.7123889804;
inline constexpr double GEOM_TWO_PI = 6.2831853072;
inline constexpr double DEG_TO_RAD = 0.01745329252;
inline constexpr double RAD_TO_DEG = 57.2957795131;

// The scaled tolerance of a reference value: a equals b when |a - b| <= tol(b).
constexpr double tol(double v) { return ((v < 0 ? -v : v) + 1.0) * GEOM_EPS; }
// v lies between a and b, in either order, each bound widened by its own scaled tolerance.
constexpr bool IsBetween(double v, double a, double b) {
  return (v >= a - tol(a) && v <= b + tol(b)) || (v >= b - tol(b) && v <= a + tol(a));
}

// Fixed thresholds: each is a round value v plus or minus tol(v), written out; computing the formula in
// double precision gives the same double.
inline constexpr double TOL_BELOW_ZERO = -1e-7;                     // 0 - tol(0): lower end of parameter windows
inline constexpr double TOL_ONE = 2e-7;                             // tol(1): unit-direction test, pseudo-angle 1
inline constexpr double TOL_TWO = 3e-7;                             // tol(2): pseudo-angle 2
inline constexpr double TOL_THREE = 4e-7;                           // tol(3): pseudo-angle 3
inline constexpr double ONE_PLUS_TOL = 1.0000002;                   // 1 + tol(1): upper end of parameter windows
inline constexpr double ONE_MINUS_TOL = 0.9999998;                  // 1 - tol(1): interior test of a parameter
inline constexpr double PSEUDO_2_PLUS_TOL = 2.0000003;              // 2 + tol(2): pseudo-angle quadrant bound
inline constexpr double PSEUDO_3_PLUS_TOL = 3.0000004;              // 3 + tol(3): pseudo-angle quadrant bound
inline constexpr double PSEUDO_4_MINUS_TOL = 3.9999995;             // 4 - tol(4): reduced by 4 at or above it
inline constexpr double DEG_90_MINUS_TOL = 89.9999909;              // right-angle tests in degrees
inline constexpr double DEG_90_PLUS_TOL = 90.0000091;               // also the first quadrant bound
inline constexpr double DEG_180_PLUS_TOL = 180.0000181;             // second quadrant bound
inline constexpr double DEG_270_PLUS_TOL = 270.0000271;             // third quadrant bound
inline constexpr double DEG_360_MINUS_TOL = 359.9999639;            // reduced by 360 at or above it
inline constexpr double DEG_360_PLUS_TOL = 360.0000361;             // upper bound of a normalised angle in range tests
inline constexpr double RAD_HALF_PI_PLUS_TOL = 1.5707965838796327;  // quadrant bounds in radians
inline constexpr double RAD_PI_PLUS_TOL = 3.1415930677592656;
inline constexpr double RAD_THREE_HALF_PI_PLUS_TOL = 4.712389551638898;
inline constexpr double RAD_TWO_PI_MINUS_TOL = 6.283184578881469;  // reduced by 2 pi at or above it
inline constexpr double TOL_HALF_PI = 2.5707963268e-7;             // tol(pi/2), tol(pi), tol(3 pi/2)
inline constexpr double TOL_PI = 4.1415926536e-7;
inline constexpr double TOL_THREE_HALF_PI = 5.7123889804e-7;

// Status codes

// Results shared by the geometry, curve and polygon operations of the library.
inline constexpr int STATUS_DONE = 0;
inline constexpr int STATUS_COINCIDENT = 2;            // the two defining points coincide
inline constexpr int STATUS_DEGENERATE_LINE = 3;       // a^2 + b^2 of a line within GEOM_EPS
inline constexpr int STATUS_ZERO_DIRECTION = 4;        // squared length of a direction within GEOM_EPS
inline constexpr int STATUS_COLLINEAR = 5;             // three points on one line make no circle
inline constexpr int STATUS_TWO_POINTS_COINCIDE = 24;  // two of three points coincide
inline constexpr int STATUS_DEGENERATE_PLANE = 25;     // squared normal of a plane within GEOM_EPS
inline constexpr int STATUS_TOO_FEW_POINTS = 42;       // too few or not distinct points
inline constexpr int STATUS_TOO_MANY_CONTROL_POINTS = 45;
inline constexpr int STATUS_TOO_FEW_CONTROL_POINTS = 46;
inline constexpr int STATUS_OUT_OF_MEMORY = 80;

// Unit codes of an ArcRecord's angles.
inline constexpr int32_t ANGLE_UNIT_RADIANS = 0;
inline constexpr int32_t ANGLE_UNIT_DEGREES = 1;
inline constexpr int32_t ANGLE_UNIT_PSEUDO = 2;

// Records

struct Point2D {
  double x;
  double y;

  void Set(double px, double py);
  double Length() const;
  // Rotated about the origin by the angle in degrees, then moved by (dx, dy).
  void RotateAndMove(double dx, double dy, double degrees);
  // The inverse of RotateAndMove: moved by (-ox, -oy), then rotated by -degrees.
  void ToLocal(double ox, double oy, double degrees);
};

struct Point3D {
  double x;
  double y;
  double z;

  void Set(double px, double py, double pz);
  double Length() const;
};

struct Segment2D {
  Point2D p1;
  Point2D p2;

  void Set(double x1, double y1, double x2, double y2);
  // Stores the four values in field order; the same effect as Set.
  void Assign(double x1, double y1, double x2, double y2);
  void SetXXYY(double x1, double x2, double y1, double y2);
};

// The segment's first end x, y and second end x, y, in that order; the projection routines read a segment through
// it, once more with the outputs exchanged when they measure from the second end.
void GetSegmentCoordinates(double& x1, double& y1, double& x2, double& y2, const Segment2D& segment);

struct Segment3D {
  Point3D p1;
  Point3D p2;

  void Set(double x1, double y1, double z1, double x2, double y2, double z2);
  void SetXXYYZZ(double x1, double x2, double y1, double y2, double z1, double z2);
};

// The infinite line a*x + b*y + c = 0; normalised, a*x + b*y + c is the signed distance of (x, y).
struct Line2D {
  double a;
  double b;
  double c;

  // Scales to a^2 + b^2 = 1 with c < 0 off the origin, b >= 0 through it; STATUS_DEGENERATE_LINE untouched.
  int Normalize();
};

// The infinite line origin + t*direction for every real t.
struct Ray2D {
  Point2D origin;
  Point2D direction;

  void SetXXYY(double x0, double dx, double y0, double dy);
  int Normalize();
};

struct Ray3D {
  Point3D origin;
  Point3D direction;

  void SetXXYYZZ(double x0, double dx, double y0, double dy, double z0, double dz);
  int Normalize();
};

// The plane a*x + b*y + c*z + d = 0.
struct Plane3D {
  double a;
  double b;
  double c;
  double d;

  int Normalize();
};

// An axis-aligned box; its layout is that of a Segment2D from the lower-left to the upper-right corner.
struct Box2D {
  double minX;
  double minY;
  double maxX;
  double maxY;

  void Assign(double x1, double y1, double x2, double y2);
};

struct CircleRecord {
  Point2D centre;
  double radius;
};

// The arc of a circle running counterclockwise from the start angle to the end angle, in the unit given.
struct ArcRecord {
  Point2D centre;
  double radius;
  int32_t unit;
  double startAngle;
  double endAngle;
};

// Comparisons and small operations

// The tolerance is scaled by the second operand, the reference: |a - b| <= (|b| + 1)*t.
bool NearlyEqual(double a, double b, double t);
bool IsNearZero(double x, double t);
// On a near-tie the second operand wins.
double MinTol(double a, double b);
double MaxTol(double a, double b);
void KeepMin(double& m, double x);
void KeepMax(double& m, double x);
// Absolute test, whatever the size of the coordinates.
bool PointsEqual2D(const Point2D& p, const Point2D& q);
// Scaled test against q's coordinates.
bool PointsEqual3D(const Point3D& p, const Point3D& q);
double SqrtAbs(double x);

// Constructors of lines and rays

// STATUS_COINCIDENT (out untouched) when the points coincide; else the unnormalised line through them.
int LineFromPoints(const Point2D& p1, const Point2D& p2, Line2D& out);
int RayFromPoints(const Point2D& p1, const Point2D& p2, Ray2D& out);
int Ray3DFromPoints(const Point3D& p1, const Point3D& p2, Ray3D& out);
// Mode 1: the line of a ray (returns 0). Mode 0: the unit ray of a line, its origin the foot of the
// perpendicular from (0, 0) (returns 0, or STATUS_DEGENERATE_LINE with the ray untouched when a and b are
// both within GEOM_EPS). Any other mode returns 1 and changes nothing.
int LineRayConvert(int mode, Line2D& line, Ray2D& ray);
// The line through the point perpendicular to the given one, with the same scale.
Line2D& PerpendicularLine(const Line2D& line, const Point2D& point, Line2D& out);
void SegmentBox(const Segment2D& segment, Box2D& out);
// The box of an arc whose end points lie in the same quadrant (1 to 4) about its centre.
void ArcBoxSameQuadrant(Box2D& out, const Point2D& start, const Point2D& end, int quadrant, const CircleRecord& circle);

// Box tests

bool PointInBox(const Box2D& box, const Point2D& p);
bool PointInBoxTol(const Point2D& p, const Box2D& box);
bool BoxContainsPoint(const Box2D& box, const Point2D& p);
// The point lies in the segment's box, each bound widened by its tol.
bool PointInSegmentBox(const Segment2D& segment, const Point2D& p);
// Device pixels; both bounds inclusive.
bool PointInPixelRect(int32_t width, int32_t height, int32_t x, int32_t y);
