// "Poligon Kolona Dönüştür": the selected lines that close a polygon made into one polygon column.
#include "placement/PolygonColumnConversion.h"

#include <algorithm>
#include <vector>

#include "commands/StructureServices.h"
#include "foundation/GeometryRecords.h"
#include "foundation/ObjectSetWalk.h"
#include "foundation/TextUtils.h"
#include "model/DrawObject.h"
#include "model/Node.h"
#include "model/ObjectKinds.h"
#include "model/PtrVector.h"
#include "model/UndoRecords.h"
#include "resources/placement.h"
#include "shell/ChildFrame.h"
#include "shell/DrawingWnd.h"
#include "shell/MainFrame.h"

namespace {

// A polygon column holds at most this many corners.
constexpr size_t kMostCorners = 51;

bool IsSelectedLine(const CDrawObject* object) {
  return object->GetKind() == KIND_LINE && object->HasStatus(OBJECT_SELECTED);
}

void Refuse(CDrawingWnd* window, UINT message) {
  ShowMessageByIdFor(window->m_hWnd, message, MB_OK | MB_ICONINFORMATION);
}

// The selected line, other than `last`, with one end at `point` whose far end is not yet a corner, first in the
// set's order; its far end in `far`.
CDrawObject* NextLine(CDrawingWnd* window, const CDrawObject* last, const Point2D& point,
                      const std::vector<Point2D>& corners, Point2D& far) {
  CDrawObject* found = nullptr;
  ForEach<CDrawObject>(window->GetObjectTable(), [&](CDrawObject* object) {
    Segment2D s;
    if (found || object == last || !IsSelectedLine(object) || !object->GetSegment(s)) return;
    Point2D other;
    if (PointsEqual2D(s.p1, point))
      other = s.p2;
    else if (PointsEqual2D(s.p2, point))
      other = s.p1;
    else
      return;
    if (std::any_of(corners.begin(), corners.end(), [&](const Point2D& c) { return PointsEqual2D(c, other); })) return;
    found = object;
    far = other;
  });
  return found;
}

}  // namespace

void ConvertLinesToPolygonColumn(CDrawingWnd* window) {
  if (!window) return;
  CDrawObject* first = nullptr;
  ForEach<CDrawObject>(window->GetObjectTable(), [&](CDrawObject* object) {
    if (IsSelectedLine(object)) first = object;
  });
  Segment2D s;
  if (!first || !first->GetSegment(s)) {
    Refuse(window, IDS_NO_SELECTED_LINE);
    return;
  }

  // The chain from the first line's start: the corners are the lines' far ends, so that a closed chain ends with
  // its start as its last corner.
  const Point2D start = s.p1;
  std::vector<Point2D> corners{s.p2};
  std::vector<CDrawObject*> used{first};
  Point2D current = s.p2;
  CDrawObject* last = first;
  for (;;) {
    Point2D far;
    CDrawObject* line = NextLine(window, last, current, corners, far);
    if (!line || corners.size() >= kMostCorners) {
      Refuse(window, IDS_COLUMN_NOT_MADE);
      return;
    }
    used.push_back(line);
    corners.push_back(far);
    current = far;
    last = line;
    if (PointsEqual2D(far, start)) break;
  }
  if (corners.size() < 3) {
    Refuse(window, IDS_COLUMN_NOT_MADE);
    return;
  }

  // The column stands on the polygon's lower-left corner, or on the last corner where an axis defines a node.
  Point2D origin{1.7e200, 1.7e200};
  for (const Point2D& c : corners) origin = {std::min(origin.x, c.x), std::min(origin.y, c.y)};
  for (const Point2D& c : corners)
    if (const CNode* node = window->FindNodeAt(c.x, c.y); node && node->GetAxisCount() > 0) origin = c;
  CNode* node = window->FindOrCreateNode(origin.x, origin.y);
  if (node && node->GetFirstColumn()) {
    Refuse(window, IDS_COLUMN_ALREADY_THERE);
    return;
  }

  window->BeginDraw();
  CDrawObject* column = StructureServices().CreatePolygonColumn(window, origin, corners);
  if (!column) {
    window->EndDraw();
    Refuse(window, IDS_COLUMN_NOT_MADE);
    return;
  }
  column->Draw();
  if (CMainFrame* frame = GetProgramMainFrame()) frame->redrawPending = 1;
  CPtrVector removed;
  removed.Init();
  for (CDrawObject* line : used) {
    line->Deselect(false);
    // Erased in the selection's colour, as it was shown.
    line->SetStatusFlags(OBJECT_SELECTED, true);
    line->Erase();
    line->Detach();
    line->SetStatusFlags(OBJECT_SELECTED, false);
    removed.Add(line);
    window->GetObjectTable()->Remove(line->GetHandle());
  }
  window->EndDraw();

  window->TruncateRedo();
  window->PushUndo(new CUndoMessage(IDS_UNDO_TO_COLUMN));
  window->PushUndo(new CUndoDelete(removed, true));
  window->PushUndo(new CUndoCreate(column, true));
  window->PushUndo(new CUndoMessage(IDS_UNDO_TO_COLUMN));
  window->GroupUndo(4);
  window->ComputeExtents();
  window->PurgeUnusedNodes();
}
