// Small routines over the model and its windows: drawing in three passes, the parent test, members at one place and
// a member's centre line against an outline, the order of member lists by storey and name, and the wall load a beam
// carries.
#include "model/ModelUtilities.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

#include "foundation/Distances.h"
#include "foundation/Intersections.h"
#include "foundation/ObjectSet.h"
#include "foundation/PolygonOps.h"
#include "model/DrawObject.h"
#include "model/DrawObjectGeometry.h"
#include "model/DrawingWndModel.h"

namespace {

constexpr int32_t kKindWall = 2;
constexpr int32_t kKindColumn = 4;
constexpr int32_t kKindBeam = 5;
constexpr int32_t kKindOpening = 18;  // doors and windows

std::vector<CDrawObject*> ObjectsOf(const CDrawingWndModel* window) {
  std::vector<CDrawObject*> objects;
  CObjectSet* set = window ? window->GetObjectTable() : nullptr;
  if (!set) return objects;
  CObjectSetNode* node = set->GetFirstNode();
  for (int32_t i = 0; i < set->GetCount() && node; ++i, node = node->next)
    objects.push_back(static_cast<CDrawObject*>(node->item));
  return objects;
}

bool SamePoint(const CDrawObject* a, int32_t i, const CDrawObject* b, int32_t j) {
  if (a->GetPointCount() <= i || b->GetPointCount() <= j) return false;
  return std::fabs(a->m_x[i] - b->m_x[j]) <= 1e-7 && std::fabs(a->m_y[i] - b->m_y[j]) <= 1e-7;
}

}  // namespace

bool AreMembersConnected(const CDrawObject* a, const CDrawObject* b) {
  if (!a || !b) return false;
  const int32_t ka = a->GetKind(), kb = b->GetKind();
  if (ka == kKindColumn && kb == kKindColumn) return SamePoint(a, 0, b, 0);
  if (ka == kKindBeam && kb == kKindBeam) return SamePoint(a, 0, b, 0) && SamePoint(a, 1, b, 1);
  if (ka == kKindColumn && kb == kKindBeam) return SamePoint(a, 0, b, 0) || SamePoint(a, 0, b, 1);
  if (ka == kKindBeam && kb == kKindColumn) return SamePoint(b, 0, a, 0) || SamePoint(b, 0, a, 1);
  return false;
}

namespace {

int32_t StoreyNumberOf(const CDrawObject* member) {
  return member->GetWindow() ? member->GetWindow()->GetStoreyNumber() : 0;
}

// Names compare byte by byte as unsigned characters, as strcmp does.
bool NameBelow(const char* a, const char* b) { return std::strcmp(a, b) < 0; }

}  // namespace

// Drawing

void DrawObjectsInBox(CDrawingWndModel* window, const Box2D& box) {
  // Later passes lie on top: beams over walls, columns and slabs over beams.
  for (int32_t pass = 0; pass < 3; ++pass) {
    for (CDrawObject* object : ObjectsOf(window)) {
      if (object->m_drawPass == pass && object->IsLayerOn() && object->ExtentsOverlapBox(box)) object->Render(false);
    }
  }
}

// Links

bool AllItemsFlagged(const CDrawObject* p, const CDrawObject* object) {
  if (!object) return true;
  for (int32_t i = 0; i < object->GetParentCount(); ++i) {
    const CDrawObject* q = object->GetParent(i);
    if (q != p && !(q && q->HasStatus(OBJECT_SELECTED))) return false;
  }
  return true;
}

// Member lists

int64_t MemberNameNumber(const char* name) {
  if (!name) return 0;
  while (*name && (*name < '0' || *name > '9')) ++name;
  int64_t value = 0;
  // Saturates rather than overflows: such a number still sorts after every shorter one.
  for (; *name >= '0' && *name <= '9'; ++name)
    value = value > (std::numeric_limits<int64_t>::max() - 9) / 10 ? std::numeric_limits<int64_t>::max()
                                                                   : value * 10 + (*name - '0');
  return value;
}

void SortMembersByStoreyAndName(CDrawObject** members, int32_t n) {
  if (!members || n <= 1) return;
  std::vector<CDrawObject*> sorted(members, members + n);
  for (int32_t i = 0; i < n; ++i) {
    // No best yet takes the first candidate whatever its storey and name, so a name that starts with the highest
    // bytes, or a storey below number 0, still finds its place.
    bool haveBest = false;
    int32_t bestStorey = 0;
    int64_t bestNumber = 0;
    const char* bestName = "";
    for (int32_t j = i; j < n; ++j) {
      const CDrawObject* candidate = sorted[j];
      const int32_t storey = StoreyNumberOf(candidate);
      const int64_t number = MemberNameNumber(candidate->m_entityId);
      bool take = !haveBest || storey > bestStorey;
      if (!take && storey == bestStorey) {
        take = (number != 0 && (bestNumber == 0 || number < bestNumber)) ||
               (number == 0 && bestNumber == 0 && NameBelow(candidate->m_entityId, bestName));
      }
      if (!take) continue;
      haveBest = true;
      bestStorey = storey;
      bestNumber = number;
      bestName = candidate->m_entityId;
      std::swap(sorted[i], sorted[j]);
    }
  }
  // Grouping: each member still present heads a group of the later members connected to it.
  int32_t out = 0;
  for (int32_t i = 0; i < n; ++i) {
    CDrawObject* head = sorted[i];
    if (!head) continue;
    members[out++] = head;
    for (int32_t j = i + 1; j < n; ++j) {
      if (sorted[j] && AreMembersConnected(head, sorted[j])) {
        members[out++] = sorted[j];
        sorted[j] = nullptr;
      }
    }
  }
}

// Loads

double WallLoadOnBeam(const CDrawObject* beam) {
  const CDrawingWndModel* above = beam && beam->GetWindow() ? beam->GetWindow()->GetPrevStoreyModel() : nullptr;
  if (!above) return 0;
  Line2D line{};
  Segment2D span{};
  if (!beam->GetLineEquation(line) || !beam->GetSegment(span)) return 0;
  const double length = PointDistance2D(span.p1, span.p2);
  // A beam without length carries no load per length.
  if (!(length > 1e-7)) return 0;
  double sum = 0;
  for (const CDrawObject* wall : ObjectsOf(above)) {
    if (wall->GetKind() != kKindWall || wall->GetWindow() != above) continue;
    Line2D own{};
    if (!wall->GetLineEquation(own)) continue;
    if (!NearlyEqual(own.a, line.a, GEOM_EPS) || !NearlyEqual(own.b, line.b, GEOM_EPS) ||
        !NearlyEqual(own.c, line.c, GEOM_EPS))
      continue;
    double v = SegmentOverlapLength(wall, span) * wall->GetMeasureField("HEIGHT") * wall->m_thickness;
    for (int32_t i = 0; i < wall->GetChildCount(); ++i) {
      const CDrawObject* opening = wall->GetChild(i);
      if (!opening || opening->GetKind() != kKindOpening) continue;
      v -= SegmentOverlapLength(opening, span) * opening->GetMeasureField("HEIGHT") * wall->m_thickness;
    }
    if (v < -1e-7) v = 0;
    sum += v * wall->GetMeasureField("WEIGHT");
  }
  return sum / length;
}

bool BeamAxisCrossesOutline(const CDrawObject* member, const CDrawObject* other) {
  if (!member || !other || member->GetPointCount() < 2) return false;
  double xs[4], ys[4];
  SegmentToRectangleXY(xs, ys, member->m_x[0], member->m_y[0], member->m_x[1], member->m_y[1], member->m_thickness,
                       member->m_delta);
  const Point2D a{(xs[0] + xs[1]) / 2, (ys[0] + ys[1]) / 2}, b{(xs[2] + xs[3]) / 2, (ys[2] + ys[3]) / 2};
  Line2D line{};
  if (LineFromPoints(a, b, line) != STATUS_DONE) return false;
  line.Normalize();
  const std::vector<Point2D> outline = other->GetOutlinePoints();
  for (size_t i = 0; i < outline.size(); ++i) {
    Point2D x{};
    if (IntersectLineSegment(line, {outline[i], outline[(i + 1) % outline.size()]}, x)) return true;
  }
  return false;
}
