// The command "ROTNODE": the selected nodes turn about a centre, their members following and the column on each
// turning with it.
#include "commands/RotNodeCommand.h"

#include <cmath>

#include "foundation/Angles.h"
#include "model/DrawObject.h"
#include "model/GraphicsDevice.h"
#include "model/Node.h"
#include "model/UndoRecords.h"
#include "resources/commands.h"
#include "shell/DrawingWnd.h"

namespace {

// Turns the nodes themselves while the mouse moves, so the preview shows their real positions.
// With m_pointCount at 1 the centre is set and a base direction is awaited; at 2 each TrackPoint
// call passes through Turn, which moves the nodes by the change of direction and sums it.
// FinishRotation then merges nodes, completes the edit records and hands over to RecordEdit. The
// node list and the records are shared with CNodeEditCommand and are matched by index.
constexpr int32_t kRotateNodesCursor = 24230;
constexpr int32_t kRotNodeCommandInvertMode = 6;  // the inverting raster operation: drawing twice erases
// A total at or beyond this is a whole turn.
constexpr double kWholeTurn = 359.9999639;

}  // namespace

CRotNodeCommand::CRotNodeCommand(CDrawingWnd* window, LPCSTR name)
    : CNodeEditCommand(window, name, kRotateNodesCursor, IDS_PROMPT_ROTATE_NODES_PICK) {}

void CRotNodeCommand::Start() {
  m_baseAngle = m_previousDirection = m_totalRotation = 0.0;
  m_localCoordinates = 0;
  CNodeEditCommand::Start();
}

void CRotNodeCommand::OnFirstPoint() {
  if (!m_window) return;
  m_pointCount = 1;
  m_firstPoint = m_centre = m_baseDirectionPoint = m_currentPoint;
  m_window->ShowPromptId(IDS_PROMPT_BASE_ANGLE);
  FreeRecords();
  m_gridSnap = 1;
}

void CRotNodeCommand::TrackPoint() {
  if (!m_window) return;
  if (m_pointCount == 1) {
    if (!m_feedbackHidden) DrawFeedback();
    m_baseDirectionPoint = m_currentPoint;
    DrawFeedback();
    m_feedbackHidden = 0;
    return;
  }
  if (m_pointCount != 2) return;
  // The preview is drawn from the nodes' present positions, so it has to be erased before Turn
  // moves them.
  if (!m_feedbackHidden) DrawFeedback();
  Turn();
  DrawFeedback();
  m_feedbackHidden = 0;
}

// The step from the previous tracked direction to the cursor's, both seen from the cursor towards the centre.
void CRotNodeCommand::Turn() {
  m_window->m_referencePoint = m_centre;
  m_secondPoint = m_currentPoint;
  const double direction = LineAngle(m_currentPoint.x, m_currentPoint.y, m_centre.x, m_centre.y);
  // Both directions run from the cursor to the centre, so the half turn against the opposite sense
  // cancels out. Going from 190 to 200 degrees gives a step of 10; going from 350 to 10 gives
  // -340, which places the nodes as +20 would.
  const double step = direction - m_previousDirection;
  for (CNode* node : m_nodes) {
    if (!IsInWindow(node)) continue;
    Point2D turned;
    RotatePoint(m_centre, {node->GetX(), node->GetY()}, step, turned);
    node->SetPosition(turned.x, turned.y);
    node->UpdateMembers();
  }
  m_totalRotation += step;
  // A total of 355 with a step of 10 becomes 365 and is kept as 5.
  if (m_totalRotation >= kWholeTurn) m_totalRotation -= 360.0;
  m_previousDirection = direction;
}

void CRotNodeCommand::OnNextPoint() {
  if (!m_window) return;
  if (m_pointCount == 1) {
    // DrawFeedback chooses its figure by m_pointCount, so the guide line is erased while the count
    // is still 1.
    if (!m_feedbackHidden) DrawFeedback();
    m_feedbackHidden = 1;
    m_baseDirectionPoint = m_currentPoint;
    // Two opposite senses are kept: this one, towards the centre, is what Turn compares with,
    // while m_baseAngle, away from the centre, serves as the zero for local angles.
    m_previousDirection = LineAngle(m_currentPoint.x, m_currentPoint.y, m_centre.x, m_centre.y);
    m_baseAngle = LineAngle(m_centre.x, m_centre.y, m_currentPoint.x, m_currentPoint.y);
    m_window->m_referenceAngle = 0.0;
    m_pointCount = 2;
    // Runs before the first Turn, while the nodes still stand at their starting positions.
    PrepareNodes();
    m_window->m_referencePoint = m_centre;
    m_window->ShowPromptId(IDS_PROMPT_FINISH_NODE_ROTATION);
    return;
  }
  FinishRotation();
}

void CRotNodeCommand::FinishRotation() {
  // When the check fails the command stays at this step, with the preview still showing.
  if (!CheckNodes()) return;
  if (!m_feedbackHidden) DrawFeedback();
  m_feedbackHidden = 1;
  m_secondPoint = m_currentPoint;
  m_window->BeginDraw();
  // Merging is a pass of its own ahead of the records; the next loop asks IsInWindow again, so a
  // node that has left the window by then is skipped.
  for (CNode* node : m_nodes)
    if (IsInWindow(node)) m_window->MergeNodesAt(node);
  // Record i belongs to node i, so a skipped node must not shift the index.
  for (int32_t i = 0; i < static_cast<int32_t>(m_nodes.size()); ++i) {
    CNode* node = m_nodes[static_cast<size_t>(i)];
    if (!IsInWindow(node)) continue;
    auto* entry = static_cast<NodeEditEntry*>(m_records.At(i));
    if (entry) {
      entry->x = node->GetX();
      entry->y = node->GetY();
      entry->angle = m_totalRotation;
    }
    node->SetFlags(NODE_ACTIVE, true);
    node->Deselect();
    // Regeneration would otherwise take it back to the crossing of its axes.
    node->ClearDefiningAxes();
    // Kept as summed, never brought back into one turn.
    if (CDrawObject* column = node->GetFirstColumn()) column->SetPlanAngle(column->m_planAngle + m_totalRotation);
  }
  m_window->EndDraw();
  RecordEdit();
}

void CRotNodeCommand::OnChar(UINT character) {
  if (character != VK_SPACE) {
    CCommand::OnChar(character);
    return;
  }
  if (!m_window) return;
  if (m_localCoordinates) {
    m_localCoordinates = 0;
    m_window->m_referenceAngle = 0.0;
    m_window->ShowPromptId(IDS_GLOBAL_COORDINATES);
  } else {
    m_localCoordinates = 1;
    // With a base direction of 30 degrees, the reference angle becomes 30; switching back makes it
    // 0 again.
    m_window->m_referenceAngle = m_baseAngle;
    m_window->ShowPromptId(IDS_LOCAL_COORDINATES);
  }
}

void CRotNodeCommand::DrawFeedback() {
  if (!m_window || !m_window->GetDevice()) return;
  CGraphicsDevice* device = m_window->GetDevice();
  m_window->BeginDraw();
  const int32_t kept = device->SetDrawMode(kRotNodeCommandInvertMode);
  if (m_pointCount == 1) {
    device->Line(m_centre.x, m_centre.y, m_baseDirectionPoint.x, m_baseDirectionPoint.y);
  } else if (m_pointCount == 2) {
    // The flags are cleared before and after the pass. In inverting mode a member drawn twice
    // within one pass would cancel itself out.
    m_window->ClearNoPreviewFlags();
    for (CNode* node : m_nodes)
      if (IsInWindow(node)) node->PreviewMembers();
    device->Line(m_centre.x, m_centre.y, m_secondPoint.x, m_secondPoint.y);
    // The arc keeps the base point's distance however far the cursor goes: a base point 3 across
    // and 4 up from the centre gives radius 5.
    const double radius = std::hypot(m_centre.x - m_baseDirectionPoint.x, m_centre.y - m_baseDirectionPoint.y);
    device->Arc(m_centre.x, m_centre.y, radius,
                LineAngle(m_centre.x, m_centre.y, m_baseDirectionPoint.x, m_baseDirectionPoint.y),
                LineAngle(m_centre.x, m_centre.y, m_secondPoint.x, m_secondPoint.y));
    m_window->ClearNoPreviewFlags();
    device->Line(m_centre.x, m_centre.y, m_baseDirectionPoint.x, m_baseDirectionPoint.y);
  }
  device->SetDrawMode(kept);
  m_window->EndDraw();
}
