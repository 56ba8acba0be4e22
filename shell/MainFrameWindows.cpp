// The main frame's commands on its drawing windows: a new free drawing, the project's window list, the next and
// previous child, closing and opening them all, and the project drawings dialog.
#include <algorithm>
#include <cstring>
#include <vector>

#include "foundation/TextUtils.h"
#include "model/Project.h"
#include "model/Story.h"
#include "resources/shell.h"
#include "shell/DrawingWnd.h"
#include "shell/MainFrame.h"
#include "shell/ProjectDrawingsDlg.h"
#include "ui/BaseDialog.h"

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
      if (ShowMessageTextFor(m_hWnd, question, MB_YESNO | MB_ICONQUESTION) == IDYES) {
        for (CDrawingWnd* window : same) project->DeleteFreeWindow(window);
        project->m_modified = 1;
      }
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
