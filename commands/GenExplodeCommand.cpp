// The command "GENEXPLODE": replaces composite annotation objects by the plain lines, arcs, circles, texts and
// hatches they are drawn with, in one undo step.
#include "commands/GenExplodeCommand.h"

#include <algorithm>
#include <unordered_set>

#include "foundation/LinkedList.h"
#include "foundation/ObjectSet.h"
#include "foundation/ObjectSetWalk.h"
#include "model/DrawObject.h"
#include "model/ExplodeDevice.h"
#include "model/ObjectKinds.h"
#include "model/PtrVector.h"
#include "model/UndoRecords.h"
#include "resources/commands.h"
#include "shell/DrawingWnd.h"

CGenExplodeCommand::CGenExplodeCommand(CDrawingWnd* window, LPCSTR name) : CCommand(window, name) {
  m_nodeSnap = 1;
  m_cursorId = PICK_CURSOR;
}

void CGenExplodeCommand::Start() {
  if (m_window) m_window->ShowPromptId(IDS_PROMPT_GENEXPLODE_PICK);
  SetPickKinds({KIND_DIMENSION_INSIDE, KIND_DIMENSION_OUTSIDE, KIND_DIMENSION_FREE, KIND_SECTION_ELEVATION_MARK,
                KIND_ELEVATION_MARK, KIND_LABEL, KIND_BLOCK, KIND_REBAR_SHAPE, KIND_STAIR});
  m_pointCount = 0;
}

void CGenExplodeCommand::OnSelectionDone() {
  if (m_selection->GetCount() > 0) {
    ShowPrompt();
    Explode();
  }
  m_finished = 1;
}

std::vector<CDrawObject*> CGenExplodeCommand::ExplodeOne(CDrawObject* object) {
  // Whatever the object draws is added to the window by the device (and a block adds copies of its members
  // itself), so the new objects are those whose handles the window did not know before; handles grow in the order
  // they are taken, which is the drawing order.
  CObjectSet* table = m_window->GetObjectTable();
  std::unordered_set<int32_t> before;
  ForEach<CDrawObject>(table, [&](CDrawObject* known) { before.insert(known->GetHandle()); });

  auto* device = new CExplodeDevice(m_window, m_window);
  // The word the base record keeps between the name and the status: the draw pass.
  device->SetCarriedValue(object->m_drawPass);
  m_window->PushDevice(device);
  object->Render(false);
  m_window->PopDevice();

  std::vector<CDrawObject*> made;
  ForEach<CDrawObject>(table, [&](CDrawObject* candidate) {
    if (!before.contains(candidate->GetHandle())) made.push_back(candidate);
  });
  std::sort(made.begin(), made.end(),
            [](const CDrawObject* a, const CDrawObject* b) { return a->GetHandle() < b->GetHandle(); });
  return made;
}

void CGenExplodeCommand::Explode() {
  m_finished = 1;
  m_pointCount = 0;
  if (!m_window) return;
  std::vector<CDrawObject*> selected;
  ForEachListItem<CDrawObject>(m_selection, [&](CDrawObject* object) { selected.push_back(object); });
  m_selection->RemoveAll();

  m_window->TruncateRedo();
  CPtrVector removed;
  removed.Init();
  m_window->PushUndo(new CUndoMessage(IDS_UNDO_GENEXPLODE));
  int32_t records = 1;
  CObjectSet* table = m_window->GetObjectTable();
  for (CDrawObject* object : selected) {
    if (!removed.Add(object)) break;  // out of memory: what is left stays as it is
    m_window->BeginDraw();
    object->Deselect(true);
    object->Erase();
    m_window->EndDraw();
    const std::vector<CDrawObject*> made = ExplodeOne(object);
    for (size_t i = 0; i < made.size(); ++i) {
      // Regenerating once before the first and once after the last of them is enough for the whole group.
      m_window->PushUndo(new CUndoCreate(made[i], i == 0 || i + 1 == made.size()));
      ++records;
    }
    object->Detach();
    table->Remove(object->GetHandle());
  }
  m_window->PushUndo(new CUndoDelete(removed, false));
  m_window->PushUndo(new CUndoMessage(IDS_UNDO_GENEXPLODE));
  m_window->GroupUndo(records + 2);
  m_window->RegenerateAll();
  m_window->ShowPromptId(IDS_GENEXPLODE_DONE);
}
