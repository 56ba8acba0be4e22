// Closed polygons as arrays of points: inside tests, the normal form, offsets, member bands and the small sorts.
#pragma once

#include <cstdint>

#include "foundation/GeometryRecords.h"

// A polygon is n points, vertex i joined to vertex i + 1 and the last to the first; no operation keeps it.

// Codes of PointInPolygonEx.
inline constexpr uint8_t POLYGON_TOO_FEW_VERTICES = 0;
inline constexpr uint8_t POLYGON_POINT_INSIDE = 1;
inline constexpr uint8_t POLYGON_POINT_ON_BOUNDARY = 2;
inline constexpr uint8_t POLYGON_POINT_OUTSIDE = 3;

// Modes of NormalizePolygon: lowest vertex first, then optionally a fixed orientation.
inline constexpr int NORMALIZE_ROTATE_ONLY = 0;
inline constexpr int NORMALIZE_CLOCKWISE = 1;
inline constexpr int NORMALIZE_COUNTERCLOCKWISE = 2;

// Inside tests

// Even-odd rule; a point on the boundary may come out either way (see PointInPolygonEx).
bool PointInPolygon(const Point2D& p, const Point2D* vertices, int32_t n);
// True when inside or on the boundary; the code, when asked for, tells which.
bool PointInPolygonEx(const Point2D& p, const Point2D* vertices, int32_t n, uint8_t* code = nullptr);
bool PointOnPolygonBoundary(const Point2D& p, const Point2D* vertices, int32_t n);

// Normal form and orientation

// Rotates the lowest (then leftmost) vertex to the front and, for modes 1 and 2, reverses vertices 1..n-1 to
// reach the orientation asked for. True when the order was reversed.
bool NormalizePolygon(int mode, Point2D* vertices, int32_t n);
// True when clockwise, or degenerate.
bool IsPolygonClockwise(const Point2D* vertices, int32_t n);
bool PolygonsEqual(const Point2D* a, const Point2D* b, int32_t n);

// Offsets: positive distances move an edge to its left, which is the outside of a clockwise polygon.

void OffsetPolygon(Point2D* vertices, int32_t n, double d);
void OffsetEdges(Segment2D* segments, int32_t n, double d);
// Only edges whose flag is not 0 move; every consecutive pair is joined again.
void OffsetPolygonSelective(Point2D* vertices, int32_t n, double d, const uint8_t* flags);
void OffsetEdgesSelective(Segment2D* segments, int32_t n, double d, const uint8_t* flags);

// Member bands

// The band of width w along p1 -> p2 whose left edge lies `left` to the left of the axis; corners in the order
// left start, right start, right end, left end.
void SegmentToRectangle(Point2D out[4], double x1, double y1, double x2, double y2, double w, double left);
void SegmentToRectangleXY(double xs[4], double ys[4], double x1, double y1, double x2, double y2, double w,
                          double left);

// Sorts (ascending, keys equal within tol keep the first found)

// Along y when the first two points differ more in y than in x, else along x.
void SortPointsAlongAxis(Point2D* points, int32_t n);
void SortPointsByAngle(const Point2D& origin, Point2D* points, int32_t n);
void SortDoubles(double* values, int32_t n);
