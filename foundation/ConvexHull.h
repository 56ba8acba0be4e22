// The convex hull of a plan point set by gift wrapping, with its extreme-point quadrilateral and inside test.
#pragma once

#include <cstdint>

#include "foundation/GeometryRecords.h"

// A point of the hull's work lists: its index in the caller's array and its co-ordinates.
struct HullPoint {
  int32_t index;
  double x;
  double y;
};

// A new zeroed hull point (free it); null when out of memory.
HullPoint* NewHullPoint();

// The pseudo-angle of the direction from p to q in degrees, [0, 360), growing with the true direction angle
// (0 along +x, 90 along +y, 180 along -x, 270 along -y) without trigonometry; 0 for coinciding points.
// Also writes it to `angle`, and the squared length of q - p to `squaredLength`.
double PseudoAngle(const Point2D& p, const Point2D& q, double& angle, double& squaredLength);

// The indices of the rightmost (ties: larger y), topmost (ties: larger x), leftmost (ties: larger y) and lowest
// (ties: larger x) of points[0..lastIndex], and the counterclockwise quadrilateral (lowest, rightmost, topmost,
// leftmost). STATUS_TOO_FEW_POINTS, with every output untouched, when the topmost or the lowest point coincides
// with the rightmost or the leftmost.
int ExtremePoints(const Point2D* points, int32_t lastIndex, int32_t& rightmost, int32_t& topmost, int32_t& leftmost,
                  int32_t& lowest, Point2D quad[4]);

// 1 when the point lies inside the polygon by a horizontal probe to the right of it; 0 otherwise and for fewer than
// 3 vertices. `rightmost` caches the index of the rightmost vertex between calls for one polygon: 0 asks for a
// search, whose result is stored back. Made for convex quadrilaterals listed lowest vertex first: a point on the
// right-hand part of the boundary counts as inside, one on the left-hand part or on a horizontal edge as outside.
int PointInPolygonByProbe(const Point2D& point, const Point2D* vertices, const int32_t& count, int32_t& rightmost);

// Reorders the points so that the first `hullCount` are the hull's vertices, counterclockwise from the lowest point
// (the rightmost of the lowest); collinear points on the way are kept, nearer first, except on the closing edge.
// Points found inside the extreme-point quadrilateral follow them; the rest of the array is left in no set order.
// STATUS_TOO_FEW_POINTS for fewer than 3 points, STATUS_OUT_OF_MEMORY when a work array cannot be made.
int ConvexHull(Point2D* points, int32_t count, int32_t* hullCount);
