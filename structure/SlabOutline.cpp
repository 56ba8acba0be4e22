// The slab's regeneration: its outline from the faces of its bounding members and the columns at their joints, its
// area and G, the joist lines of ribbed and waffle slabs with the gaps they leave, and its design strips.
#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "foundation/Clipping.h"
#include "foundation/Distances.h"
#include "foundation/Intersections.h"
#include "foundation/LinkedList.h"
#include "foundation/PolygonOps.h"
#include "model/DrawObjectGeometry.h"
#include "model/DrawingWndModel.h"
#include "model/ModelGeometry.h"
#include "model/ModelHelpers.h"
#include "model/Node.h"
#include "model/ObjectKinds.h"
#include "structure/Beam.h"
#include "structure/Slab.h"

namespace {

// A strip laid again and again without leaving the slab's box would never end: no slab holds this many joists.
constexpr int32_t kMaxStripRounds = 1000000;

// Equal within the tolerance scaled by the second point's coordinates.
bool SamePoint(const Point2D& p, const Point2D& q) {
  return std::fabs(p.x - q.x) <= tol(q.x) && std::fabs(p.y - q.y) <= tol(q.y);
}

bool Greater(double x, double y) { return x > y + tol(y); }

// Members whose bands bound a slab: walls, beams and panels, strip foundations, and their slab-edge kinds.
bool BoundsSlabs(int32_t kind) {
  return kind == KIND_WALL || kind == KIND_ARCH_SLAB_EDGE || kind == KIND_BEAM || kind == KIND_STRUCT_SLAB_EDGE ||
         kind == KIND_STRIP_FOUNDATION || kind == KIND_RAFT_SLAB_EDGE;
}

int32_t NodeIdAt(const CDrawObject* member, size_t end) {
  return end < member->m_nodeIds.size() ? member->m_nodeIds[end] : 0;
}

// Where the member's node at the end stands; its own end point when the node is gone.
Point2D NodePosition(const CDrawObject* member, size_t end) {
  if (const CNode* node = member->GetNode(static_cast<int32_t>(end))) return {node->GetX(), node->GetY()};
  if (member->GetPointCount() > static_cast<int32_t>(end)) return {member->m_x[end], member->m_y[end]};
  return {0, 0};
}

Point2D EndPoint(const CDrawObject* member, size_t end) {
  if (member->GetPointCount() > static_cast<int32_t>(end)) return {member->m_x[end], member->m_y[end]};
  return {0, 0};
}

// When the face's end (its second point) lies inside the polygon, the point where the face, coming from its other
// end, enters it; false, and the point as it was, otherwise.
bool StopWhereFaceEnters(const std::vector<Point2D>& ring, const Segment2D& face, Point2D& point) {
  const auto n = static_cast<int32_t>(ring.size());
  uint8_t where = POLYGON_POINT_OUTSIDE;
  if (n < 3 || !PointInPolygonEx(face.p2, ring.data(), n, &where) || where != POLYGON_POINT_INSIDE) return false;
  double best = FAR_VALUE;
  for (int32_t i = 0; i < n; ++i) {
    Point2D crossing{};
    if (!IntersectSegments(face, Segment2D{ring[static_cast<size_t>(i)], ring[static_cast<size_t>((i + 1) % n)]},
                           crossing))
      continue;
    const double d = PointDistance2D(crossing, face.p2);
    if (d < best) {
      best = d;
      point = crossing;
    }
  }
  return best < FAR_VALUE;
}

// The joist-line generator's records as the slab keeps them.
std::vector<SlabJoistLine> TakeJoistLines(CLinkedList& list) {
  std::vector<SlabJoistLine> lines;
  lines.reserve(static_cast<size_t>(list.GetCount()));
  while (list.GetCount() > 0) {
    auto* piece = static_cast<TaggedSegment*>(list.RemoveHead());
    lines.push_back({piece->segment, static_cast<BYTE>(piece->tag ? 1 : 0), piece->index});
    delete piece;
  }
  return lines;
}

// A direction lays joists only when a step of D2 + W moves it on.
bool StepsForward(double spacing, double width) {
  const double step = spacing + width;
  return std::isfinite(spacing) && std::isfinite(width) && std::isfinite(step) && step > 0;
}

}  // namespace

// The bounding chain

void CSlab::NormalizeBoundingChain() {
  if (GetParentCount() < 2) return;
  const CDrawObject* first = GetParent(0);
  const CDrawObject* second = GetParent(1);
  if (!first || !second) return;
  const int32_t end = NodeIdAt(first, 1);
  if (end == NodeIdAt(second, 0) || end == NodeIdAt(second, 1)) return;
  std::reverse(m_parents.begin(), m_parents.end());
  m_referenceSide = m_referenceSide == 4 ? 3 : 4;
}

bool CSlab::IsLastMemberAtEnd() const {
  const CDrawObject* first = GetParent(0);
  const CDrawObject* last = GetParent(GetParentCount() - 1);
  if (!first || !last) return false;
  const Point2D p0 = NodePosition(first, 0), p1 = NodePosition(first, 1);
  const Point2D l0 = NodePosition(last, 0), l1 = NodePosition(last, 1);
  return std::min(PointDistance2D(p1, l0), PointDistance2D(p1, l1)) <
         std::min(PointDistance2D(p0, l0), PointDistance2D(p0, l1));
}

bool CSlab::GetMemberCorner(const CDrawObject* member, int32_t end, int32_t side, Point2D& corner) const {
  if (!member || !BoundsSlabs(member->GetKind())) return false;
  // Codes 0 and 1 are the start on sides 3 and 4, codes 3 and 4 the end.
  const int32_t code = (end == 0 ? 0 : 3) + (side == 4 ? 1 : 0);
  const int32_t farCode = (end == 0 ? 3 : 0) + (side == 4 ? 1 : 0);
  Point2D own{}, far{};
  if (!member->GetBandCorner(code, own)) return false;
  corner = own;
  const CNode* node = member->GetNode(end == 0 ? 0 : 1);
  if (!node || !member->GetBandCorner(farCode, far)) return true;
  // Members mitred at a column meet inside it; the slab stops where the face enters the column, as the members'
  // drawn faces do, and goes round the column from there.
  if (const CDrawObject* column = node->GetFirstColumn()) {
    StopWhereFaceEnters(column->GetOutlinePoints(), Segment2D{far, own}, corner);
    return true;
  }
  // A panel cuts the beams that run into it, but a beam keeps its corner at the node, inside the panel: the slab
  // stops where the face enters the panel and runs on along the panel's face, never out to the panel's ends.
  for (int32_t i = 0; i < node->GetMemberCount(NODE_LIST_BEAMS); ++i) {
    const CDrawObject* panel = node->MemberAt(NODE_LIST_BEAMS, i);
    if (!panel || panel == member || panel->GetSubtype() != BEAM_SUBTYPE_PANEL || panel->GetPointCount() < 2) continue;
    std::vector<Point2D> band(4);
    SegmentToRectangle(band.data(), panel->m_x[0], panel->m_y[0], panel->m_x[1], panel->m_y[1], panel->m_thickness,
                       panel->m_delta);
    if (StopWhereFaceEnters(band, Segment2D{far, own}, corner)) break;
  }
  return true;
}

void CSlab::AddOutlinePoint(double x, double y) {
  const Point2D p{x, y};
  for (int32_t i = 0; i < m_pointCount; ++i)
    if (SamePoint(p, Point2D{m_x[static_cast<size_t>(i)], m_y[static_cast<size_t>(i)]})) return;
  AppendNodePoint(x, y, 0);
}

// The joints

void CSlab::SnapToJointOutline(Point2D& point, const Point2D* outline, int32_t n) {
  if (!outline || n < 2) return;
  for (int32_t i = 0; i < n; ++i)
    if (PointOnSegment(Segment2D{outline[i], outline[(i + 1) % n]}, point)) return;
  double best = FAR_VALUE;
  Point2D nearest = point;
  for (int32_t i = 0; i < n; ++i) {
    Line2D line{};
    if (LineFromPoints(outline[i], outline[(i + 1) % n], line) != STATUS_DONE) continue;
    Point2D foot = point;
    if (!FootOnLine(line, foot)) continue;
    const double d = PointDistance2D(point, foot);
    if (d < best) {
      best = d;
      nearest = foot;
    }
  }
  if (best < FAR_VALUE && PointOnPolygonBoundary(nearest, outline, n)) {
    point = nearest;
    return;
  }
  best = FAR_VALUE;
  for (int32_t i = 0; i < n; ++i) {
    const double d = PointDistance2D(point, outline[i]);
    if (d < best) {
      best = d;
      nearest = outline[i];
    }
  }
  point = nearest;
}

void CSlab::WalkJointOutline(int32_t nodeId, const Point2D& from, const Point2D& to) {
  if (SamePoint(from, to) || !m_window) return;
  const CNode* node = m_window->FindNode(nodeId);
  const CDrawObject* column = node ? node->GetFirstColumn() : nullptr;
  if (!column) return;
  std::vector<Point2D> ring = column->GetOutlinePoints();
  const auto n = static_cast<int32_t>(ring.size());
  if (n < 3) return;
  // The outline turns the other way round the slab, so it goes round the column against the slab's sense.
  NormalizePolygon(m_referenceSide == 4 ? NORMALIZE_COUNTERCLOCKWISE : NORMALIZE_CLOCKWISE, ring.data(), n);
  Point2D start = from, finish = to;
  SnapToJointOutline(start, ring.data(), n);
  SnapToJointOutline(finish, ring.data(), n);
  AddOutlinePoint(start.x, start.y);
  const auto edge = [&ring, n](int32_t i) {
    return Segment2D{ring[static_cast<size_t>(i)], ring[static_cast<size_t>((i + 1) % n)]};
  };
  int32_t first = -1;
  for (int32_t i = 0; i < n && first < 0; ++i)
    if (PointOnSegment(edge(i), start)) first = i;
  if (first >= 0) {
    for (int32_t k = 1; k <= n; ++k) {
      const int32_t vertex = (first + k) % n;
      // The edge that ends at the vertex.
      if (PointOnSegment(edge((vertex + n - 1) % n), finish)) break;
      AddOutlinePoint(ring[static_cast<size_t>(vertex)].x, ring[static_cast<size_t>(vertex)].y);
    }
  }
  AddOutlinePoint(finish.x, finish.y);
}

void CSlab::RemoveFoldBacks() {
  const int32_t n = m_pointCount;
  if (n < 3) return;
  std::vector<Point2D> points(static_cast<size_t>(n));
  for (int32_t i = 0; i < n; ++i)
    points[static_cast<size_t>(i)] = {m_x[static_cast<size_t>(i)], m_y[static_cast<size_t>(i)]};
  std::vector<Point2D> kept;
  for (int32_t i = 0; i < n; ++i) {
    const Point2D& before = points[static_cast<size_t>((i + n - 1) % n)];
    const Point2D& here = points[static_cast<size_t>(i)];
    const Point2D& after = points[static_cast<size_t>((i + 1) % n)];
    if (PointOnSegment(Segment2D{here, after}, before) || PointOnSegment(Segment2D{before, here}, after)) continue;
    kept.push_back(here);
  }
  if (static_cast<int32_t>(kept.size()) == n) return;
  RemoveNodePoints(m_pointCount);
  for (const Point2D& p : kept) AppendNodePoint(p.x, p.y, 0);
}

bool CSlab::RebuildOutline() {
  NormalizeBoundingChain();
  const CDrawObject* first = GetParent(0);
  if (!first || GetParentCount() < 2) return false;
  const std::vector<Point2D> previous = GetOutlinePoints();
  RemoveNodePoints(m_pointCount);
  const int32_t side = m_referenceSide == 4 ? 4 : 3;
  const int32_t other = side == 4 ? 3 : 4;
  // A chain that closes at parent 0's end runs along it from its end to its start, on its other side.
  const bool atEnd = IsLastMemberAtEnd();
  Point2D corner{0, 0};
  if (atEnd)
    GetMemberCorner(first, 0, other, corner);
  else
    GetMemberCorner(first, 1, side, corner);
  AddOutlinePoint(corner.x, corner.y);
  int32_t current = NodeIdAt(first, 1);
  Point2D currentAt = NodePosition(first, 1);
  for (int32_t i = 1; i < GetParentCount(); ++i) {
    const CDrawObject* member = GetParent(i);
    if (!member) continue;
    bool forward = false;
    if (current != 0 && NodeIdAt(member, 0) == current)
      forward = true;
    else if (current != 0 && NodeIdAt(member, 1) == current)
      forward = false;
    else
      forward = PointDistance2D(EndPoint(member, 0), currentAt) < PointDistance2D(EndPoint(member, 1), currentAt);
    const size_t near = forward ? 0 : 1, far = forward ? 1 : 0;
    const int32_t face = forward ? side : other;
    Point2D next = corner;
    GetMemberCorner(member, static_cast<int32_t>(near), face, next);
    WalkJointOutline(current, corner, next);
    AddOutlinePoint(next.x, next.y);
    corner = next;
    GetMemberCorner(member, static_cast<int32_t>(far), face, corner);
    AddOutlinePoint(corner.x, corner.y);
    current = NodeIdAt(member, far);
    currentAt = NodePosition(member, far);
  }
  Point2D closing = corner;
  if (atEnd)
    GetMemberCorner(first, 1, other, closing);
  else
    GetMemberCorner(first, 0, side, closing);
  WalkJointOutline(current, corner, closing);
  AddOutlinePoint(closing.x, closing.y);
  RemoveFoldBacks();
  if (m_pointCount < 3) {
    // Members that give no faces make no area: the slab keeps the outline it had.
    RemoveNodePoints(m_pointCount);
    for (const Point2D& p : previous) AppendNodePoint(p.x, p.y, 0);
    return false;
  }
  return true;
}

// Joists

bool NearerMemberFaceLine(const CDrawObject* member, const Point2D& point, Line2D& line) {
  if (!member) return false;
  Line2D faces[2] = {};
  if (const auto* beam = dynamic_cast<const CBeam*>(member)) {
    beam->GetFaceLine(3, faces[0]);
    beam->GetFaceLine(1, faces[1]);
  } else {
    // Other members give the lines through their band's corners: the left side, then the right.
    Point2D c[4] = {};
    if (!member->GetBandCorner(0, c[0]) || !member->GetBandCorner(3, c[1]) || !member->GetBandCorner(1, c[2]) ||
        !member->GetBandCorner(4, c[3]))
      return false;
    if (LineFromPoints(c[0], c[1], faces[0]) != STATUS_DONE || LineFromPoints(c[2], c[3], faces[1]) != STATUS_DONE)
      return false;
  }
  for (Line2D& face : faces)
    if (face.Normalize() != STATUS_DONE) return false;
  const double d0 = std::fabs(LineValue(point, faces[0]));
  const double d1 = std::fabs(LineValue(point, faces[1]));
  line = Greater(d0, d1) ? faces[1] : faces[0];
  return true;
}

void CSlab::UpdateReferenceLine(int32_t direction) {
  const int32_t index = m_referenceMember[direction];
  if (index < 0 || index >= GetParentCount()) return;
  double x = 0, y = 0;
  if (!GetCentroid(&x, &y)) return;
  NearerMemberFaceLine(GetParent(index), Point2D{x, y}, m_referenceLine[direction]);
}

void CSlab::LayJoistLines(int32_t direction, double first, double spacing, double width, int32_t typical1,
                          int32_t typical2) {
  m_joistLines[direction].clear();
  if (!StepsForward(spacing, width)) return;
  CLinkedList list;
  GenerateParallelLinesInOutline(this, direction, &list, first, spacing, width, typical1, typical2, true, true);
  m_joistLines[direction] = TakeJoistLines(list);
}

void CSlab::CutSegmentsByStrip(const Line2D& line1, const Line2D& line2, std::vector<SlabJoistLine>& segments) {
  const size_t n = segments.size();
  for (size_t i = 0; i < n; ++i) {
    const Segment2D s = segments[i].segment;
    Point2D x1{}, x2{};
    const bool cuts1 = IntersectLineSegment(line1, s, x1) != 0;
    const bool cuts2 = IntersectLineSegment(line2, s, x2) != 0;
    if (cuts1 && cuts2) {
      Point2D points[4] = {s.p1, s.p2, x1, x2};
      const double dx = s.p2.x - s.p1.x, dy = s.p2.y - s.p1.y;
      std::sort(std::begin(points), std::end(points), [&](const Point2D& a, const Point2D& b) {
        return (a.x - s.p1.x) * dx + (a.y - s.p1.y) * dy < (b.x - s.p1.x) * dx + (b.y - s.p1.y) * dy;
      });
      segments[i].segment = {points[0], points[1]};
      SlabJoistLine rest = segments[i];
      rest.segment = {points[2], points[3]};
      segments.push_back(rest);
    } else if (cuts1 || cuts2) {
      // Of the ends and the crossing, the one inside the strip is nearest to both lines together; on a tie the
      // crossing stays, as the strip's edge.
      const Point2D crossing = cuts1 ? x1 : x2;
      const auto within = [&](const Point2D& p) {
        return std::fabs(LineValue(p, line1)) + std::fabs(LineValue(p, line2));
      };
      const double w1 = within(s.p1), w2 = within(s.p2), wx = within(crossing);
      const bool firstInside = w1 <= w2;
      const double wEnd = firstInside ? w1 : w2;
      if (wEnd < wx || std::fabs(wEnd - wx) <= tol(wx)) {
        if (firstInside)
          segments[i].segment.p1 = crossing;
        else
          segments[i].segment.p2 = crossing;
      }
    }
  }
}

void CSlab::CutByJoistStrips(int32_t direction, double first, double spacing, double width,
                             std::vector<SlabJoistLine>& segments) const {
  if (!StepsForward(spacing, width) || !std::isfinite(first)) return;
  const Box2D& box = m_extents;
  for (const double sign : {1.0, -1.0}) {
    Line2D line = m_referenceLine[direction];
    double d[4] = {0, 0, 0, 0};
    RectangleLineDistances(line, d[0], d[1], d[2], d[3], box);
    line.c += sign * first;
    for (int32_t round = 0; round < kMaxStripRounds; ++round) {
      const Line2D near = line;
      line.c += sign * width;
      CutSegmentsByStrip(near, line, segments);
      line.c += sign * spacing;
      if (RectangleLineDistances(line, d[0], d[1], d[2], d[3], box)) break;
      // A step lost in the line's own magnitude never moves it on.
      if (line.c == near.c) break;
    }
  }
}

// The pass

void CSlab::UpdateFromLinks() {
  if (!RebuildOutline()) {
    // A slab without its members keeps what it was given, drawn outline and joists too; holes and the thickness may
    // still have changed.
    ComputeArea();
    if (m_type == SLAB_TYPE_FLOOR) UpdateDeadLoad();
    return;
  }
  // The box the joist families run through must hold the outline just made.
  if (m_pointCount > 0) {
    Box2D box{m_x[0], m_y[0], m_x[0], m_y[0]};
    for (size_t i = 1; i < static_cast<size_t>(m_pointCount); ++i) {
      box.minX = std::min(box.minX, m_x[i]);
      box.minY = std::min(box.minY, m_y[i]);
      box.maxX = std::max(box.maxX, m_x[i]);
      box.maxY = std::max(box.maxY, m_y[i]);
    }
    m_extents = box;
  }
  const bool ribbed = m_construction == SLAB_RIBBED, waffle = m_construction == SLAB_WAFFLE;
  m_outlineSegments.clear();
  if (ribbed || waffle) m_outlineSegments = GetOutlineSegments();
  ComputeArea();
  if (m_type == SLAB_TYPE_FLOOR) UpdateDeadLoad();
  if (ribbed || waffle) UpdateReferenceLine(0);
  if (waffle) UpdateReferenceLine(1);

  m_joistLines[0].clear();
  m_joistLines[1].clear();
  std::vector<SlabJoistLine> outline;
  for (const Segment2D& s : m_outlineSegments) outline.push_back({s, 0, 0});
  if (ribbed) {
    LayJoistLines(0, m_rib[0], m_rib[1], m_rib[2], m_typicalRib[0], m_typicalRib[1]);
    // A direction that laid no joist inside the outline leaves no gap either.
    if (!m_joistLines[0].empty()) CutByJoistStrips(0, m_rib[0], m_rib[1], m_rib[2], outline);
  } else if (waffle) {
    // Direction 1 takes the A values, direction 2 the B values; each has one typical joist.
    LayJoistLines(0, m_waffle[0], m_waffle[2], m_waffle[4], m_typicalWaffleY, 0);
    LayJoistLines(1, m_waffle[1], m_waffle[3], m_waffle[5], m_typicalWaffleX, 0);
    const bool laid[2] = {!m_joistLines[0].empty(), !m_joistLines[1].empty()};
    if (laid[0]) CutByJoistStrips(0, m_waffle[0], m_waffle[2], m_waffle[4], outline);
    if (laid[1]) CutByJoistStrips(1, m_waffle[1], m_waffle[3], m_waffle[5], outline);
    if (laid[0]) CutByJoistStrips(0, m_waffle[0], m_waffle[2], m_waffle[4], m_joistLines[1]);
    if (laid[1]) CutByJoistStrips(1, m_waffle[1], m_waffle[3], m_waffle[5], m_joistLines[0]);
  }
  if (ribbed || waffle) {
    m_outlineSegments.clear();
    for (const SlabJoistLine& s : outline) m_outlineSegments.push_back(s.segment);
  }

  for (CSlabStrip& strip : m_strips) {
    LineClipRecord record{strip.GetLine(), strip.GetSegment()};
    if (ClipLineToOutline(record, this)) strip.SetSegment(record.segment);
  }
}

// Strip classification

int32_t ClassifySlabStrip(const CSlab& slab, const CSlabStrip& strip) {
  LineClipRecord copy{strip.GetLine(), strip.GetSegment()};
  if (!ClipLineToOutline(copy, &slab)) return 0;
  const Segment2D own = strip.GetSegment();
  const double e = PointDistance2D(own.p1, own.p2);
  const Point2D middle{(own.p1.x + own.p2.x) / 2, (own.p1.y + own.p2.y) / 2};
  Line2D across{};
  PerpendicularLine(strip.GetLine(), middle, across);
  std::vector<Point2D> crossings;
  for (const Segment2D& edge : slab.GetOutlineSegments()) {
    Point2D p{};
    if (IntersectLineSegment(across, edge, p)) crossings.push_back(p);
  }
  double d = 0;
  if (crossings.size() >= 2) {
    SortPointsAlongAxis(crossings.data(), static_cast<int32_t>(crossings.size()));
    d = PointDistance2D(crossings.front(), crossings.back());
  }
  if (Greater(d, 2 * e)) return 2;
  if (Greater(e, 2 * d)) return 4;
  return Greater(e, d) ? 3 : 1;
}
