// The command "ROTATE": the selected objects turn about a base point, from a reference direction to the mouse's,
// and join the nodes at their new points, in one undo step.
#include "commands/RotateCommand.h"

#include "commands/MoveCommand.h"
#include "commands/TransformSteps.h"
#include "foundation/Angles.h"
#include "foundation/Distances.h"
#include "foundation/LinkedList.h"
#include "model/DrawObject.h"
#include "model/GraphicsDevice.h"
#include "model/UndoRecords.h"
#include "resources/commands.h"
#include "shell/ChildFrame.h"
#include "shell/DrawingWnd.h"
#include "shell/MainFrame.h"

namespace {
// Rotates the selected objects themselves step by step and keeps the sum in m_angle, from which
// both the undo record and Cancel work. m_pointCount leads the way: 1 after the base point, while
// a reference direction is awaited, and 2 while the objects turn. On entering the second stage the
// objects are erased and hidden, so the inverted preview stands in for them. OnNextPoint then
// places them and records the step, while Cancel turns them back.
constexpr int32_t kRotateCursor = 24230;
// The accumulated angle is taken back by a turn once it reaches a full turn within the angle tolerance.
constexpr double kFullTurn = 359.9999639;
}  // namespace

CRotateCommand::CRotateCommand(CDrawingWnd* window, LPCSTR name) : CCommand(window, name) {
  m_nodeSnap = 1;
  m_objectSnap = 1;
  m_polarInput = 1;
  m_cursorId = kRotateCursor;
}

void CRotateCommand::Start() {
  if (m_window) m_window->ShowPromptId(IDS_PROMPT_ROTATE_PICK);
  SetPickKinds({});
}

void CRotateCommand::OnSelectionDone() { AskBasePointUnlessEmpty(*this); }

void CRotateCommand::OnFirstPoint() {
  // m_basePoint and m_firstPoint must stay equal: TrackPoint turns about the former and Cancel
  // turns back about the latter.
  m_basePoint = m_currentPoint;
  m_firstPoint = m_currentPoint;
  m_referencePoint = m_currentPoint;
  m_pointCount = 1;
  if (m_window) m_window->ShowPromptId(IDS_PROMPT_BASE_ANGLE);
}

void CRotateCommand::TrackPoint() {
  // Erasing comes first because the preview follows the objects' present positions, which the
  // rotation below changes.
  if (!m_feedbackHidden) DrawFeedback();
  if (m_pointCount == 1) {
    m_referencePoint = m_currentPoint;
  } else {
    if (m_window) m_window->m_referencePoint = m_basePoint;
    m_secondPoint = m_currentPoint;
    // Measured from the mouse to the base point, as m_lastAngle is, so their difference is the
    // true step. From 200 to 230 degrees the objects turn by 30; moving on to 210 turns them by
    // -20, leaving 10 in all.
    const double angle = LineAngle(m_currentPoint.x, m_currentPoint.y, m_basePoint.x, m_basePoint.y);
    const double step = angle - m_lastAngle;
    for (CDrawObject* object : ListedObjects(m_selection)) object->Rotate(step, m_basePoint);
    m_angle += step;
    // A sum of 350 and 15 is kept as 5. Dropping a whole turn leaves the placement the same, so
    // turning back by m_angle still restores it.
    if (m_angle >= kFullTurn) m_angle -= 360;
    m_lastAngle = angle;
  }
  DrawFeedback();
  m_feedbackHidden = 0;
}

void CRotateCommand::DrawReferenceLine() {
  DrawInverted(m_window, [&](CGraphicsDevice* device) {
    device->Line(m_basePoint.x, m_basePoint.y, m_referencePoint.x, m_referencePoint.y);
  });
}

void CRotateCommand::DrawFeedback() {
  if (m_pointCount == 1) {
    DrawReferenceLine();
    return;
  }
  DrawInverted(m_window, [&](CGraphicsDevice* device) {
    for (CDrawObject* object : ListedObjects(m_selection)) object->DrawPreview();
    device->Line(m_basePoint.x, m_basePoint.y, m_secondPoint.x, m_secondPoint.y);
    // The arc runs at the reference point's distance, from the reference direction to the mouse's,
    // both seen from the base point.
    const double radius = PointDistance2D(m_basePoint, m_referencePoint);
    const double to = LineAngle(m_basePoint.x, m_basePoint.y, m_secondPoint.x, m_secondPoint.y);
    device->Arc(m_basePoint.x, m_basePoint.y, radius, m_referenceAngle, to);
  });
}

void CRotateCommand::OnNextPoint() {
  if (!m_window) return;
  if (m_pointCount == 1) {
    m_referencePoint = m_currentPoint;
    // The reference is kept in two opposite senses: m_lastAngle towards the base point for the
    // steps, m_referenceAngle away from it for the arc and local angles.
    m_lastAngle = LineAngle(m_referencePoint.x, m_referencePoint.y, m_basePoint.x, m_basePoint.y);
    m_referenceAngle = LineAngle(m_basePoint.x, m_basePoint.y, m_referencePoint.x, m_referencePoint.y);
    m_window->m_referenceAngle = 0;
    m_pointCount = 2;
    m_window->BeginDraw();
    for (CDrawObject* object : ListedObjects(m_selection)) {
      object->Deselect(false);
      object->Erase();
      object->SetStatusFlags(OBJECT_HIDDEN, true);
    }
    m_window->EndDraw();
    // The reference line stays on screen as a guide; the turning preview starts afresh.
    m_feedbackHidden = 1;
    m_window->ShowPromptId(IDS_PROMPT_ROTATE_FINISH);
    return;
  }
  // On refusal the objects keep their turned positions and the command waits for another point.
  if (!m_window->CanApplyAxisMove()) {
    m_window->ShowPromptId(IDS_SAME_PLACE_OBJECT);
    return;
  }
  if (!m_feedbackHidden) DrawFeedback();
  m_feedbackHidden = 1;
  m_window->BeginDraw();
  CPtrVector handles = PlaceMovedObjects(ListedObjects(m_selection));
  // Redo steps are dropped before the new step is pushed, as they belong to a drawing state that
  // this rotation replaces. The record carries centre, angle and handles.
  m_window->TruncateRedo();
  m_window->PushUndo(new CUndoRotate(m_basePoint.x, m_basePoint.y, m_angle, handles));
  m_window->EndDraw();
  m_window->RegenerateAll();
  // The extents are taken after regeneration, so that they cover the objects as rebuilt.
  m_window->ComputeExtents();
  m_window->PurgeUnusedNodes();
  m_pointCount = 0;
  if (CMainFrame* frame = GetProgramMainFrame()) frame->redrawPending = 1;
  m_finished = 1;
}

void CRotateCommand::OnChar(UINT character) {
  if (character != VK_SPACE || !m_window) {
    CCommand::OnChar(character);
    return;
  }
  if (m_local) {
    m_window->m_referenceAngle = 0;
    m_local = 0;
    m_window->ShowPromptId(IDS_GLOBAL_COORDINATES);
  } else {
    // Before a reference direction is given this angle is still 0, so local and global angles
    // agree until then.
    m_window->m_referenceAngle = m_referenceAngle;
    m_local = 1;
    m_window->ShowPromptId(IDS_LOCAL_COORDINATES);
  }
}

void CRotateCommand::Cancel() {
  if (m_window && m_pointCount > 0) {
    if (m_pointCount == 1) {
      if (!m_feedbackHidden) DrawReferenceLine();
    } else {
      // OnNextPoint left the reference line on screen, so it is drawn once more to erase it. The
      // preview must go as well before the objects turn back.
      DrawReferenceLine();
      if (!m_feedbackHidden) DrawFeedback();
    }
    m_feedbackHidden = 1;
    m_window->BeginDraw();
    for (CDrawObject* object : ListedObjects(m_selection)) {
      // After a turn of 30 degrees this applies -30; at the first stage m_angle is still 0.
      object->Rotate(-m_angle, m_firstPoint);
      RebuildObject(object);
      object->Draw();
      object->SetStatusFlags(OBJECT_HIDDEN, false);
    }
    m_window->EndDraw();
  }
  m_pointCount = 0;
  m_finished = 1;
}
