// The main frame's side of the commands: starting a command on a drawing window, the model command identifiers,
// the drawing-aid toggles, local input and the formwork plan mode.
#include "model/ObjectSettings.h"
#include "model/Project.h"
#include "model/Storey.h"
#include "shell/CommandServices.h"
#include "shell/DrawingWnd.h"
#include "shell/MainFrame.h"

namespace {

// The drawing-aid toggles.
constexpr UINT kToggleOrtho = 11160;
constexpr UINT kToggleGridSnap = 11170;
constexpr UINT kToggleGridShown = 11180;
constexpr UINT kToggleNodeSnap = 11340;
constexpr UINT kToggleAdvancedSnap = 11350;
constexpr UINT kTogglePasteCoordinates = 11360;
constexpr UINT kToggleNodesShown = 11370;
constexpr UINT kToggleFastDrawing = 11410;
constexpr UINT kLocalY = 11520;

// Flips the byte and shows the prompt of its new state, when it has prompts.
template <typename Flag>
void Flip(CDrawingWnd* window, Flag& flag, UINT promptOn, UINT promptOff) {
  flag = flag ? 0 : 1;
  if (promptOn) window->ShowPrompt(flag ? promptOn : promptOff);
}

}  // namespace

void CMainFrame::StartCommand(CDrawingWnd* window, UINT command) {
  if (!window) return;
  CWindowCommand* started = CommandServices().CreateCommand(command, window);
  if (!started) return;
  if (CWindowCommand* transparent = window->GetTransparentCommand()) {
    transparent->End();
    window->SetTransparentCommand(nullptr);
    delete transparent;
  }
  if (started->IsTransparent()) {
    window->SetTransparentCommand(started);
  } else {
    CWindowCommand* current = window->GetCurrentCommand();
    if (current) {
      window->BeginDraw();
      current->EndPickWindow();
      window->EndDraw();
      if (current != window->GetBaseCommand()) {
        current->End();
        window->SetCurrentCommand(nullptr);
        delete current;
      }
    }
    window->SetCurrentCommand(started);
    if (started->m_repeatable) window->m_lastCommandId = static_cast<int32_t>(command);
  }
  window->BeginDraw();
  started->FreeSnapArrays();
  if (!started->IsTransparent()) window->m_noReferencePoint = 1;
  started->Start();
  started->UpdateLayerCombo();
  started->ShowPrompt();
  started->Activate();
  if (CWindowCommand* transparent = window->GetTransparentCommand()) {
    transparent->ShowPrompt();
    if (transparent->IsFinished()) window->EndCommand();
  } else if (started->IsFinished()) {
    window->EndCommand();
  }
  window->EndDraw();
}

BOOL CMainFrame::RunModelCommand(UINT command) {
  CDrawingWnd* window = activeDrawingWindow;
  if (!window) return FALSE;
  StartCommand(window, command);
  if (window->m_hWnd) window->SetFocus();
  window->BeginDraw();
  if (CWindowCommand* running = window->GetRunningCommand()) {
    running->OnCommandInput(command, nullptr);
    if (window->GetRunningCommand() == running && running->IsFinished()) window->EndCommand();
  }
  window->EndDraw();
  return TRUE;
}

BOOL CMainFrame::OnToggleMode(UINT command) {
  CDrawingWnd* window = activeDrawingWindow;
  if (!window || (!window->GetCurrentCommand() && !window->GetTransparentCommand())) return FALSE;
  CDraftingSettings* drafting = g_objectSettings ? &g_objectSettings->m_drafting : nullptr;
  switch (command) {
    case kToggleOrtho:
      window->m_ortho = window->m_ortho ? 0 : 1;
      window->ShowPrompt(window->m_ortho ? 24400 : 24410);
      break;
    case kToggleGridSnap:
      window->m_gridSnap = window->m_gridSnap ? 0 : 1;
      window->ShowPrompt(window->m_gridSnap ? 24420 : 24430);
      break;
    case kToggleGridShown:
      Flip(window, window->m_gridShown, 0, 0);
      if (window->m_hWnd) window->Invalidate();
      break;
    case kToggleNodeSnap:
      Flip(window, window->m_nodeSnap, 24440, 24450);
      break;
    case kToggleAdvancedSnap:
      Flip(window, window->m_advancedSnap, 24460, 24470);
      break;
    case kTogglePasteCoordinates:
      if (drafting) Flip(window, drafting->m_pasteTakesCoordinates, 0, 0);
      break;
    case kToggleNodesShown:
      Flip(window, window->m_nodesShown, 0, 0);
      if (window->m_hWnd) window->Invalidate();
      break;
    case kToggleFastDrawing:
      if (drafting) Flip(window, drafting->m_fastDrawing, 20860, 20870);
      break;
    default:
      return FALSE;
  }
  return TRUE;
}

BOOL CMainFrame::OnLocalCoordinate(UINT command) {
  CDrawingWnd* window = activeDrawingWindow;
  if (!window) return FALSE;
  BYTE& local = command == kLocalY ? window->m_localY : window->m_localX;
  local = local ? 0 : 1;
  return TRUE;
}

void CMainFrame::OnFormworkMode() {
  CProject* project = GetOpenProject();
  if (!project) return;
  for (int32_t i = 0; i < project->GetStoryCount(); ++i) {
    CStory* story = project->GetStory(i);
    CDrawingWnd* window = story ? story->GetWindow() : nullptr;
    if (!window) continue;
    window->BeginDraw();
    window->SelectNone();
    window->m_lastCommandId = 0;
    window->CancelCommands();
    window->EndDraw();
  }
  project->ToggleWorkingMode();
}
