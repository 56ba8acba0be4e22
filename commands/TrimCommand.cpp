// The command "TRIM": lines, arcs and circles cut back to chosen cutters, one click or one fence line at a time;
// one undo step takes back every trim of a run.
#include "commands/TrimCommand.h"

#include <vector>

#include "commands/PieceEdits.h"
#include "foundation/Angles.h"
#include "foundation/Distances.h"
#include "foundation/Intersections.h"
#include "foundation/LinkedList.h"
#include "foundation/ObjectSet.h"
#include "foundation/ObjectSetWalk.h"
#include "foundation/PolygonOps.h"
#include "model/DrawObject.h"
#include "model/GraphicsDevice.h"
#include "model/ObjectKinds.h"
#include "model/UndoRecords.h"
#include "resources/commands.h"
#include "shell/DrawingWnd.h"

namespace {

// Cuts lines, arcs and circles back at their crossings with a set of chosen cutters. The base
// class first gathers the cutters into m_selection; OnSelectionDone then opens the undo run, and
// from there a click on an object trims it, while a click on nothing starts a fence whose second
// point trims what it crosses. Both ways end in TrimObject, which swaps the object for its
// remaining pieces through Remove and AddPiece. These two count their undo records in
// m_recordsPushed, and Cancel uses that count to group the run.
constexpr int32_t kTrimCommandPointCursor = 24100;
constexpr int32_t kTrimCommandInvertMode = 6;  // drawing twice erases

// Of the cyclic spans between the points (sorted by direction from the centre), the last that holds the
// direction; -1 for none.
int HeldSpan(const Point2D& centre, const std::vector<Point2D>& points, double direction) {
  // The last point pairs with the first, so with four points span 3 runs from point 3 round to
  // point 0. A direction on a shared point can match two spans, and the later index wins.
  int held = -1;
  const int n = static_cast<int>(points.size());
  for (int i = 0; i < n; ++i)
    if (AngleInRange(DirectionFrom(centre, points[i]), DirectionFrom(centre, points[(i + 1) % n]), direction)) held = i;
  return held;
}

}  // namespace

CTrimCommand::CTrimCommand(CDrawingWnd* window, LPCSTR name) : CCommand(window, name) { m_cursorId = PICK_CURSOR; }

void CTrimCommand::Start() {
  m_pointCount = 0;
  m_recordsPushed = 0;
  if (m_window) m_window->ShowPromptId(IDS_PROMPT_TRIM_CUTTERS);
  SetPickKinds({KIND_LINE, KIND_CIRCLE, KIND_ARC});
}

// Confirming without cutters ends the command before anything is pushed, so Cancel then has no run
// to group. Otherwise the message pushed here is the run's opening record, which m_recordsPushed
// does not count.
void CTrimCommand::OnSelectionDone() {
  if (!m_window || m_selection->GetCount() == 0) {
    m_finished = 1;
    return;
  }
  m_window->ShowPromptId(IDS_PROMPT_TRIM_OBJECT);
  m_window->TruncateRedo();
  m_window->PushUndo(new CUndoMessage(IDS_UNDO_TRIM));
  m_cursorId = kTrimCommandPointCursor;
  ShowPrompt();
  m_trimmingStarted = 1;
}

// A click that hits an object leaves m_pointCount at 0, so TrackPoint and OnNextPoint stay idle;
// only a click on nothing sets it to 1 and starts the fence.
void CTrimCommand::OnFirstPoint() {
  if (m_finished || !m_window || !m_trimmingStarted) return;
  m_firstPoint = m_currentPoint;
  m_secondPoint = m_currentPoint;
  CDrawObject* object = m_window->PickObjectOfKinds(m_currentPoint, {KIND_LINE, KIND_ARC, KIND_CIRCLE});
  if (!object) {
    // Nothing under the click: it starts a fence line.
    m_pointCount = 1;
    m_feedbackHidden = 1;
    return;
  }
  if (!TrimObject(object, m_currentPoint)) m_window->ShowPromptId(IDS_NO_CROSSING_POINT);
}

void CTrimCommand::TrackPoint() {
  if (m_finished || m_pointCount != 1) return;
  // The old line must be drawn again, and so erased, before m_secondPoint changes; afterwards its
  // end would be lost and the line would stay on screen. On the first move nothing is drawn yet,
  // which m_feedbackHidden tells.
  if (!m_feedbackHidden) DrawFeedback();
  m_secondPoint = m_currentPoint;
  DrawFeedback();
  m_feedbackHidden = 0;
}

void CTrimCommand::OnNextPoint() {
  if (m_finished || !m_window || m_pointCount != 1) return;
  // The fence line is erased before the trims alter the drawing, and the flag then keeps Cancel
  // from drawing it once more.
  if (!m_feedbackHidden) DrawFeedback();
  m_feedbackHidden = 1;
  m_pointCount = 0;
  Segment2D fence;
  fence.Set(m_firstPoint.x, m_firstPoint.y, m_currentPoint.x, m_currentPoint.y);
  TrimAlongFence(fence);
}

// Each object is trimmed at most once per fence, at the first crossing reported. Pieces made on
// the way are not in the copied list, so the same fence does not cut them again. Objects without a
// cutter crossing stay whole and bring no message.
void CTrimCommand::TrimAlongFence(const Segment2D& fence) {
  // Trims change the window's object set, so the walk runs over a copy of it.
  std::vector<CDrawObject*> objects;
  ForEach<CDrawObject>(m_window->GetObjectTable(), [&](CDrawObject* object) { objects.push_back(object); });
  const int32_t mode = m_window->GetWorkingMode();
  for (CDrawObject* object : objects) {
    const int32_t kind = object->GetKind();
    if (kind != KIND_LINE && kind != KIND_ARC && kind != KIND_CIRCLE) continue;
    // What the user could not click (a locked or hidden layer, the other working mode) is not cut either.
    if (object->m_notAllowedWorkingMode == mode || !object->IsOnEditableLayer()) continue;
    Point2D crossing{};
    Point2D other{};
    int count = 0;
    if (kind == KIND_LINE) {
      Segment2D segment{};
      if (!object->GetSegment(segment) || !IntersectSegments(segment, fence, crossing)) continue;
    } else if (kind == KIND_ARC) {
      ArcRecord arc{};
      if (!object->GetArc(arc)) continue;
      IntersectArcWithSegment(arc, fence, crossing, other, count);
      if (count < 1) continue;
    } else {
      CircleRecord circle{};
      if (!object->GetCircle(circle)) continue;
      IntersectCircleSegment(circle, fence, crossing, other, count);
      if (count < 1) continue;
    }
    TrimObject(object, crossing);
  }
}

// The fence line goes first, because erasing it depends on the flag and point count reset just
// below. Clearing m_trimmingStarted makes a second call return before it could group the run
// again.
void CTrimCommand::Cancel() {
  if (!m_feedbackHidden && m_pointCount == 1) DrawFeedback();
  m_feedbackHidden = 1;
  m_pointCount = 0;
  m_pickClickCount = 0;
  m_finished = 1;
  if (!m_trimmingStarted || !m_window) return;
  m_trimmingStarted = 0;
  // Trimmed cutters have already left this list through Remove, so only cutters still standing in
  // the drawing are deselected.
  ForEachListItem<CDrawObject>(m_selection, [](CDrawObject* cutter) { cutter->Deselect(true); });
  m_selection->RemoveAll();
  m_window->Invalidate();
  m_window->PushUndo(new CUndoMessage(IDS_UNDO_TRIM));
  // The 2 stands for the opening and closing messages. One line cut in its middle pushes a
  // deletion and two pieces, so 3 + 2 = 5 records are undone together.
  m_window->GroupUndo(m_recordsPushed + 2);
  m_window->PurgeUnusedNodes();
}

void CTrimCommand::DrawFeedback() {
  if (!m_window || !m_window->GetDevice()) return;
  // While cutters are still being picked, the feedback belongs to the base class; the fence points
  // mean nothing yet.
  if (m_pickMode) {
    CCommand::DrawFeedback();
    return;
  }
  CGraphicsDevice* device = m_window->GetDevice();
  m_window->BeginDraw();
  const int32_t kept = device->SetDrawMode(kTrimCommandInvertMode);
  device->Line(m_firstPoint.x, m_firstPoint.y, m_secondPoint.x, m_secondPoint.y);
  device->SetDrawMode(kept);
  m_window->EndDraw();
}

bool CTrimCommand::TrimObject(CDrawObject* object, const Point2D& point) {
  switch (object->GetKind()) {
    case KIND_LINE:
      return TrimLine(object, point);
    case KIND_ARC:
      return TrimArc(object, point);
    case KIND_CIRCLE:
      return TrimCircle(object, point);
    default:
      return false;
  }
}

// The count rises only when the deletion was really recorded, as AddPiece does for pieces; a wrong
// count would make Cancel group too few or too many undo records.
bool CTrimCommand::Remove(CDrawObject* object) {
  // A cutter can be trimmed too; its pieces cut nothing.
  m_selection->RemoveItem(object);
  if (!RemoveIntoUndo(m_window, object)) return false;
  ++m_recordsPushed;
  return true;
}

void CTrimCommand::AddPiece(CDrawObject* piece) {
  if (RecordPiece(m_window, piece)) ++m_recordsPushed;
}

bool CTrimCommand::TrimLine(CDrawObject* line, const Point2D& point) {
  Segment2D segment{};
  if (!m_window || !line->GetSegment(segment)) return false;
  std::vector<Point2D> points = {segment.p1, segment.p2};
  CollectCrossings(line, m_selection, points, false);
  // The two ends are in the list from the start, so two points or fewer mean that no cutter
  // crosses the line.
  if (points.size() <= 2) return false;
  SortPointsAlongAxis(points.data(), static_cast<int32_t>(points.size()));
  Point2D foot = point;
  Line2D equation{};
  if (LineFromPoints(segment.p1, segment.p2, equation) != STATUS_DONE) return false;
  // The click is only near the line. Its foot is needed because the box of a level or upright
  // stretch has no breadth and would miss a point beside it.
  FootOnLine(equation, foot);
  int held = -1;
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    Segment2D pair;
    pair.Set(points[i].x, points[i].y, points[i + 1].x, points[i + 1].y);
    // For a line from 0 to 10 crossed at 4 and 7, a click at 5 gives held = 1 and leaves 0 to 4
    // and 10 to 7. A click at 2 gives held = 0, and only 10 to 4 remains.
    if (PointInSegmentBox(pair, foot)) held = static_cast<int>(i);
  }
  if (held < 0) return false;
  const PieceLook look = LookOfObject(line);
  if (!Remove(line)) return false;
  const Point2D nearEnd = points.front();
  const Point2D farEnd = points.back();
  const Point2D& cutFrom = points[static_cast<size_t>(held)];
  const Point2D& cutTo = points[static_cast<size_t>(held) + 1];
  if (!SamePiecePoint(cutFrom, nearEnd)) AddPiece(MakeLinePiece(m_window, look, nearEnd, cutFrom));
  // The piece on the far side runs from the far end towards the cut.
  if (!SamePiecePoint(cutTo, farEnd)) AddPiece(MakeLinePiece(m_window, look, farEnd, cutTo));
  return true;
}

bool CTrimCommand::TrimCircle(CDrawObject* circle, const Point2D& point) {
  CircleRecord c{};
  if (!m_window || !circle->GetCircle(c)) return false;
  std::vector<Point2D> points;
  CollectCrossings(circle, m_selection, points, false);
  // A circle has no ends of its own, so it takes two crossings to bound a stretch; with one,
  // nothing is cut.
  if (points.size() < 2) return false;
  SortPointsByAngle(c.centre, points.data(), static_cast<int32_t>(points.size()));
  const int held = HeldSpan(c.centre, points, DirectionFrom(c.centre, point));
  if (held < 0) return false;
  const double from = DirectionFrom(c.centre, points[static_cast<size_t>(held)]);
  const double to = DirectionFrom(c.centre, points[(static_cast<size_t>(held) + 1) % points.size()]);
  const PieceLook look = LookOfObject(circle);
  if (!Remove(circle)) return false;
  // What is left is the circle less the clicked span.
  AddPiece(MakeArcPiece(m_window, look, c.centre, c.radius, to, from));
  return true;
}

// The arc's ends join the crossings as span limits. Sorting by direction may put the start
// anywhere in the list, so the cut is compared with start and end themselves, not with the first
// and last point. An arc from 300 to 60 degrees crossed at 350 and 20 and clicked at 0 keeps 300
// to 350 and 20 to 60.
bool CTrimCommand::TrimArc(CDrawObject* arc, const Point2D& point) {
  ArcRecord a{};
  if (!m_window || !arc->GetArc(a)) return false;
  const Point2D start = PointAtAngle(a.centre, a.radius, a.startAngle);
  const Point2D end = PointAtAngle(a.centre, a.radius, a.endAngle);
  std::vector<Point2D> points = {start, end};
  CollectCrossings(arc, m_selection, points, false);
  if (points.size() <= 2) return false;
  SortPointsByAngle(a.centre, points.data(), static_cast<int32_t>(points.size()));
  const int held = HeldSpan(a.centre, points, DirectionFrom(a.centre, point));
  if (held < 0) return false;
  const Point2D& cutFrom = points[static_cast<size_t>(held)];
  const Point2D& cutTo = points[(static_cast<size_t>(held) + 1) % points.size()];
  // The look is read while the object is still in the window, before Remove hands it to the undo
  // record.
  const PieceLook look = LookOfObject(arc);
  if (!Remove(arc)) return false;
  if (!SamePiecePoint(cutFrom, start))
    AddPiece(MakeArcPiece(m_window, look, a.centre, a.radius, a.startAngle, DirectionFrom(a.centre, cutFrom)));
  if (!SamePiecePoint(cutTo, end))
    AddPiece(MakeArcPiece(m_window, look, a.centre, a.radius, DirectionFrom(a.centre, cutTo), a.endAngle));
  return true;
}
