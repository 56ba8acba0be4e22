// The base of every undo record.
#include "model/UndoRecord.h"

#include "model/Project.h"

// Remembers the open project's working mode when a record is made, and toggles the project back to
// it on Undo and Redo.
CUndoRecord::CUndoRecord() {
  if (const CProject* project = GetOpenProject()) m_workingMode = project->m_workingMode;
}

void CUndoRecord::RestoreWorkingMode() const {
  CProject* project = GetOpenProject();
  if (project && project->m_workingMode != m_workingMode) project->ToggleWorkingMode();
}

void CUndoRecord::Undo() { RestoreWorkingMode(); }

void CUndoRecord::Redo() { RestoreWorkingMode(); }
