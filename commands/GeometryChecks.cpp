// The checks of the geometry check over the members of one plan: members lying over or through one another, members
// too short, columns off the storeys above and below, beams off their supports, names given twice, doors and windows
// out of their walls and slabs that cannot be analysed. Each answers what it finds, in the window's order.
#include "commands/GeometryChecks.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>

#include "commands/StructureServices.h"
#include "foundation/Clipping.h"
#include "foundation/Distances.h"
#include "foundation/GeometryRecords.h"
#include "foundation/Intersections.h"
#include "foundation/LinkedList.h"
#include "foundation/ObjectSetWalk.h"
#include "foundation/PolygonOps.h"
#include "model/DrawObject.h"
#include "model/ModelGeometry.h"
#include "model/ModelUtilities.h"
#include "model/Node.h"
#include "model/NodeTable.h"
#include "model/ObjectKinds.h"
#include "shell/DrawingWnd.h"

namespace {

// Gathers the objects of a kind from the window's table with OfKind, then tests them singly, in
// pairs, or against their nodes, outlines and neighbouring storeys. The pair checks compare
// objects within one kind, so their cost grows with the square of the number of objects; cheap
// tests on angles, nodes and heights therefore come before those on faces. The results point to
// the window's own objects and hold no copies. Tol scales the permitted error with the value
// compared, 1e-7 at 0 and 1e-6 at 9, so that rounding in large values does not decide a test.
double Tol(double b) { return (std::fabs(b) + 1) * 1e-7; }

// A null window gives an empty list, so callers that reach the window only through here need no
// check of their own. The table's order is kept, and the overlap checks rely on it to tell earlier
// from later.
std::vector<CDrawObject*> OfKind(CDrawingWnd* window, int32_t kind) {
  std::vector<CDrawObject*> objects;
  if (!window) return objects;
  ForEach<CDrawObject>(window->GetObjectTable(), [&](CDrawObject* object) {
    if (object->GetKind() == kind) objects.push_back(object);
  });
  return objects;
}

// A point the object does not have comes back as the origin, so callers that must tell the two
// apart check the point count first.
Point2D PointOf(const CDrawObject* object, int32_t i) {
  Point2D p{0, 0};
  if (i < object->GetPointCount()) object->GetNodeXY(i, &p.x, &p.y);
  return p;
}

// The height range a member occupies: a wall from its level up, a beam from its top down by its depth.
void HeightRange(const CDrawObject* object, double& low, double& high) {
  // A wall at level 0 with height 3 occupies 0 to 3; a beam at elevation 3 with depth 0.5 occupies
  // 2.5 to 3.
  const double height = object->GetMeasureField("HEIGHT");
  if (object->GetKind() == KIND_WALL) {
    low = object->m_elevation;
    high = object->m_elevation + height;
  } else {
    low = object->m_elevation - height;
    high = object->m_elevation;
  }
}

// The last span reached from the first through end 1; a ring of spans stops where it began.
CDrawObject* LastSpan(CDrawObject* first) {
  // The first span is in the set from the start, so a ring A, B, C back to A ends the walk with C
  // as the last span; without the set it would never end.
  std::set<CDrawObject*> met = {first};
  CDrawObject* last = first;
  for (CDrawObject* next = StructureServices().AdjacentSpan(first, 1); next && met.insert(next).second;
       next = StructureServices().AdjacentSpan(next, 1))
    last = next;
  return last;
}

}  // namespace

std::vector<CDrawObject*> FindOverlappingMembers(CDrawingWnd* window, int32_t kind) {
  const std::vector<CDrawObject*> members = OfKind(window, kind);
  std::vector<CDrawObject*> found;
  // Each member is compared only with those before it, so of two that overlap the later one is
  // reported, and the break keeps it from being added twice.
  for (size_t j = 1; j < members.size(); ++j) {
    CDrawObject* b = members[j];
    for (size_t i = 0; i < j; ++i) {
      const CDrawObject* a = members[i];
      if (std::fabs(a->m_planAngle - b->m_planAngle) > Tol(b->m_planAngle)) continue;
      if (!PointsEqual2D(PointOf(a, 0), PointOf(b, 0)) && !PointsEqual2D(PointOf(a, 1), PointOf(b, 1))) continue;
      // Strip foundations are judged by their plan position alone. For the others, walls at 0 to 3
      // and 3 to 6 on the same line are apart, as the tolerance is taken off the upper limit.
      if (kind != KIND_STRIP_FOUNDATION) {
        double aLow, aHigh, bLow, bHigh;
        HeightRange(a, aLow, aHigh);
        HeightRange(b, bLow, bHigh);
        // One wholly above the other, touching included, is apart.
        if (aLow >= bHigh - Tol(bHigh) || bLow >= aHigh - Tol(aHigh)) continue;
      }
      found.push_back(b);
      break;
    }
  }
  return found;
}

std::vector<CDrawObject*> FindOverlappingColumns(CDrawingWnd* window) {
  const std::vector<CDrawObject*> columns = OfKind(window, KIND_COLUMN);
  std::vector<CDrawObject*> found;
  for (size_t j = 1; j < columns.size(); ++j) {
    const std::vector<Point2D> b = columns[j]->GetOutlinePoints();
    for (size_t i = 0; i < j; ++i) {
      const std::vector<Point2D> a = columns[i]->GetOutlinePoints();
      const auto na = static_cast<int32_t>(a.size());
      const auto nb = static_cast<int32_t>(b.size());
      // Asked in both directions, so that the answer does not depend on which column comes first
      // in the table.
      if (PolygonsOverlap(a.data(), na, b.data(), nb) || PolygonsOverlap(b.data(), nb, a.data(), na)) {
        found.push_back(columns[j]);
        break;
      }
    }
  }
  return found;
}

namespace {

// The mean of the outline points and their mean distance from it.
void CircleOf(const std::vector<Point2D>& outline, Point2D& centre, double& radius) {
  centre = {0, 0};
  radius = 0;
  // Prevents a division by zero; an empty outline counts as a circle of radius 0 at the origin.
  if (outline.empty()) return;
  for (const Point2D& p : outline) {
    centre.x += p.x;
    centre.y += p.y;
  }
  centre.x /= static_cast<double>(outline.size());
  centre.y /= static_cast<double>(outline.size());
  for (const Point2D& p : outline) radius += PointDistance2D(p, centre);
  radius /= static_cast<double>(outline.size());
}

// The order of the arguments matters: the upper column must fit within the lower one, not the
// reverse.
bool StandsWrong(const CDrawObject* upper, const CDrawObject* lower) {
  const std::vector<Point2D> top = upper->GetOutlinePoints();
  const std::vector<Point2D> bottom = lower->GetOutlinePoints();
  // Two circular columns are compared as circles only; the elevation test at the end is not
  // reached for them.
  if (upper->HasOption(OPTION_CIRCLECOLUMN) && lower->HasOption(OPTION_CIRCLECOLUMN)) {
    Point2D upperCentre, lowerCentre;
    double upperRadius, lowerRadius;
    CircleOf(top, upperCentre, upperRadius);
    CircleOf(bottom, lowerCentre, lowerRadius);
    // With radii of 0.30 below and 0.25 above, centres 0.08 apart pass, since 0.35 is not less
    // than 0.33; centres 0.12 apart fail, since 0.35 is less than 0.37.
    return lowerRadius + 0.05 < PointDistance2D(upperCentre, lowerCentre) + upperRadius;
  }
  const auto n = static_cast<int32_t>(bottom.size());
  // One corner of the upper outline beyond the lower one is enough. A corner on the edge passes,
  // so columns of equal size stand right.
  for (const Point2D& p : top) {
    uint8_t code = POLYGON_POINT_OUTSIDE;
    PointInPolygonEx(p, bottom.data(), n, &code);
    if (code != POLYGON_POINT_INSIDE && code != POLYGON_POINT_ON_BOUNDARY) return true;
  }
  const double upperElevation = upper->m_elevation;
  // A lower column reaching 3.1 under an upper one that starts at 3.0 is wrong; one that ends at
  // 2.9 passes, as a gap is not tested.
  return lower->GetMeasureField("UPPERELEV") > upperElevation + Tol(upperElevation);
}

}  // namespace

std::vector<CDrawObject*> FindColumnsOffOtherStoreys(CDrawingWnd* window) {
  std::vector<CDrawObject*> found;
  if (!window) return found;
  // The storey before this one in the project's list lies above it, the one after it below.
  struct Neighbour {
    CDrawingWnd* window;
    bool above;
  };
  // Either window may be null, as at the top or bottom storey; that side is then passed over.
  const Neighbour neighbours[] = {{window->GetPrevStoreyWindow(), true}, {window->GetNextStoreyWindow(), false}};
  for (CDrawObject* column : OfKind(window, KIND_COLUMN)) {
    const CNode* node = column->GetNode(0);
    if (!node) continue;
    for (const Neighbour& other : neighbours) {
      // Columns are matched by the plan position of their nodes, so a storey with no node there,
      // or a node without columns, raises no finding.
      const CNode* there = other.window ? other.window->GetNodeTable()->FindAt(node->GetX(), node->GetY()) : nullptr;
      CDrawObject* standing = there && there->GetColumnCount() > 0 ? there->MemberAt(NODE_LIST_COLUMNS, 0) : nullptr;
      if (!standing) continue;
      // The column under test is the lower one against the storey above and the upper one against
      // the storey below. One wrong side suffices, and the break keeps the column from being added
      // twice.
      if (other.above ? StandsWrong(standing, column) : StandsWrong(column, standing)) {
        found.push_back(column);
        break;
      }
    }
  }
  return found;
}

std::vector<CDrawObject*> FindShortMembers(CDrawingWnd* window, int32_t kind, double minimum) {
  std::vector<CDrawObject*> found;
  for (CDrawObject* object : OfKind(window, kind)) {
    // Every span is measured by its whole chain, so a short span within a long beam is not
    // reported, while all the spans of a short chain are.
    CDrawObject* first = kind == KIND_WALL ? object : StructureServices().FirstSpan(object);
    CDrawObject* last = kind == KIND_WALL ? object : LastSpan(first);
    if (!first || !last) continue;
    // The straight distance between the ends of the chain, not the sum of its spans.
    const double length = PointDistance2D(PointOf(first, 0), PointOf(last, 1));
    // A length equal to the minimum is reported: 0.15 is not greater than 0.15 plus its tolerance.
    if (!(length > minimum + Tol(minimum))) found.push_back(object);
  }
  return found;
}

std::vector<CDrawObject*> FindSameNames(CDrawingWnd* window) {
  std::vector<CDrawObject*> named;
  if (!window) return named;
  constexpr int32_t kKinds[] = {KIND_COLUMN,           KIND_BEAM,     KIND_AXIS,        KIND_SLAB,
                                KIND_STRIP_FOUNDATION, KIND_TIE_BEAM, KIND_DOOR_WINDOW, KIND_SINGLE_FOOTING};
  ForEach<CDrawObject>(window->GetObjectTable(), [&](CDrawObject* object) {
    // Objects without a name are left out here; otherwise all of them would match one another.
    if (object->m_entityId[0] && std::find(std::begin(kKinds), std::end(kKinds), object->GetKind()) != std::end(kKinds))
      named.push_back(object);
  });
  std::vector<CDrawObject*> found;
  // Three objects with one name form three pairs, so each would be added twice without this
  // search. Objects are added pair by pair: if A matches D and B matches C, the order is A, D, B,
  // C.
  const auto take = [&found](CDrawObject* object) {
    if (std::find(found.begin(), found.end(), object) == found.end()) found.push_back(object);
  };
  for (size_t i = 0; i < named.size(); ++i)
    for (size_t j = i + 1; j < named.size(); ++j) {
      CDrawObject* a = named[i];
      CDrawObject* b = named[j];
      // Names are compared only within a kind, so a beam and a column may share one.
      if (a->GetKind() != b->GetKind() || std::strcmp(a->m_entityId, b->m_entityId) != 0) continue;
      const bool chained = a->GetKind() == KIND_BEAM || a->GetKind() == KIND_STRIP_FOUNDATION;
      // Spans with the same first span belong to one member and rightly carry the same name.
      if (chained && StructureServices().FirstSpan(a) == StructureServices().FirstSpan(b)) continue;
      take(a);
      take(b);
    }
  return found;
}

namespace {

// Nodes are compared by identity, not by position. A null node matches nothing, so two members
// that both lack a node do not count as joined.
bool HasEndNode(const CDrawObject* member, const CNode* node) {
  return node && (member->GetNode(0) == node || member->GetNode(1) == node);
}

bool SharesEndNode(const CDrawObject* a, const CDrawObject* b) {
  return HasEndNode(b, a->GetNode(0)) || HasEndNode(b, a->GetNode(1));
}

// Whether a beam or panel of the member's subtype at one of the member's end nodes passes the test.
template <typename Test>
bool AnyNeighbourAtEnds(const CDrawObject* member, Test test) {
  // Looks one step away only: the neighbours of a neighbour are not followed.
  for (int32_t end = 0; end < 2; ++end) {
    const CNode* node = member->GetNode(end);
    if (!node) continue;
    for (int32_t i = 0; i < node->GetMemberCount(NODE_LIST_BEAMS); ++i) {
      const CDrawObject* other = node->MemberAt(NODE_LIST_BEAMS, i);
      if (other && other != member && other->GetKind() == KIND_BEAM && other->GetSubtype() == member->GetSubtype() &&
          test(other))
        return true;
    }
  }
  return false;
}

// Tests the four pairings of one member's two faces with the other's. Without faces on either
// member there is no crossing.
bool SideFacesCross(const CDrawObject* a, const CDrawObject* b) {
  Segment2D aFaces[2], bFaces[2];
  if (!a->GetSideFaces(aFaces[0], aFaces[1]) || !b->GetSideFaces(bFaces[0], bFaces[1])) return false;
  Point2D x{};
  for (const Segment2D& s : aFaces)
    for (const Segment2D& t : bFaces)
      if (IntersectSegments(s, t, x)) return true;
  return false;
}

bool LineCutsOutline(const Line2D& line, const std::vector<Point2D>& outline) {
  Point2D x{};
  // The modulo joins the last point back to the first, so the closing edge is tested too. The line
  // is not limited to the member's length, and an empty outline is never cut.
  for (size_t i = 0; i < outline.size(); ++i)
    if (IntersectLineSegment(line, {outline[i], outline[(i + 1) % outline.size()]}, x)) return true;
  return false;
}

bool SharesEndPoint(const Segment2D& a, const Segment2D& b) {
  // All four pairings are needed because two segments may run in opposite directions.
  return PointsEqual2D(a.p1, b.p1) || PointsEqual2D(a.p1, b.p2) || PointsEqual2D(a.p2, b.p1) ||
         PointsEqual2D(a.p2, b.p2);
}

bool EdgesCutOutline(const CDrawObject* member, const std::vector<Point2D>& outline) {
  bool cut = false;
  Point2D x{};
  ForEachListItem<TaggedSegment>(member->m_outline, [&](const TaggedSegment* record) {
    // The list walk itself runs on to the end, so the flag spares the remaining records the edge
    // tests once a cut is known.
    for (size_t i = 0; i < outline.size() && !cut; ++i) {
      const Segment2D edge{outline[i], outline[(i + 1) % outline.size()]};
      if (!SharesEndPoint(edge, record->segment) && IntersectSegments(edge, record->segment, x)) cut = true;
    }
  });
  return cut;
}

// An end of a beam: at a column it must reach into the column and its centre line cross it; elsewhere it must sit
// on its node.
bool BeamEndRight(const CDrawObject* beam, int32_t end) {
  const CNode* node = beam->GetNode(end);
  const CDrawObject* column = node ? node->GetFirstColumn() : nullptr;
  // Without a column the end must have no offset from its node in either direction.
  if (!column) return std::fabs(beam->m_endDelta[end][0]) <= 1e-7 && std::fabs(beam->m_endDelta[end][1]) <= 1e-7;
  const std::vector<Point2D> outline = column->GetOutlinePoints();
  uint8_t code = POLYGON_POINT_OUTSIDE;
  PointInPolygonEx(PointOf(beam, end), outline.data(), static_cast<int32_t>(outline.size()), &code);
  const bool inside = code == POLYGON_POINT_INSIDE || code == POLYGON_POINT_ON_BOUNDARY;
  Line2D axis{};
  // The unlimited axis line may pass through the column although the end point stops short of it
  // or beyond it. That satisfies this part, but the crossing test below must hold as well.
  const bool axisCuts = beam->GetLineEquation(axis) && LineCutsOutline(axis, outline);
  return (inside || axisCuts) && BeamAxisCrossesOutline(beam, column);
}

std::vector<CDrawObject*> OfDesignKind(CDrawingWnd* window, int32_t kind) {
  std::vector<CDrawObject*> objects;
  // Both the stored kind and the effective kind must match, so an object stored as a beam but
  // treated as another kind is left out.
  for (CDrawObject* object : OfKind(window, kind))
    if (StructureServices().EffectiveKind(object) == kind) objects.push_back(object);
  return objects;
}

}  // namespace

GeometryFindings FindWrongCrossings(CDrawingWnd* window) {
  const std::vector<CDrawObject*> members = OfKind(window, KIND_BEAM);
  GeometryFindings findings;
  const auto take = [&findings](CDrawObject* object) {
    if (std::find(findings.objects.begin(), findings.objects.end(), object) == findings.objects.end())
      findings.objects.push_back(object);
  };
  for (size_t i = 0; i < members.size(); ++i)
    for (size_t j = i + 1; j < members.size(); ++j) {
      CDrawObject* a = members[i];
      CDrawObject* b = members[j];
      // Members that meet at a node are joined there, so their faces may cross rightly.
      if (a->GetSubtype() != b->GetSubtype() || SharesEndNode(a, b)) continue;
      double aLow, aHigh, bLow, bHigh;
      HeightRange(a, aLow, aHigh);
      HeightRange(b, bLow, bHigh);
      // Depths that touch meet.
      if (aLow > bHigh + Tol(bHigh) || bLow > aHigh + Tol(aHigh)) continue;
      // A third member that links the two explains crossing faces near a joint, so such a pair is
      // no finding.
      if (AnyNeighbourAtEnds(a, [b](const CDrawObject* other) { return SharesEndNode(other, b); })) continue;
      if (!SideFacesCross(a, b)) continue;
      take(a);
      take(b);
      ++findings.count;
    }
  return findings;
}

GeometryFindings FindBeamsThroughColumns(CDrawingWnd* window) {
  const std::vector<CDrawObject*> members = OfKind(window, KIND_BEAM);
  GeometryFindings findings;
  for (CDrawObject* column : OfKind(window, KIND_COLUMN)) {
    const CNode* node = column->GetNode(0);
    const std::vector<Point2D> outline = column->GetOutlinePoints();
    for (CDrawObject* member : members) {
      // A column without a node excuses no member by this test or the next; the outline alone then
      // decides.
      if (HasEndNode(member, node)) continue;
      if (AnyNeighbourAtEnds(member, [node](const CDrawObject* other) { return HasEndNode(other, node); })) continue;
      if (!EdgesCutOutline(member, outline)) continue;
      // The member is listed once but counted for each column: a beam cutting three columns gives
      // one object and three cases.
      if (std::find(findings.objects.begin(), findings.objects.end(), member) == findings.objects.end())
        findings.objects.push_back(member);
      ++findings.count;
    }
  }
  return findings;
}

std::vector<CDrawObject*> FindWrongBeamOffsets(CDrawingWnd* window) {
  std::vector<CDrawObject*> found;
  // Beams with fewer than two points are skipped, since PointOf would put the absent end at the
  // origin.
  for (CDrawObject* beam : OfDesignKind(window, KIND_BEAM))
    if (beam->GetPointCount() >= 2 && (!BeamEndRight(beam, 0) || !BeamEndRight(beam, 1))) found.push_back(beam);
  return found;
}

std::vector<CDrawObject*> FindMisplacedOpenings(CDrawingWnd* window) {
  std::vector<CDrawObject*> found;
  for (CDrawObject* opening : OfDesignKind(window, KIND_DOOR_WINDOW)) {
    const double top = opening->m_elevation + opening->GetMeasureField("HEIGHT");
    const CDrawObject* wall = opening->GetParent(0);
    const double wallHeight = wall ? wall->GetMeasureField("HEIGHT") : 0;
    // The opening's elevation is measured from the wall's foot, so its top compares with the
    // wall's height alone: in a wall of 2.8, an opening 1.2 high passes at 0.9 (top 2.1) and fails
    // at 1.8 (top 3.0). Without a wall only the lower limit is tested.
    if (opening->m_elevation < -1e-7 || (wall && top > wallHeight + Tol(wallHeight))) found.push_back(opening);
  }
  return found;
}

std::vector<CDrawObject*> FindSuspiciousDoors(CDrawingWnd* window) {
  std::vector<CDrawObject*> found;
  for (CDrawObject* opening : OfDesignKind(window, KIND_DOOR_WINDOW)) {
    const double type = opening->GetMeasureField("TYPE");
    // Openings of other types may stand above the foot, as windows do.
    if ((type == 2 || type == 3) && opening->m_elevation > 1e-7) found.push_back(opening);
  }
  return found;
}

std::vector<CDrawObject*> FindSlabsWithWrongAxes(CDrawingWnd* window) {
  std::vector<CDrawObject*> found;
  for (CDrawObject* slab : OfKind(window, KIND_SLAB)) {
    const int32_t type = slab->GetSubtype();
    if ((type != 1 && type != 2) || slab->GetMeasureField("CONSTRUCTION") != 0) continue;
    const std::vector<Line2D> axes = StructureServices().SlabDesignAxes(slab);
    const std::vector<Point2D> outline = slab->GetOutlinePoints();
    // The count is tested first, so a slab without axes is wrong; any_of alone would find nothing
    // in an empty list.
    const bool wrong = axes.size() < 2 || std::any_of(axes.begin(), axes.end(), [&outline](const Line2D& axis) {
                         return !LineCutsOutline(axis, outline);
                       });
    if (wrong) found.push_back(slab);
  }
  return found;
}

std::vector<CDrawObject*> FindStaticallyWrongSlabs(CDrawingWnd* window) {
  std::vector<CDrawObject*> found;
  for (CDrawObject* slab : OfKind(window, KIND_SLAB)) {
    if (slab->GetSubtype() == 0) continue;
    std::vector<const CDrawObject*> edges;
    for (int32_t i = 0; i < slab->GetParentCount(); ++i)
      if (const CDrawObject* edge = slab->GetParent(i)) edges.push_back(edge);
    // The edge itself is excluded, as it would otherwise always share its own nodes.
    const auto shared = [&edges](const CDrawObject* edge, const CNode* node) {
      return std::any_of(edges.begin(), edges.end(),
                         [&](const CDrawObject* other) { return other != edge && HasEndNode(other, node); });
    };
    // Four walls round a rectangle share every corner and pass; take one away and its two
    // neighbours each have a free end. A slab with no edge members is not reported, as any_of over
    // an empty list is false.
    const bool open = std::any_of(edges.begin(), edges.end(), [&](const CDrawObject* edge) {
      return !shared(edge, edge->GetNode(0)) || !shared(edge, edge->GetNode(1));
    });
    if (open) found.push_back(slab);
  }
  return found;
}
