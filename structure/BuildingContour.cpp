// The building contour and the geometry services over members.
#include "structure/BuildingContour.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "foundation/Angles.h"
#include "foundation/Clipping.h"
#include "foundation/Distances.h"
#include "foundation/Intersections.h"
#include "foundation/LinkedList.h"
#include "foundation/ObjectSetWalk.h"
#include "foundation/PolygonOps.h"
#include "model/DrawObject.h"
#include "model/DrawingWndModel.h"
#include "model/ModelHelpers.h"
#include "model/Node.h"
#include "model/ObjectKinds.h"
#include "model/Project.h"
#include "model/Story.h"
#include "structure/Beam.h"
#include "structure/MemberChains.h"
#include "structure/StripFoundation.h"

namespace {

// Stands in for infinity: searches for a minimum start at +kFar and those for a maximum at -kFar,
// so the first real value replaces it.
constexpr double kFar = 1.7e200;

// The kinds that stretch the contour; objects of other kinds are passed over.
bool CountsForContour(int32_t kind) {
  switch (kind) {
    case KIND_COLUMN:
    case KIND_BEAM:
    case KIND_TIE_BEAM:
    case KIND_STRIP_FOUNDATION:
    case KIND_SINGLE_FOOTING:
    case KIND_ARCH_SLAB_EDGE:
    case KIND_STRUCT_SLAB_EDGE:
    case KIND_RAFT_SLAB_EDGE:
      return true;
    default:
      return false;
  }
}

// Grows the box to take in the point. On a box that starts inside out, the first point sets all
// four sides.
void AddPoint(Box2D& box, const Point2D& p) {
  box.minX = std::min(box.minX, p.x);
  box.minY = std::min(box.minY, p.y);
  box.maxX = std::max(box.maxX, p.x);
  box.maxY = std::max(box.maxY, p.y);
}

// Takes both ends of each edge. A missing list or an empty entry is skipped; the cast requires a
// list that holds TaggedSegment records.
void AddEdges(Box2D& box, CLinkedList* edges) {
  if (!edges) return;
  for (int32_t i = 0; i < edges->GetCount(); ++i) {
    const auto* edge = static_cast<const TaggedSegment*>(edges->GetAt(i));
    if (!edge) continue;
    AddPoint(box, edge->segment.p1);
    AddPoint(box, edge->segment.p2);
  }
}

Point2D NodePlace(const CNode* node) { return {node->GetX(), node->GetY()}; }

// True if a column stands at the node or a panel is among its beams. A missing node supports
// nothing.
bool RestsOnColumnOrPanel(const CNode* node) {
  if (!node) return false;
  if (node->GetColumnCount() > 0) return true;
  for (int32_t i = 0; i < node->GetMemberCount(NODE_LIST_BEAMS); ++i) {
    const CDrawObject* member = node->MemberAt(NODE_LIST_BEAMS, i);
    if (member && member->GetSubtype() == BEAM_SUBTYPE_PANEL) return true;
  }
  return false;
}

CDrawObject* FirstColumnAt(const CDrawObject* member, int32_t end) {
  const CNode* node = member->GetNode(end);
  return node ? node->GetFirstColumn() : nullptr;
}

// FootOnLine moves the point it is given, so the point is passed by value and the caller's corner
// stays where it is.
Point2D FootOn(const Line2D& line, Point2D p) {
  FootOnLine(line, p);
  return p;
}

}  // namespace

// Sets the window's contour to the upright rectangle around its structural objects, then refreshes
// limits and drawing if the contour was exchanged.
void ComputeBuildingContour(CDrawingWndModel* window) {
  if (!window) return;
  // Inside out on purpose: if no point is added, min stays above max, which the test after the
  // walk recognises.
  Box2D box{kFar, kFar, -kFar, -kFar};
  ForEach<CDrawObject>(window->GetObjectTable(), [&box](CDrawObject* object) {
    const int32_t kind = object->GetKind();
    if (!CountsForContour(kind)) return;
    // Linear members are measured by the edges of their two outlines, the other kinds by two
    // opposite corners of their extents.
    if (kind == KIND_BEAM || kind == KIND_TIE_BEAM || kind == KIND_STRIP_FOUNDATION) {
      AddEdges(box, object->m_outline);
      AddEdges(box, object->GetSecondOutline());
    } else {
      AddPoint(box, {object->m_extents.minX, object->m_extents.minY});
      AddPoint(box, {object->m_extents.maxX, object->m_extents.maxY});
    }
  });
  // Members without any edge yet make no rectangle: the contour stays.
  if (box.minX > box.maxX || box.minY > box.maxY) return;
  // Counter-clockwise from the lower left corner, without repeating the first point.
  std::vector<Point2D> contour = {
      {box.minX, box.minY}, {box.maxX, box.minY}, {box.maxX, box.maxY}, {box.minX, box.maxY}};
  // When the exchange reports false, the limits and the drawing are left alone.
  if (!window->ExchangeContour(contour)) return;
  window->ComputeLimits();
  window->RegenerateAll();
}

// Looks at the node where the footing's chain ends on the given side (0 start, 1 end) and returns
// the first span of the footing that turns away most from the chain there. Null if there is no
// node or nothing crosses.
const CStripFoundation* FindCrossingFoundation(const CStripFoundation* footing, int32_t end) {
  if (!footing) return nullptr;
  const CStripFoundation* endSpan = GetFoundationChainEnd(end, footing);
  const CNode* node = endSpan ? endSpan->GetNode(end) : nullptr;
  if (!node) return nullptr;
  const CStripFoundation* crossing = nullptr;
  double best = -kFar;
  for (int32_t i = 0; i < node->GetMemberCount(NODE_LIST_FOUNDATIONS); ++i) {
    const auto* other = dynamic_cast<const CStripFoundation*>(node->MemberAt(NODE_LIST_FOUNDATIONS, i));
    if (!other || other->GetKind() == KIND_RAFT_SLAB_EDGE) continue;
    // Spans bearing the same name count as the chain itself and cannot cross it.
    if (std::strcmp(other->m_entityId, endSpan->m_entityId) == 0) continue;
    const CStripFoundation* first = GetFirstFoundationSpan(other);
    const double difference = AngleDifference(first->m_planAngle, endSpan->m_planAngle);
    // Nearly parallel footings are no crossing. Of differences 0, 0.5 and 1.2 the one of 1.2 wins;
    // on a tie the footing met first stays.
    if (difference <= 1e-7 || difference <= best) continue;
    best = difference;
    crossing = first;
  }
  return crossing;
}

// Gives the axis of a foundation chain, shortened where columns stand at its ends. The start comes
// from the footing passed in and the end from the chain's last span, so pass the first span to get
// the whole chain. With a null footing, out is not touched.
void GetFoundationChainExtent(const CStripFoundation* footing, Segment2D& out) {
  if (!footing) return;
  const CStripFoundation* last = GetLastFoundationSpan(footing);
  Segment2D own{}, lastAxis{};
  footing->GetSegment(own);
  last->GetSegment(lastAxis);
  const Point2D axisStart = own.p1, axisEnd = lastAxis.p2;
  out = Segment2D{axisStart, axisEnd};

  CDrawObject* startColumn = FirstColumnAt(footing, 0);
  CDrawObject* endColumn = FirstColumnAt(last, 1);
  Line2D line{};
  MemberCentreLineEquation(footing, line);
  Point2D c0{}, c1{}, c3{}, c4{};
  footing->GetCornerPoint(0, c0);
  footing->GetCornerPoint(1, c1);
  last->GetCornerPoint(3, c3);
  last->GetCornerPoint(4, c4);

  // Where another footing crosses the chain's end and no column stands, the chain stops at a corner of its band.
  if (FindCrossingFoundation(footing, 0) && !startColumn) {
    const Point2D f0 = FootOn(line, c0), f1 = FootOn(line, c1);
    out.p1 = PointDistance2D(f1, axisStart) > PointDistance2D(f0, axisEnd) ? f0 : f1;
  }
  if (FindCrossingFoundation(last, 1) && !endColumn) {
    const Point2D f3 = FootOn(line, c3), f4 = FootOn(line, c4);
    out.p2 = PointDistance2D(f4, axisEnd) > PointDistance2D(f3, axisStart) ? f3 : f4;
  }
  Point2D first{}, farthest{};
  // A start column moves the start to its far side and an end column moves the end to its near
  // side, leaving the length between them. For an axis from 0 to 10 with columns 0.4 wide centred
  // on both ends, the result runs from 0.2 to 9.8.
  if (startColumn && LineOutlineExtremes(startColumn, out, first, farthest, false)) out.p1 = farthest;
  if (endColumn && LineOutlineExtremes(endColumn, out, first, farthest, false)) out.p2 = first;
}

// Finds where an object begins and ends along the segment's direction. For a segment from (0,0) to
// (10,0) and a square from (3,-1) to (5,1) it gives (3,0) and (5,0). Results are not clamped to
// the segment and may lie before its start or past its end. On false, first and last are
// unchanged.
bool LineOutlineExtremes(const CDrawObject* object, const Segment2D& segment, Point2D& first, Point2D& last,
                         bool crossings) {
  if (!object) return false;
  const std::vector<Point2D> outline = object->GetOutlinePoints();
  const double length = PointDistance2D(segment.p1, segment.p2);
  // Written as a negation so that a NaN length is refused along with zero, before the division
  // below.
  if (outline.empty() || !(length > 0)) return false;
  // Positions along the segment's direction from its start: the segment's own frame.
  const Point2D along{(segment.p2.x - segment.p1.x) / length, (segment.p2.y - segment.p1.y) / length};
  const auto position = [&](const Point2D& p) {
    return (p.x - segment.p1.x) * along.x + (p.y - segment.p1.y) * along.y;
  };
  double low = kFar, high = -kFar;
  if (crossings) {
    Line2D line{};
    LineFromPoints(segment.p1, segment.p2, line);
    for (size_t i = 0; i < outline.size(); ++i) {
      Point2D x{};
      // The modulo joins the last outline point to the first, so the closing edge is tested too.
      if (!IntersectLineSegment(line, {outline[i], outline[(i + 1) % outline.size()]}, x)) continue;
      low = std::min(low, position(x));
      high = std::max(high, position(x));
    }
  }
  // Still inside out if crossings were not asked for or the line misses the outline; the outline's
  // points are then projected onto the line instead.
  if (low > high) {
    for (const Point2D& p : outline) {
      low = std::min(low, position(p));
      high = std::max(high, position(p));
    }
  }
  first = {segment.p1.x + low * along.x, segment.p1.y + low * along.y};
  last = {segment.p1.x + high * along.x, segment.p1.y + high * along.y};
  return true;
}

// Compares places, not node identity, so separate nodes at one spot match. Start is held against
// start, so the same member drawn in reverse does not match. With whole set, the outer ends of
// both chains are compared.
bool HaveSameEnds(const CBeam* a, const CBeam* b, bool whole) {
  if (!a || !b) return false;
  const CNode* aStart = (whole ? GetFirstSpan(a) : a)->GetNode(0);
  const CNode* aEnd = (whole ? GetLastSpan(a) : a)->GetNode(1);
  const CNode* bStart = (whole ? GetFirstSpan(b) : b)->GetNode(0);
  const CNode* bEnd = (whole ? GetLastSpan(b) : b)->GetNode(1);
  if (!aStart || !aEnd || !bStart || !bEnd) return false;
  return PointsEqual2D(NodePlace(aStart), NodePlace(bStart)) && PointsEqual2D(NodePlace(aEnd), NodePlace(bEnd));
}

// True only if neither outer end of the chain has a column or a panel at its node; a null member
// gives false.
bool IsChainFreeAtEnds(const CBeam* member) {
  if (!member) return false;
  return !RestsOnColumnOrPanel(GetFirstSpan(member)->GetNode(0)) &&
         !RestsOnColumnOrPanel(GetLastSpan(member)->GetNode(1));
}

double GetMemberLevel(const CBeam* member) {
  if (!member) return 0;
  if (member->m_subtype != BEAM_SUBTYPE_PANEL) return member->m_elevation;
  const double storeyHeight = member->GetWindow() ? member->GetWindow()->GetStoreyHeight() : 0.0;
  // A panel's level is its top measured from the storey height: elevation 0 and height 2.5 in a
  // storey of 3.0 give -0.5, and a full-height panel gives 0. Without a window the storey height
  // counts as 0.
  return member->m_elevation + member->m_height - storeyHeight;
}

void AddEdgeRecord(CLinkedList* list, int32_t colour, double x1, double y1, double x2, double y2) {
  // Tested before the allocation, since without a list nobody would hold the record.
  if (!list) return;
  auto* edge = new TaggedSegment{};
  edge->segment.Set(x1, y1, x2, y2);
  edge->tag = colour;
  edge->index = 1;
  list->Append(edge);
}

// The mean of the outline's points, not the centre of its area: a 2 by 2 square with an extra
// point in the middle of its bottom side gives a height of 0.8 instead of 1.
bool GetOutlineCentroid(const CDrawObject* object, Point2D& out) {
  if (!object) return false;
  const std::vector<Point2D> outline = object->GetOutlinePoints();
  if (outline.empty()) return false;
  Point2D sum{0, 0};
  for (const Point2D& p : outline) {
    sum.x += p.x;
    sum.y += p.y;
  }
  out = {sum.x / static_cast<double>(outline.size()), sum.y / static_cast<double>(outline.size())};
  return true;
}

double GetMeanRadius(const CDrawObject* object) {
  Point2D centre{};
  if (!GetOutlineCentroid(object, centre)) return 0;
  const std::vector<Point2D> outline = object->GetOutlinePoints();
  double sum = 0;
  for (const Point2D& p : outline) sum += PointDistance2D(p, centre);
  // The count cannot be 0 here, because GetOutlineCentroid has already refused an empty outline.
  return sum / static_cast<double>(outline.size());
}

// Each coordinate is compared on its own within 1e-7; a null array or a count of 0 gives false.
bool AnyPointEquals(const Point2D* points, int32_t n, const Point2D& point) {
  if (!points) return false;
  for (int32_t i = 0; i < n; ++i)
    if (std::fabs(points[i].x - point.x) <= 1e-7 && std::fabs(points[i].y - point.y) <= 1e-7) return true;
  return false;
}

// Measures the closed ring, including the way from the last point back to the first: a triangle
// with sides 3, 4 and 5 gives 12.
double PolylineLength(const Point2D* points, int32_t n) {
  if (!points || n < 2) return 0;
  double length = 0;
  for (int32_t i = 0; i < n; ++i) length += PointDistance2D(points[i], points[(i + 1) % n]);
  return length;
}

void Normalize2D(Point2D& vector) {
  const double length = std::hypot(vector.x, vector.y);
  // A zero vector has no direction and is left as it is, which also avoids dividing by 0.
  if (!(length > 0)) return;
  vector.x /= length;
  vector.y /= length;
}

// Both arguments are left normalized for the caller. The result is the cosine of the angle between
// them, or 0 if either is a zero vector.
double NormalizeAndDot(Point2D& a, Point2D& b) {
  Normalize2D(a);
  Normalize2D(b);
  return a.x * b.x + a.y * b.y;
}

// False without an open project or as soon as one storey lacks a window; an open project without
// storeys gives true.
bool AllStoreysHaveWindows() {
  const CProject* project = GetOpenProject();
  if (!project) return false;
  for (int32_t i = 0; i < project->GetStoryCount(); ++i) {
    const CStory* storey = project->GetStory(i);
    if (!storey || !storey->GetWindow()) return false;
  }
  return true;
}
