// Small geometry services of the members: the cosine between two segments' directions, where a member's name and
// size texts stand, the slabs an object carries, and lengthening a segment along itself.
#pragma once

#include <cstdint>

#include "foundation/GeometryRecords.h"

class CDrawObject;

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

// The object's children of the slab kind, counted; and whether it has none.
int32_t CountChildSlabs(const CDrawObject* object);
bool HasNoChildSlab(const CDrawObject* object);

// Lengthens the segment along its own direction by `length`: mode 0 half at each end, 1 all before the start, 2 all
// past the end; any other mode leaves it.
void ExtendSegment(Point2D& start, Point2D& end, double length, int32_t mode);
