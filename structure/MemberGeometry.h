// Small geometry services of the members: the cosine between two segments' directions, and where a member's
// name and size texts stand.
#pragma once

#include <cstdint>

#include "foundation/GeometryRecords.h"

// The cosine of the angle between the directions of the two segments; neither may have zero length.
double SegmentCosine(const Segment2D& first, const Segment2D& second);

// A member's name and size text positions from its corners (start-left, start-right, end-left, end-right), its
// angle in degrees and the size text's width. Apart, the name stands at a start corner and the size text ends short
// of an end corner; combined, only the name position is set, at the corner `combinedPosition` names.
struct MemberTextLayout {
  double planAngle;
  double width;
  const double* nameOffset;  // along and across the member
  const double* sizeOffset;
  bool nameOnLeft;
  bool sizeOnLeft;
  bool combined;
  int32_t combinedPosition;
};
void PlaceMemberTexts(const MemberTextLayout& layout, const Point2D (&corners)[4], Point2D& namePosition,
                      Point2D& sizePosition);
