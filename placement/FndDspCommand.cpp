// The strip-foundation eccentricity command: the ends of the selected strip foundations set onto a drawn line
// through their end offsets, the nodes and columns staying where they are.
#include "placement/FndDspCommand.h"

#include <cmath>

#include "commands/TransformSteps.h"
#include "foundation/Angles.h"
#include "foundation/GeometryRecords.h"
#include "foundation/TextUtils.h"
#include "model/DrawObject.h"
#include "model/GraphicsDevice.h"
#include "model/Node.h"
#include "model/ObjectKinds.h"
#include "model/SettingsRanges.h"
#include "resources/placement.h"
#include "resources/shared.h"
#include "shell/DrawingWnd.h"
#include "structure/StripFoundation.h"
#include "structure/TableUndoStep.h"

namespace {

// Takes a picked selection and two clicks, with m_pointCount as the state: OnSelectionDone sets it
// to 1, the first click to 2, and an accepted second click edits the selection and finishes.
// ProjectEnds works out the offsets twice, first for OffsetsWithinReach, which tests the whole
// selection, then for EditSelection, which writes them; a refused line therefore changes no
// foundation. m_feedbackHidden tells whether the inverted line is on the screen, where drawing it
// again erases it.
constexpr int32_t kBasePointCursor = 24100;

// The slack grows with the size of b and never falls below GEOM_EPS: at b = 0 it is GEOM_EPS, at b
// = 999 it is 1000 times that.
bool SameCoordinate(double a, double b) { return std::fabs(a - b) <= (std::fabs(b) + 1) * GEOM_EPS; }

}  // namespace

CFndDspCommand::CFndDspCommand(CDrawingWnd* window, LPCSTR name) : CCommand(window, name) {
  m_cursorId = kBasePointCursor;
  m_objectSnap = 1;
  m_nodeSnap = 1;
}

void CFndDspCommand::Start() {
  if (m_window) m_window->ShowPromptId(IDS_PROMPT_PICK_FOUNDATIONS);
  SetPickKinds({KIND_STRIP_FOUNDATION});
}

void CFndDspCommand::OnSelectionDone() {
  // The base has collected the selection into the command's list.
  if (m_window) m_window->ShowPromptId(IDS_PROMPT_INQ_FIRST_POINT);
  // OnNextPoint reads 1 as "the line's first point is still to come", though no point has been
  // clicked yet.
  m_pointCount = 1;
}

// Stores no point: the line's first point is taken in OnNextPoint.
void CFndDspCommand::OnFirstPoint() { m_feedbackHidden = 1; }

void CFndDspCommand::TrackPoint() {
  if (m_pointCount < 2) return;
  // The old line is erased before m_secondPoint moves; afterwards its end would be lost and the
  // line would stay on the screen.
  if (!m_feedbackHidden) DrawFeedback();
  m_secondPoint = m_currentPoint;
  DrawFeedback();
  m_feedbackHidden = 0;
}

void CFndDspCommand::DrawFeedback() {
  // While picking, the base draws its selection window.
  if (m_pickMode) {
    CCommand::DrawFeedback();
    return;
  }
  if (!m_window || !m_window->GetDevice()) return;
  DrawInverted(m_window, [this](CGraphicsDevice* device) {
    device->Line(m_firstPoint.x, m_firstPoint.y, m_secondPoint.x, m_secondPoint.y);
  });
}

void CFndDspCommand::OnNextPoint() {
  if (!m_window) return;
  if (m_pointCount == 1) {
    // Both ends start at the click, and the line counts as hidden, so the first TrackPoint draws
    // without erasing.
    m_firstPoint = m_secondPoint = m_currentPoint;
    m_pointCount = 2;
    m_feedbackHidden = 1;
    m_window->ShowPromptId(IDS_PROMPT_INQ_SECOND_POINT);
    return;
  }
  if (m_pointCount < 2) return;
  // Coinciding points give no direction to project onto. The count stays at 2, so another second
  // point can be clicked.
  if (SameCoordinate(m_currentPoint.x, m_firstPoint.x) && SameCoordinate(m_currentPoint.y, m_firstPoint.y)) {
    m_window->ShowPromptId(IDS_POINTS_COINCIDE);
    return;
  }
  // Tested before anything is erased or stored, so after a refusal the rubber band and the first
  // point remain in use.
  if (!OffsetsWithinReach(m_currentPoint)) {
    char text[RES_STRING_SIZE];
    FormatResString(text, sizeof text, IDS_FOUNDATION_END_TOO_FAR, END_OFFSET_X0_RANGE.most);
    m_window->ShowPromptText(text);
    return;
  }
  if (!m_feedbackHidden) DrawFeedback();
  m_feedbackHidden = 1;
  m_secondPoint = m_currentPoint;
  EditSelection();
  m_pointCount = 0;
  m_finished = 1;
}

// The line counts as endless, so a foot may lie beyond either point. For a line from (0, 0) to
// (10, 10) and a node at (4, 0), the foot is (2, 2) and the offsets are -2 and 2.
void CFndDspCommand::ProjectEnds(const Point2D node[2], const Point2D& first, const Point2D& second,
                                 double offsets[4]) {
  const double d = LineAngle(first.x, first.y, second.x, second.y);
  for (int end = 0; end < 2; ++end) {
    // Turned so that the line lies along x, the foot of the point has the line's y.
    Point2D foot = node[end];
    RotatePointInPlace(first, foot, -d);
    foot.y = first.y;
    RotatePointInPlace(first, foot, d);
    offsets[2 * end] = foot.x - node[end].x;
    offsets[2 * end + 1] = foot.y - node[end].y;
  }
}

bool CFndDspCommand::OffsetsWithinReach(const Point2D& second) {
  // The ends go no further off their nodes than a file may bring them back from.
  for (CDrawObject* object : ListedObjects(GetSelection())) {
    if (object->GetKind() != KIND_STRIP_FOUNDATION) continue;
    const CNode* a = object->GetNode(0);
    const CNode* b = object->GetNode(1);
    // A foundation lacking a node sets no limit here, and EditSelection leaves its offsets as they
    // are.
    if (!a || !b) continue;
    const Point2D nodes[2] = {{a->GetX(), a->GetY()}, {b->GetX(), b->GetY()}};
    double offsets[4];
    ProjectEnds(nodes, m_firstPoint, second, offsets);
    for (double offset : offsets)
      if (!END_OFFSET_X0_RANGE.Holds(offset)) return false;
  }
  return true;
}

void CFndDspCommand::EditSelection() {
  // One step of three records, an empty selection included.
  CTableUndoStep step(m_window, IDS_UNDO_FOUNDATION_ECCENTRICITY);
  for (CDrawObject* object : ListedObjects(GetSelection())) {
    if (object->GetKind() != KIND_STRIP_FOUNDATION) continue;
    auto* foundation = static_cast<CStripFoundation*>(object);
    // Kept before m_endDelta is written, so the step meets the foundation with its old offsets.
    step.Keep(foundation);
    const CNode* a = foundation->GetNode(0);
    const CNode* b = foundation->GetNode(1);
    if (a && b) {
      const Point2D nodes[2] = {{a->GetX(), a->GetY()}, {b->GetX(), b->GetY()}};
      double offsets[4];
      ProjectEnds(nodes, m_firstPoint, m_secondPoint, offsets);
      // Offsets are measured from the nodes and replace the old ones instead of adding to them, so
      // repeating the same line gives the same result.
      foundation->m_endDelta[0][0] = offsets[0];
      foundation->m_endDelta[0][1] = offsets[1];
      foundation->m_endDelta[1][0] = offsets[2];
      foundation->m_endDelta[1][1] = offsets[3];
    }
    foundation->Deselect(true);
  }
  step.Close();
}

void CFndDspCommand::Cancel() {
  // Before the first point is set there is no line to erase.
  if (m_pointCount >= 2 && !m_feedbackHidden) DrawFeedback();
  m_feedbackHidden = 1;
  m_pointCount = 0;
  m_finished = 1;
}
