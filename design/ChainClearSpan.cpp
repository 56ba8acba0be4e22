/*
 * Cuts the centre line of a beam chain back to its supports and returns the rest as one straight
 * segment in plan. GetChainClearSpan lays a band from the chain's first node to its last, then
 * settles each end separately: GetBeamEndSupport is asked first, and only where it gives no member
 * does FindCrossingBeamAtChainEnd decide whether trimmed corners set the end. The member passed in
 * serves as the first span, its thickness and angle standing for the whole chain.
 */
#include "design/ChainClearSpan.h"

#include <cmath>
#include <cstring>

#include "design/Rules.h"
#include "foundation/Angles.h"
#include "foundation/Distances.h"
#include "foundation/PolygonOps.h"
#include "model/Node.h"
#include "structure/Beam.h"
#include "structure/BuildingContour.h"
#include "structure/MemberChains.h"

namespace {

Point2D ChainClearSpanNodePoint(const CBeam* member, int32_t i) {
  Point2D p{};
  member->GetNodeXY(i, &p.x, &p.y);
  return p;
}

double ChainClearSpanDistance(const Point2D& a, const Point2D& b) { return std::hypot(b.x - a.x, b.y - a.y); }

// Of the two corners of the member's trimmed outline, projected on the centre line, the projection nearer to the
// reference; the second corner's when both are equally near (the edge of a crossing beam lies square across).
Point2D ChainClearSpanNearerCorner(const CBeam* member, int32_t first, int32_t second, const Line2D& centre,
                                   const Point2D& reference) {
  Point2D a{}, b{};
  member->GetCornerPoint(first, a);
  member->GetCornerPoint(second, b);
  FootOnLine(centre, a);
  FootOnLine(centre, b);
  const double da = ChainClearSpanDistance(a, reference), db = ChainClearSpanDistance(b, reference);
  return da < db - (std::fabs(db) + 1) * 1e-7 ? a : b;
}

}  // namespace

const CBeam* FindCrossingBeamAtChainEnd(const CBeam* member, int32_t end) {
  if (!member) return nullptr;
  const CBeam* t = GetChainEnd(end, member);
  const CNode* node = t ? t->GetNode(end) : nullptr;
  if (!node) return nullptr;
  const CBeam* found = nullptr;
  double largest = 1e-7;
  for (int32_t i = 0; i < node->GetMemberCount(NODE_LIST_BEAMS); ++i) {
    const auto* other = dynamic_cast<const CBeam*>(node->MemberAt(NODE_LIST_BEAMS, i));
    if (!other || other->GetKind() != KIND_BEAM || std::strcmp(other->m_entityId, t->m_entityId) == 0) continue;
    // The crossing beam's direction is read from its own first span, which is also what is
    // returned, whichever of its spans touches this node.
    const CBeam* first = GetFirstSpan(other);
    const double difference = std::fabs(AngleDifference(first->m_planAngle, t->m_planAngle));
    // Turned half round it runs along the chain: the box of its section would have no width.
    if (std::fabs(std::sin(difference * DEG_TO_RAD)) <= 1e-7) continue;
    // Strictly greater, so of two beams at equal angles the one listed first at the node stays.
    if (difference > largest) {
      largest = difference;
      found = first;
    }
  }
  return found;
}

void GetChainClearSpan(const CBeam* member, Segment2D& out) {
  out = {};
  if (!member || member->GetPointCount() < 2) return;
  const CBeam* last = GetLastSpan(member);
  const Point2D a = ChainClearSpanNodePoint(member, 0), b = ChainClearSpanNodePoint(last, 1);
  double xs[4] = {}, ys[4] = {};
  SegmentToRectangleXY(xs, ys, a.x, a.y, b.x, b.y, member->m_thickness, member->m_delta);
  const Point2D start{(xs[0] + xs[1]) / 2, (ys[0] + ys[1]) / 2};
  const Point2D end{(xs[2] + xs[3]) / 2, (ys[2] + ys[3]) / 2};
  const Segment2D centre{start, end};
  Line2D centreLine{};
  LineFromPoints(start, end, centreLine);

  Point2D p0 = start, p1 = end;
  Point2D first{}, lastCut{};
  {
    const BeamEndSupport support = GetBeamEndSupport(member, 0);
    if (support.member) {
      // The centre line runs from start to end, so here the last cut through the support's outline
      // is its face towards the span; at the other end it is the first cut.
      if (LineOutlineExtremes(support.member, centre, first, lastCut, true)) p0 = lastCut;
    } else if (FindCrossingBeamAtChainEnd(member, 0)) {
      // Measured from the far end, the nearer corner is the one that leaves the shorter span.
      p0 = ChainClearSpanNearerCorner(member, 0, 1, centreLine, end);
    }
  }
  {
    const BeamEndSupport support = GetBeamEndSupport(member, 1);
    if (support.member) {
      if (LineOutlineExtremes(support.member, centre, first, lastCut, true)) p1 = first;
    } else if (FindCrossingBeamAtChainEnd(last, 1)) {
      p1 = ChainClearSpanNearerCorner(last, 3, 4, centreLine, start);
    }
  }
  // The end onto the line through the start in the member's direction.
  const double angle = member->m_planAngle * DEG_TO_RAD;
  const Point2D along{std::cos(angle), std::sin(angle)};
  // With along = (1, 0), p0 = (0.2, 0) and p1 = (5.8, 0.01), t is 5.6 and the end becomes (5.8,
  // 0): the sideways offset is dropped.
  const double t = (p1.x - p0.x) * along.x + (p1.y - p0.y) * along.y;
  out.p1 = p0;
  out.p2 = {p0.x + t * along.x, p0.y + t * along.y};
}
