// The About dialog: the program's title, its version and its maker.
#include "shell/AboutDlg.h"

#include "foundation/TextUtils.h"
#include "resources/shared.h"
#include "resources/shell.h"

CAboutDlg::CAboutDlg(CWnd* parent) : CBaseDialog(parent, IDD_ABOUT) {}

BOOL CAboutDlg::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  ::SetDlgItemTextA(m_hWnd, IDC_ABOUT_VERSION, PROGRAM_VERSION);
  char title[SHORT_STRING_SIZE];
  LoadStringTo(IDS_APP_TITLE, title);
  SetWindowText(title);
  return TRUE;
}
