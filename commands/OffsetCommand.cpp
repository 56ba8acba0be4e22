// The command "OFFSET": parallel copies of lines, arcs, circles and hatch outlines at the distance of the toolbar's
// combo, on the side clicked, or through the click; one undo step takes back every copy of a run.
#include "commands/OffsetCommand.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "foundation/Angles.h"
#include "foundation/Distances.h"
#include "foundation/GeometryRecords.h"
#include "foundation/PolygonOps.h"
#include "foundation/TextUtils.h"
#include "model/DrawObject.h"
#include "model/ModelHelpers.h"
#include "model/ObjectKinds.h"
#include "model/ObjectSettings.h"
#include "model/UndoRecords.h"
#include "resources/commands.h"
#include "shell/DrawingWnd.h"
#include "ui/ToolbarComboBoxButton.h"

namespace {

// Makes parallel copies in a cycle of two clicks: the first picks and selects a source object, the
// second gives the side or, when m_distance is 0, the point the copy passes through. OnNextPoint
// hands the source to the routine of its kind, which passes what it creates to Record. Start
// pushes an opening undo message, Record counts each copy it pushes, and Cancel adds a closing
// message and groups them all, so the count must match the records pushed in between.
constexpr int32_t kOffsetToolbar = 15128;
constexpr UINT kDistanceCombo = 17061;
constexpr int32_t kSideCursor = 24100;

double SettingsDistance() { return g_objectSettings ? g_objectSettings->m_drafting.m_offsetDistance : 0.5; }

void AddComboText(const char* text) { SetToolbarComboText(kDistanceCombo, text); }

// The distance as the combo lists it: "%f" without its trailing zeros and point.
void DistanceText(double d, char* text, size_t size) {
  std::snprintf(text, size, "%f", d);
  TrimNumberText(text);
}

// A number, or 0 for a text that does not start with one (such as "-").
double ReadNumber(LPCSTR text) {
  if (!text) return 0;
  char* end = nullptr;
  // Only the beginning has to be a number: "2.5 m" reads as 2.5. Infinity and NaN count as 0.
  const double value = std::strtod(text, &end);
  return end == text || !std::isfinite(value) ? 0 : value;
}

}  // namespace

COffsetCommand::COffsetCommand(CDrawingWnd* window, LPCSTR name) : CCommand(window, name) {
  m_cursorId = PICK_CURSOR;
  m_ownToolbarId = kOffsetToolbar;
}

void COffsetCommand::Start() {
  const double d = SettingsDistance();
  char text[64];
  AddComboText("-");
  // Fills the combo in rising order around the current distance: with 2.5 the entries are "-", 1,
  // 2, 2.5 and then 3 to 20.
  for (int whole = 1; whole <= static_cast<int>(std::floor(d)); ++whole) {
    std::snprintf(text, sizeof text, "%d", whole);
    AddComboText(text);
  }
  char own[64];
  DistanceText(d, own, sizeof own);
  AddComboText(own);
  for (int whole = static_cast<int>(std::ceil(d)); whole <= 20; ++whole) {
    std::snprintf(text, sizeof text, "%d", whole);
    AddComboText(text);
  }
  // Set again at the end so that the combo finishes on the current distance and not on the last
  // entry of the loop.
  SetToolbarComboText(kDistanceCombo, own);
  m_distance = d;
  ShowPickPrompt();
  m_pointCount = 0;
  m_object = nullptr;
  m_objectSnap = 0;
  m_gridSnap = 0;
  if (m_window) {
    m_window->TruncateRedo();
    // The first record of the group that Cancel closes.
    m_window->PushUndo(new CUndoMessage(IDS_UNDO_OFFSET));
  }
  m_recordsPushed = 0;
}

void COffsetCommand::ShowPickPrompt() {
  char text[256];
  FormatResString(text, sizeof text, IDS_PROMPT_OFFSET_PICK, SettingsDistance());
  if (m_window) m_window->ShowPromptText(text);
}

void COffsetCommand::OnCommandInput(UINT command, LPCSTR text) {
  if (command != kDistanceCombo) {
    CCommand::OnCommandInput(command, text);
    return;
  }
  const double value = ReadNumber(text);
  // "-", zero and negative input switch to copying through the click. The stored setting is left
  // as it was, so the next run starts with the last real distance.
  if (value > GEOM_EPS) {
    if (g_objectSettings) g_objectSettings->m_drafting.m_offsetDistance = value;
    m_distance = value;
  } else {
    m_distance = 0;
  }
}

void COffsetCommand::OnFirstPoint() {
  if (m_finished || !m_window) return;
  m_firstPoint = m_currentPoint;
  // These are the kinds OnNextPoint has a case for; the two lists must stay in step.
  CDrawObject* object = m_window->PickObjectOfKinds(m_currentPoint, {KIND_LINE, KIND_ARC, KIND_CIRCLE, KIND_HATCH});
  if (!object) return;
  m_object = object;
  object->Select();
  m_window->ShowPromptId(IDS_PROMPT_OFFSET_SIDE);
  m_pointCount = 1;
  m_cursorId = kSideCursor;
  CCommand::ShowPrompt();
  // Snapping is off while an object is picked and on for the second click, whose exact position
  // can set the distance.
  m_objectSnap = 1;
  m_gridSnap = 1;
}

void COffsetCommand::OnNextPoint() {
  if (m_finished || !m_window || !m_object) return;
  m_secondPoint = m_currentPoint;
  switch (m_object->GetKind()) {
    case KIND_LINE:
      OffsetLine(m_object, m_secondPoint);
      break;
    case KIND_ARC:
      OffsetArc(m_object, m_secondPoint);
      break;
    case KIND_CIRCLE:
      OffsetCircle(m_object, m_secondPoint);
      break;
    case KIND_HATCH:
      OffsetHatch(m_object, m_secondPoint);
      break;
    default:
      break;
  }
  // Reached even when no copy came out, so the source is always released and the command returns
  // to picking.
  m_object->Deselect(true);
  m_object = nullptr;
  m_cursorId = PICK_CURSOR;
  CCommand::ShowPrompt();
  m_pointCount = 0;
  m_objectSnap = 0;
  m_gridSnap = 0;
  ShowPickPrompt();
}

void COffsetCommand::Cancel() {
  if (m_object) m_object->Deselect(true);
  m_object = nullptr;
  m_pointCount = 0;
  m_finished = 1;
  // m_closed keeps a second call from pushing another message and grouping again.
  if (m_closed || !m_window) return;
  m_closed = 1;
  m_window->PushUndo(new CUndoMessage(IDS_UNDO_OFFSET));
  // The 2 stands for the opening and closing messages: three copies make a group of 5 records.
  m_window->GroupUndo(m_recordsPushed + 2);
}

void COffsetCommand::Record(CDrawObject* object) {
  // A creation that gave no object is skipped and not counted, which keeps the group size right.
  if (!object) return;
  m_window->BeginDraw();
  object->Render(false);
  m_window->EndDraw();
  m_window->PushUndo(new CUndoCreate(object, false));
  ++m_recordsPushed;
}

void COffsetCommand::OffsetLine(CDrawObject* line, const Point2D& click) {
  Segment2D s{};
  if (!line->GetSegment(s)) return;
  double d = m_distance;
  // Without a distance, the click's perpendicular distance from the line is used. The equation
  // must be normalized for LineValue to be a length; a line whose points coincide gives no copy.
  if (d == 0) {
    Line2D equation{};
    if (LineFromPoints(s.p1, s.p2, equation) != STATUS_DONE || equation.Normalize() != STATUS_DONE) return;
    d = std::fabs(LineValue(click, equation));
  }
  const double theta = LineAngle(s.p1.x, s.p1.y, s.p2.x, s.p2.y);
  const auto shift = [&](double angle) {
    return Point2D{d * std::cos(angle * DEG_TO_RAD), d * std::sin(angle * DEG_TO_RAD)};
  };
  const Point2D left = shift(theta + 90);
  const Point2D right = shift(theta - 90);
  // Comparing the shifted start point alone is enough, since which one is nearer depends only on
  // the click's side of the line. For (0,0)-(10,0), distance 2 and a click at (5,3), left is about
  // 5.1 away and right about 7.1, so the copy goes left; a tie also goes left.
  const double toLeft = PointDistance2D(click, {s.p1.x + left.x, s.p1.y + left.y});
  const double toRight = PointDistance2D(click, {s.p1.x + right.x, s.p1.y + right.y});
  const Point2D v = toRight + tol(toLeft) < toLeft ? right : left;
  Record(CreateLineObject(m_window, line->m_color, line->GetLineTypeName(), {s.p1.x + v.x, s.p1.y + v.y},
                          {s.p2.x + v.x, s.p2.y + v.y}));
}

// Works out the copy's radius, or returns false when none is left. With r = 5 and a distance of 2,
// a click on or outside the circle gives 7 and one inside gives 3; a distance of 6 with a click
// inside would give -1 and so fails. Without a distance, the radius reaches to the click, which
// fails at the centre itself.
bool COffsetCommand::CopyRadius(const Point2D& centre, double r, const Point2D& click, double& radius) const {
  const double c = PointDistance2D(centre, click);
  const double d = m_distance;
  if (d <= GEOM_EPS) {
    radius = c;
    return radius > GEOM_EPS;
  }
  if (c >= r - tol(r)) {
    radius = std::fabs(r + d);
    return true;
  }
  radius = r - d;
  return radius > GEOM_EPS;
}

void COffsetCommand::OffsetArc(CDrawObject* arc, const Point2D& click) {
  ArcRecord a{};
  double radius = 0;
  if (!arc->GetArc(a) || !CopyRadius(a.centre, a.radius, click, radius)) return;
  // Centre and both angles are kept; only the radius changes.
  Record(CreateArcObject(m_window, arc->m_color, arc->GetLineTypeName(), a.centre, radius, a.startAngle, a.endAngle));
}

void COffsetCommand::OffsetCircle(CDrawObject* circle, const Point2D& click) {
  CircleRecord c{};
  double radius = 0;
  if (!circle->GetCircle(c) || !CopyRadius(c.centre, c.radius, click, radius)) return;
  Record(CreateCircleObject(m_window, circle->m_color, circle->GetLineTypeName(), c.centre, radius));
}

void COffsetCommand::OffsetHatch(CDrawObject* hatch, const Point2D& click) {
  const int32_t n = hatch->GetPointCount();
  if (n < 3) return;
  std::vector<Point2D> outline(static_cast<size_t>(n));
  for (int32_t i = 0; i < n; ++i)
    hatch->GetNodeXY(i, &outline[static_cast<size_t>(i)].x, &outline[static_cast<size_t>(i)].y);
  double d = m_distance;
  if (d <= GEOM_EPS) {
    // Starts far above the edge distances of a drawing, so that the loop ends with the distance to
    // the nearest edge.
    d = 1.7e200;
    for (int32_t i = 0; i < n; ++i) {
      Segment2D edge;
      const Point2D& a = outline[static_cast<size_t>(i)];
      // The remainder joins the last point back to the first, which closes the outline.
      const Point2D& b = outline[static_cast<size_t>((i + 1) % n)];
      edge.Set(a.x, a.y, b.x, b.y);
      const double e = PointSegmentDistance(click, edge);
      if (e < d) d = e;
    }
  }
  // The sign carries the side: a click inside the outline turns the distance negative.
  if (PointInPolygon(click, outline.data(), n)) d = -d;
  OffsetPolygon(outline.data(), n, d);
  LPCSTR lineType = g_objectSettings ? g_objectSettings->m_drafting.m_lineType : nullptr;
  // The copy is not a hatch but one line per edge, each recorded and counted by itself. The colour
  // comes from the hatch, the line type from the drafting settings.
  for (int32_t i = 0; i < n; ++i)
    Record(CreateLineObject(m_window, hatch->m_color, lineType, outline[static_cast<size_t>(i)],
                            outline[static_cast<size_t>((i + 1) % n)]));
}
