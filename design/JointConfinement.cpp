// Whether the beams at a column's joint confine it: every beam runs on through the joint without a step in level or
// band, and the beams cover at least three quarters of every side of the column.
#include <algorithm>
#include <cmath>
#include <vector>

#include "design/CodeChecks.h"
#include "design/Tolerant.h"
#include "foundation/Distances.h"
#include "foundation/Intersections.h"
#include "model/ModelGeometry.h"
#include "model/Node.h"
#include "model/ObjectKinds.h"
#include "structure/Beam.h"
#include "structure/Column.h"
#include "structure/MemberChains.h"

namespace {

using design::Above;
using design::Below;
using design::Same;

// The offset of a normalised line along the unit normal (a, b) of another.
double OffsetAlong(const Line2D& line, double a, double b) { return line.a * a + line.b * b < 0 ? line.c : -line.c; }

// The band of a beam across the normal: its two face lines' offsets, the lower first.
struct Band {
  double low = 0, high = 0;
};

Band BandOf(const CBeam& beam, double a, double b) {
  Line2D first{}, second{};
  beam.GetLeftFaceLine(first);
  beam.GetRightFaceLine(second);
  first.Normalize();
  second.Normalize();
  const double p = OffsetAlong(first, a, b), q = OffsetAlong(second, a, b);
  return {std::min(p, q), std::max(p, q)};
}

// Of two ranges whose lower ends differ, the one that starts lower must not also end lower: one holds the other.
bool Nested(double low1, double high1, double low2, double high2) {
  if (Same(low1, low2)) return true;
  return low1 < low2 ? !Below(high1, high2) : !Below(high2, high1);
}

// The beam runs on beyond the node with a member whose depth and band do not step against its own.
bool ContinuesThrough(const CBeam& beam, const CNode* node) {
  const CBeam* other = beam.GetNode(0) == node ? GetChainStartAlignedMember(&beam) : GetChainEndAlignedMember(&beam);
  if (!other) return false;
  // Depth: the member with the higher top may not have the higher bottom.
  const double top1 = beam.m_elevation, top2 = other->m_elevation;
  const double bottom1 = top1 - beam.m_height, bottom2 = top2 - other->m_height;
  if (!Same(top1, top2)) {
    const bool firstHigher = top1 > top2;
    if (firstHigher ? Above(bottom1, bottom2) : Above(bottom2, bottom1)) return false;
  }
  Line2D face{};
  beam.GetLeftFaceLine(face);
  face.Normalize();
  const Band own = BandOf(beam, face.a, face.b), theirs = BandOf(*other, face.a, face.b);
  return Nested(own.low, own.high, theirs.low, theirs.high);
}

bool IsJointBeam(const CDrawObject* object) {
  return object && object->GetKind() == KIND_BEAM && object->GetSubtype() == BEAM_SUBTYPE_BEAM;
}

// The length of the side that the beam's band covers.
double CoveredLength(const CBeam& beam, const Segment2D& side) {
  Line2D first{}, second{};
  beam.GetLeftFaceLine(first);
  beam.GetRightFaceLine(second);
  Point2D cut1{}, cut2{};
  const bool cuts1 = IntersectLineSegment(first, side, cut1) != 0;
  const bool cuts2 = IntersectLineSegment(second, side, cut2) != 0;
  if (cuts1 && cuts2) return PointDistance2D(cut1, cut2);
  const bool inside1 = IsPointInsideBeamWidth(&beam, side.p1), inside2 = IsPointInsideBeamWidth(&beam, side.p2);
  if (cuts1 || cuts2) {
    const Point2D& cut = cuts1 ? cut1 : cut2;
    return (inside1 ? PointDistance2D(cut, side.p1) : 0.0) + (inside2 ? PointDistance2D(cut, side.p2) : 0.0);
  }
  return inside1 && inside2 ? PointDistance2D(side.p1, side.p2) : 0.0;
}

}  // namespace

bool IsPointInsideBeamWidth(const CBeam* beam, const Point2D& point) {
  if (!beam) return false;
  Line2D face{};
  beam->GetLeftFaceLine(face);
  if (face.Normalize() != STATUS_DONE) return false;
  const Band band = BandOf(*beam, face.a, face.b);
  const double at = face.a * point.x + face.b * point.y;
  return !Below(at, band.low) && !Above(at, band.high);
}

bool IsJointConfined(const CColumn* column, const CNode* node) {
  if (!column || !node) return false;
  std::vector<const CBeam*> beams;
  for (int32_t i = 0; i < node->GetMemberCount(NODE_LIST_BEAMS); ++i) {
    const CDrawObject* member = node->MemberAt(NODE_LIST_BEAMS, i);
    if (IsJointBeam(member)) beams.push_back(static_cast<const CBeam*>(member));
  }
  for (const CBeam* beam : beams)
    if (!ContinuesThrough(*beam, node)) return false;

  const std::vector<Point2D> outline = column->GetOutlinePoints();
  const auto n = static_cast<int32_t>(outline.size());
  if (n < 3) return false;
  Point2D centre{};
  PolygonCentroid(outline.data(), n, &centre.x, &centre.y);
  for (int32_t i = 0; i < n; ++i) {
    Segment2D side{};
    side.p1 = outline[static_cast<size_t>(i)];
    side.p2 = outline[static_cast<size_t>((i + 1) % n)];
    const Point2D inward{centre.x - (side.p1.x + side.p2.x) / 2, centre.y - (side.p1.y + side.p2.y) / 2};
    double covered = 0;
    for (const CBeam* beam : beams) {
      // The beam's far end: the end that is not at the joint.
      const int32_t far = beam->GetNode(0) == node ? 1 : 0;
      const Point2D towards{centre.x - beam->m_x[far], centre.y - beam->m_y[far]};
      if (inward.x * towards.x + inward.y * towards.y < 0) continue;
      covered += CoveredLength(*beam, side);
    }
    if (Below(covered, 0.75 * PointDistance2D(side.p1, side.p2))) return false;
  }
  return true;
}
