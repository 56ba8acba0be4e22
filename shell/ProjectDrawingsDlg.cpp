// The project drawings dialog: the list of the project's drawing windows with their icons and states, and the
// commands of its menu, double-click and Delete key.
#include "shell/ProjectDrawingsDlg.h"

#include <vector>

#include "foundation/TextUtils.h"
#include "model/Project.h"
#include "model/Story.h"
#include "resources/shared.h"
#include "resources/shell.h"
#include "shell/DrawingWnd.h"

namespace {

// Lists the open project's drawing windows and opens, closes, raises or deletes them when the list
// control notifies the dialog. The handlers take a row number as the window's index in the
// project, with the storeys' windows before the free drawings, so the order in which FillList adds
// rows matters to all of them. Each handler asks for the open project anew and does nothing
// without one.
constexpr int kListId = 10000;

// The values are positions in the list's image list, so they must keep the order in which
// OnInitDialog adds the icons.
enum Image { IMAGE_STOREY_PLAN = 0, IMAGE_FREE_DRAWING = 1, IMAGE_BASE_STOREY = 2 };

// Null when there is no project or no base storey; compared with a listed window, null matches
// none.
CDrawingWnd* BaseStoreyWindow(const CProject* project) {
  const CStory* base = project ? project->GetStory(project->m_baseStory) : nullptr;
  return base ? base->GetWindow() : nullptr;
}

}  // namespace

BEGIN_MESSAGE_MAP(CProjectDrawingsDlg, CBaseDialog)
ON_CONTROL(CIconListCtrl::NOTIFY_DOUBLE_CLICK, kListId, OnToggle)
ON_CONTROL(CIconListCtrl::NOTIFY_COMMAND_2, kListId, OnToggle)
ON_CONTROL(CIconListCtrl::NOTIFY_DELETE, kListId, OnDelete)
ON_CONTROL(CIconListCtrl::NOTIFY_COMMAND_4, kListId, OnBringToTop)
END_MESSAGE_MAP()

CProjectDrawingsDlg::CProjectDrawingsDlg(CWnd* parent) : CBaseDialog(parent, IDD_PROJECT_DRAWINGS) {}

BOOL CProjectDrawingsDlg::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  m_list.SubclassDlgItem(kListId, this);
  m_list.AddColumnRes(IDS_DRAWINGS_COLUMN, 0.7);
  m_list.AddColumnRes(IDS_STATE_COLUMN, 0.25);
  m_list.CreateImageList(16, 16, 3, 1);
  for (UINT icon : {IDI_LIST_STOREY_PLAN, IDI_LIST_FREE_DRAWING, IDI_LIST_BASE_STOREY}) m_list.AddIcon(icon);
  m_list.AttachImageList(1);
  m_list.AddMenuItem(CIconListCtrl::NOTIFY_DELETE, IDS_DELETE);
  m_list.AddMenuItem(CIconListCtrl::NOTIFY_COMMAND_2, IDS_OPEN_CLOSE);
  m_list.AddMenuItem(CIconListCtrl::NOTIFY_COMMAND_4, IDS_BRING_TO_FRONT);
  // The rows come last, once the columns and the images they refer to are in place.
  FillList();
  return TRUE;
}

void CProjectDrawingsDlg::ShowState(int row, const CDrawingWnd* window) {
  m_list.SetItemTextRes(row, 1, window->IsOpen() ? IDS_WINDOW_OPEN : IDS_WINDOW_CLOSED);
}

// Starts from an empty list each time, so OnDelete can call it again to bring the row numbers back
// in line with the project.
void CProjectDrawingsDlg::FillList() {
  m_list.DeleteAllItems();
  const CProject* project = GetOpenProject();
  if (!project) return;
  const CDrawingWnd* base = BaseStoreyWindow(project);
  const int32_t storeys = project->GetStoryCount();
  for (int32_t i = 0; i < project->GetWindowCount(); ++i) {
    const CDrawingWnd* window = project->GetWindow(i);
    if (!window) continue;
    // With 3 storeys, indexes 0 to 2 are storey windows and 3 is the first free drawing. The base
    // storey is told apart only among the former.
    const int image = i >= storeys ? IMAGE_FREE_DRAWING : window == base ? IMAGE_BASE_STOREY : IMAGE_STOREY_PLAN;
    // Titles are held to 255 characters, which the list takes whole.
    const int row = m_list.AddItem(window->GetTitle(), image);
    ShowState(row, window);
  }
}

void CProjectDrawingsDlg::OnToggle() {
  CProject* project = GetOpenProject();
  if (!project || m_list.GetSelectedItem() < 0) return;
  // Each selected row is switched by its own state, so a mixed selection swaps open and closed
  // rather than ending all alike.
  for (int row = 0; row < m_list.GetItemCount(); ++row) {
    if (!m_list.IsItemSelected(row)) continue;
    CDrawingWnd* window = project->GetWindow(row);
    if (!window) continue;
    if (window->IsOpen())
      window->CloseIfOpen();
    else
      window->CreateFrame(false);
    // The state is read back from the window, so the row shows what really came of the call.
    ShowState(row, window);
  }
}

void CProjectDrawingsDlg::OnDelete() {
  CProject* project = GetOpenProject();
  if (!project || m_list.GetSelectedItem() < 0) return;
  if (ShowMessageByIdFor(m_hWnd, IDS_CANNOT_UNDO_CONTINUE, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  // The rows are noted first: every deletion renumbers the project's windows.
  const CDrawingWnd* base = BaseStoreyWindow(project);
  const int32_t storeys = project->GetStoryCount();
  std::vector<CDrawingWnd*> windows;
  std::vector<CStory*> owners;
  for (int row = 0; row < m_list.GetItemCount(); ++row) {
    CDrawingWnd* window = m_list.IsItemSelected(row) ? project->GetWindow(row) : nullptr;
    // The base storey's window is passed over without a message, and the other selected windows
    // still go.
    if (!window || window == base) continue;
    windows.push_back(window);
    // The storey is looked up while row numbers still fit the project. A null owner marks a free
    // drawing for the loop below.
    owners.push_back(row < storeys ? project->GetStory(row) : nullptr);
  }
  // Works from the noted pointers alone: once storey 0 is removed, the former index 1 would be 0.
  // Each window is closed before the project lets go of it, and is not touched afterwards.
  for (size_t i = 0; i < windows.size(); ++i) {
    windows[i]->CloseIfOpen();
    if (owners[i])
      project->RemoveStory(owners[i]);
    else
      project->DeleteFreeWindow(windows[i]);
  }
  // A selection of nothing but the base storey deletes nothing and so does not mark the project as
  // modified.
  if (!windows.empty()) project->m_modified = 1;
  FillList();
  project->m_reserved = 1;
}

void CProjectDrawingsDlg::OnBringToTop() {
  CProject* project = GetOpenProject();
  const int row = m_list.GetSelectedItem();
  CDrawingWnd* window = project && row >= 0 ? project->GetWindow(row) : nullptr;
  if (!window) return;
  window->CreateFrame(false);
  // Only a window with a handle can be activated, so the handle is tested after the call that
  // should have created the frame.
  if (window->m_hWnd) window->MDIActivate();
  ShowState(row, window);
}
