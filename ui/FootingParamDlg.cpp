// The single footing design parameters dialog "Tekil Temel Parametreleri", on the footing part of the design settings.
#include "ui/FootingParamDlg.h"

#include "model/DesignSettings.h"
#include "resources/ui.h"
#include "ui/DialogItems.h"
#include "ui/ParamValueCheck.h"

CFootingParamDlg::CFootingParamDlg(CWnd* parent) : CBaseDialog(parent, IDD_FOOTING_PARAMS) {}

BOOL CFootingParamDlg::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  // Cover, least steel ratio, greatest and least bar spacing.
  m_fields[0].SubclassWithFormat(this, IDC_PARAM_0, "#.#", -1.7e200, 1.7e200);
  m_fields[1].SubclassWithFormat(this, IDC_PARAM_1, "#.####", -1.7e200, 1.7e200);
  m_fields[2].SubclassWithFormat(this, IDC_PARAM_2, "##", -1.7e200, 1.7e200);
  m_fields[3].SubclassWithFormat(this, IDC_PARAM_3, "##", -1.7e200, 1.7e200);
  if (!g_designSettings) return TRUE;
  const CFootingDesignSettings& footing = g_designSettings->m_footing;
  m_fields[0].SetFormatted(footing.m_cover);
  m_fields[1].SetFormatted(footing.m_minRatio);
  m_fields[2].SetFormatted(footing.m_maxBarSpacing);
  m_fields[3].SetFormatted(footing.m_minBarSpacing);
  ::CheckDlgButton(m_hWnd, IDC_PARAM_4, footing.m_columnMoments ? BST_CHECKED : BST_UNCHECKED);
  ::CheckDlgButton(m_hWnd, IDC_PARAM_5, footing.m_earthquakeNormals ? BST_CHECKED : BST_UNCHECKED);
  return TRUE;
}

void CFootingParamDlg::OnOK() {
  if (g_designSettings) {
    CFootingDesignSettings& footing = g_designSettings->m_footing;
    // A cover or ratio typed as 0 keeps the one before.
    double cover = footing.m_cover, minRatio = footing.m_minRatio;
    GetDlgItemDouble(this, IDC_PARAM_0, cover, 1);
    GetDlgItemDouble(this, IDC_PARAM_1, minRatio, 1);
    const int maxBarSpacing = GetDlgItemIntOr(this, IDC_PARAM_2, 0);
    const int minBarSpacing = GetDlgItemIntOr(this, IDC_PARAM_3, 0);
    // The footing design lays its bars between these spacings and steps by the greatest: none may be negative, and
    // the greatest not 0.
    const ParamValueField checked[] = {
        {IDC_PARAM_0, cover, ParamValueRule::NotNegative},
        {IDC_PARAM_1, minRatio, ParamValueRule::NotNegative},
        {IDC_PARAM_2, static_cast<double>(maxBarSpacing), ParamValueRule::Positive},
        {IDC_PARAM_3, static_cast<double>(minBarSpacing), ParamValueRule::NotNegative},
    };
    if (!CheckParamValues(this, checked)) return;
    footing.m_cover = cover;
    footing.m_minRatio = minRatio;
    footing.m_maxBarSpacing = maxBarSpacing;
    footing.m_minBarSpacing = minBarSpacing;
    footing.m_columnMoments = ::IsDlgButtonChecked(m_hWnd, IDC_PARAM_4) == BST_CHECKED ? 1 : 0;
    footing.m_earthquakeNormals = ::IsDlgButtonChecked(m_hWnd, IDC_PARAM_5) == BST_CHECKED ? 1 : 0;
  }
  EndDialog(IDOK);
}
