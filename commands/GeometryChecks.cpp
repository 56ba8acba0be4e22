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
#include "model/DrawObject.h"
#include "model/ModelGeometry.h"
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
