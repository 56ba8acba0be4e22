// The drawing window's undo stack: records applied up to the position, the group undone last kept as redo tail.
#include <algorithm>

#include "model/LayerTable.h"
#include "model/Project.h"
#include "model/UndoRecord.h"
#include "resources/shared.h"
#include "resources/shell.h"
#include "shell/DrawingWnd.h"

namespace {

// Whatever goes on or comes off an undo stack changes the open project, whose windows these are, unless it
// changes only the view.
void MarkProjectModified(const CUndoRecord* record) {
  if (!record->ChangesProject()) return;
  if (CProject* project = GetOpenProject()) project->m_modified = 1;
}

}  // namespace

CUndoRecord* CDrawingWnd::GetUndoRecord(int32_t index) const {
  return index >= 0 && index < GetUndoSize() ? m_undoRecords[static_cast<size_t>(index)].get() : nullptr;
}

void CDrawingWnd::PushUndo(CUndoRecord* record) {
  if (!record) return;
  record->m_window = this;
  // Callers discard the redo tail first; a push always leaves the position at the top.
  m_undoRecords.resize(static_cast<size_t>(m_undoPosition));
  m_undoRecords.emplace_back(record);
  m_undoPosition = GetUndoSize();
  MarkProjectModified(record);
}

void CDrawingWnd::GroupUndo(int32_t n) {
  n = std::min(n, m_undoPosition);
  for (int32_t k = 1; k <= n; ++k) m_undoRecords[static_cast<size_t>(m_undoPosition - k)]->m_groupIndex = n - k;
}

void CDrawingWnd::Undo() {
  // The hourglass shows while a group is undone, and ends on every way out.
  CWaitCursor wait;
  if (m_undoPosition == 0 || m_undoRecords.empty()) {
    ShowPromptId(IDS_NOTHING_TO_UNDO);
    return;
  }
  // Only the group undone last can be redone: an earlier undone group goes now.
  m_undoRecords.resize(static_cast<size_t>(m_undoPosition));
  CUndoRecord* record;
  do {
    --m_undoPosition;
    record = m_undoRecords[static_cast<size_t>(m_undoPosition)].get();
    record->Undo();
    MarkProjectModified(record);
  } while (m_undoPosition > 0 && record->m_groupIndex != 0);
  ComputeExtents();
}

void CDrawingWnd::Redo() {
  CWaitCursor wait;
  if (m_undoRecords.empty()) {
    ShowPromptId(IDS_NOTHING_TO_REDO);
    return;
  }
  if (m_undoPosition == GetUndoSize()) {
    ShowPromptId(IDS_LAST_COMMAND_NOT_UNDO);
    return;
  }
  do {
    CUndoRecord* record = m_undoRecords[static_cast<size_t>(m_undoPosition)].get();
    record->Redo();
    MarkProjectModified(record);
    ++m_undoPosition;
  } while (m_undoPosition < GetUndoSize() && m_undoRecords[static_cast<size_t>(m_undoPosition)]->m_groupIndex != 0);
  ComputeExtents();
}

void CDrawingWnd::TruncateRedo() { m_undoRecords.resize(static_cast<size_t>(m_undoPosition)); }

void CDrawingWnd::ClearUndo() {
  m_undoRecords.clear();
  m_undoPosition = 0;
}

// What the exchanging records swap with the window.

bool CDrawingWnd::ExchangeContour(std::vector<Point2D>& contour) {
  m_contour.swap(contour);
  return true;
}

bool CDrawingWnd::ExchangeAxisMargins(std::array<double, 4>& margins) {
  std::swap(m_margins, margins);
  return true;
}

bool CDrawingWnd::ExchangeLayerTable(std::unique_ptr<CLayerTable>& table) {
  if (!table) return false;  // a window always keeps a layer table
  m_layers.swap(table);
  return true;
}
