// "Donatı Seçimi": the bar diameters the bar selection may use, for every member family and bar role.
#include "design/RebarSelectionSheet.h"

#include "resources/design.h"

namespace {

// The page the sheet opens on next time, for as long as the program runs.
int g_rebarSelectionSheetPage = 0;

// The diameters a row of boxes offers, in the order of its boxes.
constexpr int kFirstDiameter = 8;
constexpr int kBoxCount = 8;

// The record the sheet edits in place.
CDesignSettings& LiveSettings() { return *g_designSettings; }

void ShowBarRow(CWnd* page, int firstItem, const CBarRow& row) {
  for (int i = 0; i < kBoxCount; ++i)
    ::CheckDlgButton(page->m_hWnd, firstItem + i, row.m_flags[kFirstDiameter + 2 * i] ? BST_CHECKED : BST_UNCHECKED);
}

void TakeBarRow(CWnd* page, int firstItem, CBarRow& row) {
  for (int i = 0; i < kBoxCount; ++i)
    row.m_flags[kFirstDiameter + 2 * i] = ::IsDlgButtonChecked(page->m_hWnd, firstItem + i) == BST_CHECKED ? 1 : 0;
}

// The five rows of the beam page, in the order of its boxes, for either family.
const int kBeamItems[5] = {IDC_BARS_BEAM_ASSEMBLY, IDC_BARS_BEAM_STRAIGHT, IDC_BARS_BEAM_BENT_UP,
                           IDC_BARS_BEAM_ADDITIONAL, IDC_BARS_BEAM_STIRRUPS};

CBeamDesignSettings& Family(BYTE family) {
  return family ? static_cast<CBeamDesignSettings&>(LiveSettings().m_tieBeam) : LiveSettings().m_beam;
}

CBarRow* BeamRows(CBeamDesignSettings& s, int i) {
  CBarRow* rows[5] = {&s.m_assemblyBars, &s.m_straightBars, &s.m_bentUpBars, &s.m_additionalBars, &s.m_stirrups};
  return rows[i];
}

const CBarRowItem kColumnRows[] = {
    {IDC_BARS_COLUMN_CORNER, []() -> CBarRow& { return LiveSettings().m_column.m_cornerBars; }},
    {IDC_BARS_COLUMN_EDGE, []() -> CBarRow& { return LiveSettings().m_column.m_edgeBars; }},
    {IDC_BARS_COLUMN_STIRRUPS, []() -> CBarRow& { return LiveSettings().m_column.m_stirrups; }},
};
const CBarRowItem kPanelRows[] = {
    {IDC_BARS_PANEL_LONGITUDINAL, []() -> CBarRow& { return LiveSettings().m_panel.m_longitudinalBars; }},
    {IDC_BARS_PANEL_END, []() -> CBarRow& { return LiveSettings().m_panel.m_endBars; }},
};
const CBarRowItem kSlabRows[] = {
    {IDC_BARS_SLAB, []() -> CBarRow& { return LiveSettings().m_slab.m_bars; }},
    {IDC_BARS_RAFT, []() -> CBarRow& { return LiveSettings().m_raft.m_bars; }},
};
const CBarRowItem kFootingRows[] = {
    {IDC_BARS_FOOTING, []() -> CBarRow& { return LiveSettings().m_footing.m_bars; }},
};
const CBarRowItem kFoundationRows[] = {
    {IDC_BARS_FOUNDATION_ASSEMBLY, []() -> CBarRow& { return LiveSettings().m_foundation.m_assemblyBars; }},
    {IDC_BARS_FOUNDATION_STRAIGHT, []() -> CBarRow& { return LiveSettings().m_foundation.m_straightBars; }},
    {IDC_BARS_FOUNDATION_BENT_UP, []() -> CBarRow& { return LiveSettings().m_foundation.m_bentUpBars; }},
    {IDC_BARS_FOUNDATION_ADDITIONAL, []() -> CBarRow& { return LiveSettings().m_foundation.m_additionalBars; }},
    {IDC_BARS_FOUNDATION_STIRRUPS, []() -> CBarRow& { return LiveSettings().m_foundation.m_stirrups; }},
    {IDC_BARS_FOUNDATION_WEB, []() -> CBarRow& { return LiveSettings().m_foundation.m_webBars; }},
    {IDC_BARS_FOUNDATION_FLANGE, []() -> CBarRow& { return LiveSettings().m_foundation.m_flangeBars; }},
};
const CBarRowItem kJoistRows[] = {
    {IDC_BARS_JOIST_ASSEMBLY, []() -> CBarRow& { return LiveSettings().m_joist.m_assemblyBars; }},
    {IDC_BARS_JOIST_STRAIGHT, []() -> CBarRow& { return LiveSettings().m_joist.m_straightBars; }},
    {IDC_BARS_JOIST_BENT_UP, []() -> CBarRow& { return LiveSettings().m_joist.m_bentUpBars; }},
    {IDC_BARS_JOIST_ADDITIONAL, []() -> CBarRow& { return LiveSettings().m_joist.m_additionalBars; }},
    {IDC_BARS_JOIST_STIRRUPS, []() -> CBarRow& { return LiveSettings().m_joist.m_stirrups; }},
};

}  // namespace

// A page of rows

CBarRowsPage::CBarRowsPage(UINT templateId, std::span<const CBarRowItem> rows)
    : COrvPropertyPage(templateId), m_rows(rows) {}

BOOL CBarRowsPage::OnInitDialog() {
  COrvPropertyPage::OnInitDialog();
  for (const CBarRowItem& row : m_rows) ShowBarRow(this, row.firstItem, row.row());
  return TRUE;
}

void CBarRowsPage::OnOK() {
  // A row left without any diameter is stored as it is: the bar selection then finds no bar for that role.
  for (const CBarRowItem& row : m_rows) TakeBarRow(this, row.firstItem, row.row());
  COrvPropertyPage::OnOK();
}

// The beam and tie-beam page

BEGIN_MESSAGE_MAP(CBeamBarRowsPage, COrvPropertyPage)
ON_BN_CLICKED(IDC_BARS_SHOW_BEAMS, OnShowBeams)
ON_BN_CLICKED(IDC_BARS_SHOW_TIE_BEAMS, OnShowTieBeams)
END_MESSAGE_MAP()

CBeamBarRowsPage::CBeamBarRowsPage() : COrvPropertyPage(IDD_REBAR_SELECTION_BEAMS) {}

void CBeamBarRowsPage::ShowFamily(BYTE family) {
  for (int i = 0; i < 5; ++i) ShowBarRow(this, kBeamItems[i], *BeamRows(Family(family), i));
  m_shownFamily = family;
}

void CBeamBarRowsPage::TakeFamily(BYTE family) {
  for (int i = 0; i < 5; ++i) TakeBarRow(this, kBeamItems[i], *BeamRows(Family(family), i));
}

BOOL CBeamBarRowsPage::OnInitDialog() {
  COrvPropertyPage::OnInitDialog();
  for (BYTE family = 0; family < 2; ++family)
    for (int i = 0; i < 5; ++i) m_opened[static_cast<size_t>(family * 5 + i)] = *BeamRows(Family(family), i);
  ::CheckDlgButton(m_hWnd, IDC_BARS_SHOW_BEAMS, BST_CHECKED);
  ::CheckDlgButton(m_hWnd, IDC_BARS_SHOW_TIE_BEAMS, BST_UNCHECKED);
  ShowFamily(0);
  return TRUE;
}

void CBeamBarRowsPage::OnShowBeams() {
  if (m_shownFamily == 0) return;
  TakeFamily(1);
  ShowFamily(0);
}

void CBeamBarRowsPage::OnShowTieBeams() {
  if (m_shownFamily == 1) return;
  TakeFamily(0);
  ShowFamily(1);
}

void CBeamBarRowsPage::OnOK() {
  TakeFamily(::IsDlgButtonChecked(m_hWnd, IDC_BARS_SHOW_TIE_BEAMS) == BST_CHECKED ? 1 : 0);
  COrvPropertyPage::OnOK();
}

void CBeamBarRowsPage::OnCancel() {
  // A switch of family has already written the rows left; give back both families as they were at opening.
  for (BYTE family = 0; family < 2; ++family)
    for (int i = 0; i < 5; ++i) *BeamRows(Family(family), i) = m_opened[static_cast<size_t>(family * 5 + i)];
  COrvPropertyPage::OnCancel();
}

// The sheet

CRebarSelectionSheet::CRebarSelectionSheet(CWnd* parent)
    : CBaseSheet(IDS_REBAR_SELECTION, &g_rebarSelectionSheetPage, parent),
      m_columns(IDD_REBAR_SELECTION_COLUMNS, kColumnRows),
      m_panels(IDD_REBAR_SELECTION_PANELS, kPanelRows),
      m_slabs(IDD_REBAR_SELECTION_SLABS, kSlabRows),
      m_footings(IDD_REBAR_SELECTION_FOOTINGS, kFootingRows),
      m_foundations(IDD_REBAR_SELECTION_FOUNDATIONS, kFoundationRows),
      m_joists(IDD_REBAR_SELECTION_JOISTS, kJoistRows) {
  AddPage(&m_beams);
  AddPage(&m_columns);
  AddPage(&m_panels);
  AddPage(&m_slabs);
  AddPage(&m_footings);
  AddPage(&m_foundations);
  AddPage(&m_joists);
}
