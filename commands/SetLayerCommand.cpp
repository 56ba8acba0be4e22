// The command "SETLAYER": moves the selected objects to another layer chosen in a dialog.
#include "commands/SetLayerCommand.h"

#include <vector>

#include "commands/SetLayerDlg.h"
#include "foundation/LinkedList.h"
#include "model/DrawObject.h"
#include "resources/commands.h"
#include "shell/DrawingWnd.h"

// Takes an existing selection straight to the layer dialog, or asks for one first; both ways meet
// in OnSelectionDone, which gathers the objects into a list for the dialog.
CSetLayerCommand::CSetLayerCommand(CDrawingWnd* window, LPCSTR name) : CCommand(window, name) {}

void CSetLayerCommand::Start() {
  CollectSelection();
  if (m_selection->GetCount() > 0) {
    OnSelectionDone();
    return;
  }
  if (m_window) m_window->ShowPromptId(IDS_PROMPT_SET_LAYER_PICK);
  SetPickKinds({});
}

void CSetLayerCommand::OnSelectionDone() {
  // Set ahead of the dialog, so the command ends whatever the dialog answers.
  m_finished = 1;
  if (!m_window) return;
  CollectSelection();
  std::vector<CDrawObject*> selected;
  ForEachListItem<CDrawObject>(m_selection, [&](CDrawObject* object) { selected.push_back(object); });
  CSetLayerDlg dialog(m_window, std::move(selected), m_window);
  DoModalRefocus(dialog);
}
