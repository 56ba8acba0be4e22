// The command "OINFO": the information dialog of each selected object in turn, or of each object clicked.
#include "commands/OInfoCommand.h"

#include <vector>

#include "commands/ObjectInfoDlg.h"
#include "foundation/LinkedList.h"
#include "model/DrawObject.h"
#include "resources/commands.h"
#include "shell/DrawingWnd.h"

namespace {
// Shows information dialogs in one of two ways. Start walks through an existing selection and
// finishes the command; with nothing selected it leaves the command waiting, and OnFirstPoint then
// serves one click after another until a dialog is not closed with OK.
constexpr int32_t kInfoCursor = 24450;
}  // namespace

COInfoCommand::COInfoCommand(CDrawingWnd* window, LPCSTR name) : CCommand(window, name) {
  m_nodeSnap = 0;
  m_objectSnap = 0;
  m_gridSnap = 0;
  m_cursorId = kInfoCursor;
}

void COInfoCommand::Start() {
  CollectSelection();
  if (m_selection->GetCount() == 0) {
    if (m_window) m_window->ShowPromptId(IDS_PROMPT_PICK_OBJECT);
    m_pointCount = 0;
    return;
  }
  std::vector<CDrawObject*> objects;
  // The objects are copied out first because m_selection is emptied before the loops that still
  // need them.
  ForEachListItem<CDrawObject>(m_selection, [&](CDrawObject* object) { objects.push_back(object); });
  m_selection->RemoveAll();
  for (CDrawObject* object : objects) object->Deselect(true);
  for (CDrawObject* object : objects) {
    CObjectInfoDlg dialog(m_window, object);
    if (DoModalRefocus(dialog) == IDCANCEL) break;
  }
  m_finished = 1;
}

void COInfoCommand::OnFirstPoint() {
  m_firstPoint = m_currentPoint;
  CDrawObject* object = m_window ? m_window->PickObject(m_currentPoint) : nullptr;
  // A click that hits nothing leaves the command running.
  if (!object) return;
  CObjectInfoDlg dialog(m_window, object);
  if (DoModalRefocus(dialog) != IDOK) m_finished = 1;
}
