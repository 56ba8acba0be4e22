// The command "EXPROOF": a roof picked in the plan is replaced by its separate roof planes, as one undo step.
#include "architecture/ExpRoofCommand.h"

#include "architecture/Roof.h"
#include "commands/CommandFactory.h"
#include "foundation/TextUtils.h"
#include "model/ObjectKinds.h"
#include "resources/architecture.h"
#include "resources/shared.h"
#include "shell/DrawingWnd.h"

// Start shows the prompt, each click arrives in OnFirstPoint, and a click that hits a roof has it
// exploded in the command's window and then sets m_finished, after which further clicks are
// ignored.
CExpRoofCommand::CExpRoofCommand(CDrawingWnd* window, LPCSTR name) : CCommand(window, name) {
  m_cursorId = PICK_CURSOR;
  m_nodeSnap = 1;
}

void CExpRoofCommand::Start() {
  if (m_window) m_window->ShowPromptId(IDS_PROMPT_EXPLODE_ROOF);
}

void CExpRoofCommand::OnFirstPoint() {
  if (m_finished || !m_window) return;
  // A click on nothing and an object that is no CRoof both give null here, so one test covers
  // both.
  auto* roof = dynamic_cast<CRoof*>(m_window->PickObjectOfKinds(m_currentPoint, {KIND_ROOF}));
  if (!roof) {
    ShowMessageById(IDS_WRONG_OBJECT, MB_OK | MB_ICONWARNING);
    // m_finished stays unset, so the next click is tried again.
    return;
  }
  roof->ExplodeToPlanes(m_window);
  m_finished = 1;
  ShowMessageById(IDS_ROOF_EXPLODED, MB_OK | MB_ICONINFORMATION);
}

void CExpRoofCommand::Register(bool on) {
  if (on)
    RegisterCommandClass("CExpRoofCommand", MakeCommand<CExpRoofCommand>);
  else
    UnregisterCommandClass("CExpRoofCommand");
}
