// The command "EXTEND": lines and arcs lengthened to chosen boundaries; one undo step takes back every extension
// of a run.
#include "commands/ExtendCommand.h"

#include <vector>

#include "commands/PieceEdits.h"
#include "foundation/Angles.h"
#include "foundation/LinkedList.h"
#include "foundation/PolygonOps.h"
#include "model/DrawObject.h"
#include "model/ObjectKinds.h"
#include "model/UndoRecords.h"
#include "resources/commands.h"
#include "shell/DrawingWnd.h"

namespace {
// Lengthens lines and arcs to boundaries picked beforehand. Confirming the boundaries opens a run
// with an undo message; each click then replaces the object under it by a longer piece, and Cancel
// closes the run with a second message and groups its records. m_recordsPushed counts what the
// clicks pushed, so each removal and each new piece has to go through Remove and AddPiece.
constexpr int32_t kPointCursor = 24100;
}

CExtendCommand::CExtendCommand(CDrawingWnd* window, LPCSTR name) : CCommand(window, name) { m_cursorId = PICK_CURSOR; }

void CExtendCommand::Start() {
  m_recordsPushed = 0;
  if (m_window) m_window->ShowPromptId(IDS_PROMPT_EXTEND_BOUNDARIES);
  SetPickKinds({KIND_LINE, KIND_CIRCLE, KIND_ARC});
}

void CExtendCommand::OnSelectionDone() {
  // Without boundaries the command ends before the opening message is pushed, and
  // m_extendingStarted stays unset, so Cancel has no run to close.
  if (!m_window || m_selection->GetCount() == 0) {
    m_finished = 1;
    return;
  }
  m_window->ShowPromptId(IDS_PROMPT_EXTEND_OBJECT);
  m_window->TruncateRedo();
  m_window->PushUndo(new CUndoMessage(IDS_UNDO_EXTEND));
  m_cursorId = kPointCursor;
  ShowPrompt();
  m_extendingStarted = 1;
}

void CExtendCommand::OnFirstPoint() {
  if (m_finished || !m_window || !m_extendingStarted) return;
  m_secondPoint = m_currentPoint;
  CDrawObject* object = m_window->PickObjectOfKinds(m_currentPoint, {KIND_LINE, KIND_ARC});
  if (!object) return;
  const bool extended = object->GetKind() == KIND_LINE ? ExtendLine(object) : ExtendArc(object, m_currentPoint);
  if (!extended) m_window->ShowPromptId(IDS_NO_CROSSING_POINT);
}

// Ends the run but keeps its extensions. Clearing m_extendingStarted stops a second call from
// pushing another closing message.
void CExtendCommand::Cancel() {
  m_pointCount = 0;
  m_pickClickCount = 0;
  m_finished = 1;
  if (!m_extendingStarted || !m_window) return;
  m_extendingStarted = 0;
  ForEachListItem<CDrawObject>(m_selection, [](CDrawObject* boundary) { boundary->Deselect(true); });
  m_selection->RemoveAll();
  m_window->Invalidate();
  m_window->PushUndo(new CUndoMessage(IDS_UNDO_EXTEND));
  // The 2 are the opening and closing messages. Two extended lines give two removals and two
  // pieces, so 4 + 2 = 6 records.
  m_window->GroupUndo(m_recordsPushed + 2);
  m_window->PurgeUnusedNodes();
}

bool CExtendCommand::Remove(CDrawObject* object) {
  // The object may itself be a boundary; left in the list, it would still be used for crossings
  // and deselected by Cancel after its removal.
  m_selection->RemoveItem(object);
  if (!RemoveIntoUndo(m_window, object)) return false;
  ++m_recordsPushed;
  return true;
}

void CExtendCommand::AddPiece(CDrawObject* piece) {
  if (RecordPiece(m_window, piece)) ++m_recordsPushed;
}

bool CExtendCommand::ExtendLine(CDrawObject* line) {
  Segment2D segment{};
  if (!m_window || !line->GetSegment(segment)) return false;
  std::vector<Point2D> points = {segment.p1, segment.p2};
  CollectCrossings(line, m_selection, points, true);
  if (points.size() <= 2) return false;
  const int n = static_cast<int>(points.size());
  SortPointsAlongAxis(points.data(), n);
  // The line's own stretch is found by its midpoint: the click plays no part.
  const Point2D middle = {(segment.p1.x + segment.p2.x) / 2, (segment.p1.y + segment.p2.y) / 2};
  int held = -1;
  for (int i = 0; i + 1 < n; ++i) {
    Segment2D pair;
    pair.Set(points[i].x, points[i].y, points[i + 1].x, points[i + 1].y);
    if (PointInSegmentBox(pair, middle)) held = i;
  }
  if (held < 0 || (held == 0 && held + 1 == n - 1)) return false;
  // Both ends move out to the next point, if there is one. A line from 2 to 4 with crossings at 0,
  // 7 and 9 sorts to 0, 2, 4, 7, 9; the midpoint 3 gives held = 1, and the new line runs from 0 to
  // 7.
  const Point2D from = points[static_cast<size_t>(held > 0 ? held - 1 : 0)];
  const Point2D to = points[static_cast<size_t>(held + 1 < n - 1 ? held + 2 : n - 1)];
  // The look is read while the line is still in the drawing, since the new piece is made after its
  // removal.
  const PieceLook look = LookOfObject(line);
  if (!Remove(line)) return false;
  AddPiece(MakeLinePiece(m_window, look, from, to));
  return true;
}

bool CExtendCommand::ExtendArc(CDrawObject* arc, const Point2D& point) {
  ArcRecord a{};
  if (!m_window || !arc->GetArc(a)) return false;
  std::vector<Point2D> crossings;
  CollectCrossings(arc, m_selection, crossings, true);
  if (crossings.empty()) return false;
  const double click = DirectionFrom(a.centre, point);
  // Unlike a line, an arc grows at one end per click, the one nearer the click; a tie takes the
  // start.
  const bool nearStart = !(AngleDifference(click, a.endAngle) < AngleDifference(click, a.startAngle));
  const double nearEnd = nearStart ? a.startAngle : a.endAngle;
  const double farEnd = nearStart ? a.endAngle : a.startAngle;
  double chosen = 0;
  double best = 1e300;
  for (const Point2D& p : crossings) {
    const double direction = DirectionFrom(a.centre, p);
    const double fromNear = AngleDifference(direction, nearEnd);
    // Crossings nearer the other end are passed over. For an arc from 0 to 90 degrees clicked near
    // 90, crossings at 120 and 170 both count, and 120 is chosen.
    if (fromNear > AngleDifference(direction, farEnd)) continue;
    if (fromNear < best) {
      best = fromNear;
      chosen = direction;
    }
  }
  // No crossing lay on the clicked end's side, so the arc is left untouched.
  if (best > 1e299) return false;
  const PieceLook look = LookOfObject(arc);
  if (!Remove(arc)) return false;
  AddPiece(nearStart ? MakeArcPiece(m_window, look, a.centre, a.radius, chosen, a.endAngle)
                     : MakeArcPiece(m_window, look, a.centre, a.radius, a.startAngle, chosen));
  return true;
}
