// The checks of the geometry check that look at the members of one plan by themselves: members lying over one
// another, members too short, and names given twice. Each answers the objects it finds, in the window's order.
#include "commands/GeometryChecks.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>

#include "commands/StructureServices.h"
#include "foundation/Distances.h"
#include "foundation/GeometryRecords.h"
#include "foundation/ObjectSetWalk.h"
#include "foundation/PolygonOps.h"
#include "model/DrawObject.h"
#include "model/ModelGeometry.h"
#include "model/Node.h"
#include "model/NodeTable.h"
#include "model/ObjectKinds.h"
#include "shell/DrawingWnd.h"

namespace {

double Tol(double b) { return (std::fabs(b) + 1) * 1e-7; }

std::vector<CDrawObject*> OfKind(CDrawingWnd* window, int32_t kind) {
  std::vector<CDrawObject*> objects;
  if (!window) return objects;
  ForEach<CDrawObject>(window->GetObjectTable(), [&](CDrawObject* object) {
    if (object->GetKind() == kind) objects.push_back(object);
  });
  return objects;
}

Point2D PointOf(const CDrawObject* object, int32_t i) {
  Point2D p{0, 0};
  if (i < object->GetPointCount()) object->GetNodeXY(i, &p.x, &p.y);
  return p;
}

// The height range a member occupies: a wall from its level up, a beam from its top down by its depth.
void HeightRange(const CDrawObject* object, double& low, double& high) {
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
  for (size_t j = 1; j < members.size(); ++j) {
    CDrawObject* b = members[j];
    for (size_t i = 0; i < j; ++i) {
      const CDrawObject* a = members[i];
      if (std::fabs(a->m_planAngle - b->m_planAngle) > Tol(b->m_planAngle)) continue;
      if (!PointsEqual2D(PointOf(a, 0), PointOf(b, 0)) && !PointsEqual2D(PointOf(a, 1), PointOf(b, 1))) continue;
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

bool StandsWrong(const CDrawObject* upper, const CDrawObject* lower) {
  const std::vector<Point2D> top = upper->GetOutlinePoints();
  const std::vector<Point2D> bottom = lower->GetOutlinePoints();
  if (upper->HasOption(OPTION_CIRCLECOLUMN) && lower->HasOption(OPTION_CIRCLECOLUMN)) {
    Point2D upperCentre, lowerCentre;
    double upperRadius, lowerRadius;
    CircleOf(top, upperCentre, upperRadius);
    CircleOf(bottom, lowerCentre, lowerRadius);
    return lowerRadius + 0.05 < PointDistance2D(upperCentre, lowerCentre) + upperRadius;
  }
  const auto n = static_cast<int32_t>(bottom.size());
  for (const Point2D& p : top) {
    uint8_t code = POLYGON_POINT_OUTSIDE;
    PointInPolygonEx(p, bottom.data(), n, &code);
    if (code != POLYGON_POINT_INSIDE && code != POLYGON_POINT_ON_BOUNDARY) return true;
  }
  const double upperElevation = upper->m_elevation;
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
  const Neighbour neighbours[] = {{window->GetPrevStoreyWindow(), true}, {window->GetNextStoreyWindow(), false}};
  for (CDrawObject* column : OfKind(window, KIND_COLUMN)) {
    const CNode* node = column->GetNode(0);
    if (!node) continue;
    for (const Neighbour& other : neighbours) {
      const CNode* there = other.window ? other.window->GetNodeTable()->FindAt(node->GetX(), node->GetY()) : nullptr;
      CDrawObject* standing = there && there->GetColumnCount() > 0 ? there->MemberAt(NODE_LIST_COLUMNS, 0) : nullptr;
      if (!standing) continue;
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
    CDrawObject* first = kind == KIND_WALL ? object : StructureServices().FirstSpan(object);
    CDrawObject* last = kind == KIND_WALL ? object : LastSpan(first);
    if (!first || !last) continue;
    const double length = PointDistance2D(PointOf(first, 0), PointOf(last, 1));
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
    if (object->m_entityId[0] && std::find(std::begin(kKinds), std::end(kKinds), object->GetKind()) != std::end(kKinds))
      named.push_back(object);
  });
  std::vector<CDrawObject*> found;
  const auto take = [&found](CDrawObject* object) {
    if (std::find(found.begin(), found.end(), object) == found.end()) found.push_back(object);
  };
  for (size_t i = 0; i < named.size(); ++i)
    for (size_t j = i + 1; j < named.size(); ++j) {
      CDrawObject* a = named[i];
      CDrawObject* b = named[j];
      if (a->GetKind() != b->GetKind() || std::strcmp(a->m_entityId, b->m_entityId) != 0) continue;
      const bool chained = a->GetKind() == KIND_BEAM || a->GetKind() == KIND_STRIP_FOUNDATION;
      if (chained && StructureServices().FirstSpan(a) == StructureServices().FirstSpan(b)) continue;
      take(a);
      take(b);
    }
  return found;
}
