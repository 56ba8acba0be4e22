// The question whether the selected columns' top nodes are freed from their storey.
#include "ui/FreeTopColumnDlg.h"

#include "resources/shared.h"
#include "resources/ui.h"

CFreeTopColumnDlg::CFreeTopColumnDlg(CWnd* parent) : CBaseDialog(parent, IDD_FREE_TOP_COLUMN) {}

BOOL CFreeTopColumnDlg::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  ::CheckDlgButton(m_hWnd, IDC_FREE_TOP_CHECK, m_freeTop ? BST_CHECKED : BST_UNCHECKED);
  return TRUE;
}

void CFreeTopColumnDlg::OnOK() {
  m_freeTop = ::IsDlgButtonChecked(m_hWnd, IDC_FREE_TOP_CHECK) == BST_CHECKED ? 1 : 0;
  EndDialog(IDOK);
}
