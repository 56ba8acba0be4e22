// The main frame's status bar: the status text and prompt panes, and the list of drawing windows on a click.
#include "shell/MainStatusBar.h"

#include "foundation/DialogItemText.h"
#include "foundation/TextUtils.h"
#include "model/Project.h"
#include "resources/shared.h"
#include "resources/shell.h"
#include "shell/DrawingWnd.h"
#include "ui/ShowPopupMenu.h"

// Builds a two-pane bar and turns a left or right click on it into a freshly built menu of the
// open project's windows. Each click runs the base class handler first, then ShowWindowsMenu. An
// entry's command is ID_FIRST_PROJECT_WINDOW plus the window's index, which
// CMainFrame::OnActivateStoreyWindow subtracts again to find the window.
BEGIN_MESSAGE_MAP(CMainStatusBar, CStatusBar)
ON_WM_LBUTTONDOWN()
ON_WM_RBUTTONDOWN()
END_MESSAGE_MAP()

BOOL CMainStatusBar::CreateIn(CFrameWnd* frame) {
  static const UINT indicators[] = {IDS_READY, IDS_STATUS_PROMPT};
  if (!Create(frame) || !SetIndicators(indicators, 2)) return FALSE;
  UINT id, style;
  int width;
  // Reading the pane first lets SetPaneInfo change the width or style while keeping the rest.
  GetPaneInfo(0, id, style, width);
  SetPaneInfo(0, id, style, width * 5);
  GetPaneInfo(1, id, style, width);
  SetPaneInfo(1, id, style | SBPS_STRETCH, width);
  return TRUE;
}

BOOL CMainStatusBar::ShowWindowsMenu(CPoint point) {
  CProject* project = GetOpenProject();
  if (!project) return FALSE;
  // The menu left from the previous click goes before the resource is loaded again.
  if (m_menu.m_hMenu) m_menu.DestroyMenu();
  if (!LoadContextMenu201(m_menu)) return FALSE;
  CMenu* popup = m_menu.GetSubMenu(0);
  if (!popup) return FALSE;
  CFrameWnd* frame = GetParentFrame();
  CWnd* active = nullptr;
  if (auto* mdi = dynamic_cast<CMDIFrameWnd*>(frame)) active = mdi->MDIGetActive();
  const int32_t count = project->GetWindowCount();
  for (int32_t i = 0; i < count; ++i) {
    // With 31 windows, indexes 0 to 29 are listed and index 30 becomes the more-windows entry.
    if (i == kListedWindows) {
      char more[SHORT_STRING_SIZE];
      LoadStringTo(IDS_MORE_WINDOWS, more);
      popup->AppendMenu(MF_STRING, kMoreWindowsCommand, more);
      break;
    }
    CDrawingWnd* window = project->GetWindow(i);
    // An empty slot is skipped but still uses up its index, so later commands keep matching
    // GetWindow.
    if (!window) continue;
    const UINT checked = active && active == window ? MF_CHECKED : MF_UNCHECKED;
    popup->AppendMenu(MF_STRING | checked, ID_FIRST_PROJECT_WINDOW + static_cast<UINT>(i), window->GetTitle());
  }
  // The pop-up takes the sub-menu for its own; the rest of the resource stays with this bar.
  HMENU handle = popup->Detach();
  // RemoveMenu unlinks the sub-menu without destroying it, so the next DestroyMenu on m_menu
  // cannot reach the handle passed on.
  m_menu.RemoveMenu(0, MF_BYPOSITION);
  return ShowPopupMenu(frame, handle, point, this, TRUE);
}

void CMainStatusBar::OnLButtonDown(UINT flags, CPoint point) {
  CStatusBar::OnLButtonDown(flags, point);
  ShowWindowsMenu(point);
}

void CMainStatusBar::OnRButtonDown(UINT flags, CPoint point) {
  CStatusBar::OnRButtonDown(flags, point);
  ShowWindowsMenu(point);
}
