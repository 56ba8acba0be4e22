// The question whether the selected columns count as short columns.
#include "structure/ShortColumnDlg.h"

#include "resources/structure.h"

CShortColumnDlg::CShortColumnDlg(CWnd* parent) : CBaseDialog(parent, IDD_SHORT_COLUMN) {}

BOOL CShortColumnDlg::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  ::CheckDlgButton(m_hWnd, IDC_SHORT_COLUMN_CHECK, m_shortColumn ? BST_CHECKED : BST_UNCHECKED);
  return TRUE;
}

void CShortColumnDlg::OnOK() {
  m_shortColumn = ::IsDlgButtonChecked(m_hWnd, IDC_SHORT_COLUMN_CHECK) == BST_CHECKED ? 1 : 0;
  EndDialog(IDOK);
}
