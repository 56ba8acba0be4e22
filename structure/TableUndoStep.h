// The one undo step in which a declaration table writes its rows back into the plan's members.
#pragma once

#include "model/PtrVector.h"
#include "platform/framework.h"

class CDrawObject;
class CDrawingWnd;
class CGridCtrl;

// Opened before the first row is written and closed after the last: undo gives every member written back its
// values from before the table, and the message names the table both ways.
class CTableUndoStep {
 public:
  // Drops what could be redone and opens the step with the table's message.
  CTableUndoStep(CDrawingWnd* window, UINT message);
  CTableUndoStep(const CTableUndoStep&) = delete;
  CTableUndoStep& operator=(const CTableUndoStep&) = delete;

  // Keeps a copy of the object as it is, before its row is written into it.
  void Keep(const CDrawObject* object);
  // Closes the step (the copies, the message again, grouped as one) and regenerates the plan.
  void Close();

 private:
  CDrawingWnd* m_window;
  UINT m_message;
  CPtrVector m_copies;
};

// Moving the grid's selection away and back to the column commits a cell edit still in progress.
void CommitCellEdit(CGridCtrl& grid, int column);
