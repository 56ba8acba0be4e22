// The command "STRNODE": the selected nodes move by a displacement, their members following.
#include "commands/StrNodeCommand.h"

#include "model/GraphicsDevice.h"
#include "model/Node.h"
#include "model/UndoRecords.h"
#include "resources/commands.h"
#include "shell/DrawingWnd.h"

namespace {

// Drags the nodes of the inherited list along with the pointer, showing their members as an
// inverted preview, and settles them at the second point. OnFirstPoint sets every tracked point to
// the click, TrackPoint moves the real nodes by each pointer step, and OnNextPoint stores the
// positions reached in the edit records before merging and redrawing the nodes. m_feedbackHidden
// tells whether the preview is on the screen, so that each drawing is paired with one that erases
// it.
constexpr int32_t kMoveNodesCursor = 24270;
constexpr int32_t kStrNodeCommandInvertMode = 6;  // the inverting raster operation: drawing twice erases

}  // namespace

CStrNodeCommand::CStrNodeCommand(CDrawingWnd* window, LPCSTR name)
    : CNodeEditCommand(window, name, kMoveNodesCursor, IDS_PROMPT_MOVE_NODES_PICK) {}

void CStrNodeCommand::OnFirstPoint() {
  if (!m_window) return;
  m_window->m_noReferencePoint = 0;
  m_firstPoint = m_basePoint = m_trackedPoint = m_currentPoint;
  m_pointCount = 1;
  FreeRecords();
  m_window->m_referencePoint = m_basePoint;
  PrepareNodes();
  m_window->ShowPromptId(IDS_PROMPT_NODES_NEW_PLACE);
  m_gridSnap = 1;
}

// The movement goes on step by step from where the last one left the nodes.
void CStrNodeCommand::TrackPoint() {
  if (!m_window) return;
  // The old preview must be erased while the nodes still stand where it was drawn, or the inverted
  // lines would not coincide.
  if (!m_feedbackHidden) DrawFeedback();
  // m_firstPoint holds the previous pointer place here: going from (0, 0) through (3, 1) to (5, 1)
  // gives the steps (3, 1) and (2, 0).
  const double dx = m_currentPoint.x - m_firstPoint.x;
  const double dy = m_currentPoint.y - m_firstPoint.y;
  for (CNode* node : m_nodes) {
    if (!IsInWindow(node)) continue;
    node->SetPosition(node->GetX() + dx, node->GetY() + dy);
    node->UpdateMembers();
  }
  m_firstPoint = m_trackedPoint = m_currentPoint;
  DrawFeedback();
  m_feedbackHidden = 0;
}

void CStrNodeCommand::OnNextPoint() {
  if (!m_window || !CheckNodes()) return;
  if (!m_feedbackHidden) DrawFeedback();
  m_feedbackHidden = 1;
  m_secondPoint = m_currentPoint;
  m_window->BeginDraw();
  // The index pairs each node with its record, so a skipped node must still use up its number.
  for (int32_t i = 0; i < static_cast<int32_t>(m_nodes.size()); ++i) {
    CNode* node = m_nodes[static_cast<size_t>(i)];
    if (!IsInWindow(node)) continue;
    if (auto* entry = static_cast<NodeEditEntry*>(m_records.At(i))) {
      entry->x = node->GetX();
      entry->y = node->GetY();
    }
    m_window->MergeNodesAt(node);
    node->SetFlags(NODE_ACTIVE, true);
    node->Deselect();
    // Regeneration would otherwise take it back to the crossing of its axes.
    node->ClearDefiningAxes();
    node->Erase();
  }
  m_window->EndDraw();
  RecordEdit();
}

void CStrNodeCommand::DrawFeedback() {
  if (!m_window || !m_window->GetDevice()) return;
  CGraphicsDevice* device = m_window->GetDevice();
  m_window->ClearNoPreviewFlags();
  m_window->BeginDraw();
  const int32_t kept = device->SetDrawMode(kStrNodeCommandInvertMode);
  for (CNode* node : m_nodes)
    if (IsInWindow(node)) node->PreviewMembers();
  device->Line(m_basePoint.x, m_basePoint.y, m_trackedPoint.x, m_trackedPoint.y);
  device->SetDrawMode(kept);
  m_window->EndDraw();
  m_window->ClearNoPreviewFlags();
}
