// The command "ERASE": deletes the selected objects with the objects that depend on them, in one undo step.
#include "commands/EraseCommand.h"

#include <vector>

#include "foundation/LinkedList.h"
#include "foundation/ObjectSet.h"
#include "model/DrawObject.h"
#include "model/PtrVector.h"
#include "model/UndoRecords.h"
#include "resources/commands.h"
#include "shell/ChildFrame.h"
#include "shell/DrawingWnd.h"
#include "shell/MainFrame.h"

CEraseCommand::CEraseCommand(CDrawingWnd* window, LPCSTR name) : CCommand(window, name) { m_repeatable = 0; }

void CEraseCommand::Start() {
  CollectSelection();
  if (m_selection->GetCount() > 0) {
    OnSelectionDone();
    return;
  }
  if (m_window) m_window->ShowPromptId(IDS_PROMPT_ERASE_PICK);
  SetPickKinds({});
}

void CEraseCommand::OnSelectionDone() {
  m_finished = 1;
  if (!m_window) return;
  std::vector<CDrawObject*> selected;
  ForEachListItem<CDrawObject>(m_selection, [&](CDrawObject* object) { selected.push_back(object); });
  // A dependent's question may deselect the object asking it, so the selection is read again afterwards.
  for (CDrawObject* object : selected) object->SelectDependents();
  CollectSelection();
  selected.clear();
  ForEachListItem<CDrawObject>(m_selection, [&](CDrawObject* object) { selected.push_back(object); });
  m_selection->RemoveAll();

  m_window->BeginDraw();
  for (CDrawObject* object : selected) {
    object->Deselect(false);
    object->Erase();
    object->Detach();
    // The grips drawn round it while it was selected, and what the erasing drew over of the objects beneath it, are
    // painted again.
    m_window->InvalidateWorldBox(object->m_extents);
  }
  m_window->EndDraw();
  CPtrVector removed;
  removed.Init();
  CObjectSet* table = m_window->GetObjectTable();
  for (CDrawObject* object : selected)
    if (table->Remove(object->GetHandle()) && !removed.Add(object)) {
      // Out of memory: the object cannot reach the undo record, so it goes back where it was.
      table->Add(object);
      object->Connect();
    }
  if (removed.count > 0) {
    m_window->TruncateRedo();
    m_window->PushUndo(new CUndoDelete(removed, true));
  } else {
    removed.Free();
  }
  m_window->PurgeUnusedNodes();
  if (CMainFrame* frame = GetProgramMainFrame()) frame->redrawPending = 1;
}
