// "Projede hatalar tesbit edildi !": the problems the check before a calculation report found, as ticked boxes.
#include "analysis/ProjectErrorsDlg.h"

#include "resources/analysis.h"

CProjectErrorsDlg::CProjectErrorsDlg(CWnd* parent, const ProjectErrorFlags& flags)
    : CBaseDialog(parent, IDD_PROJECT_ERRORS), m_flags(flags) {}

BOOL CProjectErrorsDlg::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  for (size_t i = 0; i < m_flags.size(); ++i)
    ::CheckDlgButton(m_hWnd, BOXES[i], m_flags[i] ? BST_CHECKED : BST_UNCHECKED);
  return TRUE;
}
