// The command "BREAK": the stretch of a line, circle or arc between two points taken away, or a line or arc split
// in two at one point, as one undo step.
#include "commands/BreakCommand.h"

#include <cmath>
#include <utility>

#include "commands/PieceEdits.h"
#include "foundation/Angles.h"
#include "foundation/Distances.h"
#include "foundation/Intersections.h"
#include "model/DrawObject.h"
#include "model/ObjectKinds.h"
#include "model/UndoRecords.h"
#include "resources/commands.h"
#include "shell/DrawingWnd.h"

namespace {

constexpr int32_t kPointCursor = 24100;

// The tolerance is taken from the second value. Two values that are Same are never Before one
// another, so nearly equal positions have no order.
bool Same(double a, double b) { return std::fabs(a - b) <= tol(b); }
bool Before(double a, double b) { return a < b - tol(b); }

// The counterclockwise turn from `from` to `to`, in [0, 360).
double Turn(double from, double to) {
  // From 350 to 20 the difference is -330, which normalizes to a turn of 30.
  double t = to - from;
  NormalizeAngle(t);
  return t;
}

}  // namespace

CBreakCommand::CBreakCommand(CDrawingWnd* window, LPCSTR name) : CCommand(window, name) {
  m_cursorId = PICK_CURSOR;
  m_nodeSnap = 0;
  m_objectSnap = 0;
}

void CBreakCommand::Start() {
  m_cursorId = PICK_CURSOR;
  ShowPrompt();
  if (m_window) m_window->ShowPromptId(IDS_PROMPT_BREAK_OBJECT);
  m_pointCount = 0;
  m_object = nullptr;
}

void CBreakCommand::OnFirstPoint() {
  if (m_finished || !m_window) return;
  // A click that hits no line, circle or arc leaves m_pointCount at 0, and the command goes on
  // waiting for an object.
  CDrawObject* object = m_window->PickObjectOfKinds(m_currentPoint, {KIND_LINE, KIND_CIRCLE, KIND_ARC});
  if (!object) return;
  m_object = object;
  object->Select();
  m_cursorId = kPointCursor;
  ShowPrompt();
  m_window->ShowPromptId(IDS_PROMPT_BREAK_FIRST);
  // The count runs one ahead of the stored points: 1 means that the object is picked, 2 that
  // m_firstPoint is set too. The picking click itself is not used as a break point.
  m_pointCount = 1;
}

void CBreakCommand::OnNextPoint() {
  if (m_finished || !m_window || !m_object) return;
  if (m_pointCount == 1) {
    m_firstPoint = m_currentPoint;
    m_window->ShowPromptId(IDS_PROMPT_BREAK_SECOND);
    m_pointCount = 2;
    return;
  }
  m_secondPoint = m_currentPoint;
  BreakObject();
}

// The pieces are made while the object is still in place, because the Break methods read its
// geometry and look; its removal comes afterwards. The command ends here even if nothing was
// broken.
void CBreakCommand::BreakObject() {
  CDrawingWnd* window = m_window;
  int32_t pieces = 0;
  m_opened = false;
  switch (m_object->GetKind()) {
    case KIND_LINE:
      pieces = BreakLine();
      break;
    case KIND_CIRCLE:
      pieces = BreakCircle();
      break;
    case KIND_ARC:
      pieces = BreakArc();
      break;
    default:
      break;
  }
  m_object->Deselect(true);
  if (m_opened) {
    const bool removed = RemoveIntoUndo(window, m_object);
    window->PushUndo(new CUndoMessage(IDS_UNDO_BREAK));
    // The group takes in the pieces, the opening and closing messages and, if it was recorded, the
    // removal: a line cut in its middle gives 2 + 3 = 5.
    window->GroupUndo(pieces + (removed ? 3 : 2));
  }
  m_object = nullptr;
  window->Invalidate();
  m_pointCount = 0;
  m_finished = 1;
  window->PurgeUnusedNodes();
}

// Until BreakObject runs, only a selection and points are held, so there is nothing to take back
// from the undo list.
void CBreakCommand::Cancel() {
  m_pointCount = 0;
  if (m_object) m_object->Deselect(true);
  m_object = nullptr;
  if (m_window) {
    m_window->Invalidate();
    m_window->PurgeUnusedNodes();
  }
  m_finished = 1;
}

// The result is added up into the GroupUndo count, so a null piece, or one that RecordPiece does
// not accept, counts as 0.
int32_t CBreakCommand::AddPiece(CDrawObject* piece) {
  if (!piece) return 0;
  // The undo step opens with the first piece: a break that makes nothing leaves no empty step behind.
  if (!m_opened) {
    m_window->TruncateRedo();
    m_window->PushUndo(new CUndoMessage(IDS_UNDO_BREAK));
    m_opened = true;
  }
  return RecordPiece(m_window, piece) ? 1 : 0;
}

int32_t CBreakCommand::BreakLine() {
  Segment2D s{};
  if (!m_object->GetSegment(s)) return 0;
  Point2D a = s.p1;
  Point2D b = s.p2;
  // The ends are put in order from left to right, or upwards for a vertical line, so that
  // positions along the line can be compared by one coordinate.
  if (Before(b.x, a.x) || (Same(a.x, b.x) && b.y < a.y)) std::swap(a, b);
  const bool vertical = Same(a.x, b.x);
  const auto key = [&](const Point2D& p) { return vertical ? p.y : p.x; };
  Line2D line{};
  if (LineFromPoints(a, b, line) != STATUS_DONE) return 0;
  Point2D p1 = m_firstPoint;
  Point2D p2 = m_secondPoint;
  // Each click is dropped onto the line and held between its ends. On a line from (0,0) to (10,0),
  // clicks at (7,1) and (3,-2) become 7 and 3, are swapped below, and leave the pieces 0 to 3 and
  // 10 to 7. A click at (12,1) becomes the end 10.
  for (Point2D* p : {&p1, &p2}) {
    FootOnLine(line, *p);
    if (Before(key(*p), key(a)))
      *p = a;
    else if (Before(key(b), key(*p)))
      *p = b;
  }
  if (Before(key(p2), key(p1))) std::swap(p1, p2);
  const PieceLook look = LookOfObject(m_object);
  // Two clicks beyond the same end also arrive here, both held at that end, and break nothing.
  if (SamePiecePoint(p1, p2)) {
    // One point at an end breaks nothing.
    if (SamePiecePoint(p1, a) || SamePiecePoint(p1, b)) return 0;
    return AddPiece(MakeLinePiece(m_window, look, a, p1)) + AddPiece(MakeLinePiece(m_window, look, p1, b));
  }
  int32_t pieces = 0;
  if (!SamePiecePoint(a, p1)) pieces += AddPiece(MakeLinePiece(m_window, look, a, p1));
  // The second piece runs from the far end towards the gap.
  if (!SamePiecePoint(b, p2)) pieces += AddPiece(MakeLinePiece(m_window, look, b, p2));
  return pieces;
}

int32_t CBreakCommand::BreakCircle() {
  CircleRecord c{};
  if (!m_object->GetCircle(c)) return 0;
  // Only the directions from the centre count, so the clicks need not lie on the circle. The order
  // of the clicks matters: 30 then 90 leaves the arc from 90 round to 30, while 90 then 30 leaves
  // just 30 to 90.
  const double a1 = DirectionFrom(c.centre, m_firstPoint);
  const double a2 = DirectionFrom(c.centre, m_secondPoint);
  if (Same(a1, a2)) {
    m_window->ShowPromptId(IDS_BREAK_CIRCLE_ONE_POINT);
    return 0;
  }
  // The counterclockwise span from the first point to the second is taken away.
  return AddPiece(MakeArcPiece(m_window, LookOfObject(m_object), c.centre, c.radius, a2, a1));
}

int32_t CBreakCommand::BreakArc() {
  ArcRecord arc{};
  if (!m_object->GetArc(arc)) return 0;
  const double s = arc.startAngle;
  const double e = arc.endAngle;
  double a1 = DirectionFrom(arc.centre, m_firstPoint);
  double a2 = DirectionFrom(arc.centre, m_secondPoint);
  // An arc that does not pass angle 0 can be handled with plain comparisons. On an arc from 30 to
  // 120, clicks at 200 and 60 are swapped, 200 is held at 120, and the piece 30 to 60 remains.
  if (Before(s, e)) {
    if (Before(a2, a1)) std::swap(a1, a2);
    if (!Before(s, a1) || !Before(a1, e)) a1 = s;
    if (!Before(s, a2) || !Before(a2, e)) a2 = e;
  } else {
    if (!AngleInRange(s, e, a1)) a1 = s;
    if (!AngleInRange(s, e, a2)) a2 = e;
    // Past angle 0 the order has to come from the turn from the start. On an arc from 300 to 60,
    // clicks at 20 and 340 turn by 80 and 40, so they are swapped and leave 300 to 340 and 20 to
    // 60.
    if (Turn(s, a2) < Turn(s, a1) - tol(Turn(s, a1))) std::swap(a1, a2);
  }
  const PieceLook look = LookOfObject(m_object);
  if (Same(a1, a2)) {
    if (Same(a1, s) || Same(a1, e)) return 0;
    return AddPiece(MakeArcPiece(m_window, look, arc.centre, arc.radius, s, a1)) +
           AddPiece(MakeArcPiece(m_window, look, arc.centre, arc.radius, a1, e));
  }
  int32_t pieces = 0;
  // A break point at an end of the arc leaves no piece on that side.
  if (!Same(s, a1)) pieces += AddPiece(MakeArcPiece(m_window, look, arc.centre, arc.radius, s, a1));
  if (!Same(a2, e)) pieces += AddPiece(MakeArcPiece(m_window, look, arc.centre, arc.radius, a2, e));
  return pieces;
}
