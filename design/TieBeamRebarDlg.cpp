// "Bağ Kirişi Betonarme": the tie-beam design dialog.
#include "design/TieBeamRebarDlg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_set>

#include "design/Bars.h"
#include "design/DesignParamsDlgs.h"
#include "design/FilterCondition.h"
#include "design/FilterValues.h"
#include "design/MemberDesignSheet.h"
#include "design/QuakeCheckWalk.h"
#include "design/RebarFilterDlg.h"
#include "design/Rules.h"
#include "foundation/ObjectSetWalk.h"
#include "foundation/TextUtils.h"
#include "model/DrawObject.h"
#include "model/ObjectKinds.h"
#include "model/Story.h"
#include "resources/design.h"
#include "resources/shared.h"
#include "shell/DrawingWnd.h"
#include "structure/Beam.h"
#include "structure/MemberChains.h"
#include "structure/MemberNames.h"
#include "structure/NumericHelpers.h"
#include "ui/IntParamDlg.h"
#include "ui/SavedValues.h"

namespace {

using R = CRebarRecord;

// The warning the row spreads over its bar cells: the section the design refused, or steel above the maximum.
constexpr uint32_t kTieSheetSectionWarnings = DESIGN_SECTION_INSUFFICIENT | DESIGN_STEEL_ABOVE_MAXIMUM;

// A value that is not finite is shown as 0, so no cell ever reads as infinity or not-a-number.
std::string TieSheetNumber(const char* format, double value) {
  char text[128];
  SnprintfC(text, sizeof text, format, std::isfinite(value) ? value : 0.0);
  return text;
}

// Gives an empty cell, not "0 ø 0", when either number is missing.
std::string TieSheetBarText(int32_t count, int32_t diameter) {
  if (count == 0 || diameter == 0) return {};
  char text[64];
  SnprintfC(text, sizeof text, "%d ø %d", count, diameter);
  return text;
}

// A size in cm to the nearest whole number, halves away from zero.
std::string TieSheetCentimetres(double metres) {
  // Rounding matters because metres times 100 can fall just short: 0.29 becomes
  // 28.999999999999996, which truncation would show as 28 and llround shows as 29.
  const double cm = std::isfinite(metres) ? metres * 100 : 0.0;
  char text[32];
  SnprintfC(text, sizeof text, "%lld", static_cast<long long>(std::llround(cm)));
  return text;
}

// Checks both the kind and the class, which is what makes the static_cast in TieSheetCollect
// valid.
bool IsSheetTieBeam(const CDrawObject* object) {
  return object && object->GetKind() == KIND_TIE_BEAM && dynamic_cast<const CBeam*>(object);
}

// The selection is tested before the filter, so in the selected-only pass an unselected tie beam
// drops out whatever the filter says.
bool TieSheetTakes(CBeam* tieBeam, const CLinkedList* filter, bool onlySelected) {
  if (onlySelected && !tieBeam->HasStatus(OBJECT_SELECTED)) return false;
  return MatchBeamFilter(tieBeam, filter);
}

// The tie-beam lines of the plan: each from a chain no tie beam carries on before, then every chain carrying it on
// beyond its end, as long as each is a chain's first span.
void TieSheetCollect(CDrawingWndModel* window, const CLinkedList* filter, bool onlySelected,
                     std::vector<CBeam*>& members) {
  if (!window) return;
  std::vector<CBeam*> starts;
  ForEach<CDrawObject>(window->GetObjectTable(), [&](CDrawObject* object) {
    if (!IsSheetTieBeam(object)) return;
    auto* tieBeam = static_cast<CBeam*>(object);
    // A line starts at a tie beam with no span before it in its own chain and no beam carrying on
    // beyond that end.
    if (!GetAdjacentSpan(0, tieBeam) && !GetBeamBeyondChainEnd(0, tieBeam)) starts.push_back(tieBeam);
  });
  // Shared by all starts: a chain reached from two lines is listed once, and a walk that comes
  // back on itself ends.
  std::unordered_set<const CBeam*> walked;
  for (CBeam* start : starts)
    for (CBeam* tieBeam = start;
         tieBeam && IsSheetTieBeam(tieBeam) && !GetAdjacentSpan(0, tieBeam) && !walked.count(tieBeam);
         tieBeam = GetBeamBeyondChainEnd(1, GetLastSpan(tieBeam))) {
      // Marked before the filter is asked, and the walk goes on past a refused chain, so the
      // filter can take out a middle part of a line without losing the rest.
      walked.insert(tieBeam);
      if (TieSheetTakes(tieBeam, filter, onlySelected)) members.push_back(tieBeam);
    }
}

// Returns an empty text, never null, when the member or its storey is missing, so the caption can
// print it directly.
const char* TieSheetStoreyName(const CDrawObject* member) {
  const CStory* story = member ? design::StoreyOfWindow(member->GetWindow()) : nullptr;
  return story ? story->m_name : "";
}

}  // namespace

// The list

std::vector<CBeam*> ListTieBeamRuns(CDrawingWnd* own, const CLinkedList* filter, bool* onlySelected) {
  std::vector<CBeam*> members;
  bool selected = true;
  // The first pass takes only selected tie beams, the second all of them, and the filter holds in
  // both. The second runs only if the first found nothing, which also happens when the filter
  // refuses every selected one; onlySelected then reports false.
  for (int pass = 0; pass < 2 && members.empty(); ++pass) {
    selected = pass == 0;
    TieSheetCollect(own, filter, selected, members);
  }
  if (onlySelected) *onlySelected = selected;
  if (!members.empty()) SortBeamLines(members.data(), static_cast<int32_t>(members.size()));
  return members;
}

// THROUGH_COUNT holds the bars of one face, hence the factor 2 for top and bottom: a count of 3
// gives the area of six bars. This matches SelectTieBeamBars, which puts half the steel on each
// face.
double TieBeamProvidedSteel(const CBeam* tieBeam) {
  if (!tieBeam) return 0;
  const auto& v = tieBeam->m_rebars.m_values;
  return 2.0 * v[R::THROUGH_COUNT] * BarArea(v[R::THROUGH_DIAMETER]);
}

// Builds the texts of one row without touching the grid or the member. A null tie beam gives a row
// of empty cells.
TieBeamRow MakeTieBeamRow(const CBeam* tieBeam) {
  TieBeamRow row;
  if (!tieBeam) return row;
  std::string* cells = row.cells;
  cells[TIE_CELL_NAME] = tieBeam->m_entityId;
  cells[TIE_CELL_B] = TieSheetCentimetres(tieBeam->m_thickness);
  cells[TIE_CELL_H] = TieSheetCentimetres(tieBeam->m_height);
  const auto& v = tieBeam->m_rebars.m_values;
  cells[TIE_CELL_THROUGH] = TieSheetBarText(v[R::THROUGH_COUNT], v[R::THROUGH_DIAMETER]);
  cells[TIE_CELL_STRAIGHT] = TieSheetBarText(v[R::STRAIGHT_COUNT], v[R::STRAIGHT_DIAMETER]);
  // The spacing as it was typed: the dialog never steps or divides by it.
  char stirrups[64];
  SnprintfC(stirrups, sizeof stirrups, "ø%d/%d", v[R::STIRRUP_DIAMETER], v[R::STIRRUP_SPACING]);
  cells[TIE_CELL_STIRRUP] = stirrups;
  // The design keeps the tie force and the steel it asks for in the envelope's first slot.
  const CDesignEntry& design = tieBeam->m_envelope.m_slots[0];
  const double provided = TieBeamProvidedSteel(tieBeam);
  cells[TIE_CELL_ND] = TieSheetNumber("%9.3f", design.m_moment);
  cells[TIE_CELL_PROVIDED] = TieSheetNumber("%9.3f", provided);
  cells[TIE_CELL_REQUIRED] = TieSheetNumber("%9.3f", design.m_steel);
  // Negative when the bars fall short: 6.0 provided against 7.5 required shows -1.500.
  cells[TIE_CELL_EXCESS] = TieSheetNumber("%9.3f", provided - design.m_steel);
  // Comes after the normal texts because it overwrites them. The three bar cells together spell
  // the warning, while the sizes, force and steel figures stay readable.
  if (tieBeam->HasStatus(kTieSheetSectionWarnings)) {
    cells[TIE_CELL_THROUGH] = "!!!!!!!!!";
    cells[TIE_CELL_STRAIGHT] = "KESİT";
    cells[TIE_CELL_STIRRUP] = "YETERSİZ";
  }
  return row;
}

// The dialog

CTieBeamRebarDlg::CTieBeamRebarDlg(CDrawingWnd* window) : CBaseDialog(window, IDD_TIE_BEAM_SHEET), m_window(window) {}

// Destroying the dialog drops the saved old values without writing them back, so after OK the
// edits stay in the members.
CTieBeamRebarDlg::~CTieBeamRebarDlg() {
  FreeSavedValues(&m_restoreList);
  ClearFilterList(&m_filter);
}

// The edits go straight into the members while the dialog is open, so Cancel has to undo them. The
// saved values are written back first, then their list is freed, and last the drawing is
// regenerated from the restored sizes.
INT_PTR CTieBeamRebarDlg::DoModal() {
  const INT_PTR result = CBaseDialog::DoModal();
  if (result == IDCANCEL) {
    RestoreSavedValues(&m_restoreList);
    FreeSavedValues(&m_restoreList);
    if (m_window) m_window->RegenerateAll();
  }
  return result;
}

BOOL CTieBeamRebarDlg::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  m_rollUp.KeepSize(*this);
  ::GetWindowTextA(m_hWnd, m_openCaption, sizeof m_openCaption);
  m_grid.SubclassDlgItem(IDC_TIE_BEAM_SHEET_LIST, this);
  // FillRow and OnCellAction use the TIE_CELL_ numbers as column indexes, so the columns must be
  // added in the order of those cells. A new column needs its place in both.
  m_grid.AddColumnRes(IDS_STOREY_COLUMN_NAME, 0.1, 1, LVCFMT_LEFT, CGridCtrl::COLUMN_TEXT);
  m_grid.AddColumn("B", 0.1, 1, LVCFMT_LEFT, CGridCtrl::COLUMN_TEXT);
  m_grid.AddColumn("H", 0.1, 1, LVCFMT_LEFT, CGridCtrl::COLUMN_TEXT);
  for (UINT title : {IDS_TIE_BEAM_SHEET_THROUGH, IDS_TIE_BEAM_SHEET_STRAIGHT, IDS_TIE_BEAM_SHEET_STIRRUP})
    m_grid.AddColumnRes(title, 0.1, 1, LVCFMT_LEFT, CGridCtrl::COLUMN_TEXT);
  m_grid.AddColumn("ND", 0.1, 1, LVCFMT_LEFT, CGridCtrl::COLUMN_TEXT);
  m_grid.AddColumnRes(IDS_TIE_BEAM_SHEET_PROVIDED, 0.1, 1, LVCFMT_LEFT, CGridCtrl::COLUMN_TEXT);
  m_grid.AddColumnRes(IDS_TIE_BEAM_SHEET_REQUIRED, 0.1, 1, LVCFMT_LEFT, CGridCtrl::COLUMN_TEXT);
  m_grid.AddLastColumnRes(IDS_TIE_BEAM_SHEET_EXCESS, 1, LVCFMT_LEFT, CGridCtrl::COLUMN_TEXT);
  m_grid.EnableHighlight();
  m_grid.UseStateColours();
  BuildList();
  return TRUE;
}

// Makes the member list and the grid rows together, so that row n of the grid is m_members[n];
// TakeCurrent relies on this. The first row becomes the current one, and an empty list leaves
// m_current null.
void CTieBeamRebarDlg::BuildList() {
  m_members = ListTieBeamRuns(m_window, &m_filter, &m_onlySelected);
  // The next list prefers the selection again.
  m_onlySelected = true;
  FillMemberRows(
      m_grid, static_cast<int>(m_members.size()),
      [this](int row) { return m_members[static_cast<size_t>(row)]->m_handle; },
      [this](int row) { FillRow(row, m_members[static_cast<size_t>(row)]); });
  // Until this is set, TakeCurrent, Step and the message handlers ignore the grid, so messages
  // sent while the dialog is being set up cannot reach a half-built list.
  m_listFilled = true;
  m_current = nullptr;
  if (!m_members.empty()) {
    m_grid.SelectCell(0, 0);
    TakeCurrent();
  }
}

// Rewrites one row in full from the member's present values. A row outside the grid or a null
// member is ignored.
void CTieBeamRebarDlg::FillRow(int row, CBeam* tieBeam) {
  if (row < 0 || row >= m_grid.GetRowCount() || !tieBeam) return;
  m_grid.ClearRow(row);
  const TieBeamRow texts = MakeTieBeamRow(tieBeam);
  for (int cell = 0; cell < TIE_CELL_COUNT; ++cell) m_grid.SetCellText(row, cell, texts.cells[cell].c_str());
}

// Brings m_current and the caption in line with the grid's selected row. It is called after each
// change of the selection and before an action, since m_current does not follow the grid by
// itself.
void CTieBeamRebarDlg::TakeCurrent() {
  if (!m_listFilled) return;
  const int row = m_grid.HasSelectedRow() ? m_grid.GetSelectedRow() : -1;
  // Without a selected row, or with one beyond the list, there is no current member and the
  // caption stays as it was.
  if (row < 0 || row >= static_cast<int>(m_members.size())) {
    m_current = nullptr;
    return;
  }
  m_current = m_members[static_cast<size_t>(row)];
  char caption[512];
  // Built from the caption read when the dialog opened, not from the present one, so the storey
  // and member names do not pile up with each step.
  SnprintfC(caption, sizeof caption, "%s - %s, %s", m_openCaption, TieSheetStoreyName(m_current),
            m_current->m_entityId);
  ::SetWindowTextA(m_hWnd, caption);
}

// BuildList selects the first row, so the current member is taken again once the free function has
// finished with the grid. The leading :: is needed because this method hides the free function of
// the same name.
void CTieBeamRebarDlg::RebuildKeepingScroll() {
  ::RebuildKeepingScroll(m_grid, [this] { BuildList(); });
  TakeCurrent();
}

void CTieBeamRebarDlg::SelectListRow(int row, int column) { SelectOnlyRow(m_grid, row, column); }

// Moves by the given number of rows and keeps the column. There is no wrapping: a step of -1 from
// row 0 gives -1 and does nothing.
void CTieBeamRebarDlg::Step(int step) {
  if (!m_listFilled || !m_grid.HasSelectedRow()) return;
  const int row = m_grid.GetSelectedRow() + step;
  if (row < 0 || row >= m_grid.GetRowCount()) return;
  SelectListRow(row, m_grid.GetCurrentColumn());
  m_grid.EnsureVisible(row, FALSE);
  TakeCurrent();
}

// Messages

LRESULT CTieBeamRebarDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (m_listFilled) {
    // The grid reports a cell click as a WM_COMMAND with its own code in the high word. It is
    // handled here, before the base class passes it on to OnCommand.
    if (message == WM_COMMAND && HIWORD(wParam) == GLN_CELLCLICK && LOWORD(wParam) == IDC_TIE_BEAM_SHEET_LIST) {
      TakeCurrent();
      return 0;
    }
    if (message == WM_NOTIFY) {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (header && header->code == static_cast<UINT>(NM_DBLCLK) && header->idFrom == IDC_TIE_BEAM_SHEET_LIST) {
        // The cell under the mouse is the one acted on; Enter acts on the current cell.
        const DWORD position = ::GetMessagePos();
        CPoint point(GET_X_LPARAM(position), GET_Y_LPARAM(position));
        m_grid.ScreenToClient(&point);
        int column = -1;
        const int row = m_grid.HitTestCell(point, column);
        // A double click that hits no cell leaves the selection alone, and the action below then
        // falls on the cell that was current before.
        if (row >= 0 && column >= 0) SelectListRow(row, column);
        OnCellAction();
        return 0;
      }
    }
    // Returning here keeps the system's own handling of a double click on the title bar from
    // running.
    if (message == WM_NCLBUTTONDBLCLK && wParam == HTCAPTION) {
      OnCaptionDoubleClick();
      return 0;
    }
  }
  return CBaseDialog::WindowProc(message, wParam, lParam);
}

// Takes only the sheet's own buttons, and only once the list is filled. Everything else, OK and
// Cancel among them, goes on to the base class.
BOOL CTieBeamRebarDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED && m_listFilled) {
    switch (LOWORD(wParam)) {
      case IDC_SHEET_NEXT:
        Step(1);
        return TRUE;
      case IDC_SHEET_PREVIOUS:
        Step(-1);
        return TRUE;
      case IDC_SHEET_DESIGN:
        OnDesign();
        return TRUE;
      case IDC_SHEET_FILTER:
        OnFilter();
        return TRUE;
      case IDC_TIE_BEAM_SHEET_SETTINGS:
        OnSettings();
        return TRUE;
      default:
        break;
    }
  }
  return CBaseDialog::OnCommand(wParam, lParam);
}

void CTieBeamRebarDlg::OnOK() {
  // Done while the window and its grid still exist, so m_current holds the selected member after
  // the dialog has closed.
  TakeCurrent();
  CBaseDialog::OnOK();
}

// Rolled up

void CTieBeamRebarDlg::Collapse(CBeam* tieBeam) {
  // Shows the tie beam in the drawing before the dialog rolls up; a double click on the caption
  // opens it again.
  if (tieBeam) ZoomToObject(tieBeam, false, false);
  m_rollUp.Collapse(*this);
}

// Rolled up, the double click opens the dialog; at full size it does the same as a double click on
// the current cell.
void CTieBeamRebarDlg::OnCaptionDoubleClick() {
  if (m_rollUp.IsCollapsed())
    m_rollUp.Expand(*this);
  else
    OnCellAction();
}

// Cell actions

void CTieBeamRebarDlg::OnCellAction() {
  // The selection may have moved since m_current was last set, so it is read again before anything
  // is edited.
  TakeCurrent();
  CBeam* tieBeam = m_current;
  if (!tieBeam) return;
  switch (m_grid.GetCurrentColumn()) {
    case TIE_CELL_NAME:
      // Returns without rebuilding, since nothing was changed and the dialog is now rolled up.
      Collapse(tieBeam);
      return;
    case TIE_CELL_B:
      EditWidth(tieBeam);
      break;
    case TIE_CELL_H:
      EditHeight(tieBeam);
      break;
    case TIE_CELL_THROUGH:
    case TIE_CELL_STRAIGHT:
    case TIE_CELL_STIRRUP:
      EditBars(tieBeam, m_grid.GetCurrentColumn());
      break;
    default:
      break;
  }
  // Reached from every column but the name, even if an edit was cancelled. The list is built anew,
  // so the filter is applied again to the changed member.
  RebuildKeepingScroll();
}

// The width changes together with the offset m_delta. Both old values are saved before
// StepValuePair gets them, so that Cancel on the dialog can put the pair back; restoring only one
// would shift the tie beam.
void CTieBeamRebarDlg::EditWidth(CBeam* tieBeam) {
  double width = 0;
  if (!AskNewSize(m_hWnd, "B", tieBeam->m_thickness, width)) return;
  // The tie beam keeps the side it is flush with, or its centre.
  SaveDoubleValue(&m_restoreList, &tieBeam->m_thickness);
  SaveDoubleValue(&m_restoreList, &tieBeam->m_delta);
  StepValuePair(tieBeam->m_delta, tieBeam->m_thickness, width);
  if (m_window) m_window->RegenerateAll();
}

void CTieBeamRebarDlg::EditHeight(CBeam* tieBeam) {
  double height = 0;
  // If no new size comes back, nothing is saved, changed or regenerated.
  if (!AskNewSize(m_hWnd, "H", tieBeam->m_height, height)) return;
  // Must come before the assignment below, or the restore list would hold the new height.
  SaveDoubleValue(&m_restoreList, &tieBeam->m_height);
  tieBeam->m_height = height;
  if (m_window) m_window->RegenerateAll();
}

// The small dialog gets pointers into the tie beam's own bar record, so what is entered there
// lands in the member directly. It also gets the restore list, through which the old numbers can
// return if this dialog is cancelled.
void CTieBeamRebarDlg::EditBars(CBeam* tieBeam, int cell) {
  auto& v = tieBeam->m_rebars.m_values;
  const auto field = [&v](int32_t index) { return &v[static_cast<size_t>(index)]; };
  // Stirrups are edited as diameter and spacing, the main bars further down as count and diameter.
  if (cell == TIE_CELL_STIRRUP) {
    CIntParamDlg dialog(this, field(R::STIRRUP_DIAMETER), field(R::STIRRUP_SPACING), nullptr, nullptr,
                        IDD_REBAR_EDIT_HALF, &m_restoreList);
    DoModalRefocus(dialog);
    return;
  }
  const bool through = cell == TIE_CELL_THROUGH;
  CIntParamDlg dialog(this, field(through ? R::THROUGH_COUNT : R::STRAIGHT_COUNT),
                      field(through ? R::THROUGH_DIAMETER : R::STRAIGHT_DIAMETER), nullptr, nullptr, IDD_REBAR_EDIT_TWO,
                      &m_restoreList);
  DoModalRefocus(dialog);
}

// "&Betonarme", "&Ayarlar" and "Filtre"

void CTieBeamRebarDlg::OnDesign() {
  {
    CWaitCursor wait;
    // Covers all tie beams of the window, not just the listed or current ones. The inner block
    // ends the wait cursor before the list is rebuilt.
    DesignStoreyTieBeams(m_window);
  }
  RebuildKeepingScroll();
}

void CTieBeamRebarDlg::OnSettings() {
  // The parameters dialog belongs to the main frame; this dialog waits, disabled, until it ends.
  EnableWindow(FALSE);
  CTieBeamParametersDlg dialog(AfxGetMainWnd());
  dialog.DoModal();
  // Must come before SetFocus, because a disabled window cannot take the focus. No design runs
  // here: changed parameters take effect on the bars at the next design.
  EnableWindow(TRUE);
  SetFocus();
}

void CTieBeamRebarDlg::OnFilter() {
  CRebarFilterDlg dialog(this, FILTER_MODE_BEAM);
  // Leaving the filter dialog without OK keeps the old filter and the list.
  if (DoModalRefocus(dialog) != IDOK) return;
  dialog.CopyTo(&m_filter);
  // Builds the list without keeping the scroll position, as other members may now be listed; the
  // first row becomes current.
  BuildList();
}
