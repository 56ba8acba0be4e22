// The main frame's commands on its drawing windows: a new free drawing, the project's window list, the next and
// previous child, closing and opening them all, the project drawings dialog, and the commands whose state follows
// the kind of the active child.
#include <algorithm>
#include <cstring>
#include <vector>

#include "foundation/TextUtils.h"
#include "model/Project.h"
#include "model/Storey.h"
#include "resources/resource.h"
#include "shell/DrawingWnd.h"
#include "shell/MainFrame.h"
#include "shell/ProjectDrawingsDlg.h"
#include "ui/BaseDialog.h"

namespace {

// What a command's state asks of the active child.
enum class ChildRule { None, FreeDrawing, StoreyPlan, DrawingWindow, StoreyPlanInFormwork, StoreyPlanInFloorPlan };

struct RuleSpan {
  UINT first;
  UINT last;
  UINT step;
  ChildRule rule;
};

// The identifiers of each rule, runs "first to last by step" and single ones. 11920 also lies in the storey-plan
// run but is a command of the open project, whose rule the frame's own handlers give first.
constexpr RuleSpan kRuleSpans[] = {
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

ChildRule RuleOf(UINT id) {
  for (const RuleSpan& span : kRuleSpans)
    if (id >= span.first && id <= span.last && (id - span.first) % span.step == 0) return span.rule;
  return ChildRule::None;
}

int32_t KindOf(CWnd* child) {
  auto* frame = dynamic_cast<CChildFrame*>(child);
  return frame ? frame->GetChildKind() : -1;
}

bool RuleHolds(ChildRule rule, int32_t kind) {
  const CProject* project = GetOpenProject();
  switch (rule) {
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
  if (nCode != static_cast<int>(CN_UPDATE_COMMAND_UI) || pHandlerInfo || !pExtra) return FALSE;
  const ChildRule rule = RuleOf(nID);
  if (rule == ChildRule::None) return FALSE;
  static_cast<CCmdUI*>(pExtra)->Enable(RuleHolds(rule, KindOf(activeChild)));
  return TRUE;
}

// Free drawings

CDrawingWnd* CMainFrame::NewDrawingWindow(LPCSTR title, bool replace, bool hideNodes) {
  CProject* project = GetOpenProject();
  if (!project) return nullptr;
  if (!title) title = "";
  if (replace) {
    std::vector<CDrawingWnd*> same;
    for (int32_t i = 0; i < project->GetFreeWindowCount(); ++i) {
      CDrawingWnd* window = project->GetFreeWindow(i);
      if (window && std::strcmp(window->GetTitle(), title) == 0) same.push_back(window);
    }
    if (!same.empty()) {
      char question[DRAWING_TITLE_SIZE + 128];
      FormatResString(question, sizeof question, IDS_REPLACE_DRAWINGS, title);
      if (ShowMessageTextFor(m_hWnd, question, MB_YESNO | MB_ICONQUESTION) == IDYES)
        for (CDrawingWnd* window : same) project->DeleteFreeWindow(window);
    }
  }
  auto* window = new CDrawingWnd(nullptr, WINDOW_KIND_FREE, title);
  if (hideNodes) window->m_nodesShown = 0;
  window->m_keepOrDiscard = 1;
  window->SetChildKind(CHILD_KIND_FREE_DRAWING);
  window->CreateFrame(false);
  project->AddFreeWindow(window);
  return window;
}

void CMainFrame::OnNewDrawingWindow() { NewDrawingWindow("2D", false, false); }

// Activation

void CMainFrame::OnActivateStoreyWindow(UINT command) {
  CProject* project = GetOpenProject();
  if (!project) return;
  CDrawingWnd* window = project->GetWindow(static_cast<int32_t>(command - ID_FIRST_PROJECT_WINDOW));
  if (!window) return;
  // A window without its frame gets it; one with it is brought to the top.
  window->CreateFrame(false);
  if (window->m_hWnd) MDIActivate(window);
}

namespace {

// The child `offset` places after the active one in creation order, wrapping at the ends.
CWnd* ChildAfter(CLinkedList& children, CWnd* active, int offset) {
  const int32_t count = children.GetCount();
  if (count == 0) return nullptr;
  int32_t index = -1;
  for (int32_t i = 0; i < count; ++i)
    if (children.GetAt(i) == active) index = i;
  if (index < 0) index = offset > 0 ? count - 1 : 0;
  return static_cast<CWnd*>(children.GetAt(((index + offset) % count + count) % count));
}

}  // namespace

void CMainFrame::OnNextWindow() {
  if (!GetOpenProject()) return;
  CWnd* next = ChildAfter(childWindows, activeChild, 1);
  if (next && next->m_hWnd) MDIActivate(next);
}

void CMainFrame::OnPreviousWindow() {
  if (!GetOpenProject()) return;
  CWnd* previous = ChildAfter(childWindows, activeChild, -1);
  if (previous && previous->m_hWnd) MDIActivate(previous);
}

// Closing and opening

bool CMainFrame::CloseAllChildren() {
  closeRefused = 0;
  while (CMDIChildWnd* child = MDIGetActive()) {
    const HWND window = child->m_hWnd;
    child->SendMessage(WM_CLOSE);
    // A child still there has refused, whether or not it said so; asking it again would never end.
    if (closeRefused || ::IsWindow(window)) return false;
    ::SendMessageA(m_hWndMDIClient, WM_MDINEXT, 0, 0);
  }
  return true;
}

void CMainFrame::OnCloseAllWindows() { CloseAllChildren(); }

void CMainFrame::OnOpenAllWindows() {
  CProject* project = GetOpenProject();
  if (!project) return;
  for (int32_t i = 0; i < project->GetStoryCount(); ++i)
    if (CStory* story = project->GetStory(i)) story->ShowPlanWindow(false);
}

void CMainFrame::OnProjectDrawings() {
  if (!GetOpenProject()) return;
  CProjectDrawingsDlg dialog(this);
  DoModalRefocus(dialog);
}
