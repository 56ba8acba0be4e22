// Intersections of lines, rays, segments, planes, circles and arcs, with fixed output conventions.
#pragma once

#include <cstdint>

#include "foundation/GeometryRecords.h"

// Conventions: an operation with at most one result returns 1 (true) when it wrote its out-parameter and 0
// (false) leaving it as it was. The circle and arc operations set count to 0 first and write up to two
// points; a single surviving point always goes into out1, and an unused out-parameter is left as it was.
// A parameter lies on a segment inside [-1e-7, 1.0000002] and strictly inside in (1e-7, 0.9999998).

// Lines, rays and segments

// 0 for the same line (all coefficients within GEOM_EPS, unscaled) or parallel lines.
int IntersectLines(const Line2D& l1, const Line2D& l2, Point2D& out);
// The crossing of the two infinite lines; 0 when parallel.
int IntersectRays2D(const Ray2D& r1, const Ray2D& r2, Point2D& out);
int IntersectLineSegment(const Line2D& line, const Segment2D& segment, Point2D& out);
int IntersectSegments(const Segment2D& s1, const Segment2D& s2, Point2D& out);
// crossesFirst: the crossing lies strictly inside s1 and on s2; crossesSecond: strictly inside s2 and on s1.
// True, with the point and both flags, when a flag is set; otherwise nothing is written.
bool IntersectSegmentsInterior(const Segment2D& s1, const Segment2D& s2, Point2D& out, uint8_t& crossesFirst,
                               uint8_t& crossesSecond);
// h is taken as horizontal at y = h.p1.y; the point's y is copied from it exactly.
bool IntersectHorizontalSegment(const Segment2D& h, const Segment2D& s, Point2D& out);
// v is taken as vertical at x = v.p1.x; the point's x is copied from it exactly.
bool IntersectVerticalSegment(const Segment2D& v, const Segment2D& s, Point2D& out);
// The relation of segment a to segment b, the first that applies in the order of the list (7 and 10 come after
// 9): the sides of a's ends against b's line first, then which ends lie on the other segment, then where b's line
// meets a.
inline constexpr int SEGMENT_PAIR_APART = 0;        // none of the others, also when b's line misses a
inline constexpr int SEGMENT_PAIR_CROSSING = 1;     // a's ends strictly on opposite sides of b's line
inline constexpr int SEGMENT_PAIR_ONE_SIDE = 2;     // a strictly on one side of b's line
inline constexpr int SEGMENT_PAIR_A_ON_B = 3;       // both ends of a on b
inline constexpr int SEGMENT_PAIR_A1_ON_B = 4;      // a1 on b, a2 not
inline constexpr int SEGMENT_PAIR_A2_ON_B = 5;      // a2 on b
inline constexpr int SEGMENT_PAIR_B_ON_A = 6;       // both ends of b on a
inline constexpr int SEGMENT_PAIR_LINE_AT_A1 = 7;   // b's line meets a at a1
inline constexpr int SEGMENT_PAIR_B1_ON_A = 8;      // b1 on a, b2 not
inline constexpr int SEGMENT_PAIR_B2_ON_A = 9;      // b2 on a
inline constexpr int SEGMENT_PAIR_LINE_AT_A2 = 10;  // b's line meets a at a2
int ClassifySegmentPair(const Segment2D& a, const Segment2D& b);

// Planes

// The common line: its origin is the point of both planes nearest to the coordinate origin, its direction
// n1 x n2 (not normalised).
int IntersectPlanes(const Plane3D& p1, const Plane3D& p2, Ray3D& out);
int IntersectThreePlanes(const Plane3D& p0, const Plane3D& p1, const Plane3D& p2, Point3D& out);

// Circles and arcs

// Returns the count: 2 crossing, 1 touching, 0 apart, nested or concentric.
int IntersectCircles(const CircleRecord& c1, const CircleRecord& c2, Point2D& out1, Point2D& out2, int& count);
// The points come in the order of the ray's direction. Returns 1 when count is 1 or 2.
int IntersectCircleLine(const CircleRecord& circle, const Ray2D& ray, Point2D& out1, Point2D& out2, int& count);
// The points within the segment's tolerant box, in the order from p1 to p2.
bool IntersectCircleSegment(const CircleRecord& circle, const Segment2D& segment, Point2D& out1, Point2D& out2,
                            int& count);
// An arc whose end equals its start is the whole circle.
bool IntersectArcWithSegment(const ArcRecord& arc, const Segment2D& segment, Point2D& out1, Point2D& out2, int& count);
bool IntersectArcWithLine(const ArcRecord& arc, const Ray2D& ray, Point2D& out1, Point2D& out2, int& count);
bool IntersectArcWithLine2D(const ArcRecord& arc, const Line2D& line, Point2D& out1, Point2D& out2, int& count);
// Both arcs are taken in degrees whatever their unit. Returns the count.
int IntersectArcs(const ArcRecord& a1, const ArcRecord& a2, Point2D& out1, Point2D& out2, int& count);

// Collected points

// Appends the point to a caller-owned malloc'ed array, grown one element at a time; with unique set a point
// equal (PointsEqual2D) to one already there is not added. False when nothing was added (a duplicate, or no
// memory, which leaves the array and count as they were).
bool AddUniquePoint(const Point2D& point, Point2D** points, int* count, bool unique);
