// The command "TANGENT": a line tangent to two circles or arcs, from a point to a circle or arc, or between two
// points, chosen among every solution with Space.
#include "commands/TangentCommand.h"

#include <cmath>
#include <vector>

#include "commands/ControlChars.h"
#include "foundation/Angles.h"
#include "foundation/Distances.h"
#include "foundation/Tangents.h"
#include "model/DrawObject.h"
#include "model/GraphicsDevice.h"
#include "model/ModelHelpers.h"
#include "model/ObjectKinds.h"
#include "model/ObjectSettings.h"
#include "model/UndoRecords.h"
#include "resources/commands.h"
#include "resources/shared.h"
#include "shell/DrawingWnd.h"

namespace {

// Collects two picks, each a circle, an arc or a bare point, then offers the tangents between them
// one at a time and turns the one shown into a line object. OnFirstPoint and OnNextPoint take the
// picks, Space asks ComputeTangent for the next solution, and Enter or a further click creates the
// line. The solutions are not stored: the list is rebuilt at each step and m_solutionCounter picks
// from it. The preview is drawn inverted, so m_feedbackHidden has to agree with what is on the
// screen.
constexpr int32_t kTangentCommandInvertMode = 6;

// A circle or an arc as its circle, and for an arc its angles.
struct Round {
  CircleRecord circle{};
  bool isArc = false;
  double start = 0;
  double end = 0;

  // A full circle accepts a touching point anywhere; for an arc the direction from the centre to
  // the point must fall between its two angles.
  bool Holds(const Point2D& p) const {
    return !isArc || AngleInRange(start, end, LineAngle(circle.centre.x, circle.centre.y, p.x, p.y));
  }
  // Which end of a tangent touches this circle: the one lying nearer to it.
  const Point2D& OwnEnd(const Segment2D& s) const {
    // The distance is measured from the rim, not the centre. For a circle of radius 2 at (0, 0)
    // and the ends (0, 2) and (10, 5) the values are 0 and about 9.18, so p1 is taken; p1 also
    // wins a tie.
    const double d1 = std::fabs(PointDistance2D(s.p1, circle.centre) - circle.radius);
    const double d2 = std::fabs(PointDistance2D(s.p2, circle.centre) - circle.radius);
    return d1 <= d2 ? s.p1 : s.p2;
  }
};

// The object must not be null. ComputeTangent keeps to this by asking only for a side whose kind
// is not the point kind.
Round RoundOf(const CDrawObject* object) {
  Round round;
  ArcRecord arc{};
  if (object->GetArc(arc)) {
    round.circle = {arc.centre, arc.radius};
    round.isArc = true;
    round.start = arc.startAngle;
    round.end = arc.endAngle;
  } else {
    object->GetCircle(round.circle);
  }
  return round;
}

}  // namespace

CTangentCommand::CTangentCommand(CDrawingWnd* window, LPCSTR name) : CCommand(window, name) {
  m_nodeSnap = 0;
  m_gridSnap = 0;
  m_polarInput = 0;
  m_objectSnap = 1;
  m_cursorId = PICK_CURSOR;
}

void CTangentCommand::Start() {
  m_firstObject = m_secondObject = nullptr;
  m_firstKind = m_secondKind = TANGENT_POINT_KIND;
  m_solutionCounter = 0;
  m_pointCount = 0;
  if (m_window) m_window->ShowPromptId(IDS_PROMPT_TANGENT_PICK);
}

// Object and kind are set together, so a null object goes with the point kind. The point is
// written only for a bare click; after a hit it keeps its old value, which ComputeTangent then
// does not read.
void CTangentCommand::Pick(CDrawObject*& object, int32_t& kind, Point2D& point) {
  CDrawObject* picked = m_window->PickObject(m_currentPoint);
  if (picked && (picked->GetKind() == KIND_ARC || picked->GetKind() == KIND_CIRCLE)) {
    object = picked;
    kind = picked->GetKind();
  } else {
    object = nullptr;
    kind = TANGENT_POINT_KIND;
    point = m_currentPoint;
  }
}

void CTangentCommand::OnFirstPoint() {
  if (m_finished || !m_window) return;
  Pick(m_firstObject, m_firstKind, m_firstPick);
  if (m_firstObject) m_firstObject->Select();
  m_pointCount = 1;
  m_window->ShowPromptId(IDS_PROMPT_TANGENT_PICK);
}

void CTangentCommand::OnNextPoint() {
  if (m_finished || !m_window) return;
  // Once a tangent is shown, a further click accepts it wherever the click falls.
  if (m_pointCount >= 2) {
    CreateLine();
    return;
  }
  Pick(m_secondObject, m_secondKind, m_secondPick);
  if (m_firstObject) m_firstObject->Deselect(true);
  if (!ComputeTangent()) {
    m_window->ShowPromptId(IDS_NO_TANGENT);
    Cancel();
    return;
  }
  DrawFeedback();
  m_feedbackHidden = 0;
  m_window->ShowPromptId(IDS_PROMPT_TANGENT_CHOOSE);
  m_pointCount = 2;
}

void CTangentCommand::TrackPoint() {
  if (m_pointCount < 2 || m_feedbackHidden) return;
  // The tangent does not follow the pointer. The first call erases it and the second draws it
  // again, so the preview is left standing.
  DrawFeedback();
  DrawFeedback();
}

void CTangentCommand::OnChar(UINT character) {
  if (character == CHAR_CTRL_C || character == VK_ESCAPE) {
    Cancel();
    return;
  }
  if (m_pointCount < 2 || m_finished) return;
  if (character == VK_SPACE) {
    // ComputeTangent overwrites both end points, so the old line has to be erased before they are
    // lost.
    if (!m_feedbackHidden) DrawFeedback();
    m_feedbackHidden = 1;
    if (ComputeTangent()) {
      DrawFeedback();
      m_feedbackHidden = 0;
    }
  } else if (character == VK_RETURN) {
    CreateLine();
  }
}

void CTangentCommand::Cancel() {
  if (m_firstObject) m_firstObject->Deselect(true);
  if (!m_feedbackHidden && m_pointCount > 0) DrawFeedback();
  m_feedbackHidden = 1;
  m_pointCount = 0;
  m_finished = 1;
}

void CTangentCommand::DrawFeedback() {
  if (!m_window || !m_window->GetDevice()) return;
  CGraphicsDevice* device = m_window->GetDevice();
  m_window->BeginDraw();
  const int32_t kept = device->SetDrawMode(kTangentCommandInvertMode);
  device->Line(m_tangentStart.x, m_tangentStart.y, m_tangentEnd.x, m_tangentEnd.y);
  device->SetDrawMode(kept);
  m_window->EndDraw();
}

void CTangentCommand::CreateLine() {
  if (!m_feedbackHidden) DrawFeedback();
  m_feedbackHidden = 1;
  const int32_t color = g_objectSettings ? g_objectSettings->m_drafting.m_color : 1;
  LPCSTR lineType = g_objectSettings ? g_objectSettings->m_drafting.m_lineType : nullptr;
  if (CDrawObject* line = CreateLineObject(m_window, color, lineType, m_tangentStart, m_tangentEnd)) {
    m_window->BeginDraw();
    line->Render(false);
    m_window->EndDraw();
    m_window->TruncateRedo();
    m_window->PushUndo(new CUndoCreate(line, true));
  }
  m_window->RegenerateAll();
  if (m_window) m_window->ShowPromptText("");
  m_finished = 1;
  m_pointCount = 0;
}

bool CTangentCommand::ComputeTangent() {
  std::vector<Segment2D> solutions;
  const bool firstPoint = m_firstKind == TANGENT_POINT_KIND;
  const bool secondPoint = m_secondKind == TANGENT_POINT_KIND;
  if (firstPoint && secondPoint) {
    Segment2D s;
    s.Set(m_firstPick.x, m_firstPick.y, m_secondPick.x, m_secondPick.y);
    solutions.push_back(s);
  } else if (firstPoint || secondPoint) {
    const Round round = RoundOf(firstPoint ? m_secondObject : m_firstObject);
    const Point2D& point = firstPoint ? m_firstPick : m_secondPick;
    Segment2D out[2];
    int count = 0;
    PointCircleTangents(round.circle, point, out, count);
    for (int i = 0; i < count; ++i)
      if (round.Holds(out[i].p2)) solutions.push_back(out[i]);
  } else {
    const Round first = RoundOf(m_firstObject);
    const Round second = RoundOf(m_secondObject);
    // Two circles have at most four common tangents. One is kept only if the end at each arc lies
    // within that arc's angles.
    Segment2D out[4];
    const int count = CircleCircleTangents(first.circle, second.circle, out);
    for (int i = 0; i < count; ++i)
      if (first.Holds(first.OwnEnd(out[i])) && second.Holds(second.OwnEnd(out[i]))) solutions.push_back(out[i]);
  }
  const int32_t n = static_cast<int32_t>(solutions.size());
  if (n == 0) return false;
  const bool twoArcs = m_firstKind == KIND_ARC && m_secondKind == KIND_ARC;
  // Two arcs may leave a tangent of no length (where they touch); it is passed over, once round at most.
  for (int32_t tries = 0; tries < n; ++tries) {
    // The counter is raised before it is used: with three solutions a fresh start gives the
    // indices 1, 2, 0 and 1 again, and a single solution gives 0 at every step.
    ++m_solutionCounter;
    const Segment2D& chosen = solutions[static_cast<size_t>(m_solutionCounter % n)];
    m_tangentStart = chosen.p1;
    m_tangentEnd = chosen.p2;
    if (!twoArcs || PointDistance2D(chosen.p1, chosen.p2) >= 1e-7) return true;
  }
  return false;
}
