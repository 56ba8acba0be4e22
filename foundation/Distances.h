// Point-to-object distances, feet of perpendiculars and the on-segment tests of the plan geometry.
#pragma once

#include "foundation/GeometryRecords.h"

// Results of ClassifyPointAlongSegment.
inline constexpr int ALONG_AT_START = 1;
inline constexpr int ALONG_AT_END = 2;
inline constexpr int ALONG_BEYOND_START = 3;
inline constexpr int ALONG_BEYOND_END = 4;
inline constexpr int ALONG_BETWEEN = 5;

double PointDistance2D(const Point2D& p, const Point2D& q);
double PointDistance3D(const Point3D& p, const Point3D& q);
// a*x + b*y + c: the signed distance when the line is normalised.
double LineValue(const Point2D& p, const Line2D& line);
// Signed by the normalised line's sign rule, not by the segment's direction; unsigned to p1 for a point
// segment.
double SignedPointLineDistance(const Point2D& p, const Segment2D& segment);
// Unsigned distance to the ray's infinite line; the direction need not be a unit one (0 when its squared
// length is within GEOM_EPS).
double PointRayDistance(const Point2D& p, const Ray2D& ray);
double PointSegmentDistance(const Point2D& p, const Segment2D& segment);
double PointArcEndDistance(const ArcRecord& arc, const Point2D& p);
double PointArcDistance(const ArcRecord& arc, const Point2D& p);
// The line is the ray when useRay is 1, else the one through the segment's ends.
double PointLineDistance3D(int useRay, const Point3D& p, const Segment3D& segment, const Ray3D& ray);

// The foot of the perpendicular on the segment's infinite line, measured from the end farther from p.
void ProjectPointToLine(Point2D& p, const Segment2D& segment);
// The same foot, measured from p1 with the side chosen by direction angles.
void ProjectPointToLineByAngle(const Segment2D& segment, Point2D& p);
// 1 with p replaced by its foot on the line; 0 for a degenerate line, p unchanged.
int FootOnLine(const Line2D& line, Point2D& p);

// Axis-parallel segments are tested by distance, oblique ones by comparing slopes from p1.
bool PointOnSegment(const Segment2D& segment, const Point2D& p);
// ALONG_AT_START to ALONG_BETWEEN, by distances only: a point beside the segment counts as between its
// ends unless it is clearly nearer to one end than the segment is long.
int ClassifyPointAlongSegment(Segment2D segment, Point2D p);
