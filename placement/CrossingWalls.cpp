// "TRIMINT": the walls of a plan that cross one another split at their crossings into walls meeting at a node.
#include "placement/CrossingWalls.h"

#include <cmath>
#include <cstdlib>

#include "foundation/Distances.h"
#include "foundation/GeometryRecords.h"
#include "foundation/Intersections.h"
#include "foundation/ObjectSet.h"
#include "model/DrawObject.h"
#include "model/ObjectKinds.h"
#include "model/UndoRecords.h"
#include "platform/framework.h"
#include "resources/placement.h"
#include "resources/shared.h"
#include "shell/DrawingWnd.h"
#include "ui/BaseDialog.h"
#include "ui/InputDlg.h"

namespace {

constexpr int kLengthAnswerSize = 21;

// A wall that carries doors, windows, slabs or associative dimensions keeps its length: they hang on it.
CDrawObject* SplittableWall(CObjectSetNode* node) {
  auto* object = static_cast<CDrawObject*>(node->item);
  return object->GetKind() == KIND_WALL && object->GetChildCount() == 0 ? object : nullptr;
}

// Splits the wall at the node, recording the new piece's creation after the wall's own end edit; the number of
// records pushed.
int32_t SplitWall(CDrawingWnd* window, CDrawObject* wall, CNode* node) {
  CDrawObject* piece = wall->SplitAt(node, 1);
  if (!piece) return 0;
  window->PushUndo(new CUndoCreate(piece, true));
  return 2;
}

}  // namespace

void SplitCrossingWalls(CDrawingWnd* window) {
  if (!window) return;
  char answer[kLengthAnswerSize] = "";
  CInputDlg question(IDS_ASK_MIN_WALL_LENGTH, answer, sizeof answer, window);
  if (DoModalRefocus(question) != IDOK) return;
  const double shortest = std::atof(answer);
  const double limit = shortest - (std::fabs(shortest) + 1) * 1e-7;

  CWaitCursor wait;
  window->TruncateRedo();
  window->PushUndo(new CUndoMessage(IDS_UNDO_SPLIT_WALLS));
  int32_t records = 2;
  // Pieces are added to the set while it is walked; a chain node stays valid, and a piece whose node lies behind the
  // walk's position is met later, as a first wall and as a second one.
  for (CObjectSetNode* first = window->GetObjectTable()->GetFirstNode(); first; first = first->next) {
    CDrawObject* wall = SplittableWall(first);
    Segment2D s1;
    if (!wall || !wall->GetSegment(s1)) continue;
    for (CObjectSetNode* second = first->next; second; second = second->next) {
      CDrawObject* other = SplittableWall(second);
      Segment2D s2;
      if (!other || !other->GetSegment(s2)) continue;
      Point2D crossing;
      uint8_t splitFirst = 0, splitSecond = 0;
      if (!IntersectSegmentsInterior(s1, s2, crossing, splitFirst, splitSecond)) continue;
      for (const Point2D& end : {s1.p1, s1.p2, s2.p1, s2.p2})
        if (PointDistance2D(crossing, end) < limit) splitFirst = splitSecond = 0;
      // The node is made even when nothing is split; the purge at the end takes it away again unless used.
      CNode* node = window->FindOrCreateNode(crossing.x, crossing.y);
      if (!node) continue;
      if (splitFirst) {
        const int32_t pushed = SplitWall(window, wall, node);
        records += pushed;
        if (pushed) wall->GetSegment(s1);
      }
      if (splitSecond) records += SplitWall(window, other, node);
    }
  }
  window->PushUndo(new CUndoMessage(IDS_UNDO_SPLIT_WALLS));
  window->GroupUndo(records);
  window->PurgeUnusedNodes();
  window->RegenerateAll();
}
