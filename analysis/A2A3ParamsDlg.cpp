// "A2 - A3 Düzensizliği Kontrolü": the two parameters of the floor-slab shear check across a cut, asked before the
// calculation report writes it.
#include "analysis/A2A3ParamsDlg.h"

#include "model/DesignSettings.h"
#include "resources/analysis.h"
#include "ui/DialogItems.h"

CA2A3ParamsDlg::CA2A3ParamsDlg(CWnd* parent) : CBaseDialog(parent, IDD_A2A3_PARAMETERS) {}

BOOL CA2A3ParamsDlg::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  m_delta.SubclassWithChars(this, IDC_A2A3_DELTA, "0123456789.-");
  const CCalcReportSettings& settings = g_designSettings->m_calcReport;
  if (settings.m_irregularityAxis == 0) ::CheckDlgButton(m_hWnd, IDC_A2A3_TOP, BST_CHECKED);
  if (settings.m_irregularityAxis == 1) ::CheckDlgButton(m_hWnd, IDC_A2A3_BOTTOM, BST_CHECKED);
  SetDlgItemDouble(this, IDC_A2A3_DELTA, settings.m_irregularityDelta);
  return TRUE;
}

void CA2A3ParamsDlg::OnOK() {
  CCalcReportSettings& settings = g_designSettings->m_calcReport;
  settings.m_irregularityAxis = ::IsDlgButtonChecked(m_hWnd, IDC_A2A3_BOTTOM) == BST_CHECKED ? 1 : 0;
  GetDlgItemDouble(this, IDC_A2A3_DELTA, settings.m_irregularityDelta, 0);
  CBaseDialog::OnOK();
}
