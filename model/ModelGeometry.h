// The model's shared geometry helpers on plain records: centroids, local frames, polygon crossings and overlaps,
// equality tests, segment orientation and trimming, and number texts cut to a count of decimals.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/GeometryRecords.h"

// The centroid of the closed polygon by its area moments, written to x and y; returns x. A polygon without area
// (fewer than three vertices, all in a line, or a segment walked there and back) has no moment centroid: it gives
// the mean of its vertices, and (0, 0) for no vertices.
double PolygonCentroid(const Point2D* vertices, int32_t count, double* x, double* y);
// Every point p becomes R(-angle)(p - origin); returns the point after the last.
Point2D* TransformToLocal(int32_t count, Point2D* points, double degrees, const Point2D& origin);
// The crossings of the segment with each edge of the closed polygon, in edge order.
std::vector<Point2D> IntersectSegmentWithPolygon(const Segment2D& segment, const Point2D* polygon, int32_t count);
// The intersection polygon of two convex polygons: a copy of one lying wholly in the other, else the convex hull
// of the corners inside the other polygon and the edge crossings; empty when they share no area.
std::vector<Point2D> IntersectConvexPolygons(const Point2D* a, int32_t countA, const Point2D* b, int32_t countB);
// An edge of A crosses an edge of B, or a vertex of A lies inside B (B wholly inside A is not seen).
bool PolygonsOverlap(const Point2D* a, int32_t countA, const Point2D* b, int32_t countB);
bool PointsCollinear(const Point2D& p, const Point2D& a, const Point2D& b);
// Nearest to the point first.
void SortByDistance(const Point3D& point, Point3D* points, int32_t count);
// The same end points in the same or the reversed order.
bool SameSegment2D(const Segment2D& s1, const Segment2D& s2);
bool SameSegment3D(const Segment3D& s1, const Segment3D& s2);
// The same coefficients, or each the negation of the other's, within the relative tolerance.
bool PlaneEquationsEqual(const Plane3D& p1, const Plane3D& p2);
// SegmentCrossesQuad and ArcCrossesQuad live with the measuring devices, their first users.
// Swaps the ends of a segment that points to the left (direction above 90 and up to 270 degrees).
void OrientSegment(Segment2D& segment);
// Moves one end of the segment (point 0 for end 0, else point 1) to the nearest crossing of its line with the
// given segments, measured from the other end; without crossings to the foot of the perpendicular from the
// reference point when that lies on the segment.
void TrimSegmentEnd(const Segment2D* segments, int32_t count, Segment2D& segment, int32_t end,
                    const Point2D& reference);
// Keeps at most `count` characters after the first decimal separator ("," or "."); a count of 0 or less cuts the
// text at the separator. No rounding.
void TruncateDecimals(char* text, int32_t count);
