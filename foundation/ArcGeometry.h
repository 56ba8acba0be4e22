// Pseudo-angles, vector directions, the circle through three points, arc end points, boxes and lengths, polygon
// areas, and polylines along arcs and circles.
#pragma once

#include "foundation/GeometryRecords.h"
#include "platform/win32.h"

// A pseudo-angle p in [0, 4) names a direction without trigonometry: its integer part is the quadrant
// (0 for 0 to 90 degrees) and its fraction is tan(phi / 2) of the angle phi within the quadrant. Pseudo-angles
// grow with the angle.

// Unit codes of VectorAngle.
inline constexpr int VECTOR_ANGLE_PSEUDO = 0;
inline constexpr int VECTOR_ANGLE_DEGREES = 1;
inline constexpr int VECTOR_ANGLE_RADIANS = 2;

// tan(phi / 2) from t = tan(phi): (sqrt(t*t + 1) - 1) / t, exactly 0 for |t| <= GEOM_EPS.
double HalfAngleTangent(double t);
// Direction of the vector from -> to in [0, 4), [0, 360) or [0, 2 pi); 0 for a null vector.
double VectorAngle(int unit, const Point2D& from, const Point2D& to);
// Degrees, or radians when toRadians is 1; whole quadrants give exactly 90, 180 and 270 degrees.
double PseudoAngleToAngle(int toRadians, double pseudo);
// The arc from the first to the last point through the middle one, its angles in radians (unit 0), such that the
// counterclockwise run from start to end passes the middle point. STATUS_COLLINEAR, out untouched, for points on
// one line.
int CircleThrough3Points(const Point2D& first, const Point2D& middle, const Point2D& last, ArcRecord& out);
// The points of the arc's circle at its start and end angles, in the record's unit.
void ArcEndPoints(const ArcRecord& arc, Point2D& start, Point2D& end);
// The box of the arc running counterclockwise from start to end about the record's centre; it holds every
// point of the arc.
void ArcBoundingRect(const ArcRecord& arc, const Point2D& start, const Point2D& end, Box2D& out);
// Radius times the counterclockwise sweep from start to end (through 0 when the start is the larger); 0 for a
// record in pseudo-angles.
double ArcLength(const ArcRecord& arc);
// The area of a closed polygon whose last point repeats its first; 0 for an open one or fewer than 3 points.
double PolygonArea(const Point2D* points, int32_t n);
// n points evenly spaced counterclockwise from the start to the end angle (radians), both ends included; a
// single point is the centre. Points on an axis direction are exact.
void ArcPoints(int n, Point2D* out, double cx, double cy, double radius, double startAngle, double endAngle);
// n points on the circle, point i at i * 360 / n degrees; nothing for n <= 0.
void CirclePoints(int n, Point2D* out, double cx, double cy, double radius);
// The arc in device co-ordinates (y pointing down), counterclockwise on screen from the start to the end angle in
// degrees, as 39 separate segments between 40 points truncated to whole pixels; nothing for a radius of about 0.
void DrawArcPolyline(HDC dc, double cx, double cy, double radius, double startAngle, double endAngle);
