// The command "GETSET": an object's settings become the defaults of new objects of its kind.
#include "commands/GetSetCommand.h"

#include "foundation/LinkedList.h"
#include "model/DrawObject.h"
#include "resources/commands.h"
#include "shell/DrawingWnd.h"

namespace {
constexpr int32_t kGetSetCursor = 24430;
}  // namespace

CGetSetCommand::CGetSetCommand(CDrawingWnd* window, LPCSTR name) : CCommand(window, name) {
  m_nodeSnap = 0;
  m_objectSnap = 0;
  m_gridSnap = 0;
  m_repeatable = 0;
  m_polarInput = 0;
  m_orthoAllowed = 0;
  m_advancedSnap = 0;
  m_cursorId = kGetSetCursor;
}

void CGetSetCommand::Start() {
  CollectSelection();
  if (m_selection->GetCount() == 0) {
    if (m_window) m_window->ShowPromptId(IDS_PROMPT_PICK_OBJECT);
    // The next click goes to the next-point slot.
    m_pointCount = 1;
    return;
  }
  auto* object = static_cast<CDrawObject*>(m_selection->GetAt(0));
  object->StoreDefaults();
  if (m_window) m_window->ShowPromptId(IDS_SETTINGS_TAKEN);
  object->Deselect(true);
  m_finished = 1;
}

void CGetSetCommand::OnNextPoint() {
  if (CDrawObject* object = m_window ? m_window->PickObject(m_currentPoint) : nullptr) object->StoreDefaults();
  m_pointCount = 0;
  m_finished = 1;
}
