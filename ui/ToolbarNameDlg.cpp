// The toolbar name dialog.
#include "ui/ToolbarNameDlg.h"

#include "resources/ui.h"

// Keeps the OK button in step with the name box: each edit is copied into m_name, and the button
// is enabled only while that string holds text.
BEGIN_MESSAGE_MAP(CToolbarNameDlg, CDialog)
ON_EN_UPDATE(IDC_TOOLBAR_NAME, OnNameUpdate)
END_MESSAGE_MAP()

CToolbarNameDlg::CToolbarNameDlg(CWnd* parent) : CDialog(IDD_TOOLBAR_NAME, parent) {}

void CToolbarNameDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDOK, m_okButton);
  DDX_Text(pDX, IDC_TOOLBAR_NAME, m_name);
}

BOOL CToolbarNameDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // The base call has already attached m_okButton, so a preset name counts here.
  UpdateOkButton();
  return TRUE;
}

void CToolbarNameDlg::OnNameUpdate() {
  UpdateData(TRUE);
  UpdateOkButton();
}

void CToolbarNameDlg::UpdateOkButton() {
  if (m_okButton.m_hWnd) m_okButton.EnableWindow(!m_name.IsEmpty());
}
