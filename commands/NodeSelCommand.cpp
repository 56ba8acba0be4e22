// The command "@NODESEL": on top of the node-editing commands, nodes are selected and deselected one by one or by
// a window.
#include "commands/NodeSelCommand.h"

#include <cmath>
#include <utility>

#include "foundation/ObjectSetWalk.h"
#include "foundation/TextUtils.h"
#include "model/Node.h"
#include "model/NodeTable.h"
#include "resources/commands.h"
#include "shell/DrawingWnd.h"

namespace {

// Flips the selection of nodes: a click on a node toggles it at once, while a click on empty space
// opens a window that the next click closes, toggling the nodes within. m_pointCount is 1 only
// while that window is open, and m_feedbackHidden tells whether its outline is off the screen, so
// that each drawing is paired with a second one that removes it. Finishing and cancelling both end
// in Close and differ only in whether the selection stays.
constexpr double kNodeSelCommandEps = 1e-7;
constexpr int32_t kNodeSelectionCursor = 24460;

// The allowance grows with the size of the coordinate: 1e-7 at 0, 1e-5 at 99.
double Tolerance(double value) { return (std::fabs(value) + 1) * kNodeSelCommandEps; }

}  // namespace

CNodeSelCommand::CNodeSelCommand(CDrawingWnd* window, LPCSTR name) : CCommand(window, name) {
  m_layerKind = 1;  // selecting all or none acts on nodes
  m_nodeSnap = 1;
  m_orthoAllowed = 0;
  m_gridSnap = 0;
  m_cursorId = kNodeSelectionCursor;
}

void CNodeSelCommand::Start() {
  if (m_window) m_window->ShowPromptId(IDS_PROMPT_SELECT_NODES);
}

void CNodeSelCommand::Toggle(CNode* node) {
  if (node->HasFlags(NODE_SELECTED)) {
    node->Deselect();
  } else {
    node->Select();
    node->SavePosition();
  }
}

void CNodeSelCommand::OnFirstPoint() {
  if (!m_window) return;
  if (CNode* node = m_window->FindNodeNear(m_currentPoint)) {
    m_window->BeginDraw();
    Toggle(node);
    m_window->EndDraw();
    return;
  }
  m_firstPoint = m_secondPoint = m_currentPoint;
  m_pointCount = 1;
  m_feedbackHidden = 1;
}

void CNodeSelCommand::TrackPoint() {
  // The old outline must go while m_secondPoint still holds the corner it was drawn with; the
  // first move after the click has none to remove.
  if (!m_feedbackHidden) DrawFeedback();
  m_secondPoint = m_currentPoint;
  DrawFeedback();
  m_feedbackHidden = 0;
}

void CNodeSelCommand::OnNextPoint() {
  if (!m_window) return;
  if (!m_feedbackHidden) {
    DrawFeedback();
    m_feedbackHidden = 1;
  }
  m_pointCount = 0;
  Point2D low = m_firstPoint;
  Point2D high = m_secondPoint;
  // Sorts each axis by itself, so the window may be drawn in any direction: corners (5,1) and
  // (2,4) become low (2,1) and high (5,4).
  if (low.x > high.x + Tolerance(high.x)) std::swap(low.x, high.x);
  if (low.y > high.y + Tolerance(high.y)) std::swap(low.y, high.y);
  int32_t count = 0;
  m_window->BeginDraw();
  ForEach<CNode>(m_window->GetNodeTable(), [&](CNode* node) {
    // The comparisons are strict, so a node exactly on the border is left alone.
    if (node->GetX() > low.x && node->GetX() < high.x && node->GetY() > low.y && node->GetY() < high.y) {
      Toggle(node);
      ++count;
    }
  });
  m_window->EndDraw();
  char text[RES_STRING_SIZE];
  FormatResString(text, sizeof text, IDS_NODES_FOUND, count);
  if (m_window) m_window->ShowPromptText(text);
}

void CNodeSelCommand::OnChar(UINT character) {
  if (character == VK_RETURN) {
    OnFinish();
    return;
  }
  CCommand::OnChar(character);
}

void CNodeSelCommand::Close(bool keepSelection) {
  if (!m_feedbackHidden && m_pointCount > 0) DrawFeedback();
  m_feedbackHidden = 1;
  m_pointCount = 0;
  // Set before the window test, so the command ends even without a window.
  m_finished = 1;
  if (!m_window) return;
  // The command below goes on from where this one was.
  if (CWindowCommand* current = m_window->GetCurrentCommand(); current && current != this)
    current->m_currentPoint = m_currentPoint;
  if (!keepSelection) m_window->DeselectCollected();
}

bool CNodeSelCommand::OnFinish() {
  Close(true);
  return true;
}

void CNodeSelCommand::Cancel() { Close(false); }
