// The layer dialog "Katman Ayarları": edits a copy of a drawing window's layer table.
#include "ui/LayerDlg.h"

#include "resources/ui.h"

BEGIN_MESSAGE_MAP(CLayerDlg, CBaseDialog)
ON_BN_CLICKED(IDC_LAYER_NEW, OnNewLayer)
ON_BN_CLICKED(IDC_LAYER_DELETE, OnDeleteLayer)
ON_BN_CLICKED(IDC_LAYER_ALL_ON, OnAllOn)
ON_BN_CLICKED(IDC_LAYER_ALL_OFF, OnAllOff)
ON_BN_CLICKED(IDC_LAYER_LOCK_ALL, OnLockAll)
ON_BN_CLICKED(IDC_LAYER_UNLOCK_ALL, OnUnlockAll)
END_MESSAGE_MAP()

CLayerDlg::CLayerDlg(CWnd* parent, CLayerTable& windowTable)
    : CBaseDialog(parent, IDD_LAYERS), m_windowTable(windowTable) {}

CLayerDlg::~CLayerDlg() = default;

// Opening

BOOL CLayerDlg::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  m_edit = std::make_unique<CLayerEdit>(m_windowTable);
  m_grid.SubclassDlgItem(IDC_LAYER_LIST, this);
  AddColumns();
  m_grid.SetRowCount(m_edit->GetRowCount());
  ShowAllRows();
  return TRUE;
}

void CLayerDlg::AddColumns() {
  m_grid.AddColumnRes(IDS_LAYER_NAME_COLUMN, 0.70, 0, LVCFMT_LEFT, CGridCtrl::COLUMN_TEXT);
  m_grid.AddColumnRes(IDS_LAYER_ON_COLUMN, 0.14, 0, LVCFMT_CENTER, CGridCtrl::COLUMN_MARK);
  m_grid.AddLastColumnRes(IDS_LAYER_LOCKED_COLUMN, 0, LVCFMT_CENTER, CGridCtrl::COLUMN_MARK);
  // A locked layer shows a closed padlock, an unlocked one an open padlock.
  m_grid.m_markedImage[COLUMN_LOCKED] = CGridCtrl::IMAGE_LOCKED;
  m_grid.m_unmarkedImage[COLUMN_LOCKED] = CGridCtrl::IMAGE_UNLOCKED;
}

void CLayerDlg::ShowRow(int row) {
  const CLayer* layer = m_edit->GetCopy().GetLayer(row);
  if (!layer || row >= m_grid.GetRowCount()) return;
  m_grid.SetCellText(row, COLUMN_NAME, layer->m_name);
  m_grid.SetCellMark(row, COLUMN_ON, layer->m_on ? 1 : 0);
  m_grid.SetCellMark(row, COLUMN_LOCKED, layer->m_locked ? 1 : 0);
}

void CLayerDlg::ShowAllRows() {
  for (int row = 0; row < m_edit->GetRowCount(); ++row) ShowRow(row);
}

void CLayerDlg::SelectRow(int row) {
  if (row < 0) return;
  m_grid.SelectCell(row, COLUMN_NAME);
  m_grid.EnsureVisible(row, FALSE);
}

// New and deleted layers

void CLayerDlg::OnNewLayer() {
  const int row = m_edit->AddNewLayer();
  m_grid.InsertRow(row);
  ShowRow(row);
  SelectRow(row);
  m_grid.SetFocus();
  m_grid.EditCellText(row, COLUMN_NAME, FALSE);
}

void CLayerDlg::OnDeleteLayer() {
  if (!m_grid.HasSelectedRow()) return;
  const int row = m_grid.GetSelectedRow();
  if (!m_edit->DeleteLayer(m_hWnd, row)) return;
  m_grid.DeleteRow(row);
  // The row that took the deleted one's place; the new last row when the last one went.
  SelectRow(row < m_edit->GetRowCount() ? row : row - 1);
}

// Switching every layer

void CLayerDlg::OnAllOn() {
  m_edit->SetAllOn(true);
  ShowAllRows();
}

void CLayerDlg::OnAllOff() {
  m_edit->SetAllOn(false);
  ShowAllRows();
}

void CLayerDlg::OnLockAll() {
  m_edit->SetAllLocked(true);
  ShowAllRows();
}

void CLayerDlg::OnUnlockAll() {
  m_edit->SetAllLocked(false);
  ShowAllRows();
}

// Cell edits

bool CLayerDlg::OnCellEdited(int row, int column, const char* text, bool mark) {
  if (row < 0 || row >= m_edit->GetRowCount()) return false;
  bool accepted = true;
  switch (column) {
    case COLUMN_ON:
      m_edit->SetOn(row, mark);
      break;
    case COLUMN_LOCKED:
      m_edit->SetLocked(row, mark);
      break;
    case COLUMN_NAME:
      accepted = m_edit->RenameLayer(m_hWnd, row, text ? text : "");
      break;
    default:
      return false;
  }
  ShowRow(row);
  return accepted;
}

LRESULT CLayerDlg::OnGridNotify(CGridNotify* notify) {
  if (!CGridCtrl::IsEditDoneNotify(notify) || !m_grid.IsOwnNotify(notify)) return 0;
  const int row = notify->m_row;
  const int column = notify->m_column;
  const bool mark = column != COLUMN_NAME && row < m_grid.GetRowCount() && m_grid.GetCellMark(row, column) != 0;
  OnCellEdited(row, column, notify->m_text, mark);
  // The grid stores the text the answer carries: the layer's name as it stands, the old one after a refusal.
  if (column == COLUMN_NAME)
    if (const CLayer* layer = m_edit->GetCopy().GetLayer(row)) notify->m_text = layer->m_name;
  return 1;
}

LRESULT CLayerDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The grid's notification shares its number with the dialog's default-button message, which never carries a
  // pointer.
  if (message == UM_GRID_NOTIFY && lParam != 0 && m_edit) return OnGridNotify(reinterpret_cast<CGridNotify*>(lParam));
  return CBaseDialog::WindowProc(message, wParam, lParam);
}

// Closing

void CLayerDlg::OnOK() {
  m_result = m_edit->Finish();
  EndDialog(IDOK);
}
