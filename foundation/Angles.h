// Plan direction angles (degrees, counterclockwise from +x, kept in [0, 360)), quadrants and rotations.
#pragma once

#include <cstdint>

#include "foundation/GeometryRecords.h"

// Unit codes of Quadrant: a vector, a pseudo-angle, degrees; any other code means radians.
inline constexpr int QUADRANT_OF_VECTOR = 0;
inline constexpr int QUADRANT_OF_PSEUDO = 1;
inline constexpr int QUADRANT_OF_DEGREES = 2;
inline constexpr int QUADRANT_OF_RADIANS = 3;

// Unit codes of PointOnCircleAtAngle: degrees, radians, a pseudo-angle; any other code means radians.
inline constexpr int CIRCLE_ANGLE_DEGREES = 0;
inline constexpr int CIRCLE_ANGLE_RADIANS = 1;
inline constexpr int CIRCLE_ANGLE_PSEUDO = 2;

// Direction of p1 -> p2 in [0, 360); exactly 90 or 270 when vertical, 90 for coincident points.
double LineAngle(double x1, double y1, double x2, double y2);
// Brings a into range: a result may lie in [359.9999639, 360) and slightly below 0 (down to -1e-7).
void NormalizeAngle(double& a);
// Normalises a, then turns a direction that points into the left half-plane by 180.
void UprightAngle(double& a);
// True when a lies on the counterclockwise arc from start to end, ends included; start equal to end is the
// whole circle.
bool AngleInRange(double start, double end, double a);
bool AngleInRangeExclusive(double start, double end, double a);
// The smallest non-negative difference of two directions, in [0, 180] for normalised arguments.
double AngleDifference(double a, double b);
// The bisecting direction along the shorter way.
double MidAngle(double a, double b);
// Quadrant 1 to 4, counterclockwise from +x; the positive axes and the null vector lie in quadrant 1.
int Quadrant(int unit, const Point2D& vector, double angle);
void PointOnCircleAtAngle(int unit, const Point2D& centre, double radius, double angle, Point2D& out);

// Rotations in the plane: counterclockwise for positive angles in degrees.
void RotatePoint(const Point2D& centre, const Point2D& p, double degrees, Point2D& out);
void RotatePointInPlace(const Point2D& centre, Point2D& p, double degrees);
void RotateSegment(const Point2D& centre, Segment2D& segment, double degrees);
void RotatePoints(const Point2D& centre, Point2D* points, double degrees, int count);
void RotateVector(const Point2D& v, Point2D& out, double degrees);
void RotateVectorSinCos(const Point2D& v, Point2D& out, double sine, double cosine);

// About a coordinate axis (type 1 y, 2 z, any other x) by an angle in radians, or about the line of the axis
// segment (type 3) by an angle in degrees.
void RotatePoint3D(uint8_t axisType, const Segment3D& axis, double angle, const Point3D& p, Point3D& out);
