// The raft slab design parameters dialog "Radye Döşemesi Parametreleri", on the raft part of the design settings.
#include "ui/RaftParamDlg.h"

#include "model/DesignSettings.h"
#include "resources/ui.h"

namespace {

// Cover, four least steel ratios, least and greatest bar spacing, greatest spacing by depth.
const struct {
  int id;
  const char* picture;
} kFields[8] = {
    {IDC_PARAM_0, "#.#"},    {IDC_PARAM_1, "#.####"}, {IDC_PARAM_2, "#.####"}, {IDC_PARAM_3, "#.####"},
    {IDC_PARAM_4, "#.####"}, {IDC_PARAM_5, "##"},     {IDC_PARAM_6, "##"},     {IDC_PARAM_7, "#.#"},
};

}  // namespace

CRaftParamDlg::CRaftParamDlg(CWnd* parent) : CBaseDialog(parent, IDD_RAFT_PARAMS) {}

BOOL CRaftParamDlg::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  for (int i = 0; i < 8; ++i)
    m_fields[i].SubclassWithFormat(this, kFields[i].id, kFields[i].picture, -1.7e200, 1.7e200);
  if (!g_designSettings) return TRUE;
  const CSlabDesignSettings& raft = g_designSettings->m_raft;
  const double values[8] = {raft.m_cover,
                            raft.m_minMainRatio,
                            raft.m_minSecondaryRatio,
                            raft.m_minJoistRatio,
                            raft.m_minJoistOtherRatio,
                            static_cast<double>(raft.m_minBarSpacing),
                            static_cast<double>(raft.m_maxBarSpacing),
                            raft.m_maxSpacingByDepth};
  for (int i = 0; i < 8; ++i) m_fields[i].SetFormatted(values[i]);
  return TRUE;
}

void CRaftParamDlg::OnOK() {
  if (g_designSettings) {
    CSlabDesignSettings& raft = g_designSettings->m_raft;
    raft.m_cover = GetEditDouble(m_fields[0].m_hWnd);
    raft.m_minMainRatio = GetEditDouble(m_fields[1].m_hWnd);
    raft.m_minSecondaryRatio = GetEditDouble(m_fields[2].m_hWnd);
    raft.m_minJoistRatio = GetEditDouble(m_fields[3].m_hWnd);
    raft.m_minJoistOtherRatio = GetEditDouble(m_fields[4].m_hWnd);
    raft.m_minBarSpacing = static_cast<int32_t>(::GetDlgItemInt(m_hWnd, IDC_PARAM_5, nullptr, TRUE));
    raft.m_maxBarSpacing = static_cast<int32_t>(::GetDlgItemInt(m_hWnd, IDC_PARAM_6, nullptr, TRUE));
    raft.m_maxSpacingByDepth = GetEditDouble(m_fields[7].m_hWnd);
  }
  EndDialog(IDOK);
}
