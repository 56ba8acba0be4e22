// Arcs and circles of a plan turned into chains of straight walls, beams or panels that follow the curve.
#include "placement/MemberConversions.h"

#include <vector>

#include "architecture/wall/Wall.h"
#include "drafting/Arc.h"
#include "drafting/Circle.h"
#include "foundation/ArcGeometry.h"
#include "foundation/GeometryRecords.h"
#include "foundation/ObjectSet.h"
#include "model/ObjectKinds.h"
#include "model/UndoRecords.h"
#include "shell/DrawingWnd.h"
#include "structure/Beam.h"

namespace {

// One member from `from` to `to`, made, tied to its nodes, added and recorded.
void AddMember(CDrawingWnd* window, int32_t kind, const Point2D& from, const Point2D& to) {
  CDrawObject* member = nullptr;
  if (kind == KIND_WALL)
    member = new CWall(window, KIND_WALL);
  else
    member = new CBeam(window, KIND_BEAM, kind == KIND_PANEL ? KIND_PANEL : KIND_BEAM);
  member->AssignHandle();
  member->SetNodeXY(0, from.x, from.y);
  member->SetNodeXY(1, to.x, to.y);
  if (kind == KIND_WALL) {
    auto* wall = static_cast<CWall*>(member);
    wall->AttachNode(0);
    wall->AttachNode(1);
    wall->NormalizeDirection();
  } else {
    auto* beam = static_cast<CBeam*>(member);
    beam->SnapEndNode(0);
    beam->SnapEndNode(1);
    beam->MakeLeftToRight();
  }
  // The settings' DELTA lies left of the way the member runs; a member still running along the curve takes the
  // rest of its thickness on the left, so that the DELTA part comes out on the right, as on a reversed one.
  Point2D start, end;
  member->GetNodeXY(0, &start.x, &start.y);
  member->GetNodeXY(1, &end.x, &end.y);
  if (PointsEqual2D(start, from) && PointsEqual2D(end, to)) member->m_delta = member->m_thickness - member->m_delta;
  window->GetObjectTable()->Add(member);
  member->UpdatePoints();
  window->TruncateRedo();
  window->PushUndo(new CUndoCreate(member, false));
}

}  // namespace

void ConvertArcToMembers(CArc* arc, CDrawingWnd* window, int32_t count, int32_t kind) {
  if (count <= 0) return;
  std::vector<Point2D> points(static_cast<size_t>(count) + 1);
  double cx = 0, cy = 0;
  arc->GetNodeXY(3, &cx, &cy);
  ArcPoints(count + 1, points.data(), cx, cy, arc->m_radius, arc->m_startAngle * DEG_TO_RAD,
            arc->m_endAngle * DEG_TO_RAD);
  for (int32_t i = 0; i < count; ++i) AddMember(window, kind, points[i], points[i + 1]);
  window->RegenerateAll();
}

void ConvertCircleToMembers(CCircle* circle, CDrawingWnd* window, int32_t count, int32_t kind) {
  if (count <= 0) return;
  std::vector<Point2D> points(static_cast<size_t>(count));
  double cx = 0, cy = 0;
  circle->GetNodeXY(0, &cx, &cy);
  CirclePoints(count, points.data(), cx, cy, circle->m_radius);
  for (int32_t i = 0; i < count; ++i) AddMember(window, kind, points[i], points[(i + 1) % count]);
  window->RegenerateAll();
}
