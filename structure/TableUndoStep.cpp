// The declaration tables' undo step and the commit of an edit in progress.
#include "structure/TableUndoStep.h"

#include "model/DrawObject.h"
#include "model/UndoRecords.h"
#include "shell/DrawingWnd.h"
#include "ui/GridCtrl.h"

// The window's undo list receives a message, then the kept copies, then the message again, and
// GroupUndo(3) counts on just those three. So every Keep call belongs between construction and
// Close, before its object is changed, with no other undo record pushed meanwhile.
CTableUndoStep::CTableUndoStep(CDrawingWnd* window, UINT message) : m_window(window), m_message(message) {
  m_copies.Init();
  m_window->TruncateRedo();
  m_window->PushUndo(new CUndoMessage(m_message));
}

void CTableUndoStep::Keep(const CDrawObject* object) { m_copies.Add(object->Clone()); }

void CTableUndoStep::Close() {
  m_window->PushUndo(new CUndoObjectEdit(m_copies));
  m_window->PushUndo(new CUndoMessage(m_message));
  m_window->GroupUndo(3);
  m_window->RegenerateAll();
}

void CommitCellEdit(CGridCtrl& grid, int column) {
  grid.SelectCell(0, column);
  grid.SelectCell(1, column);
}
