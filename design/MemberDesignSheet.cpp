// What every member design sheet shares: its pages' grid events, the restore list, the filter, the walk through the
// list and the rolled-up sheet.
#include "design/MemberDesignSheet.h"

#include <cmath>
#include <cstring>

#include "design/FilterCondition.h"
#include "design/RebarFilterDlg.h"
#include "foundation/TextUtils.h"
#include "model/DrawObject.h"
#include "model/Project.h"
#include "model/SettingsRanges.h"
#include "model/Story.h"
#include "resources/design.h"
#include "shell/DrawingWnd.h"
#include "shell/OrvApp.h"
#include "ui/BaseDialog.h"
#include "ui/CellEditors.h"
#include "ui/GridCtrl.h"
#include "ui/ParamValueCheck.h"
#include "ui/SavedValues.h"

// The member lists

void FillMemberRows(CGridCtrl& grid, int count, const std::function<int32_t(int)>& handle,
                    const std::function<void(int)>& fillRow) {
  // Every row is appended with its handle before the first one is written, so fillRow can count on
  // all the rows being there. The state cache is cleared only once the new contents are in, and
  // redrawing comes back on before the grid is invalidated.
  grid.SetRedraw(FALSE);
  grid.DeleteAllRows();
  for (int row = 0; row < count; ++row) grid.AppendRow(handle(row));
  for (int row = 0; row < count; ++row) fillRow(row);
  grid.ClearStateCache();
  grid.SetRedraw(TRUE);
  grid.Invalidate();
}

// Takes the selection and focus off every other row first, then makes the cell current; a negative
// column means the first.
void SelectOnlyRow(CGridCtrl& grid, int row, int column) {
  // The walk goes on from the index of the row just deselected, so clearing its state does not
  // break it.
  for (int other = grid.GetNextItem(-1, LVNI_SELECTED); other >= 0; other = grid.GetNextItem(other, LVNI_SELECTED))
    if (other != row) grid.SetItemState(other, 0, LVIS_SELECTED | LVIS_FOCUSED);
  grid.SelectCell(row, column < 0 ? 0 : column);
}

// The order matters: the scroll state is saved before the rows go, and the rebuild's own selection
// is cleared before RestoreScroll, or that clearing would also drop the row brought back.
void RebuildKeepingScroll(CGridCtrl& grid, const std::function<void()>& rebuild) {
  grid.SaveScroll();
  rebuild();
  // The first row the rebuild selected gives way to the row kept.
  for (int other = grid.GetNextItem(-1, LVNI_SELECTED); other >= 0; other = grid.GetNextItem(other, LVNI_SELECTED))
    grid.SetItemState(other, 0, LVIS_SELECTED | LVIS_FOCUSED);
  grid.RestoreScroll();
  grid.ClearStateCache();
  grid.Invalidate();
}

// Shows the size in centimetres and gives it back in metres: 0.25 is offered as 25, and a typed 30
// comes back as 0.3. `answer` is left untouched when the result is false.
bool AskNewSize(HWND parent, const char* label, double metres, double& answer) {
  // The sizes a member's section can have, in cm.
  constexpr double kLeastSectionSize = MEMBER_WIDTH_RANGE.least * 100;
  constexpr double kMostSectionSize = MEMBER_WIDTH_RANGE.most * 100;
  double typed = 0;
  if (!AskNumberInRange(parent, label, metres * 100, kLeastSectionSize, kMostSectionSize, typed)) return false;
  answer = typed / 100;
  return true;
}

// Does nothing when the member's window is not a drawing window, or it has none.
void RegenerateMemberPlan(CDrawObject* member) {
  if (auto* window = dynamic_cast<CDrawingWnd*>(member->GetWindow())) window->RegenerateAll();
}

// A second call must not get past the first test: it would record the caption-high rectangle as
// the full size, and Expand could no longer give the real one back.
void SheetRollUp::Collapse(CWnd& window) {
  if (m_collapsed) return;
  window.GetWindowRect(&m_fullRect);
  CRect client;
  window.GetClientRect(&client);
  // The caption and the frame: the window less its client area.
  const int height = m_fullRect.Height() - client.Height();
  // A window 400 high with a client area of 360 becomes 40 high. Width and position stay, and the
  // sheet is not activated.
  window.SetWindowPos(nullptr, 0, 0, m_fullRect.Width(), height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  m_collapsed = true;
}

// Gives back only the size, not the position, so a sheet dragged while rolled up opens where it
// now stands. Unlike Collapse, this lets the window be activated.
void SheetRollUp::Expand(CWnd& window) {
  if (!m_collapsed) return;
  window.SetWindowPos(nullptr, 0, 0, m_fullRect.Width(), m_fullRect.Height(), SWP_NOMOVE | SWP_NOZORDER);
  m_collapsed = false;
}

SheetDialogParentScope::SheetDialogParentScope(CWnd* sheet) {
  if (g_app) g_app->SetDialogParent(sheet);
}

SheetDialogParentScope::~SheetDialogParentScope() {
  if (g_app) g_app->ResetDialogParent();
}

// Pages

CDesignSheetPage::CDesignSheetPage(UINT templateId, CMemberDesignSheet* sheet)
    : COrvPropertyPage(templateId), m_sheet(sheet) {}

// Until the list has been filled once, everything goes to the base class, so events raised while
// the pages are being set up never reach a sheet with no rows to show. The events handed to the
// sheet do not go on to the base.
LRESULT CDesignSheetPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (m_sheet && m_sheet->IsListFilled()) {
    if (message == WM_COMMAND && HIWORD(wParam) == GLN_CELLCLICK) {
      m_sheet->OnGridRowChange(LOWORD(wParam));
      return 0;
    }
    if (message == WM_NOTIFY) {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (header && header->code == static_cast<UINT>(NM_DBLCLK)) {
        m_sheet->OnGridDoubleClick(static_cast<UINT>(header->idFrom));
        return 0;
      }
    }
    if (message == UM_GRID_NOTIFY) return m_sheet->OnGridNotify(reinterpret_cast<CGridNotify*>(lParam));
  }
  return COrvPropertyPage::WindowProc(message, wParam, lParam);
}

// The sheet

IMPLEMENT_DYNAMIC(CMemberDesignSheet, CBaseSheet)

BEGIN_MESSAGE_MAP(CMemberDesignSheet, CBaseSheet)
ON_WM_NCLBUTTONDBLCLK()
END_MESSAGE_MAP()

CMemberDesignSheet::CMemberDesignSheet(UINT captionId, int* rememberedPage, CDrawingWnd* window)
    : CBaseSheet(captionId, rememberedPage, window), m_window(window) {}

// Drops the saved values without writing them back: after any end but Cancel the changes stand.
CMemberDesignSheet::~CMemberDesignSheet() {
  FreeSavedValues(&m_restoreList);
  ClearFilterList(&m_filter);
}

// The undo runs only after the base's DoModal has returned, so BeforeRestore and AfterRestore are
// called at that point, not while the sheet is running.
INT_PTR CMemberDesignSheet::DoModal() {
  const INT_PTR result = CBaseSheet::DoModal();
  if (result == IDCANCEL) OnCancel();
  return result;
}

BOOL CMemberDesignSheet::OnInitDialog() {
  const BOOL result = CBaseSheet::OnInitDialog();
  // The full size is known from here on, even before the first Collapse. The caption is read once,
  // as the fixed stem ShowMemberCaption builds on.
  m_rollUp.KeepSize(*this);
  ::GetWindowTextA(m_hWnd, m_openCaption, sizeof m_openCaption);
  return result;
}

// The two ids are kept so that OnCommand can recognise the family's own commands; an id of 0
// stands for a control the sheet does not have.
void CMemberDesignSheet::AddSheetButtons(UINT allStoreysId, UINT allStoreysCaptionId, UINT settingsId, bool filter) {
  m_allStoreysId = allStoreysId;
  m_settingsId = settingsId;
  // Each button goes one place left of the one added before it.
  AddButton(IDOK, IDC_SHEET_DESIGN, IDS_SHEET_DESIGN, BS_PUSHBUTTON);
  AddButton(IDC_SHEET_DESIGN, settingsId, IDS_SHEET_SETTINGS, BS_PUSHBUTTON);
  if (filter) AddButton(settingsId, IDC_SHEET_FILTER, IDS_SHEET_FILTER, BS_PUSHBUTTON);
  // Without a filter button the step buttons follow the settings button directly, as there is no
  // filter button to be placed against.
  AddButton(filter ? IDC_SHEET_FILTER : settingsId, IDC_SHEET_NEXT, IDS_SHEET_NEXT, BS_PUSHBUTTON);
  AddButton(IDC_SHEET_NEXT, IDC_SHEET_PREVIOUS, IDS_SHEET_PREVIOUS, BS_PUSHBUTTON);
  if (allStoreysId) AddButton(IDC_SHEET_PREVIOUS, allStoreysId, allStoreysCaptionId, BS_AUTOCHECKBOX);
}

void CMemberDesignSheet::AddStepButtons() {
  AddButton(IDOK, IDC_SHEET_NEXT, IDS_SHEET_NEXT, BS_PUSHBUTTON);
  AddButton(IDC_SHEET_NEXT, IDC_SHEET_PREVIOUS, IDS_SHEET_PREVIOUS, BS_PUSHBUTTON);
}

// Handles the button row once the list is filled; other commands, and clicks before that, go to
// the base. BN_CLICKED is 0, which menu commands carry too, so it is the id that decides.
BOOL CMemberDesignSheet::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED && m_listFilled) {
    const UINT id = LOWORD(wParam);
    if (id == IDC_SHEET_PREVIOUS || id == IDC_SHEET_NEXT) {
      OnStep(id == IDC_SHEET_NEXT ? 1 : -1);
      return TRUE;
    }
    if (id == IDC_SHEET_FILTER) {
      OnFilter();
      return TRUE;
    }
    if (id == IDC_SHEET_DESIGN) {
      OnDesign();
      return TRUE;
    }
    if (m_settingsId && id == m_settingsId) {
      RunSettings();
      return TRUE;
    }
    if (m_allStoreysId && id == m_allStoreysId) {
      // An automatic check box has already changed its state when the click arrives, so this reads
      // the new one: checked means all storeys. The flag is set before the list is built again.
      m_oneStorey = ::IsDlgButtonChecked(m_hWnd, static_cast<int>(id)) != BST_CHECKED;
      BuildList();
      return TRUE;
    }
  }
  return CBaseSheet::OnCommand(wParam, lParam);
}

void CMemberDesignSheet::OnGridRowChange(UINT gridId) {
  if (gridId == static_cast<UINT>(ListGrid().GetDlgCtrlID())) RefreshDetails();
}

// Picks the cell to act on in three steps: the one under the mouse, else the selection as it
// stands, else the focused row with the current column. With none of these nothing happens.
void CMemberDesignSheet::OnGridDoubleClick(UINT gridId) {
  CGridCtrl& grid = ListGrid();
  if (gridId != static_cast<UINT>(grid.GetDlgCtrlID())) return;
  // The list lets go of its selection when a press lands beside a row's first cell, and hears of the double-click
  // before the grid selects the row again: the cell under the mouse is the one acted on. Enter acts on the current
  // cell.
  const DWORD position = ::GetMessagePos();
  // The position is in screen coordinates and can be negative on a monitor left of or above the
  // main one; these macros keep the sign.
  CPoint point(GET_X_LPARAM(position), GET_Y_LPARAM(position));
  grid.ScreenToClient(&point);
  int column = -1;
  const int row = grid.HitTestCell(point, column);
  if (row >= 0 && column >= 0) {
    SelectListRow(row, column);
  } else if (!grid.HasSelectedRow()) {
    const int focused = grid.GetNextItem(-1, LVNI_FOCUSED);
    if (focused < 0) return;
    SelectListRow(focused, grid.GetCurrentColumn());
  }
  OnCellAction();
}

void CMemberDesignSheet::SelectListRow(int row, int column) { SelectOnlyRow(ListGrid(), row, column); }

void CMemberDesignSheet::FillList(int count, const std::function<int32_t(int)>& handle,
                                  const std::function<void(int)>& fillRow) {
  CGridCtrl& grid = ListGrid();
  FillMemberRows(grid, count, handle, fillRow);
  // Set before the first row is selected, because SelectedListRow answers -1 until then and
  // RefreshDetails would find no member. An empty list counts as filled too, but its details are
  // not refreshed here.
  m_listFilled = true;
  if (count > 0) {
    grid.SelectCell(0, 0);
    RefreshDetails();
  }
}

void CMemberDesignSheet::RebuildKeepingScroll() {
  ::RebuildKeepingScroll(ListGrid(), [this] { BuildList(); });
  // When BuildList goes through FillList, the details shown are those of row 0; this shows those
  // of the row brought back.
  RefreshDetails();
}

int CMemberDesignSheet::SelectedListRow() {
  CGridCtrl& grid = ListGrid();
  return m_listFilled && grid.HasSelectedRow() ? grid.GetSelectedRow() : -1;
}

void CMemberDesignSheet::RepaintList() {
  CGridCtrl& grid = ListGrid();
  grid.ClearStateCache();
  grid.Invalidate();
}

void CMemberDesignSheet::ShowMemberCaption(const char* storey, const char* name) {
  char caption[512];
  SnprintfC(caption, sizeof caption, "%s - %s, %s", m_openCaption, storey, name);
  ::SetWindowTextA(m_hWnd, caption);
}

// Changes made inside a RowWriting scope are turned away by m_userMarks, so a row being written is
// not taken for a user's edit. The row is checked against `count` before the caller indexes its
// members with it.
int CMemberDesignSheet::UserMarkRow(const CGridNotify* notify, int column, size_t count) {
  CGridCtrl& grid = ListGrid();
  if (!notify || !m_userMarks || !grid.IsOwnNotify(notify) || notify->m_code != CGridNotify::CELL_CHANGED ||
      notify->m_column != column)
    return -1;
  const int row = notify->m_row;
  return row >= 0 && row < static_cast<int>(count) ? row : -1;
}

void CMemberDesignSheet::MarkBarsFixed(CDrawObject* member, bool fixed) {
  // The status word is saved before the flag changes, and as a whole, so Cancel puts back all its
  // flags. The restore writes through this address, so the member has to outlive the restore list.
  SaveIntValue(&m_restoreList, reinterpret_cast<int32_t*>(&member->m_statusFlags));
  member->SetStatusFlags(DESIGN_BARS_FIXED, fixed);
}

LRESULT CMemberDesignSheet::OnGridNotify(CGridNotify*) { return 0; }

// Selecting does not by itself show the details here, hence the explicit refresh at the end. A row
// outside the list is ignored.
void CMemberDesignSheet::SelectRow(int row) {
  CGridCtrl& grid = ListGrid();
  if (row < 0 || row >= grid.GetRowCount()) return;
  SelectListRow(row, grid.GetCurrentColumn());
  grid.EnsureVisible(row, FALSE);
  RefreshDetails();
}

// The walk stops at both ends without wrapping: with 10 rows, a step of 1 from row 9 gives 10 and
// is ignored.
void CMemberDesignSheet::OnStep(int step) {
  CGridCtrl& grid = ListGrid();
  if (!grid.HasSelectedRow()) return;
  const int row = grid.GetSelectedRow() + step;
  if (row < 0 || row >= grid.GetRowCount()) return;
  SelectRow(row);
}

void CMemberDesignSheet::OnFilter() {
  CRebarFilterDlg dialog(this, FilterMode());
  if (DoModalRefocus(dialog) != IDOK) return;
  dialog.CopyTo(&m_filter);
  BuildList();
}

void CMemberDesignSheet::RunSettings() {
  // The parameters dialog belongs to the main frame; the sheet waits, disabled, until it ends.
  EnableWindow(FALSE);
  OnSettings();
  // Enabled before the focus is asked for, as a disabled window cannot take it.
  EnableWindow(TRUE);
  SetFocus();
}

// The hooks enclose the write-back: BeforeRestore prepares for it and AfterRestore works from the
// restored values. The plans are regenerated last, so they draw the old values. Freeing the list
// keeps a later call from writing the same values again.
void CMemberDesignSheet::OnCancel() {
  BeforeRestore();
  RestoreSavedValues(&m_restoreList);
  AfterRestore();
  FreeSavedValues(&m_restoreList);
  RegeneratePlans();
}

// With a project open, every storey that has a window is regenerated, whatever m_oneStorey says;
// without one, only the sheet's own window is.
void CMemberDesignSheet::RegeneratePlans() {
  CProject* project = GetOpenProject();
  if (!project) {
    if (m_window) m_window->RegenerateAll();
    return;
  }
  for (int32_t i = 0; i < project->GetStoryCount(); ++i)
    if (CStory* story = project->GetStory(i))
      if (CDrawingWnd* window = story->GetWindow()) window->RegenerateAll();
}

// Rolled up

void CMemberDesignSheet::Collapse(CDrawObject* member) {
  if (member) ZoomToObject(member, false, false);
  m_rollUp.Collapse(*this);
}

void CMemberDesignSheet::Expand() { m_rollUp.Expand(*this); }

// Only the caption is handled here, and its double-click is not passed on, so the default action
// of maximising does not run. A rolled-up sheet just opens again; the family's action needs an
// open sheet with a filled list.
void CMemberDesignSheet::OnNcLButtonDblClk(UINT hitTest, CPoint point) {
  if (hitTest != HTCAPTION) {
    CBaseSheet::OnNcLButtonDblClk(hitTest, point);
    return;
  }
  if (m_rollUp.IsCollapsed()) {
    Expand();
  } else if (m_listFilled) {
    OnCaptionDoubleClick();
  }
}
