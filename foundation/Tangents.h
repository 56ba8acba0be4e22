// Common tangent lines of two circles, and the tangents from a point to a circle.
#pragma once

#include "foundation/GeometryRecords.h"

// Results of PointCircleTangents besides STATUS_DONE.
inline constexpr int STATUS_POINT_AT_CENTRE = 68;
inline constexpr int STATUS_POINT_INSIDE_CIRCLE = 69;

// Every common tangent of the two circles as the segment from its touching point on the circle of smaller x
// (smaller y when the x are equal) to the one on the other: the two outer tangents first, then the two inner
// ones. A tangent met twice (circles that touch) is given once, so that two circles apart give 4, crossing
// circles 2, circles touching from outside 3, circles touching from inside 1, and nested or concentric ones 0.
// Returns the number written into out.
int CircleCircleTangents(const CircleRecord& c1, const CircleRecord& c2, Segment2D out[4]);

// The segments from the point to where its tangents touch the circle: two, or one when the point lies on the
// circle. STATUS_POINT_AT_CENTRE or STATUS_POINT_INSIDE_CIRCLE with count 0 when there is none.
int PointCircleTangents(const CircleRecord& circle, const Point2D& point, Segment2D out[2], int& count);
