// What trim, extend and break share: an object taken out of the window into its own deletion record, the pieces
// made in its place with its colour and line type, and the crossings of lines, arcs and circles as point lists.
#include "commands/PieceEdits.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "foundation/Angles.h"
#include "foundation/GeometryRecords.h"
#include "foundation/Intersections.h"
#include "foundation/LinkedList.h"
#include "foundation/ObjectSet.h"
#include "model/DrawObject.h"
#include "model/DrawObjectGeometry.h"
#include "model/ModelHelpers.h"
#include "model/PtrVector.h"
#include "model/UndoRecords.h"
#include "shell/DrawingWnd.h"

PieceLook LookOfObject(const CDrawObject* object) { return {object->m_color, object->GetLineTypeName()}; }

bool TakeOutOfWindow(CDrawingWnd* window, CDrawObject* object, CPtrVector& removed) {
  CObjectSet* table = window->GetObjectTable();
  object->Deselect(false);
  object->Erase();
  object->Detach();
  if (!table->Remove(object->GetHandle())) {
    object->Connect();
    return false;
  }
  if (!removed.Add(object)) {
    // Out of memory: the object cannot reach the undo record, so it goes back where it was.
    table->Add(object);
    object->Connect();
    return false;
  }
  return true;
}

bool RemoveIntoUndo(CDrawingWnd* window, CDrawObject* object) {
  CPtrVector removed;
  removed.Init();
  if (!TakeOutOfWindow(window, object, removed)) {
    removed.Free();
    return false;
  }
  window->PushUndo(new CUndoDelete(removed, true));
  return true;
}

bool RecordPiece(CDrawingWnd* window, CDrawObject* piece) {
  if (!piece) return false;
  window->BeginDraw();
  piece->Render(false);
  window->EndDraw();
  window->PushUndo(new CUndoCreate(piece, false));
  return true;
}

CDrawObject* MakeLinePiece(CDrawingWnd* window, const PieceLook& look, const Point2D& a, const Point2D& b) {
  return CreateLineObject(window, look.color, look.lineType, a, b);
}

CDrawObject* MakeArcPiece(CDrawingWnd* window, const PieceLook& look, const Point2D& centre, double radius,
                          double start, double end) {
  NormalizeAngle(start);
  NormalizeAngle(end);
  return CreateArcObject(window, look.color, look.lineType, centre, radius, start, end);
}

bool SamePiecePoint(const Point2D& a, const Point2D& b) { return PointsEqual2D(a, b); }

Point2D PointAtAngle(const Point2D& centre, double radius, double degrees) {
  return {centre.x + radius * std::cos(degrees * DEG_TO_RAD), centre.y + radius * std::sin(degrees * DEG_TO_RAD)};
}

double DirectionFrom(const Point2D& centre, const Point2D& point) {
  if (SamePiecePoint(centre, point)) return 0;
  return LineAngle(centre.x, centre.y, point.x, point.y);
}

void CollectCrossings(const CDrawObject* object, CLinkedList* others, std::vector<Point2D>& points, bool prolonged) {
  // The kernel's collectors grow a malloc'ed array and test each point against all that are there already.
  int count = static_cast<int>(points.size());
  auto* array = static_cast<Point2D*>(std::malloc(sizeof(Point2D) * (points.empty() ? 1 : points.size())));
  if (!array) return;
  if (!points.empty()) std::memcpy(array, points.data(), sizeof(Point2D) * points.size());
  for (int32_t i = 0; i < others->GetCount(); ++i) {
    const auto* other = static_cast<const CDrawObject*>(others->GetAt(i));
    if (other == object) continue;
    if (prolonged)
      IntersectExtension(object, other, &array, &count);
    else
      IntersectDrawObjects(object, other, &array, &count);
  }
  points.assign(array, array + count);
  std::free(array);
}
