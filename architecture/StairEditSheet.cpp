// "Merdiven Edit": the sheet with its regeneration timer, the pages' common OK and Cancel, the variables page and
// the 3D page.
#include "architecture/StairEditSheet.h"

#include <algorithm>

#include "architecture/StairDefinition.h"
#include "architecture/StairExpression.h"
#include "architecture/StairFlight.h"
#include "architecture/StairRailing.h"
#include "foundation/TextUtils.h"
#include "resources/architecture.h"
#include "ui/CellEditors.h"

namespace {

// The page the sheet opens on next time, for as long as the program runs.
int g_stairSheetPage = 0;

// The share of the grid's width that the variables' descriptions take.
constexpr double kDescriptionWidth = 0.7;

}  // namespace

// The pages' OK and Cancel

void CStairSheetPage::OnOK() {
  // The values are collected before the base class handles OK, while the controls can still be
  // read.
  m_sheet->ApplyAll();
  COrvPropertyPage::OnOK();
}

void CStairSheetPage::OnCancel() {
  // With the timer stopped, no later tick writes into the definition and ApplyAll returns at once.
  // Values that earlier ticks stored stay in the definition.
  m_sheet->StopTimer();
  COrvPropertyPage::OnCancel();
}

// Page 1: variables and plan

BEGIN_MESSAGE_MAP(CStairParamsPage, CStairSheetPage)
ON_MESSAGE(UM_GRID_NOTIFY, OnGridNotify)
END_MESSAGE_MAP()

CStairParamsPage::CStairParamsPage(CStairEditSheet* sheet) : CStairSheetPage(IDD_STAIR_PARAMETERS, sheet) {}

BOOL CStairParamsPage::OnInitDialog() {
  CStairSheetPage::OnInitDialog();
  CStairDefinition& d = m_sheet->GetDefinition();
  m_grid.SubclassDlgItem(IDC_STAIR_VARIABLES, this);
  m_grid.AddColumnRes(IDS_STAIR_COLUMN_PARAMETER, kDescriptionWidth, 1, LVCFMT_LEFT, CGridCtrl::COLUMN_TEXT);
  m_grid.AddLastColumnRes(IDS_STAIR_COLUMN_VALUE, 0, LVCFMT_LEFT, CGridCtrl::COLUMN_TEXT);
  for (const auto& variable : d.variables) {
    // AppendRow gives the new row count, hence the -1. Rows follow the order of the variables, and
    // ReadVariables relies on row i belonging to variable i.
    const int row = m_grid.AppendRow() - 1;
    m_grid.SetCellText(row, 0, variable->definitionText);
    m_grid.SetCellDouble(row, 1, variable->value);
  }
  m_preview.SubclassDlgItem(IDC_STAIR_PLAN_PREVIEW, this);
  m_preview.SetDefinition(&d);
  // Comes after the grid is filled, because this call reads the grid back into the variables.
  m_sheet->UpdateDefinitionAndPreviews();
  return TRUE;
}

void CStairParamsPage::ReadVariables() {
  CStairDefinition& d = m_sheet->GetDefinition();
  const int rows = m_grid.GetRowCount();
  // Stops at the shorter of the two: with three variables and two rows, the third variable keeps
  // its value.
  for (size_t i = 0; i < d.variables.size() && static_cast<int>(i) < rows; ++i)
    d.variables[i]->value = m_grid.GetCellDouble(static_cast<int>(i), 1);
  if (m_preview.m_hWnd) m_preview.Invalidate();
}

LRESULT CStairParamsPage::OnGridNotify(WPARAM, LPARAM lParam) {
  const auto* notify = reinterpret_cast<const CGridNotify*>(lParam);
  // A finished edit only marks the sheet dirty; the next timer tick reads the grid and
  // regenerates.
  if (CGridCtrl::IsEditDoneNotify(notify) && m_grid.IsOwnNotify(notify)) m_sheet->MarkDirty();
  return 0;
}

// Page 2: the 3D preview

BEGIN_MESSAGE_MAP(CStair3DPage, COrvPropertyPage)
ON_BN_CLICKED(IDC_STAIR_MOVE_RAILING, OnMoveRailing)
ON_BN_CLICKED(IDC_STAIR_HIDE_STRINGER, OnHideStringer)
ON_BN_CLICKED(IDC_STAIR_SHOW_STRINGERS, OnShowStringers)
ON_BN_CLICKED(IDC_STAIR_RESET_RAILINGS, OnResetRailings)
END_MESSAGE_MAP()

CStair3DPage::CStair3DPage(CStairEditSheet* sheet) : COrvPropertyPage(IDD_STAIR_3D), m_sheet(sheet) {}

BOOL CStair3DPage::OnInitDialog() {
  COrvPropertyPage::OnInitDialog();
  m_preview.SubclassDlgItem(IDC_STAIR_3D_PREVIEW, this);
  m_preview.SetDefinition(&m_sheet->GetDefinition());
  return TRUE;
}

void CStair3DPage::Refresh() {
  // The sheet calls this without asking whether the page is open, so a preview that has no window
  // yet is passed over here.
  if (!m_preview.m_hWnd) return;
  m_preview.InvalidateList();
  m_preview.Invalidate();
}

void CStair3DPage::RebuildAndRefresh() {
  m_sheet->GetDefinition().RebuildFaces(true);
  Refresh();
}

void CStair3DPage::OnMoveRailing() { m_preview.BeginRailingMove(); }

void CStair3DPage::OnHideStringer() { m_preview.BeginStringerHide(); }

void CStair3DPage::OnShowStringers() {
  if (ShowMessageById(IDS_STAIR_SHOW_STRINGERS, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  // Sets the existing flags of all areas to shown; the lists keep their length.
  for (const auto& area : m_sheet->GetDefinition().areas)
    std::fill(area->stringerShown.begin(), area->stringerShown.end(), BYTE{1});
  RebuildAndRefresh();
}

void CStair3DPage::OnResetRailings() {
  if (ShowMessageById(IDS_STAIR_RESET_RAILINGS, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  // The shifts go back to zero but stay in place, one entry for each that was there.
  for (const auto& railing : m_sheet->GetDefinition().railings)
    for (const auto& line : railing->lines) std::fill(line->balusterShifts.begin(), line->balusterShifts.end(), 0.0);
  RebuildAndRefresh();
}

// The sheet

BEGIN_MESSAGE_MAP(CStairEditSheet, CBaseSheet)
ON_WM_TIMER()
END_MESSAGE_MAP()

CStairEditSheet::CStairEditSheet(CWnd* parent, CStairDefinition* definition)
    : CBaseSheet(IDS_STAIR_EDIT, &g_stairSheetPage, parent),
      m_params(this),
      m_view3D(this),
      m_construction(this),
      m_areas(this),
      m_lineTypes(this),
      m_railing(this),
      m_textures(this),
      m_definition(definition) {
  // Null when the definition has no areas, which is why ApplyAll tests the pointer before storing
  // the areas page.
  m_area = definition->areas.empty() ? nullptr : definition->areas.front().get();
  AddPage(&m_params);
  AddPage(&m_view3D);
  AddPage(&m_construction);
  AddPage(&m_areas);
  AddPage(&m_lineTypes);
  AddPage(&m_railing);
  AddPage(&m_textures);
}

BOOL CStairEditSheet::OnInitDialog() {
  const BOOL result = CBaseSheet::OnInitDialog();
  // SetTimer returns 0 on failure. A nonzero m_timer also tells ApplyAll that the values are still
  // to be collected.
  m_timer = SetTimer(STAIR_EDIT_TIMER, STAIR_EDIT_TICK, nullptr) ? STAIR_EDIT_TIMER : 0;
  // Filling the pages marked the sheet dirty; what they show is what was just generated.
  m_dirty = 0;
  return result;
}

void CStairEditSheet::OnTimer(UINT_PTR id) {
  if (id != STAIR_EDIT_TIMER) {
    CBaseSheet::OnTimer(id);
    return;
  }
  if (!m_dirty) return;
  UpdateDefinitionAndPreviews();
  // Cleared after the update, so that marks set while it refreshes the controls do not start
  // another regeneration at the next tick.
  m_dirty = 0;
}

void CStairEditSheet::UpdateDefinitionAndPreviews() {
  CWaitCursor wait;
  CStairDefinition& d = *m_definition;
  // A page without a window has no controls to read, so the definition keeps its present values
  // for it.
  if (m_params.IsOpen()) m_params.ReadVariables();
  m_view3D.Refresh();
  if (m_construction.IsOpen()) m_construction.ReadInto(d);
  if (m_areas.IsOpen()) m_areas.Update();
  if (m_lineTypes.IsOpen()) m_lineTypes.ReadInto(d);
  // Without the railing page's window, the values read above stay in the definition, but nothing
  // is rebuilt or counted.
  if (!m_railing.IsOpen()) return;
  m_railing.ReadProfiles(d);
  // The previews show every line whole and solid.
  d.previewMode = 1;
  d.RebuildPlan(true);
  d.RebuildFaces(true);
  // Reset so that rebuilds elsewhere run in normal mode. The plan and faces just built keep their
  // preview form until the next rebuild.
  d.previewMode = 0;
  ++m_regenerations;
  m_railing.RepaintPreviews();
}

void CStairEditSheet::ApplyAll() {
  // Property pages each receive OK; the first one does the work and the others end here.
  if (!m_timer) return;
  CStairDefinition& d = *m_definition;
  if (m_params.IsOpen()) m_params.ReadVariables();
  if (m_construction.IsOpen()) m_construction.ReadInto(d);
  if (m_areas.IsOpen() && m_area) m_areas.StoreArea(*m_area);
  if (m_lineTypes.IsOpen()) m_lineTypes.ReadInto(d);
  if (m_railing.IsOpen()) m_railing.ReadProfiles(d);
  // The timer's update does not read the textures, so this is where they enter the definition.
  if (m_textures.IsOpen()) m_textures.ReadInto(d);
  StopTimer();
}

void CStairEditSheet::StopTimer() {
  if (!m_timer) return;
  // KillTimer needs the window, but the member is cleared even without one, so repeated calls do
  // nothing.
  if (m_hWnd) KillTimer(m_timer);
  m_timer = 0;
}
