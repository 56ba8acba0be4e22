// Small geometry services of the members: the cosine between two segments' directions, where a member's name and
// size texts stand, the slabs an object carries, and lengthening a segment along itself.
#include "structure/MemberGeometry.h"

#include <cmath>

#include "model/DrawObject.h"

namespace {
constexpr double kDegToRad = 0.01745329252;
}

double SegmentCosine(const Segment2D& first, const Segment2D& second) {
  const double dx1 = first.p2.x - first.p1.x, dy1 = first.p2.y - first.p1.y;
  const double dx2 = second.p2.x - second.p1.x, dy2 = second.p2.y - second.p1.y;
  const double l1 = std::hypot(dx1, dy1), l2 = std::hypot(dx2, dy2);
  // Dot product of the two unit vectors, so the sign tells the orientation: (0,0)-(3,4) against
  // (0,0)-(4,3) gives 0.8*0.6 + 0.6*0.8 = 0.96, and swapping the ends of one segment gives -0.96.
  return (dy1 / l1) * (dy2 / l2) + (dx2 / l2) * (dx1 / l1);
}

void PlaceMemberTexts(const MemberTextLayout& layout, const Point2D (&corners)[4], Point2D& namePosition,
                      Point2D& sizePosition) {
  const double a = layout.planAngle * kDegToRad, cs = std::cos(a), sn = std::sin(a);
  // Moves a corner in the member's own axes, with positive across lying to the left of its
  // direction. At 90 degrees, along 10 adds 10 to y and across 10 takes 10 from x.
  const auto at = [&](const Point2D& corner, double along, double across) {
    return Point2D{corner.x + along * cs - across * sn, corner.y + along * sn + across * cs};
  };
  const double w = layout.width;
  const double* nameOffset = layout.nameOffset;
  const double* sizeOffset = layout.sizeOffset;
  if (!layout.combined) {
    namePosition = at(layout.nameOnLeft ? corners[0] : corners[1], nameOffset[0], nameOffset[1]);
    // The size text ends short of the member's end.
    sizePosition = at(layout.sizeOnLeft ? corners[2] : corners[3], -(w + sizeOffset[0]), sizeOffset[1]);
    return;
  }
  // The position is itself the index into corners. Any other value leaves namePosition as the
  // caller passed it, so the caller must have set it beforehand.
  switch (layout.combinedPosition) {
    case 0:
    case 1:
      namePosition = at(corners[layout.combinedPosition], nameOffset[0], nameOffset[1]);
      break;
    case 2:
    case 3:
      // At an end corner the text is set back by its own width plus the size offset: width 30 and
      // offset 5 put it 35 before the corner.
      namePosition = at(corners[layout.combinedPosition], -(w + sizeOffset[0]), sizeOffset[1]);
      break;
    default:
      break;
  }
}

int32_t CountChildSlabs(const CDrawObject* object) {
  int32_t count = 0;
  if (!object) return 0;
  for (int32_t i = 0; i < object->GetChildCount(); ++i)
    if (const CDrawObject* child = object->GetChild(i); child && child->GetKind() == KIND_SLAB) ++count;
  return count;
}

// Also true for a null object, which counts as zero slabs.
bool HasNoChildSlab(const CDrawObject* object) { return CountChildSlabs(object) == 0; }

void ExtendSegment(Point2D& start, Point2D& end, double length, int32_t mode) {
  // For coincident points atan2 gives 0, so the segment then grows along the x axis.
  const double angle = std::atan2(end.y - start.y, end.x - start.x);
  const double ox = length * std::cos(angle), oy = length * std::sin(angle);
  switch (mode) {
    case 0:
      // With length 4, (0,0)-(10,0) becomes (-2,0)-(12,0).
      start = {start.x - ox / 2, start.y - oy / 2};
      end = {end.x + ox / 2, end.y + oy / 2};
      break;
    case 1:
      start = {start.x - ox, start.y - oy};
      break;
    case 2:
      end = {end.x + ox, end.y + oy};
      break;
    default:
      break;
  }
}
