// The layer dialog "Katman Ayarları": edits a copy of a drawing window's layer table.
#include "ui/LayerDlg.h"

#include "foundation/TextUtils.h"
#include "resources/resource.h"

namespace {

// How a mark cell shows its mark until the table draws its box images.
const char* MarkText(BYTE mark) { return mark ? "X" : ""; }

}  // namespace

BEGIN_MESSAGE_MAP(CLayerDlg, CBaseDialog)
ON_BN_CLICKED(IDC_LAYER_NEW, OnNewLayer)
ON_BN_CLICKED(IDC_LAYER_DELETE, OnDeleteLayer)
ON_BN_CLICKED(IDC_LAYER_ALL_ON, OnAllOn)
ON_BN_CLICKED(IDC_LAYER_ALL_OFF, OnAllOff)
ON_BN_CLICKED(IDC_LAYER_LOCK_ALL, OnLockAll)
ON_BN_CLICKED(IDC_LAYER_UNLOCK_ALL, OnUnlockAll)
ON_NOTIFY(LVN_ENDLABELEDIT, IDC_LAYER_LIST, OnListEndLabelEdit)
ON_NOTIFY(NM_CLICK, IDC_LAYER_LIST, OnListClick)
ON_WM_DRAWITEM()
END_MESSAGE_MAP()

CLayerDlg::CLayerDlg(CWnd* parent, CLayerTable& windowTable)
    : CBaseDialog(parent, IDD_LAYERS), m_windowTable(windowTable) {}

CLayerDlg::~CLayerDlg() = default;

// Opening

BOOL CLayerDlg::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  m_edit = std::make_unique<CLayerEdit>(m_windowTable);
  m_list.SubclassDlgItem(IDC_LAYER_LIST, this);
  // Names are edited in place.
  m_list.ModifyStyle(0, LVS_EDITLABELS);
  AddColumns();
  for (int row = 0; row < m_edit->GetRowCount(); ++row) ShowRow(row, true);
  return TRUE;
}

void CLayerDlg::AddColumns() {
  CRect client;
  m_list.GetClientRect(&client);
  const int width = client.Width();
  const int nameWidth = width * 70 / 100;
  const int onWidth = width * 14 / 100;
  char title[SHORT_STRING_SIZE];
  LoadStringTo(IDS_LAYER_NAME_COLUMN, title);
  m_list.InsertColumn(COLUMN_NAME, title, LVCFMT_LEFT, nameWidth);
  LoadStringTo(IDS_LAYER_ON_COLUMN, title);
  m_list.InsertColumn(COLUMN_ON, title, LVCFMT_CENTER, onWidth);
  LoadStringTo(IDS_LAYER_LOCKED_COLUMN, title);
  m_list.InsertColumn(COLUMN_LOCKED, title, LVCFMT_CENTER, width - nameWidth - onWidth);
}

void CLayerDlg::ShowRow(int row, bool insert) {
  const CLayer* layer = m_edit->GetCopy().GetLayer(row);
  if (!layer) return;
  if (insert) {
    m_list.InsertItem(row, layer->m_name);
  } else {
    m_list.SetItemText(row, COLUMN_NAME, layer->m_name);
  }
  m_list.SetItemText(row, COLUMN_ON, MarkText(layer->m_on));
  m_list.SetItemText(row, COLUMN_LOCKED, MarkText(layer->m_locked));
}

void CLayerDlg::ShowAllRows() {
  for (int row = 0; row < m_edit->GetRowCount(); ++row) ShowRow(row, false);
}

void CLayerDlg::SelectRow(int row) {
  m_list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  m_list.EnsureVisible(row, FALSE);
}

// New and deleted layers

void CLayerDlg::OnNewLayer() {
  const int row = m_edit->AddNewLayer();
  ShowRow(row, true);
  SelectRow(row);
  m_list.SetFocus();
  m_list.EditLabel(row);
}

void CLayerDlg::OnDeleteLayer() {
  const int row = m_list.GetNextItem(-1, LVNI_SELECTED);
  if (row < 0 || !m_edit->DeleteLayer(m_hWnd, row)) return;
  m_list.DeleteItem(row);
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
    case COLUMN_ON: m_edit->SetOn(row, mark); break;
    case COLUMN_LOCKED: m_edit->SetLocked(row, mark); break;
    case COLUMN_NAME: accepted = m_edit->RenameLayer(m_hWnd, row, text); break;
    default: return false;
  }
  ShowRow(row, false);
  return accepted;
}

void CLayerDlg::OnListEndLabelEdit(NMHDR* header, LRESULT* result) {
  const auto* info = reinterpret_cast<const NMLVDISPINFOA*>(header);
  *result = FALSE;
  if (!info->item.pszText) return;  // the edit was cancelled
  *result = OnCellEdited(info->item.iItem, COLUMN_NAME, info->item.pszText, false) ? TRUE : FALSE;
}

void CLayerDlg::OnListClick(NMHDR* header, LRESULT* result) {
  const auto* click = reinterpret_cast<const NMITEMACTIVATE*>(header);
  *result = 0;
  LVHITTESTINFO hit = {};
  hit.pt = click->ptAction;
  if (m_list.SubItemHitTest(&hit) < 0) return;
  const CLayer* layer = m_edit->GetCopy().GetLayer(hit.iItem);
  if (!layer) return;
  if (hit.iSubItem == COLUMN_ON) OnCellEdited(hit.iItem, COLUMN_ON, nullptr, !layer->m_on);
  if (hit.iSubItem == COLUMN_LOCKED) OnCellEdited(hit.iItem, COLUMN_LOCKED, nullptr, !layer->m_locked);
}

// The table's rows are owner-drawn: each cell's text, the name left and the marks centred.
void CLayerDlg::OnDrawItem(int id, LPDRAWITEMSTRUCT item) {
  if (id != IDC_LAYER_LIST) {
    CBaseDialog::OnDrawItem(id, item);
    return;
  }
  const int row = static_cast<int>(item->itemID);
  const bool selected = (item->itemState & ODS_SELECTED) != 0;
  FillRect(item->hDC, &item->rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  const int oldMode = SetBkMode(item->hDC, TRANSPARENT);
  const COLORREF oldColour = SetTextColor(item->hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  for (int column = COLUMN_NAME; column <= COLUMN_LOCKED; ++column) {
    CRect cell;
    if (!m_list.GetSubItemRect(row, column, LVIR_LABEL, cell)) continue;
    cell.top = item->rcItem.top;
    cell.bottom = item->rcItem.bottom;
    cell.DeflateRect(3, 0);
    const CString text = m_list.GetItemText(row, column);
    DrawTextA(item->hDC, text, -1, &cell,
              (column == COLUMN_NAME ? DT_LEFT : DT_CENTER) | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  SetTextColor(item->hDC, oldColour);
  SetBkMode(item->hDC, oldMode);
}

// Closing

void CLayerDlg::OnOK() {
  m_result = m_edit->Finish();
  EndDialog(IDOK);
}
