// Plan segment routines: meeting points away from shared ends, normalised lines, and sideways moves.
#pragma once

#include "foundation/GeometryRecords.h"

// False when the segments share an end (PointsEqual2D); otherwise IntersectSegments.
bool IntersectSegmentsApart(const Segment2D& s1, const Segment2D& s2, Point2D& out);
// LineFromPoints then Line2D::Normalize; the status of the first that fails, else STATUS_DONE.
int NormalizedLineFromSegment(const Segment2D& segment, Line2D& out);
// Moves both ends by the distance along the segment's direction + 90 degrees (to its left for a positive one).
void OffsetSideways(Segment2D& segment, double distance);
// Moves the segment parallel to itself so that its line passes through the point; false, unchanged, when that
// cannot be done.
bool MoveSegmentThroughPoint(Segment2D& segment, const Point2D& point);
