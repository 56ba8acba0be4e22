// What the commands that move and turn selected nodes share: the node selection they start with, the nodes made
// ready to move, the check and the undo step at the end, and the way back on a cancel.
#include "commands/NodeEditCommand.h"

#include "foundation/LinkedList.h"
#include "foundation/ObjectSet.h"
#include "model/Node.h"
#include "model/NodeTable.h"
#include "model/UndoRecords.h"
#include "resources/commands.h"
#include "shell/DrawingWnd.h"
#include "shell/MainFrame.h"

namespace {

// Carries a node edit from selection to undo, leaving the actual moving to derived commands. Start
// runs the node selection on top of this command, and Resume picks up its result when that ends.
// PrepareNodes then fills m_nodes with the live nodes and m_records with their copies for undo.
// After the move, CheckNodes tests the places and RecordEdit passes the records on, while Cancel
// restores the nodes and frees the records. Neither list may be relied on after RecordEdit or
// Cancel, which empty both.
constexpr UINT kNodeSelection = 11600;  // "@NODESEL"

}  // namespace

CNodeEditCommand::CNodeEditCommand(CDrawingWnd* window, LPCSTR name, int32_t cursorId, UINT pickPrompt)
    : CCommand(window, name), m_pickPrompt(pickPrompt) {
  m_polarInput = 1;
  m_nodeSnap = 1;
  m_advancedSnap = 0;
  m_gridSnap = 0;
  m_cursorId = cursorId;
  m_records.Init();
}

CNodeEditCommand::~CNodeEditCommand() { FreeRecords(); }

void CNodeEditCommand::FreeRecords() {
  for (int32_t i = 0; i < m_records.count; ++i) {
    auto* entry = static_cast<NodeEditEntry*>(m_records.items[i]);
    delete entry->saved;
    delete entry;
  }
  m_records.Free();
  // The vector is set up afresh so that it can be filled or freed again; Start, Cancel and the
  // destructor all come through here.
  m_records.Init();
}

void CNodeEditCommand::Start() {
  m_finishConsumed = 0;
  FreeRecords();
  m_nodes.clear();
  if (!m_window) return;
  m_window->ShowPromptId(m_pickPrompt);
  m_pointCount = 0;
  // Set before the selection command starts, so that Resume can tell the return from it from a
  // later resume, which only repeats the prompt.
  m_waitingForNodes = 1;
  m_feedbackHidden = 1;
  if (CMainFrame* frame = GetProgramMainFrame()) frame->StartCommand(m_window, kNodeSelection);
}

void CNodeEditCommand::Resume() {
  CCommand::Resume();
  if (!m_window) return;
  if (m_waitingForNodes) {
    m_waitingForNodes = 0;
    m_window->CollectSelection();
    if (m_window->GetSelectedNodes().GetCount() == 0) {
      m_finished = 1;
      ClearTempRecords();
      return;
    }
    // Uses up the one accepted finish, so that the next call returns false.
    OnFinish();
  }
  m_window->ShowPromptId(IDS_PROMPT_BASE_POINT);
}

bool CNodeEditCommand::OnFinish() {
  if (m_finishConsumed) return false;
  m_finishConsumed = 1;
  return true;
}

bool CNodeEditCommand::IsInWindow(const CNode* node) const {
  return m_window && m_window->GetNodeTable()->Contains(node);
}

void CNodeEditCommand::PrepareNodes() {
  m_nodes.clear();
  CLinkedList& selected = m_window->GetSelectedNodes();
  for (int32_t i = 0; i < selected.GetCount(); ++i) m_nodes.push_back(static_cast<CNode*>(selected.GetAt(i)));
  m_window->BeginDraw();
  for (CNode* node : m_nodes) {
    // A node selected otherwise than by the node selection still finds its way back on a cancel.
    if (!node->GetSavedPosition()) node->SavePosition();
    node->DetachHiddenMembers();
    node->Erase();
    node->EraseMembers();
    node->SetMemberStatusFlags(true);
    // The entry keeps the place before the move, and the clone is taken after the uneditable
    // members were split off.
    auto* entry = new NodeEditEntry{node->GetX(), node->GetY(), node->Clone(), 0.0};
    if (!m_records.Add(entry)) {
      delete entry->saved;
      delete entry;
    }
    node->SetFlags(NODE_ACTIVE, false);
    AddTempRecord(node->GetX(), node->GetY());
  }
  m_window->EndDraw();
}

bool CNodeEditCommand::CheckNodes() {
  // Nodes that a merge has taken out of the window are passed over.
  for (CNode* node : m_nodes)
    if (IsInWindow(node) && !node->IsPlacementValid()) {
      m_window->ShowPromptId(IDS_SAME_PLACE_OBJECT);
      return false;
    }
  return true;
}

void CNodeEditCommand::RecordEdit() {
  m_window->RegenerateAll();
  m_window->TruncateRedo();
  m_window->PushUndo(new CUndoNodeEdit(m_records));
  // The record owns the entries now.
  m_records.Init();
  m_nodes.clear();
  m_pointCount = 0;
  m_finished = 1;
  ClearTempRecords();
  if (CMainFrame* frame = GetProgramMainFrame()) frame->redrawPending = 1;
}

void CNodeEditCommand::Cancel() {
  if (!m_window) {
    m_finished = 1;
    return;
  }
  m_window->BeginDraw();
  // The preview is erased first, while the nodes still stand where it was drawn.
  if (!m_feedbackHidden && m_pointCount > 0) DrawFeedback();
  m_feedbackHidden = 1;
  m_window->DeselectAllNodes();
  m_finished = 1;
  ClearTempRecords();
  // Read before FreeRecords, which sets the count back.
  const bool moved = m_records.count > 0 || !m_nodes.empty();
  FreeRecords();
  if (moved) {
    for (CNode* node : m_nodes) {
      // Asked anew for each node and before any call on it, because the merge below may have taken
      // a later node of the list.
      if (!IsInWindow(node)) continue;
      node->RestorePosition();
      node->SetFlags(NODE_ACTIVE, true);
      node->Deselect();
      // The members split off when the node was prepared join it again.
      m_window->MergeNodesAt(node);
      // Comes after the merge, so that the members that rejoined the node are shown again too.
      node->SetMemberStatusFlags(false);
    }
    m_window->RegenerateAll();
    if (m_window->m_hWnd) m_window->Invalidate();
  }
  m_nodes.clear();
  m_pointCount = 0;
  m_window->EndDraw();
}
