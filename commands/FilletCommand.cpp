// The commands "FILLET" and "FILLET SETTINGS", which join two lines, arcs or circles with a tangent arc of the
// fillet radius (at radius 0 they only meet at their corner), and "CHAMFER", which joins two lines with a bevel.
#include "commands/FilletCommand.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "commands/PieceEdits.h"
#include "foundation/Angles.h"
#include "foundation/Distances.h"
#include "foundation/GeometryRecords.h"
#include "foundation/Intersections.h"
#include "foundation/PolygonOps.h"
#include "model/DrawObject.h"
#include "model/GraphicsDevice.h"
#include "model/ModelHelpers.h"
#include "model/ObjectKinds.h"
#include "model/ObjectSettings.h"
#include "model/PtrVector.h"
#include "model/UndoRecords.h"
#include "resources/commands.h"
#include "shell/DrawingWnd.h"
#include "ui/DialogItems.h"

namespace {

// Joins two picked curves by cutting or lengthening them and putting a tangent arc or a bevel
// between them, with a dialog for the sizes. The fillet orders its two objects by kind and
// computes on working copies; the model changes only in CreateResult, as one undo group. Pairs
// with an arc, and a circle with a line, may allow several tangent arcs: these candidates are
// listed once, and the cursor chooses among them until a third click. The chamfer needs two clicks
// only. Both rely on JoinLinesAtCorner to leave each segment starting at the corner.
constexpr double kFilletCommandEps = 1e-7;
constexpr int32_t kFilletCommandInvertMode = 6;  // drawing twice erases
constexpr int32_t kFilletId = 13950;
constexpr int32_t kFilletToolbar = 15113;

double Angle(const Point2D& from, const Point2D& to) { return LineAngle(from.x, from.y, to.x, to.y); }

double Normalized(double a) {
  NormalizeAngle(a);
  return a;
}

Point2D ArcStart(const ArcRecord& arc) { return PointAtAngle(arc.centre, arc.radius, arc.startAngle); }
Point2D ArcEnd(const ArcRecord& arc) { return PointAtAngle(arc.centre, arc.radius, arc.endAngle); }

CircleRecord CircleOf(const ArcRecord& arc) { return {arc.centre, arc.radius}; }

// The foot of the perpendicular from the point on the segment's line; false for a segment without length.
bool Foot(const Segment2D& segment, Point2D& point) {
  Line2D line;
  if (LineFromPoints(segment.p1, segment.p2, line) != STATUS_DONE) return false;
  return FootOnLine(line, point) == 1;
}

// A segment pointing towards +x (towards +y when vertical), and its direction angle.
double Orient(Segment2D& segment) {
  double a = Angle(segment.p1, segment.p2);
  // An angle of 90 is kept and one of 270 is turned, so verticals end up pointing upwards. A
  // segment from (5,0) to (2,0) has the angle 180; its ends are swapped and the angle becomes 0.
  if (a > 90.0000091 && a <= 270.0000271) {
    std::swap(segment.p1, segment.p2);
    a = Angle(segment.p1, segment.p2);
  }
  return a;
}

// Beyond and Before compare by x first and by y only where the x values agree within tolerance.
// This is the same order that Orient gives a segment's ends, so for an oriented segment p2 is the
// greater end.
bool Beyond(const Point2D& corner, const Point2D& end) {
  if (corner.x > end.x + tol(end.x)) return true;
  return std::fabs(corner.x - end.x) <= tol(end.x) && corner.y > end.y + tol(end.y);
}

bool Before(const Point2D& corner, const Point2D& end) {
  if (corner.x < end.x - tol(end.x)) return true;
  return std::fabs(corner.x - end.x) <= tol(end.x) && corner.y < end.y - tol(end.y);
}

// Of the parts from the corner to either end, the one holding the click, starting at the corner.
void KeepPart(Segment2D& segment, const Point2D& corner, const Point2D& click) {
  Segment2D toFirst;
  toFirst.Set(corner.x, corner.y, segment.p1.x, segment.p1.y);
  Segment2D toSecond;
  toSecond.Set(corner.x, corner.y, segment.p2.x, segment.p2.y);
  const bool firstEmpty = SamePiecePoint(toFirst.p1, toFirst.p2);
  const bool secondEmpty = SamePiecePoint(toSecond.p1, toSecond.p2);
  // A part without length is not chosen while the other one has some. For (0,0) to (10,0) with the
  // corner at (4,0) and the click at (7,0), the first part misses the click and (4,0) to (10,0) is
  // kept. A click on neither part also gives the second one, unless that is empty.
  segment = (PointOnSegment(toFirst, click) || secondEmpty) && !firstEmpty ? toFirst : toSecond;
}

// The counterclockwise turn from a to b, in [0, 360).
double Sweep(double from, double to) { return Normalized(to - from); }

// The line cut or lengthened to the point on its line: lengthened when the point lies beyond an end, else cut
// there keeping the part that holds the click.
void CutLineAt(Segment2D& line, const Point2D& point, const Point2D& click) {
  // Sorting the three points shows where the new one lies. For a line from 0 to 10 along x, the
  // point 14 sorts last and the line becomes 0 to 14. The point 4 sorts in the middle, so a click
  // at 7 leaves 4 to 10 and a click at 2 leaves 0 to 4. A point on an end leaves the line's extent
  // as it was.
  Point2D sorted[3] = {line.p1, line.p2, point};
  SortPointsAlongAxis(sorted, 3);
  if (SamePiecePoint(sorted[0], point) || SamePiecePoint(sorted[2], point)) {
    line.p1 = sorted[0];
    line.p2 = sorted[2];
    return;
  }
  Segment2D low;
  low.Set(sorted[0].x, sorted[0].y, point.x, point.y);
  if (PointOnSegment(low, click))
    line = low;
  else
    line.Set(point.x, point.y, sorted[2].x, sorted[2].y);
}

CDrawObject* MakeLine(CDrawingWnd* window, const PieceLook& look, const Segment2D& segment) {
  return MakeLinePiece(window, look, segment.p1, segment.p2);
}

// Straight to the model: the fillet's angles go to it unreduced.
CDrawObject* MakeArc(CDrawingWnd* window, const PieceLook& look, const ArcRecord& arc) {
  return CreateArcObject(window, look.color, look.lineType, arc.centre, arc.radius, arc.startAngle, arc.endAngle);
}

}  // namespace

// On success both segments run from the corner, their p1, to the far end that is kept; FilletLines
// and ChamferLines depend on that. The segments are changed in place, and may be reoriented even
// when the result is false, so callers pass working copies.
bool JoinLinesAtCorner(Segment2D& segment1, Segment2D& segment2, const Point2D& point1, const Point2D& point2,
                       Point2D& corner) {
  const double a1 = Orient(segment1);
  const double a2 = Orient(segment2);
  // Both angles come from oriented segments, so parallel lines drawn in opposite directions also
  // compare as equal here.
  if (std::fabs(a1 - a2) <= tol(a2)) return false;
  if (!IntersectSegments(segment1, segment2, corner)) {
    Line2D line1;
    Line2D line2;
    if (LineFromPoints(segment1.p1, segment1.p2, line1) != STATUS_DONE ||
        LineFromPoints(segment2.p1, segment2.p2, line2) != STATUS_DONE || !IntersectLines(line1, line2, corner))
      return false;
    // The corner was found on the endless lines, so at least one segment does not reach it. Only
    // an end that falls short is moved: for (0,0) to (4,0) with the corner at (6,0), p2 becomes
    // (6,0). A segment that already passes the corner stays whole until KeepPart cuts it.
    for (Segment2D* segment : {&segment1, &segment2}) {
      if (Beyond(corner, segment->p2))
        segment->p2 = corner;
      else if (Before(corner, segment->p1))
        segment->p1 = corner;
    }
  }
  KeepPart(segment1, corner, point1);
  KeepPart(segment2, corner, point2);
  return !SamePiecePoint(segment1.p1, segment1.p2) && !SamePiecePoint(segment2.p1, segment2.p2);
}

// Cuts or lengthens an arc so that one of its ends lies at the given angle, the click deciding
// which end moves. Angles are in degrees and arcs run counterclockwise from start to end. If the
// angle is already one of the ends, the opposite end stands in for the click, which leaves the arc
// as it is within tolerance.
void TrimArcAtAngle(ArcRecord& arc, const Point2D& click, double angle) {
  double reference = Angle(arc.centre, click);
  const bool atStart = std::fabs(angle - arc.startAngle) <= tol(arc.startAngle);
  const bool atEnd = std::fabs(angle - arc.endAngle) <= tol(arc.startAngle);
  if (atStart)
    reference = arc.endAngle;
  else if (atEnd)
    reference = arc.startAngle;
  // Inside the arc the part holding the click is kept. For an arc from 0 to 90 cut at 30, a click
  // at 60 does not lie between 0 and 30, so the start moves and 30 to 90 remains; a click at 10
  // leaves 0 to 30.
  if (AngleInRange(arc.startAngle, arc.endAngle, angle)) {
    const bool referenceAtStart = std::fabs(reference - arc.startAngle) <= tol(arc.startAngle);
    if (!atStart && (AngleInRangeExclusive(arc.startAngle, angle, reference) || referenceAtStart))
      arc.endAngle = angle;
    else
      arc.startAngle = angle;
    return;
  }
  // Outside the arc the end nearer to the click is lengthened. For an arc from 0 to 90 and the
  // angle 120, a click at 80 is 80 from the start and 10 from the end, so the end moves to 120. A
  // click in the very middle moves the start.
  const double fromStart = Sweep(arc.startAngle, reference);
  const double toEnd = Sweep(reference, arc.endAngle);
  if (fromStart > toEnd + tol(toEnd))
    arc.endAngle = angle;
  else
    arc.startAngle = angle;
}

// Fillet

CFilletCommand::CFilletCommand(CDrawingWnd* window, LPCSTR name) : CCommand(window, name) {
  m_cursorId = PICK_CURSOR;
  m_ownToolbarId = kFilletToolbar;
  m_gridSnap = 0;
}

void CFilletCommand::EditSettings() {
  if (m_window) {
    CFilletChamferDlg dialog(m_window);
    DoModalRefocus(dialog);
    m_window->m_lastCommandId = kFilletId;
  }
  m_commandId = kFilletId;
}

void CFilletCommand::Start() {
  // The dialog comes before the radius is read below, so a radius changed there already counts in
  // this run.
  if (GetNameWord(1) == "SETTINGS") EditSettings();
  if (m_window) m_window->ShowPromptId(IDS_PROMPT_FIRST_OBJECT);
  m_radius = g_objectSettings ? g_objectSettings->m_drafting.m_filletRadius : 0.25;
  m_candidates.clear();
}

void CFilletCommand::OnFirstPoint() {
  if (m_finished || !m_window) return;
  CDrawObject* object = m_window->PickObjectOfKinds(m_currentPoint, {KIND_LINE, KIND_ARC, KIND_CIRCLE});
  // A click on nothing usable, or on a layer that cannot be edited, changes no state: the command
  // goes on waiting for the first object.
  if (!object || !object->IsOnEditableLayer()) return;
  m_firstObject = object;
  object->Select();
  m_firstPoint = m_currentPoint;
  m_window->ShowPromptId(IDS_PROMPT_SECOND_OBJECT);
  m_pointCount = 1;
}

void CFilletCommand::TrackPoint() {
  if (m_finished || m_pointCount != 2) return;
  // Drawing the same picture again erases it, so this must happen before Compute overwrites the
  // working operands and the fillet arc it was drawn from. m_feedbackHidden records whether the
  // picture is on the screen; it is set before Compute so that Cancel, after a failure, does not
  // draw it once more.
  if (!m_feedbackHidden) DrawFeedback();
  m_feedbackHidden = 1;
  if (Compute(m_currentPoint, false) == FAILED) {
    Cancel();
    return;
  }
  DrawFeedback();
  m_feedbackHidden = 0;
}

void CFilletCommand::OnNextPoint() {
  if (m_finished || !m_window) return;
  // With a point count of 2 both objects are known and this is the third click, which settles the
  // choice between candidates. Compute runs again for the exact click position, as the last
  // tracked position may differ.
  if (m_pointCount == 2) {
    if (!m_feedbackHidden) DrawFeedback();
    m_feedbackHidden = 1;
    if (Compute(m_currentPoint, false) == DONE)
      CreateResult();
    else
      Cancel();
    return;
  }
  CDrawObject* object = m_window->PickObjectOfKinds(m_currentPoint, {KIND_LINE, KIND_ARC, KIND_CIRCLE});
  if (!object || object == m_firstObject || !object->IsOnEditableLayer()) return;
  m_secondObject = object;
  object->Select();
  m_secondPoint = m_currentPoint;
  // The ordering comes first because Compute branches on the pair type. It may also swap the
  // clicks along with the objects: when a line is picked before a circle, m_secondPoint below is
  // the click on the line, although that was the earlier one.
  m_pairType = OrderOperands();
  switch (Compute(m_secondPoint, true)) {
    case FAILED:
      Cancel();
      break;
    case MORE_INPUT:
      m_pointCount = 2;
      DrawFeedback();
      m_feedbackHidden = 0;
      break;
    case DONE:
      CreateResult();
      break;
  }
}

void CFilletCommand::Cancel() {
  if (!m_feedbackHidden && m_pointCount == 2) DrawFeedback();
  m_feedbackHidden = 1;
  DeselectOperands();
  if (m_window) {
    m_window->Invalidate();
    m_window->PurgeUnusedNodes();
  }
  m_pointCount = 0;
  m_finished = 1;
}

void CFilletCommand::DrawFeedback() {
  if (!m_window || !m_window->GetDevice()) return;
  CGraphicsDevice* device = m_window->GetDevice();
  m_window->BeginDraw();
  const int32_t kept = device->SetDrawMode(kFilletCommandInvertMode);
  // Only lines and arcs are drawn as operands. A circle is not altered by a fillet, so it has no
  // changed shape to show. The previous drawing mode is put back before the drawing ends.
  for (const FilletOperand* operand : {&m_work1, &m_work2}) {
    if (operand->kind == KIND_LINE)
      device->Line(operand->segment.p1.x, operand->segment.p1.y, operand->segment.p2.x, operand->segment.p2.y);
    else if (operand->kind == KIND_ARC)
      device->Arc(operand->arc.centre.x, operand->arc.centre.y, operand->arc.radius, operand->arc.startAngle,
                  operand->arc.endAngle);
  }
  device->Arc(m_filletArc.centre.x, m_filletArc.centre.y, m_filletArc.radius, m_filletArc.startAngle,
              m_filletArc.endAngle);
  device->SetDrawMode(kept);
  m_window->EndDraw();
}

void CFilletCommand::DeselectOperands() {
  if (m_firstObject) m_firstObject->Deselect(true);
  if (m_secondObject) m_secondObject->Deselect(true);
}

int32_t CFilletCommand::OrderOperands() {
  const int32_t k1 = m_firstObject->GetKind();
  const int32_t k2 = m_secondObject->GetKind();
  const auto pair = [&](int32_t a, int32_t b) { return (k1 == a && k2 == b) || (k1 == b && k2 == a); };
  // The circle comes first against an arc or a line, the line first against an arc.
  const auto put = [&](int32_t firstKind) {
    if (k1 != firstKind) {
      std::swap(m_firstObject, m_secondObject);
      std::swap(m_firstPoint, m_secondPoint);
    }
  };
  int32_t type = NO_PAIR;
  if (pair(KIND_CIRCLE, KIND_CIRCLE)) {
    type = CIRCLES;
  } else if (pair(KIND_ARC, KIND_ARC)) {
    type = ARCS;
  } else if (pair(KIND_LINE, KIND_LINE)) {
    type = LINES;
  } else if (pair(KIND_CIRCLE, KIND_ARC)) {
    type = CIRCLE_ARC;
    put(KIND_CIRCLE);
  } else if (pair(KIND_CIRCLE, KIND_LINE)) {
    type = CIRCLE_LINE;
    put(KIND_CIRCLE);
  } else if (pair(KIND_LINE, KIND_ARC)) {
    type = LINE_ARC;
    put(KIND_LINE);
  }
  return type;
}

void CFilletCommand::RefreshOperands() {
  // The operands are read afresh from the model for each Compute. Without this, every mouse move
  // would trim shapes already trimmed for the previous position.
  const auto read = [](const CDrawObject* object, FilletOperand& operand) {
    operand = FilletOperand{};
    operand.kind = object->GetKind();
    if (operand.kind == KIND_LINE) {
      object->GetSegment(operand.segment);
    } else if (operand.kind == KIND_ARC) {
      object->GetArc(operand.arc);
    } else {
      CircleRecord circle{};
      object->GetCircle(circle);
      // A circle shares the arc field so that both kinds can go through CircleOf. Its angles of 0
      // carry no meaning and must not be used as an arc's ends.
      operand.arc = ArcRecord{circle.centre, circle.radius, ANGLE_UNIT_DEGREES, 0, 0};
    }
  };
  read(m_firstObject, m_work1);
  read(m_secondObject, m_work2);
}

// The flag is true only for the call made when the second object is picked. The arc pairs and the
// line pairs with a circle or an arc then build the candidate list, and answer MORE_INPUT if the
// radius is not zero. Later calls reuse the list with a new reference point.
CFilletCommand::Result CFilletCommand::Compute(const Point2D& reference, bool first) {
  RefreshOperands();
  switch (m_pairType) {
    case LINES:
      return FilletLines();
    case CIRCLES:
      return FilletCircles(reference);
    case ARCS:
    case CIRCLE_ARC:
      return FilletArcs(reference, first);
    case CIRCLE_LINE:
      return FilletCircleLine(reference, first);
    case LINE_ARC:
      return FilletLineArc(reference, first);
    default:
      return FAILED;
  }
}

CFilletCommand::Result CFilletCommand::FilletLines() {
  Segment2D& s1 = m_work1.segment;
  Segment2D& s2 = m_work2.segment;
  Point2D p1 = m_firstPoint;
  Point2D p2 = m_secondPoint;
  // A click may lie slightly beside the line it picked, so it is dropped onto the line before it
  // is tested against the parts on either side of the corner.
  Foot(s1, p1);
  Foot(s2, p2);
  Point2D corner;
  if (!JoinLinesAtCorner(s1, s2, p1, p2, corner)) return FAILED;
  const double r = m_radius;
  // With a zero radius the joined segments are already the result, and m_filletArc is neither set
  // here nor used by CreateResult.
  if (std::fabs(r) <= kFilletCommandEps) return DONE;
  // The centre lies on the bisector of the kept segments, where the circle touches both.
  const double a1 = Angle(s1.p1, s1.p2);
  const double a2 = Angle(s2.p1, s2.p2);
  // Both directions lead away from the corner, and half is half the angle between them. With a1 =
  // 0 and a2 = 90 the difference is 270, so half is 45 and the bisector 45. For radius 1 the
  // tangent points are 1 / tan 45 = 1 along each line, and the centre is 1.414 from the corner, at
  // (1,1) if the corner is the origin.
  const double diff = Normalized(a1 - a2);
  double half;
  double bisector;
  if (diff > 180.0000181) {
    half = (360 - diff) / 2;
    bisector = a1 + half;
  } else {
    half = diff / 2;
    bisector = a2 + half;
  }
  bisector = Normalized(bisector);
  const double along = r / std::tan(half * DEG_TO_RAD);
  const Point2D centre = PointAtAngle(corner, std::sqrt(r * r + along * along), bisector);
  const CircleRecord circle{centre, r};
  Point2D tangent[2];
  for (int i = 0; i < 2; ++i) {
    Point2D other;
    int count = 0;
    // The circle must touch each kept part exactly once. Where a part is shorter than the distance
    // to its tangent point, for example 3 long with the point at 4, there is no touch and the
    // fillet fails with a message.
    IntersectCircleSegment(circle, i == 0 ? s1 : s2, tangent[i], other, count);
    if (count != 1) {
      if (m_window) m_window->ShowPromptId(IDS_FILLET_NO_JOIN);
      return FAILED;
    }
  }
  // p1 is the corner end of each segment, so moving it to the tangent point cuts the corner off.
  // If that point falls on the far end nothing remains of the line, which counts as a failure.
  s1.p1 = tangent[0];
  s2.p1 = tangent[1];
  if (SamePiecePoint(s1.p1, s1.p2) || SamePiecePoint(s2.p1, s2.p2)) return FAILED;
  // The fillet is the shorter way round between the tangent points. In the example with the centre
  // at (1,1), the points (1,0) and (0,1) lie at 270 and 180; the turn from the first to the second
  // is 270, more than a half, so the arc runs from 180 to 270 and faces the corner.
  const double p = Angle(centre, tangent[0]);
  const double s = Angle(centre, tangent[1]);
  const double d = Normalized(s - p);
  bool forward;
  if (d < 179.9999819) {
    forward = true;
  } else if (d > 180.0000181) {
    forward = false;
  } else {
    // A half turn either way: the side away from the first segment's far end decides.
    const Point2D high = Beyond(s1.p1, s1.p2) ? s1.p1 : s1.p2;
    const Point2D low = Beyond(s1.p1, s1.p2) ? s1.p2 : s1.p1;
    forward = std::fabs(Normalized(p - Angle(high, low)) - 90) > 9.1e-6;
  }
  m_filletArc = ArcRecord{centre, r, ANGLE_UNIT_DEGREES, forward ? p : s, forward ? s : p};
  return DONE;
}

// Candidates

void CFilletCommand::CirclePairCandidates(const CircleRecord& c1, const CircleRecord& c2) {
  if (SamePiecePoint(c1.centre, c2.centre)) return;
  const double r = m_radius;
  // A circle of radius r touches another of radius R when its centre is R + r away, from outside,
  // or R - r away, from inside. The rows pair these cases for both circles. For radii 3 and 4 with
  // centres 6 apart and r = 2, the distances 5/2, 1/6 and 5/6 each meet in two points, while 1/2
  // falls short, so there are six centres and up to twelve candidates.
  const double distances[4][2] = {{c1.radius + r, c2.radius - r},
                                  {c1.radius - r, c2.radius + r},
                                  {c1.radius - r, c2.radius - r},
                                  {c1.radius + r, c2.radius + r}};
  for (const auto& d : distances) {
    Point2D centres[2];
    int count = 0;
    IntersectCircles({c1.centre, d[0]}, {c2.centre, d[1]}, centres[0], centres[1], count);
    if (count != 2) continue;
    for (const Point2D& centre : centres) {
      const CircleRecord fillet{centre, r};
      Point2D t1, t2, unused;
      int n1 = 0;
      int n2 = 0;
      IntersectCircles(fillet, c1, t1, unused, n1);
      IntersectCircles(fillet, c2, t2, unused, n2);
      // Each centre is tested against both original circles, and one without exactly one contact
      // on each is dropped.
      if (n1 != 1 || n2 != 1) continue;
      const double a1 = Angle(centre, t1);
      const double a2 = Angle(centre, t2);
      // The two contacts divide the fillet circle into two arcs and both are offered. They must be
      // added as a pair in this order: the first starts on the first curve, the second ends on it,
      // and ChooseCandidate tells them apart only by their alternating places in the list.
      m_candidates.push_back({centre, r, ANGLE_UNIT_DEGREES, a1, a2});
      m_candidates.push_back({centre, r, ANGLE_UNIT_DEGREES, a2, a1});
    }
  }
}

void CFilletCommand::CircleLineCandidates(const CircleRecord& circle, const Segment2D& line) {
  const double r = m_radius;
  if (std::fabs(r) <= kFilletCommandEps) return;
  const double dx = line.p2.x - line.p1.x;
  const double dy = line.p2.y - line.p1.y;
  const double length = std::hypot(dx, dy);
  if (length <= kFilletCommandEps) return;
  // A circle touching the line has its centre at distance r from it, thus on one of two parallels.
  // For a line from (0,0) to (4,0) and r = 1 the offset is (0,1), giving the parallels y = 1 and y
  // = -1. Where they cross the circles of radius R + r and R - r around the given circle's centre
  // lie the possible fillet centres.
  const Point2D normal{-dy / length * r, dx / length * r};
  const auto around = [&](double radius) {
    for (double side : {1.0, -1.0}) {
      const Ray2D parallel{{line.p1.x + side * normal.x, line.p1.y + side * normal.y}, {dx, dy}};
      Point2D centres[2];
      int count = 0;
      IntersectCircleLine({circle.centre, radius}, parallel, centres[0], centres[1], count);
      for (int i = 0; i < count; ++i) AddCircleLineCandidate(circle, line, centres[i]);
    }
  };
  around(circle.radius + r);
  // The fillet can lie inside the circle only if the circle is clearly larger than the fillet;
  // otherwise this radius would be zero or negative.
  if (circle.radius > r + tol(r)) around(circle.radius - r);
}

void CFilletCommand::AddCircleLineCandidate(const CircleRecord& circle, const Segment2D& line, const Point2D& centre) {
  const CircleRecord fillet{centre, m_radius};
  Point2D onCircle, onLine, unused;
  int n1 = 0;
  int n2 = 0;
  IntersectCircles(fillet, circle, onCircle, unused, n1);
  Ray2D ray{};
  if (RayFromPoints(line.p1, line.p2, ray) != STATUS_DONE) return;
  IntersectCircleLine(fillet, ray, onLine, unused, n2);
  // One contact with each curve is enough here. If rounding turns a touch into two close
  // crossings, the first of them is taken.
  if (n1 == 0 || n2 == 0) return;
  const double a1 = Angle(centre, onCircle);
  const double a2 = Angle(centre, onLine);
  // The same pairing as for two circles, with the circle's contact first and the line's second. It
  // holds for a line and an arc as well, where the arc's full circle is passed in, so there the
  // flag refers to the second operand.
  m_candidates.push_back({centre, m_radius, ANGLE_UNIT_DEGREES, a1, a2});
  m_candidates.push_back({centre, m_radius, ANGLE_UNIT_DEGREES, a2, a1});
}

bool CFilletCommand::ChooseCandidate(const Point2D& reference) {
  if (m_candidates.empty()) {
    if (m_window) m_window->ShowPromptId(IDS_FILLET_NO_JOIN);
    return false;
  }
  double best = 1.7e200;
  bool found = false;
  bool flag = true;
  for (const ArcRecord& candidate : m_candidates) {
    bool admissible = true;
    // Each candidate is tried on copies, because fitting changes the shapes it is given. The
    // callers repeat the fitting on the working operands with the chosen arc and m_keptFlag.
    ArcRecord arc1 = m_work1.arc;
    ArcRecord arc2 = m_work2.arc;
    Segment2D line1 = m_work1.segment;
    switch (m_pairType) {
      case ARCS:
        admissible = FitArcEnd(arc1, candidate, flag) && FitArcEnd(arc2, candidate, !flag);
        break;
      case CIRCLE_ARC:
        admissible = FitArcEnd(arc2, candidate, !flag);
        break;
      case CIRCLE_LINE: {
        Segment2D line2 = m_work2.segment;
        admissible = FitLineEnd(candidate, flag, line2, false);
        break;
      }
      case LINE_ARC:
        admissible = FitArcEnd(arc2, candidate, flag) && FitLineEnd(candidate, flag, line1, false);
        break;
      default:
        break;
    }
    if (admissible) {
      const double d = PointArcDistance(candidate, reference);
      // The arc nearest to the reference point wins. A later candidate must be closer by more than
      // the tolerance, so of two practically equal ones the earlier stays.
      if (!found || d + tol(d) < best) {
        best = d;
        found = true;
        m_filletArc = candidate;
        m_keptFlag = flag;
      }
    }
    // The flag has to turn for rejected candidates too, otherwise it would no longer match the
    // start-first and end-first order of the list.
    flag = !flag;
  }
  return found;
}

// Moves one end of an operand arc to its contact with the fillet, so that the two run smoothly
// into each other. The flag tells whether the contact is the fillet's start or its end. The result
// is false when the arc would shrink to nothing.
bool CFilletCommand::FitArcEnd(ArcRecord& arc, const ArcRecord& fillet, bool flag) {
  const Point2D tangent = flag ? ArcStart(fillet) : ArcEnd(fillet);
  const double b = Angle(fillet.centre, tangent);
  const double own = Angle(arc.centre, tangent);
  // Equal directions mean the two centres lie on the same side of the contact, so both curves turn
  // the same way and the arc ends where the fillet starts. From outside they turn opposite ways
  // and both start there. For an arc around (0,0) of radius 5 and a fillet around (7,0) of radius
  // 2, the contact (5,0) is at 180 from the fillet and the arc's start becomes 0.
  if (std::fabs(own - b) > tol(b)) {
    // Touching from outside: the operand's end turns to face the fillet's centre.
    (flag ? arc.startAngle : arc.endAngle) = Normalized(b + 180);
  } else {
    (flag ? arc.endAngle : arc.startAngle) = b;
  }
  return std::fabs(arc.startAngle - arc.endAngle) > tol(arc.endAngle);
}

bool CFilletCommand::FitLineEnd(const ArcRecord& fillet, bool flag, Segment2D& line, bool prompt) const {
  const double t = flag ? fillet.endAngle : fillet.startAngle;
  // The line has to leave the contact in the direction in which the fillet arrives there. Seen
  // from the fillet's centre, such points lie within a quarter turn: after the contact angle if
  // the fillet ends on the line, before it if it starts there.
  const double from = flag ? t : Normalized(t - 90);
  const double to = flag ? Normalized(t + 90) : t;
  const Point2D tangent = PointAtAngle(fillet.centre, fillet.radius, t);
  Point2D sorted[3] = {line.p1, line.p2, tangent};
  SortPointsAlongAxis(sorted, 3);
  // A contact between the ends cuts the line; otherwise the line is kept or lengthened to reach
  // it. For a fillet of radius 1 around (0,0) ending at 270, the contact is (0,-1) and the allowed
  // range is 270 to 360. Of a line from (-3,-1) to (5,-1) the left end lies at about 198, so only
  // the part from (0,-1) to (5,-1) fits.
  const bool middle = SamePiecePoint(sorted[1], tangent) && !SamePiecePoint(sorted[0], tangent) &&
                      !SamePiecePoint(sorted[2], tangent);
  const auto fits = [&](const Point2D& a, const Point2D& b) {
    return AngleInRange(from, to, Angle(fillet.centre, a)) && AngleInRange(from, to, Angle(fillet.centre, b)) &&
           !SamePiecePoint(a, b);
  };
  if (middle) {
    if (fits(sorted[0], tangent)) {
      line.Set(sorted[0].x, sorted[0].y, tangent.x, tangent.y);
      return true;
    }
    if (fits(tangent, sorted[2])) {
      line.Set(tangent.x, tangent.y, sorted[2].x, sorted[2].y);
      return true;
    }
  } else if (fits(sorted[0], sorted[2])) {
    line.Set(sorted[0].x, sorted[0].y, sorted[2].x, sorted[2].y);
    return true;
  }
  if (prompt && m_window) m_window->ShowPromptId(IDS_FILLET_NO_JOIN);
  return false;
}

bool CFilletCommand::MoveOnto(const FilletOperand& operand, Point2D& point) {
  if (operand.kind == KIND_LINE) return Foot(operand.segment, point);
  const double d = PointDistance2D(point, operand.arc.centre);
  // A point at the centre gives no direction in which to move it. For other points the result lies
  // on the arc's full circle, perhaps outside the arc itself.
  if (d <= kFilletCommandEps) return false;
  point = PointAtAngle(operand.arc.centre, operand.arc.radius, Angle(operand.arc.centre, point));
  return true;
}

// The pair types with circles and arcs

CFilletCommand::Result CFilletCommand::FilletCircles(const Point2D& reference) {
  // Two circles are not cut, so without a radius there would be nothing to create.
  if (std::fabs(m_radius) <= kFilletCommandEps) {
    if (m_window) m_window->ShowPromptId(IDS_FILLET_ZERO_NO_JOIN);
    return FAILED;
  }
  m_candidates.clear();
  CirclePairCandidates(CircleOf(m_work1.arc), CircleOf(m_work2.arc));
  if (m_candidates.empty()) return FAILED;
  // There is no MORE_INPUT for this pair: the reference is the click on the second circle, and the
  // arc nearest to it is taken at once.
  return ChooseCandidate(reference) ? DONE : FAILED;
}

CFilletCommand::Result CFilletCommand::FilletArcs(const Point2D& reference, bool first) {
  const bool twoArcs = m_pairType == ARCS;
  if (std::fabs(m_radius) <= kFilletCommandEps) {
    Point2D click1 = m_firstPoint;
    Point2D click2 = m_secondPoint;
    if (!MoveOnto(m_work1, click1) || !MoveOnto(m_work2, click2)) return FAILED;
    Point2D cut[2];
    int count = 0;
    IntersectCircles(CircleOf(m_work1.arc), CircleOf(m_work2.arc), cut[0], cut[1], count);
    if (count == 0) {
      if (m_window) m_window->ShowPromptId(IDS_FILLET_ZERO_NO_JOIN);
      return FAILED;
    }
    // Of two crossings the one closer to both clicks together is taken. Distances of 3 and 4 score
    // 5, distances of 6 and 1 score about 6.08, so the first would win.
    const auto score = [&](const Point2D& p) {
      return std::hypot(PointDistance2D(p, click1), PointDistance2D(p, click2));
    };
    const Point2D meet = count == 2 && score(cut[1]) + tol(score(cut[0])) < score(cut[0]) ? cut[1] : cut[0];
    // The crossing was sought on full circles, so it may lie outside an arc, which is then
    // lengthened to it. Against a circle only the second operand, the arc, is changed.
    if (twoArcs) TrimArcAtAngle(m_work1.arc, click1, Angle(m_work1.arc.centre, meet));
    TrimArcAtAngle(m_work2.arc, click2, Angle(m_work2.arc.centre, meet));
    return DONE;
  }
  // The list depends on the radius and the two objects but not on the cursor, so tracking does not
  // rebuild it.
  if (first) {
    m_candidates.clear();
    CirclePairCandidates(CircleOf(m_work1.arc), CircleOf(m_work2.arc));
    if (m_candidates.empty()) {
      if (m_window) m_window->ShowPromptId(IDS_FILLET_NO_JOIN);
      return FAILED;
    }
  }
  if (!ChooseCandidate(reference)) return FAILED;
  // The chosen arc is now applied to the working operands, which are what DrawFeedback draws and
  // CreateResult puts into the model.
  if (twoArcs && !FitArcEnd(m_work1.arc, m_filletArc, m_keptFlag)) return FAILED;
  if (!FitArcEnd(m_work2.arc, m_filletArc, !m_keptFlag)) return FAILED;
  return first ? MORE_INPUT : DONE;
}

CFilletCommand::Result CFilletCommand::FilletCircleLine(const Point2D& reference, bool first) {
  Segment2D& line = m_work2.segment;
  if (std::fabs(m_radius) <= kFilletCommandEps) {
    Ray2D ray{};
    Point2D cut[2];
    int count = 0;
    if (RayFromPoints(line.p1, line.p2, ray) == STATUS_DONE)
      IntersectCircleLine(CircleOf(m_work1.arc), ray, cut[0], cut[1], count);
    if (count == 0) {
      if (m_window) m_window->ShowPromptId(IDS_FILLET_ZERO_NO_JOIN);
      return FAILED;
    }
    Point2D click = m_secondPoint;
    if (!Foot(line, click)) return FAILED;
    const double d1 = PointDistance2D(cut[0], click);
    // The crossing nearer to the click on the line wins, and with equal distances the first one.
    // The click then also decides which part of the line remains.
    const Point2D meet = count == 2 && PointDistance2D(cut[1], click) + tol(d1) < d1 ? cut[1] : cut[0];
    CutLineAt(line, meet, click);
    return DONE;
  }
  if (first) {
    m_candidates.clear();
    CircleLineCandidates(CircleOf(m_work1.arc), line);
    if (m_candidates.empty()) {
      if (m_window) m_window->ShowPromptId(IDS_FILLET_NO_JOIN);
      return FAILED;
    }
  }
  if (!ChooseCandidate(reference) || !FitLineEnd(m_filletArc, m_keptFlag, line)) return FAILED;
  return first ? MORE_INPUT : DONE;
}

CFilletCommand::Result CFilletCommand::FilletLineArc(const Point2D& reference, bool first) {
  Segment2D& line = m_work1.segment;
  if (std::fabs(m_radius) <= kFilletCommandEps) {
    Point2D lineClick = m_firstPoint;
    Point2D arcClick = m_secondPoint;
    if (!MoveOnto(m_work1, lineClick) || !MoveOnto(m_work2, arcClick)) return FAILED;
    Ray2D ray{};
    Point2D cut[2];
    int count = 0;
    if (RayFromPoints(line.p1, line.p2, ray) == STATUS_DONE)
      IntersectCircleLine(CircleOf(m_work2.arc), ray, cut[0], cut[1], count);
    if (count == 0) return FAILED;
    // Here only the click on the line chooses the crossing. The click on the arc serves below, to
    // decide which part of the arc is kept.
    const double d1 = PointDistance2D(cut[0], lineClick);
    const Point2D meet = count == 2 && PointDistance2D(cut[1], lineClick) + tol(d1) < d1 ? cut[1] : cut[0];
    CutLineAt(line, meet, lineClick);
    TrimArcAtAngle(m_work2.arc, arcClick, Angle(m_work2.arc.centre, meet));
    return DONE;
  }
  if (first) {
    m_candidates.clear();
    CircleLineCandidates(CircleOf(m_work2.arc), line);
    if (m_candidates.empty()) return FAILED;
  }
  if (!ChooseCandidate(reference) || !FitArcEnd(m_work2.arc, m_filletArc, m_keptFlag) ||
      !FitLineEnd(m_filletArc, m_keptFlag, line))
    return FAILED;
  return first ? MORE_INPUT : DONE;
}

// The result

void CFilletCommand::CreateResult() {
  CDrawingWnd* window = m_window;
  if (!window) return;
  window->BeginDraw();
  // Deselected while still in the window: a replaced object is not drawn again once it has left it.
  DeselectOperands();
  window->TruncateRedo();
  window->PushUndo(new CUndoMessage(IDS_UNDO_FILLET));
  // The looks are read while both objects are still at hand, since the new pieces take their
  // colour and line type from them. The order is the one OrderOperands made, which may not be the
  // order of the clicks.
  const PieceLook look1 = LookOfObject(m_firstObject);
  const PieceLook look2 = LookOfObject(m_secondObject);
  CPtrVector removed;
  removed.Init();
  // Out of memory an object stays where it was and the record goes without it.
  const auto remove = [&](std::initializer_list<CDrawObject*> objects) {
    for (CDrawObject* object : objects) TakeOutOfWindow(window, object, removed);
  };
  int32_t created = 0;
  switch (m_pairType) {
    case ARCS:
      remove({m_firstObject, m_secondObject});
      created += RecordPiece(window, MakeArc(window, look1, m_work1.arc));
      created += RecordPiece(window, MakeArc(window, look2, m_work2.arc));
      break;
    case LINES:
      remove({m_firstObject, m_secondObject});
      created += RecordPiece(window, MakeLine(window, look1, m_work1.segment));
      created += RecordPiece(window, MakeLine(window, look2, m_work2.segment));
      break;
    case CIRCLE_ARC:
      remove({m_secondObject});
      created += RecordPiece(window, MakeArc(window, look2, m_work2.arc));
      break;
    case CIRCLE_LINE:
      remove({m_secondObject});
      created += RecordPiece(window, MakeLine(window, look2, m_work2.segment));
      break;
    case LINE_ARC:
      remove({m_firstObject, m_secondObject});
      created += RecordPiece(window, MakeLine(window, look1, m_work1.segment));
      created += RecordPiece(window, MakeArc(window, look2, m_work2.arc));
      break;
    default:
      break;
  }
  // The record is pushed even if it is empty, as it is for two circles, which both stay. The fixed
  // part of the count below relies on this.
  window->PushUndo(new CUndoDelete(removed, true));
  if (std::fabs(m_radius) > kFilletCommandEps) {
    // Circles and lines give the fillet the second object's colour and the first one's line type; an arc or a
    // line against a circle, and an arc against a line, give it their own.
    const bool samePair = m_pairType == CIRCLES || m_pairType == ARCS || m_pairType == LINES;
    const PieceLook look{look2.color, samePair ? look1.lineType : look2.lineType};
    created += RecordPiece(window, MakeArc(window, look, m_filletArc));
  }
  window->PushUndo(new CUndoMessage(IDS_UNDO_FILLET));
  // The 3 stands for the two messages and the delete record. Two lines with a fillet arc add three
  // created pieces, which makes a group of 6; with a zero radius there are two pieces and a group
  // of 5.
  window->GroupUndo(created + 3);
  window->EndDraw();
  window->Invalidate();
  m_finished = 1;
  m_pointCount = 0;
  // Once the result is made the command lets go of both objects, so that a later Cancel does not
  // deselect what has been replaced.
  m_firstObject = nullptr;
  m_secondObject = nullptr;
  window->PurgeUnusedNodes();
}

// Chamfer

CChamferCommand::CChamferCommand(CDrawingWnd* window, LPCSTR name) : CCommand(window, name) {
  m_cursorId = PICK_CURSOR;
  m_ownToolbarId = kFilletToolbar;
  m_gridSnap = 0;
}

void CChamferCommand::Start() {
  if (m_window) m_window->ShowPromptId(IDS_PROMPT_FIRST_OBJECT);
}

void CChamferCommand::OnFirstPoint() {
  if (m_finished || !m_window) return;
  CDrawObject* line = m_window->PickObjectOfKinds(m_currentPoint, {KIND_LINE});
  if (!line || !line->IsOnEditableLayer()) return;
  m_firstLine = line;
  line->Select();
  m_firstPoint = m_currentPoint;
  m_window->ShowPromptId(IDS_PROMPT_SECOND_OBJECT);
  m_pointCount = 1;
}

void CChamferCommand::OnNextPoint() {
  if (m_finished || !m_window) return;
  CDrawObject* line = m_window->PickObjectOfKinds(m_currentPoint, {KIND_LINE});
  if (!line || line == m_firstLine || !line->IsOnEditableLayer()) return;
  m_secondLine = line;
  line->Select();
  m_secondPoint = m_currentPoint;
  m_pointCount = 2;
  // The command ends after this call whether or not the bevel could be made; on failure
  // ChamferLines has shown its message and deselected both lines.
  ChamferLines();
  m_finished = 1;
  m_pointCount = 0;
  m_window->PurgeUnusedNodes();
}

void CChamferCommand::Cancel() {
  if (m_firstLine) m_firstLine->Deselect(true);
  if (m_secondLine) m_secondLine->Deselect(true);
  if (m_window) {
    m_window->Invalidate();
    m_window->PurgeUnusedNodes();
  }
  m_pointCount = 0;
  m_finished = 1;
}

void CChamferCommand::ChamferLines() {
  CDrawingWnd* window = m_window;
  const auto deselect = [&] {
    m_firstLine->Deselect(true);
    m_secondLine->Deselect(true);
  };
  Segment2D s1{};
  Segment2D s2{};
  m_firstLine->GetSegment(s1);
  m_secondLine->GetSegment(s2);
  Point2D p1 = m_firstPoint;
  Point2D p2 = m_secondPoint;
  Foot(s1, p1);
  Foot(s2, p2);
  Point2D corner;
  // As with the fillet, the segments now start at the corner, and the rest of the method measures
  // from there.
  if (!JoinLinesAtCorner(s1, s2, p1, p2, corner)) {
    deselect();
    window->ShowPromptId(IDS_LINES_PARALLEL);
    return;
  }
  // The first distance belongs to the line clicked first, the second to the other. Unlike the
  // fillet, the chamfer does not reorder its objects, so with unequal distances the order of the
  // clicks changes the result.
  const double distances[2] = {g_objectSettings ? g_objectSettings->m_drafting.m_chamferDistance1 : 0.25,
                               g_objectSettings ? g_objectSettings->m_drafting.m_chamferDistance2 : 0.25};
  Segment2D* segments[2] = {&s1, &s2};
  Point2D bevel[2];
  for (int i = 0; i < 2; ++i) {
    Segment2D& s = *segments[i];
    const double d = distances[i];
    const double length = PointDistance2D(s.p1, s.p2);
    // Both lines are checked before the model is touched, so a distance that would use up a whole
    // line leaves everything as it was.
    if (d + tol(d) >= length) {
      deselect();
      window->ShowPromptId(IDS_CHAMFER_TOO_LONG);
      return;
    }
    // The corner end moves along the line by the distance. A segment from (0,0) to (10,0) with a
    // distance of 2.5 then starts at (2.5,0). The length cannot be zero here, since
    // JoinLinesAtCorner refuses empty segments.
    s.p1 = {s.p1.x + (s.p2.x - s.p1.x) * d / length, s.p1.y + (s.p2.y - s.p1.y) * d / length};
    bevel[i] = s.p1;
  }
  window->BeginDraw();
  deselect();
  window->TruncateRedo();
  window->PushUndo(new CUndoMessage(IDS_UNDO_CHAMFER));
  const PieceLook look1 = LookOfObject(m_firstLine);
  const PieceLook look2 = LookOfObject(m_secondLine);
  // The count starts with the opening message. Two lines, the delete record and the bevel bring it
  // to 5, and the closing message, added in the call to GroupUndo, makes it 6.
  int32_t records = 1;
  records += RecordPiece(window, MakeLine(window, look1, s1));
  records += RecordPiece(window, MakeLine(window, look2, s2));
  CPtrVector removed;
  removed.Init();
  TakeOutOfWindow(window, m_firstLine, removed);
  TakeOutOfWindow(window, m_secondLine, removed);
  window->PushUndo(new CUndoDelete(removed, true));
  ++records;
  // With both distances at zero the two points are the corner itself. The lines then simply meet
  // there and no bevel is drawn.
  if (!SamePiecePoint(bevel[0], bevel[1])) {
    Segment2D joint;
    joint.Set(bevel[0].x, bevel[0].y, bevel[1].x, bevel[1].y);
    records += RecordPiece(window, MakeLine(window, look1, joint));
  }
  window->PushUndo(new CUndoMessage(IDS_UNDO_CHAMFER));
  window->GroupUndo(records + 1);
  window->EndDraw();
  window->Invalidate();
  m_firstLine = nullptr;
  m_secondLine = nullptr;
}

// The settings dialog

namespace {
// The order must match the fields in SettingOf, because the dialog uses one index for both.
// SettingOf itself expects the settings to exist, so its callers test g_objectSettings first.
constexpr int kSettingEdits[3] = {IDC_CHAMFER_DISTANCE_1, IDC_CHAMFER_DISTANCE_2, IDC_FILLET_RADIUS};

double* SettingOf(int i) {
  CDraftingSettings& drafting = g_objectSettings->m_drafting;
  double* fields[3] = {&drafting.m_chamferDistance1, &drafting.m_chamferDistance2, &drafting.m_filletRadius};
  return fields[i];
}
}  // namespace

CFilletChamferDlg::CFilletChamferDlg(CWnd* parent) : CBaseDialog(parent, IDD_FILLET_CHAMFER) {}

BOOL CFilletChamferDlg::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  for (int i = 0; i < 3; ++i) {
    // The character set has no minus sign, so the fields are meant for values from zero upwards,
    // with a point as the decimal sign.
    m_edits[i].SubclassWithChars(this, kSettingEdits[i], "0123456789.");
    if (g_objectSettings) SetDlgItemDouble(this, kSettingEdits[i], *SettingOf(i));
  }
  return TRUE;
}

void CFilletChamferDlg::OnOK() {
  // An empty field is a zero: nothing keeps the previous value.
  if (g_objectSettings)
    for (int i = 0; i < 3; ++i) GetDlgItemDouble(this, kSettingEdits[i], *SettingOf(i), 0);
  CBaseDialog::OnOK();
}
