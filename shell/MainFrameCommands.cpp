// The main frame's side of the commands: starting a command on a drawing window, the model command identifiers,
// the drawing-aid toggles, local input and the formwork plan mode.
#include "model/ObjectSettings.h"
#include "model/Project.h"
#include "model/Story.h"
#include "resources/shell.h"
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

// Flips the flag; true when it is on afterwards.
template <typename Flag>
bool Flip(Flag& flag) {
  // Any nonzero value counts as on, so 0 becomes 1 while 1 or 5 becomes 0; the flag never holds
  // anything but 0 or 1 afterwards.
  flag = flag ? 0 : 1;
  return flag != 0;
}

}  // namespace

// Creates the command before touching the running ones, so an identifier the factory makes nothing
// for leaves the window as it was. After that the window holds the new command, either as its
// transparent or as its current one.
void CMainFrame::StartCommand(CDrawingWnd* window, UINT command) {
  if (!window) return;
  CWindowCommand* started = CommandServices().CreateCommand(command, window);
  if (!started) return;
  // A running transparent command gives way to a new command of either kind, since the window has
  // one place for it.
  if (CWindowCommand* transparent = window->GetTransparentCommand()) {
    transparent->End();
    window->SetTransparentCommand(nullptr);
    delete transparent;
  }
  // A transparent command leaves the current command in place beneath it; any other replaces the
  // current one.
  if (started->IsTransparent()) {
    window->SetTransparentCommand(started);
  } else {
    CWindowCommand* current = window->GetCurrentCommand();
    if (current) {
      window->BeginDraw();
      current->EndPickWindow();
      window->EndDraw();
      // The base command is only displaced as the current one. It is neither ended nor deleted
      // here, because the window still refers to it through GetBaseCommand.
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
  // Set before Start, so that the command can still change it. A transparent command leaves the
  // flag as the command beneath it had it.
  if (!started->IsTransparent()) window->m_noReferencePoint = 1;
  started->Start();
  started->UpdateLayerCombo();
  started->ShowPrompt();
  started->Activate();
  // A command may already be finished once it has started; it is then ended at once instead of
  // waiting for input.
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
  // When no command is created for the identifier, the one already running stays and receives the
  // identifier as input below. A newly started command receives its own identifier the same way.
  StartCommand(window, command);
  // A command that hid the plans (the print preview takes their place) keeps the keyboard where it put it: keys
  // given to a hidden plan would run its commands unseen, and the preview would not page or close.
  if (window->m_hWnd && window->IsWindowVisible()) window->SetFocus();
  window->BeginDraw();
  if (CWindowCommand* running = window->GetRunningCommand()) {
    running->OnCommandInput(command, nullptr);
    // The input may have ended or replaced the command, so the pointer is compared with the
    // window's present one before it is used again.
    if (window->GetRunningCommand() == running && running->IsFinished()) window->EndCommand();
  }
  window->EndDraw();
  return TRUE;
}

BOOL CMainFrame::OnToggleMode(UINT command) {
  CDrawingWnd* window = activeDrawingWindow;
  if (!window || (!window->GetCurrentCommand() && !window->GetTransparentCommand())) return FALSE;
  // Without the object settings, the two toggles kept there change nothing, yet the command still
  // counts as handled.
  CDraftingSettings* drafting = g_objectSettings ? &g_objectSettings->m_drafting : nullptr;
  // The window keeps the prompt for its status bar, which shows it now.
  const auto prompt = [this, window](bool on, UINT promptOn, UINT promptOff) {
    window->ShowPromptId(on ? promptOn : promptOff);
    ShowPromptRes(on ? promptOn : promptOff);
  };
  switch (command) {
    case kToggleOrtho:
      prompt(Flip(window->m_ortho), IDS_ORTHO_ON, IDS_ORTHO_OFF);
      break;
    case kToggleGridSnap:
      prompt(Flip(window->m_gridSnap), IDS_GRID_SNAP_ON, IDS_GRID_SNAP_OFF);
      break;
    case kToggleGridShown:
      Flip(window->m_gridShown);
      if (window->m_hWnd) window->Invalidate();
      break;
    case kToggleNodeSnap:
      prompt(Flip(window->m_nodeSnap), IDS_NODE_SNAP_ON, IDS_NODE_SNAP_OFF);
      break;
    case kToggleAdvancedSnap:
      prompt(Flip(window->m_advancedSnap), IDS_ADVANCED_SNAP_ON, IDS_ADVANCED_SNAP_OFF);
      break;
    case kTogglePasteCoordinates:
      if (drafting) Flip(drafting->m_pasteTakesCoordinates);
      break;
    case kToggleNodesShown:
      Flip(window->m_nodesShown);
      if (window->m_hWnd) window->Invalidate();
      break;
    case kToggleFastDrawing:
      if (drafting) prompt(Flip(drafting->m_fastDrawing), IDS_FAST_DRAWING_ON, IDS_FAST_DRAWING_OFF);
      break;
    default:
      return FALSE;
  }
  return TRUE;
}

BOOL CMainFrame::OnLocalCoordinate(UINT command) {
  CDrawingWnd* window = activeDrawingWindow;
  if (!window) return FALSE;
  // Every identifier other than ID_LOCAL_Y switches the X flag.
  BYTE& local = command == ID_LOCAL_Y ? window->m_localY : window->m_localX;
  local = local ? 0 : 1;
  window->SetFocus();
  return TRUE;
}

void CMainFrame::OnFormworkMode() {
  CProject* project = GetOpenProject();
  if (!project) return;
  // Each storey's window drops its selection and commands before the mode changes, so none of them
  // carries over into the other plan mode.
  for (int32_t i = 0; i < project->GetStoryCount(); ++i) {
    CStory* story = project->GetStory(i);
    CDrawingWnd* window = story ? story->GetWindow() : nullptr;
    if (!window) continue;
    window->BeginDraw();
    window->OnSelectNone();
    // The remembered command may be one that the other mode does not enable.
    window->m_lastCommandId = 0;
    window->CancelCommands();
    window->EndDraw();
  }
  project->ToggleWorkingMode();
}
