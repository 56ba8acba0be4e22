// Where slab design strips find their supports and neighbours, and the clear spans of members.
#include "structure/ClearSpans.h"

#include <cmath>
#include <vector>

#include "foundation/Distances.h"
#include "foundation/Intersections.h"
#include "foundation/LinkedList.h"
#include "foundation/PolygonOps.h"
#include "model/ModelGeometry.h"
#include "model/ModelHelpers.h"
#include "model/Node.h"
#include "model/ObjectKinds.h"
#include "structure/Beam.h"
#include "structure/Column.h"
#include "structure/MemberChains.h"
#include "structure/PanelColumn.h"
#include "structure/Slab.h"

namespace {

// Finds what lies around a slab design strip and where the clear span of a member begins and ends.
// A strip end is first put back on the slab's outline, then measured against the slab's parents
// and the columns at their nodes; the support found leads on to the neighbouring slab and to the
// strip there that continues this one. Clear spans start from the member's corners or its whole
// band, and each end is then moved along the span's line to the face of a column or panel. All
// searches for a nearest object share one pattern: start from a distance larger than a plan can
// hold and replace it only by a strictly smaller one, so the first of equals wins.
constexpr double kFar = 1.7e200;
// A strip end this close to a member or column rests on it.
constexpr double kSupportReach = 0.01;
// A crossing of the strip with a column this close to a slab lies in that slab.
constexpr double kCrossingReach = 0.001;

// The strip's end on the slab's outline: its line clipped to the slab again, for the stored segment may have been
// drawn short of the edges.
Point2D StripEndOnOutline(const CSlab* slab, const CSlabStrip& strip, int32_t end) {
  // The strip's own segment is the starting value, and the clip works on the record in place, so
  // the end is read from the record and not from the strip.
  LineClipRecord chord{strip.GetLine(), strip.GetSegment()};
  ClipLineToOutline(chord, slab);
  return end == 0 ? chord.segment.p1 : chord.segment.p2;
}

// Forced: a support is a support in either working mode and whatever the display switches hide.
double Pick(CDrawObject* object, const Point2D& p) { return object->PickDistance(p.x, p.y, true); }

// Null both for an end without a node and for a node without a column, so callers need just one
// test.
CDrawObject* FirstColumnAt(const CDrawObject* object, int32_t end) {
  const CNode* node = object->GetNode(end);
  return node ? node->GetFirstColumn() : nullptr;
}

// Null is accepted and answers false, which lets the loops over children pass their entries in
// untested.
bool IsOtherSlab(const CDrawObject* object, const CSlab* slab) {
  return object && object->GetKind() == KIND_SLAB && object != slab;
}

Point2D Middle(const Point2D& a, const Point2D& b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

Point2D NodePointOf(const CDrawObject* object, int32_t i) {
  Point2D p{};
  object->GetNodeXY(i, &p.x, &p.y);
  return p;
}

// The tolerance is scaled by the second argument, so the coefficient of the reference line belongs
// there.
bool SameLineCoefficient(double a, double b) { return std::fabs(a - b) <= tol(b); }

// The slab across a column: the column's edges the strip's line crosses, and the slabs of the node's members
// (which members depends on the slab's type) that one of those crossings lies in.
CSlab* SlabAcrossColumn(const CSlab* slab, const CSlabStrip& strip, CDrawObject* column, const Point2D& p) {
  // The slab's type decides which members of the node carry the candidate slabs. Any type other
  // than floor or raft leaves the list at -1 and the search ends with null.
  int32_t list = -1;
  if (slab->m_type == SLAB_TYPE_FLOOR) list = NODE_LIST_BEAMS;
  if (slab->m_type == SLAB_TYPE_RAFT) list = NODE_LIST_FOUNDATIONS;
  const CNode* node = column->GetNode(0);
  if (list < 0 || !node) return nullptr;

  const Line2D line = strip.GetLine();
  // The outline is a closed polygon: the modulo joins the last point to the first, so with four
  // corners side 3 runs from point 3 back to point 0.
  const std::vector<Point2D> outline = column->GetOutlinePoints();
  std::vector<Point2D> crossings;
  for (size_t i = 0; i < outline.size(); ++i) {
    Point2D x{};
    if (IntersectLineSegment(line, {outline[i], outline[(i + 1) % outline.size()]}, x)) crossings.push_back(x);
  }

  CSlab* nearest = nullptr;
  // Two tests with different points: a candidate must touch a place where the strip's line crosses
  // the column, and among those that do, the one nearest to the strip's end p is taken. Distance
  // to p alone could choose a slab beside the line.
  double best = kFar;
  for (int32_t m = 0; m < node->GetMemberCount(list); ++m) {
    const CDrawObject* member = node->MemberAt(list, m);
    if (!member) continue;
    for (int32_t c = 0; c < member->GetChildCount(); ++c) {
      CDrawObject* child = member->GetChild(c);
      if (!IsOtherSlab(child, slab)) continue;
      bool crossed = false;
      for (const Point2D& x : crossings)
        if (Pick(child, x) < kCrossingReach) crossed = true;
      if (!crossed) continue;
      const double d = Pick(child, p);
      if (d < best) {
        best = d;
        nearest = dynamic_cast<CSlab*>(child);
      }
    }
  }
  return nearest;
}

}  // namespace

// The first parent within reach wins, not the nearest one, so the order of the slab's parents
// matters. Each parent is tested before the columns at its two nodes; an end that touches both a
// beam and that beam's column is therefore reported as resting on the beam.
CDrawObject* FindSlabRebarSupport(const CSlab* slab, const CSlabStrip& strip, int32_t end) {
  if (!slab) return nullptr;
  const Point2D p = StripEndOnOutline(slab, strip, end);
  for (int32_t i = 0; i < slab->GetParentCount(); ++i) {
    CDrawObject* parent = slab->GetParent(i);
    if (!parent || (parent->GetKind() != KIND_BEAM && parent->GetKind() != KIND_STRIP_FOUNDATION)) continue;
    if (Pick(parent, p) < kSupportReach) return parent;
    for (int32_t node = 0; node < 2; ++node) {
      CDrawObject* column = FirstColumnAt(parent, node);
      if (column && Pick(column, p) < kSupportReach) return column;
    }
  }
  return nullptr;
}

CDrawObject* GetRebarStartSupport(const CSlab* slab, const CSlabStrip& strip) {
  return FindSlabRebarSupport(slab, strip, 0);
}
CDrawObject* GetRebarEndSupport(const CSlab* slab, const CSlabStrip& strip) {
  return FindSlabRebarSupport(slab, strip, 1);
}

namespace {
// Passing the same kind twice asks for a single kind, as the column getters do.
CDrawObject* OfKinds(CDrawObject* object, int32_t kind1, int32_t kind2) {
  return object && (object->GetKind() == kind1 || object->GetKind() == kind2) ? object : nullptr;
}
}  // namespace

// The support is searched once and then filtered by kind. Null can therefore mean that there is no
// support at all or that the end rests on a column.
CDrawObject* GetRebarStartBeam(const CSlab* slab, const CSlabStrip& strip) {
  return OfKinds(GetRebarStartSupport(slab, strip), KIND_BEAM, KIND_STRIP_FOUNDATION);
}
CDrawObject* GetRebarEndBeam(const CSlab* slab, const CSlabStrip& strip) {
  return OfKinds(GetRebarEndSupport(slab, strip), KIND_BEAM, KIND_STRIP_FOUNDATION);
}
CDrawObject* GetRebarStartColumn(const CSlab* slab, const CSlabStrip& strip) {
  return OfKinds(GetRebarStartSupport(slab, strip), KIND_COLUMN, KIND_COLUMN);
}
CDrawObject* GetRebarEndColumn(const CSlab* slab, const CSlabStrip& strip) {
  return OfKinds(GetRebarEndSupport(slab, strip), KIND_COLUMN, KIND_COLUMN);
}

// Unlike FindSlabRebarSupport, this sets no limit on the distance: the nearest parent or node
// column is used however far it lies. The strip passed on is the same for every slab, since it is
// clipped afresh to the outline of whichever slab is asked.
CSlab* FindNearestSlabSupport(const CSlab* slab, const CSlabStrip& strip, int32_t end, bool check) {
  if (!slab) return nullptr;
  const Point2D p = StripEndOnOutline(slab, strip, end);

  // Parents and columns compete in one ranking. As a later candidate must be strictly nearer, a
  // parent keeps its place against its own column at equal distance.
  CDrawObject* support = nullptr;
  double best = kFar;
  const auto consider = [&](CDrawObject* candidate) {
    if (!candidate) return;
    const double d = Pick(candidate, p);
    if (d < best) {
      best = d;
      support = candidate;
    }
  };
  for (int32_t i = 0; i < slab->GetParentCount(); ++i) {
    CDrawObject* parent = slab->GetParent(i);
    if (!parent) continue;
    consider(parent);
    consider(FirstColumnAt(parent, 0));
    consider(FirstColumnAt(parent, 1));
  }
  if (!support) return nullptr;

  CSlab* neighbour = nullptr;
  if (support->GetKind() == KIND_COLUMN) {
    neighbour = SlabAcrossColumn(slab, strip, support, p);
  } else {
    // There is no early exit, so of several other slabs on this support the last child decides.
    for (int32_t c = 0; c < support->GetChildCount(); ++c) {
      CDrawObject* child = support->GetChild(c);
      if (IsOtherSlab(child, slab)) neighbour = dynamic_cast<CSlab*>(child);
    }
  }
  // From a slab truly across the support the same end of the strip leads on, away from this slab; one that leads
  // back here lies on this side of it.
  if (neighbour && check && FindNearestSlabSupport(neighbour, strip, end, false) == slab) return nullptr;
  return neighbour;
}

CSlab* FindNearestSlabSupportStart(const CSlab* slab, const CSlabStrip& strip) {
  return FindNearestSlabSupport(slab, strip, 0, true);
}
CSlab* FindNearestSlabSupportEnd(const CSlab* slab, const CSlabStrip& strip) {
  return FindNearestSlabSupport(slab, strip, 1, true);
}

// The neighbour is found from the strip's end on the outline, but the distances between strips are
// measured from the stored segments.
const CSlabStrip* FindSlabRebarAcross(const CSlab* slab, const CSlabStrip& strip, int32_t end) {
  const CSlab* neighbour = FindNearestSlabSupport(slab, strip, end, true);
  if (!neighbour) return nullptr;
  const Segment2D own = strip.GetSegment();
  const Point2D p = end == 0 ? own.p1 : own.p2;
  const Line2D line = strip.GetLine();

  const CSlabStrip* nearest = nullptr;
  double best = kFar;
  for (const CSlabStrip& other : neighbour->m_strips) {
    const Line2D l = other.GetLine();
    // A line drawn the opposite way has a and b with their signs changed, so both signs are tried.
    // The third coefficient is not compared; among parallel strips the distance below decides.
    const bool same = SameLineCoefficient(l.a, line.a) && SameLineCoefficient(l.b, line.b);
    const bool reversed = SameLineCoefficient(l.a, -line.a) && SameLineCoefficient(l.b, -line.b);
    if (!same && !reversed) continue;
    const Segment2D s = other.GetSegment();
    // Opposite ends face each other across the support: beyond this strip's start lies the other's
    // end, and beyond its end the other's start.
    const double d = PointDistance2D(end == 0 ? s.p2 : s.p1, p);
    if (d < best) {
      best = d;
      nearest = &other;
    }
  }
  return nearest;
}

const CSlabStrip* FindSlabRebarAcrossStart(const CSlab* slab, const CSlabStrip& strip) {
  return FindSlabRebarAcross(slab, strip, 0);
}
const CSlabStrip* FindSlabRebarAcrossEnd(const CSlab* slab, const CSlabStrip& strip) {
  return FindSlabRebarAcross(slab, strip, 1);
}

// Clear spans

void ClipSpanPointToSupport(const CDrawObject* support, const Line2D& line, Point2D& point, const Point2D& reference) {
  if (!support) return;
  const std::vector<Point2D> outline = support->GetOutlinePoints();
  if (outline.empty()) return;
  // Starting from the point's present distance is what keeps a span from growing. With the
  // reference at x = 5, the point at 0 and column faces at -0.2 and 0.2, the distances are 5, 5.2
  // and 4.8, so the point moves to 0.2.
  double best = PointDistance2D(point, reference);
  bool moved = false;
  for (size_t i = 0; i < outline.size(); ++i) {
    Point2D x{};
    if (!IntersectLineSegment(line, {outline[i], outline[(i + 1) % outline.size()]}, x)) continue;
    const double d = PointDistance2D(x, reference);
    if (d < best) {
      point = x;
      best = d;
      moved = true;
    }
  }
  if (moved) return;
  // The line passes beside the support: stop at the level of its middle instead.
  Point2D foot{};
  // This is also reached when the line does cut the outline but no crossing is nearer than the
  // point was. The foot of the centroid has to pass the same test of being nearer.
  PolygonCentroid(outline.data(), static_cast<int32_t>(outline.size()), &foot.x, &foot.y);
  if (FootOnLine(line, foot) && PointDistance2D(foot, reference) < best) point = foot;
}

void ClipSpanPointToPanel(const CBeam* member, const CBeam* panel, const Line2D& line, Point2D& point,
                          const Point2D& reference) {
  if (!member || !panel) return;
  // The member is itself among the beams of its node, so without this test a panel would be cut by
  // its own faces. The comparison is by place, start with start and end with end, not by pointer.
  if (PointsEqual2D(NodePointOf(panel, 0), NodePointOf(member, 0)) &&
      PointsEqual2D(NodePointOf(panel, 1), NodePointOf(member, 1)))
    return;
  // A column on the stack lends the panel its outline for the one call and is never attached to a
  // node here.
  CColumn column(member->GetWindow());
  MakeColumnFromPanel(panel, &column);
  ClipSpanPointToSupport(&column, line, point, reference);
}

void ClearSpanPoints(const CBeam* first, const CBeam* last, Segment2D& out) {
  if (!first || !last) return;
  const CNode* startNode = first->GetNode(0);
  const CNode* endNode = last->GetNode(1);
  CDrawObject* startColumn = startNode ? startNode->GetFirstColumn() : nullptr;
  CDrawObject* endColumn = endNode ? endNode->GetFirstColumn() : nullptr;
  // The first span alone decides whether the whole chain is treated as a panel, and its thickness
  // and offset serve for the whole band.
  const bool panel = first->m_subtype == BEAM_SUBTYPE_PANEL;

  // A member whose outline has not been built yet has no trimmed corners: its whole band stands for them.
  const auto hasOutline = [](const CBeam* member) { return member->m_outline && member->m_outline->GetCount() > 0; };
  Point2D p{}, q{};
  if (panel || !hasOutline(first) || !hasOutline(last)) {
    // A panel's ends are not trimmed at its columns the way a beam's are: start from its whole band.
    const Point2D a = NodePointOf(first, 0), b = NodePointOf(last, 1);
    Point2D band[4];
    SegmentToRectangle(band, a.x, a.y, b.x, b.y, first->m_thickness, first->m_delta);
    p = Middle(band[0], band[1]);
    q = Middle(band[2], band[3]);
  } else {
    Point2D c0{}, c1{}, c3{}, c4{};
    first->GetCornerPoint(0, c0);
    first->GetCornerPoint(1, c1);
    last->GetCornerPoint(3, c3);
    last->GetCornerPoint(4, c4);
    p = Middle(c0, c1);
    q = Middle(c3, c4);
  }
  Line2D line{};
  // Start and end at one place define no line; the points are then handed back unclipped.
  if (LineFromPoints(p, q, line) == STATUS_DONE) {
    // Each end is clipped against the other end's position from before any clipping. Using p and q
    // themselves would make the result for one end depend on what had already happened to the
    // other.
    const Point2D p0 = p, q0 = q;
    const auto panelsAt = [](const CNode* node, const auto& clip) {
      if (!node) return;
      for (int32_t i = 0; i < node->GetMemberCount(NODE_LIST_BEAMS); ++i) {
        const auto* other = dynamic_cast<const CBeam*>(node->MemberAt(NODE_LIST_BEAMS, i));
        if (other && other->m_subtype == BEAM_SUBTYPE_PANEL) clip(other);
      }
    };
    if (!panel && !startColumn)
      panelsAt(startNode, [&](const CBeam* wall) { ClipSpanPointToPanel(first, wall, line, p, q0); });
    if (!panel && !endColumn)
      panelsAt(endNode, [&](const CBeam* wall) { ClipSpanPointToPanel(last, wall, line, q, p0); });
    if (startColumn) ClipSpanPointToSupport(startColumn, line, p, q0);
    if (endColumn) ClipSpanPointToSupport(endColumn, line, q, p0);
  }
  out = Segment2D{p, q};
}

void GetClearSpanPoints(const CBeam* member, Segment2D& out) { ClearSpanPoints(member, member, out); }

void GetChainClearSpanPoints(const CBeam* member, Segment2D& out) {
  if (!member) return;
  ClearSpanPoints(GetFirstSpan(member), GetLastSpan(member), out);
}

// The span starts zeroed and a null member leaves it so, which gives a length of 0.
double GetClearSpanLength(const CBeam* member) {
  Segment2D span{};
  GetClearSpanPoints(member, span);
  return PointDistance2D(span.p1, span.p2);
}

CDrawObject* FindSlabBesideMember(const CDrawObject* member, int32_t side) {
  if (!member || member->GetPointCount() < 2) return nullptr;
  const Point2D a = NodePointOf(member, 0), b = NodePointOf(member, 1);
  Point2D band[4];
  SegmentToRectangle(band, a.x, a.y, b.x, b.y, member->m_thickness, member->m_delta);
  // The middle is that of the band and not of the node line, so a member set off from its nodes is
  // still measured from its own centre.
  const Point2D centre = Middle(Middle(band[0], band[1]), Middle(band[2], band[3]));
  constexpr double kDegToRad = 3.14159265358979323846 / 180.0;
  constexpr double kReach = 10000;
  // With a plan angle of 0 the member runs along +x; side 1 gives -90 degrees, a ray along -y,
  // which is its right hand. The ray is finite but longer than a plan, and being one-sided it does
  // not meet slabs that lie wholly on the other side.
  const double angle = (member->m_planAngle + (side == 1 ? -90.0 : 90.0)) * kDegToRad;
  const Segment2D ray{centre, {centre.x + kReach * std::cos(angle), centre.y + kReach * std::sin(angle)}};

  CDrawObject* nearest = nullptr;
  double best = kFar;
  for (int32_t c = 0; c < member->GetChildCount(); ++c) {
    CDrawObject* slab = member->GetChild(c);
    if (!slab || slab->GetKind() != KIND_SLAB) continue;
    const std::vector<Point2D> outline = slab->GetOutlinePoints();
    for (size_t i = 0; i < outline.size(); ++i) {
      Point2D x{};
      if (!IntersectSegments(ray, {outline[i], outline[(i + 1) % outline.size()]}, x)) continue;
      const double d = PointDistance2D(x, centre);
      if (d < best) {
        best = d;
        nearest = slab;
      }
    }
  }
  return nearest;
}
