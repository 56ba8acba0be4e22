// The main frame's command routing: the model and structural command families reached through the frame, the
// handlers of the families that other parts of the program fill, and the rules that enable the commands by the open
// project and the kind of the active child.
#include <algorithm>
#include <iterator>

#include "foundation/TextUtils.h"
#include "model/Project.h"
#include "resources/shared.h"
#include "resources/shell.h"
#include "shell/ChildFrame.h"
#include "shell/DrawingWnd.h"
#include "shell/FrameRenderServices.h"
#include "shell/MainFrame.h"
#include "shell/OrvApp.h"
#include "shell/StructCommand.h"

namespace {

// What a command's state asks of the open project and the active child.
enum class ChildRule {
  None,
  Rendering,  // the 3D view's commands: provided by the render layer; all but "BMP Yükle" need a project
  Always,
  ProjectOpen,
  FormworkSwitch,  // enabled with a project, checked in the formwork plan mode
  Paste,           // a drawing window is active and the copy buffer holds objects
  Selection,       // a project, an active child, and a selection in the active drawing window
  FreeDrawing,
  StoreyPlan,
  DrawingWindow,
  StoreyPlanInFormwork,
  StoreyPlanInFloorPlan
};

struct RuleSpan {
  UINT first;
  UINT last;
  UINT step;
  ChildRule rule;
};

// The identifiers of each rule, runs "first to last by step" and single ones; the first rule that names an
// identifier is its rule (11920 lies in the storey-plan run too, but follows the open project).
constexpr RuleSpan kRuleSpans[] = {
    {11390, 11400, 10, ChildRule::Rendering},
    {11450, 11450, 1, ChildRule::Rendering},
    {11570, 11580, 10, ChildRule::Rendering},
    {11670, 11670, 1, ChildRule::Rendering},

    {4611, 4614, 1, ChildRule::Always},
    {11850, 11870, 10, ChildRule::Always},

    {11150, 11150, 1, ChildRule::ProjectOpen},
    {11240, 11240, 1, ChildRule::ProjectOpen},
    {11310, 11330, 10, ChildRule::ProjectOpen},
    {11420, 11430, 10, ChildRule::ProjectOpen},
    {11520, 11530, 10, ChildRule::ProjectOpen},
    {11630, 11630, 1, ChildRule::ProjectOpen},
    {11660, 11660, 1, ChildRule::ProjectOpen},
    {11710, 11790, 10, ChildRule::ProjectOpen},
    {11830, 11830, 1, ChildRule::ProjectOpen},
    {11920, 11920, 1, ChildRule::ProjectOpen},
    {12030, 12360, 10, ChildRule::ProjectOpen},
    {13410, 13410, 1, ChildRule::ProjectOpen},
    {13570, 13570, 1, ChildRule::ProjectOpen},
    {13980, 13980, 1, ChildRule::ProjectOpen},

    {11380, 11380, 1, ChildRule::FormworkSwitch},
    {12540, 12540, 1, ChildRule::Paste},
    {13090, 13090, 1, ChildRule::Selection},

    {13230, 13230, 1, ChildRule::FreeDrawing},
    {13380, 13390, 10, ChildRule::FreeDrawing},
    {13760, 13770, 10, ChildRule::FreeDrawing},

    {11800, 11800, 1, ChildRule::StoreyPlan},
    {11880, 11910, 10, ChildRule::StoreyPlan},
    {11930, 12020, 10, ChildRule::StoreyPlan},
    {12370, 12460, 10, ChildRule::StoreyPlan},
    {12510, 12520, 10, ChildRule::StoreyPlan},
    {12570, 12590, 10, ChildRule::StoreyPlan},
    {12650, 12660, 10, ChildRule::StoreyPlan},
    {12760, 12760, 1, ChildRule::StoreyPlan},
    {12790, 12800, 10, ChildRule::StoreyPlan},
    {12820, 12890, 10, ChildRule::StoreyPlan},
    {13110, 13120, 10, ChildRule::StoreyPlan},
    {13160, 13160, 1, ChildRule::StoreyPlan},
    {13330, 13330, 1, ChildRule::StoreyPlan},
    {13360, 13360, 1, ChildRule::StoreyPlan},
    {13480, 13520, 10, ChildRule::StoreyPlan},
    {13540, 13560, 10, ChildRule::StoreyPlan},
    {13680, 13680, 1, ChildRule::StoreyPlan},
    {13740, 13740, 1, ChildRule::StoreyPlan},
    {13790, 13790, 1, ChildRule::StoreyPlan},
    {13810, 13820, 10, ChildRule::StoreyPlan},
    {13930, 13930, 1, ChildRule::StoreyPlan},
    {14030, 14030, 1, ChildRule::StoreyPlan},
    {14160, 14160, 1, ChildRule::StoreyPlan},
    {14190, 14220, 10, ChildRule::StoreyPlan},
    {14260, 14260, 1, ChildRule::StoreyPlan},
    {14350, 14350, 1, ChildRule::StoreyPlan},
    {14365, 14371, 1, ChildRule::StoreyPlan},
    {40010, 40010, 1, ChildRule::StoreyPlan},
    {40012, 40015, 1, ChildRule::StoreyPlan},

    {11160, 11180, 10, ChildRule::DrawingWindow},
    {11340, 11350, 10, ChildRule::DrawingWindow},
    {12480, 12500, 10, ChildRule::DrawingWindow},
    {12530, 12530, 1, ChildRule::DrawingWindow},
    {12550, 12560, 10, ChildRule::DrawingWindow},
    {12600, 12640, 10, ChildRule::DrawingWindow},
    {12780, 12780, 1, ChildRule::DrawingWindow},
    {12810, 12810, 1, ChildRule::DrawingWindow},
    {12930, 13080, 10, ChildRule::DrawingWindow},
    {13100, 13100, 1, ChildRule::DrawingWindow},
    {13130, 13150, 10, ChildRule::DrawingWindow},
    {13170, 13220, 10, ChildRule::DrawingWindow},
    {13260, 13260, 1, ChildRule::DrawingWindow},
    {13280, 13280, 1, ChildRule::DrawingWindow},
    {13300, 13320, 10, ChildRule::DrawingWindow},
    {13370, 13370, 1, ChildRule::DrawingWindow},
    {13400, 13400, 1, ChildRule::DrawingWindow},
    {13420, 13470, 10, ChildRule::DrawingWindow},
    {13600, 13610, 10, ChildRule::DrawingWindow},
    {13650, 13670, 10, ChildRule::DrawingWindow},
    {13690, 13730, 10, ChildRule::DrawingWindow},
    {13780, 13780, 1, ChildRule::DrawingWindow},
    {13800, 13800, 1, ChildRule::DrawingWindow},
    {13940, 14020, 10, ChildRule::DrawingWindow},
    {14290, 14300, 10, ChildRule::DrawingWindow},
    {14330, 14330, 1, ChildRule::DrawingWindow},
    {14360, 14360, 1, ChildRule::DrawingWindow},
    {14362, 14364, 1, ChildRule::DrawingWindow},

    {11820, 11820, 1, ChildRule::StoreyPlanInFormwork},
    {11840, 11840, 1, ChildRule::StoreyPlanInFormwork},
    {12900, 12920, 10, ChildRule::StoreyPlanInFormwork},
    {13340, 13340, 1, ChildRule::StoreyPlanInFormwork},
    {13580, 13590, 10, ChildRule::StoreyPlanInFormwork},
    {14230, 14250, 10, ChildRule::StoreyPlanInFormwork},

    {11810, 11810, 1, ChildRule::StoreyPlanInFloorPlan},
    {12680, 12750, 10, ChildRule::StoreyPlanInFloorPlan},
    {12770, 12770, 1, ChildRule::StoreyPlanInFloorPlan},
    {13270, 13270, 1, ChildRule::StoreyPlanInFloorPlan},
    {13290, 13290, 1, ChildRule::StoreyPlanInFloorPlan},
    {13350, 13350, 1, ChildRule::StoreyPlanInFloorPlan},
    {13530, 13530, 1, ChildRule::StoreyPlanInFloorPlan},
    {13750, 13750, 1, ChildRule::StoreyPlanInFloorPlan},
    {13830, 13920, 10, ChildRule::StoreyPlanInFloorPlan},
    {14170, 14180, 10, ChildRule::StoreyPlanInFloorPlan},
};

// The identifiers that start a command of the active drawing window: the command factory's, and the buttons of the
// command toolbars that only the running command interprets (the architectural edition's among them).
constexpr UINT kModelCommands[] = {
    11600, 12480, 12490, 12500, 12510, 12520, 12530, 12540, 12550, 12560, 12570, 12580, 12590, 12600, 12610, 12620,
    12630, 12640, 12650, 12660, 12670, 12680, 12690, 12700, 12710, 12720, 12730, 12740, 12750, 12760, 12770, 12780,
    12790, 12800, 12810, 12820, 12830, 12840, 12850, 12860, 12870, 12880, 12890, 12900, 12910, 12920, 12930, 12940,
    12950, 12960, 12970, 12980, 12990, 13000, 13010, 13020, 13030, 13040, 13050, 13060, 13070, 13080, 13090, 13100,
    13110, 13120, 13130, 13140, 13150, 13160, 13170, 13180, 13190, 13200, 13210, 13220, 13230, 13260, 13270, 13280,
    13290, 13300, 13310, 13320, 13330, 13340, 13350, 13360, 13370, 13380, 13390, 13400, 13410, 13420, 13430, 13440,
    13450, 13460, 13470, 13480, 13490, 13500, 13510, 13520, 13530, 13540, 13550, 13560, 13570, 13580, 13590, 13600,
    13610, 13620, 13630, 13640, 13650, 13660, 13670, 13680, 13690, 13700, 13710, 13720, 13730, 13740, 13750, 13760,
    13770, 13780, 13790, 13800, 13810, 13820, 13830, 13840, 13850, 13860, 13870, 13880, 13890, 13900, 13910, 13920,
    13930, 13940, 13950, 13960, 13970, 13980, 13990, 14000, 14010, 14020, 14030, 14040, 14050, 14060, 14070, 14080,
    14100, 14110, 14120, 14130, 14140, 14150, 14160, 14170, 14180, 14190, 14200, 14210, 14220, 14230, 14240, 14250,
    14260, 14290, 14300, 14330, 14350, 14360, 14361, 14362, 14363, 14364, 40010, 40012,
};

// The structural menu's identifiers, which the structural-menu dispatcher runs.
constexpr RuleSpan kStructuralSpans[] = {
    {11710, 12460, 10, ChildRule::None},
    {14365, 14371, 1, ChildRule::None},
    {40013, 40015, 1, ChildRule::None},
};

enum class CommandFamily { None, Model, Structural };

CommandFamily FamilyOf(UINT id) {
  if (std::binary_search(std::begin(kModelCommands), std::end(kModelCommands), id)) return CommandFamily::Model;
  for (const RuleSpan& span : kStructuralSpans)
    if (id >= span.first && id <= span.last && (id - span.first) % span.step == 0) return CommandFamily::Structural;
  return CommandFamily::None;
}

ChildRule RuleOf(UINT id) {
  for (const RuleSpan& span : kRuleSpans)
    if (id >= span.first && id <= span.last && (id - span.first) % span.step == 0) return span.rule;
  return ChildRule::None;
}

int32_t KindOf(CWnd* child) {
  auto* frame = dynamic_cast<CChildFrame*>(child);
  return frame ? frame->GetChildKind() : -1;
}

bool RuleHolds(UINT id, ChildRule rule, int32_t kind, const CMainFrame& frame) {
  const CProject* project = GetOpenProject();
  switch (rule) {
    case ChildRule::Rendering:
      return FrameRenderServices().Provides(id) && (id == ID_LOAD_BITMAP || project != nullptr);
    case ChildRule::Always:
      return true;
    case ChildRule::ProjectOpen:
    case ChildRule::FormworkSwitch:
      return project != nullptr;
    case ChildRule::Paste:
      return frame.activeDrawingWindow && g_app && g_app->copyBuffer && g_app->copyBuffer->GetCount() > 0;
    case ChildRule::Selection:
      return project && frame.activeChild && frame.activeDrawingWindow &&
             frame.activeDrawingWindow->GetSelectedCount() > 0;
    case ChildRule::FreeDrawing:
      return kind == CHILD_KIND_FREE_DRAWING;
    case ChildRule::StoreyPlan:
      return kind == CHILD_KIND_STOREY_PLAN;
    case ChildRule::DrawingWindow:
      return kind == CHILD_KIND_STOREY_PLAN || kind == CHILD_KIND_FREE_DRAWING;
    case ChildRule::StoreyPlanInFormwork:
      return project && project->m_workingMode == 1 && kind == CHILD_KIND_STOREY_PLAN;
    case ChildRule::StoreyPlanInFloorPlan:
      return project && project->m_workingMode == 0 && kind == CHILD_KIND_STOREY_PLAN;
    case ChildRule::None:
      break;
  }
  return false;
}

}  // namespace

BOOL CMainFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  if (COrvMDIFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  if (nCode == static_cast<int>(CN_COMMAND)) {
    const CommandFamily family = FamilyOf(nID);
    if (family == CommandFamily::None) return FALSE;
    if (pHandlerInfo) {
      // Asked only whether a handler exists (a command without an update rule is enabled when one does).
      pHandlerInfo->pTarget = this;
      return TRUE;
    }
    return family == CommandFamily::Model ? RunModelCommand(nID) : RunStructuralCommand(nID);
  }
  if (nCode != static_cast<int>(CN_UPDATE_COMMAND_UI) || pHandlerInfo || !pExtra) return FALSE;
  const ChildRule rule = RuleOf(nID);
  if (rule == ChildRule::None) return FALSE;
  auto* state = static_cast<CCmdUI*>(pExtra);
  // A structural item waits for the part of the program that provides it.
  const bool provided = !CStructCommand::FindItem(nID) || CStructCommand::IsProvided(nID);
  state->Enable(provided && RuleHolds(nID, rule, KindOf(activeChild), *this));
  if (rule == ChildRule::FormworkSwitch) {
    const CProject* project = GetOpenProject();
    state->SetCheck(project && project->m_workingMode == WORKING_MODE_CEILING ? 1 : 0);
  } else if (activeDrawingWindow && activeDrawingWindow->IsCommandChecked(nID)) {
    // The running command's item shows checked in the menu and pressed on the toolbars.
    state->SetCheck(1);
  } else if (activeDrawingWindow && rule != ChildRule::Always) {
    state->SetCheck(0);
  }
  // The coordinate box's check boxes show the active drawing window's local input.
  if (nID == ID_LOCAL_X || nID == ID_LOCAL_Y) {
    const CDrawingWnd* window = activeDrawingWindow;
    state->SetCheck(window && (nID == ID_LOCAL_X ? window->m_localX : window->m_localY) ? 1 : 0);
  }
  return TRUE;
}

BOOL CMainFrame::RunStructuralCommand(UINT command) {
  if (!activeDrawingWindow) return FALSE;
  CStructCommand(activeDrawingWindow, command).Run();
  return TRUE;
}

// The families of the project commands and the application settings dialogs.

// The 3D view's windows.

BOOL CMainFrame::OnRender(UINT command) {
  if (!FrameRenderServices().Provides(command) || !GetOpenProject()) return FALSE;
  FrameRenderServices().Render(this, command);
  return TRUE;
}

BOOL CMainFrame::OnSectionView(UINT command) { return OnRender(command); }

BOOL CMainFrame::OnLoadBitmap(UINT command) {
  if (!FrameRenderServices().Provides(command)) return FALSE;
  FrameRenderServices().LoadBitmapWindow(this);
  return TRUE;
}

void CMainFrame::OnShowPrintPlacement() {
  char text[RES_STRING_SIZE];
  FormatResString(text, sizeof text, IDS_PRINT_PLACEMENT, printPlacement[0], printPlacement[3], printPlacement[1],
                  printPlacement[2], printPlacement[4], printPlacement[5]);
  ShowMessageTextFor(m_hWnd, text, MB_OK | MB_ICONINFORMATION);
}
