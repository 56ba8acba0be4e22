// The raft slab design parameters dialog "Radye Döşemesi Parametreleri", on the raft part of the design settings.
#include "ui/RaftParamDlg.h"

#include <algorithm>

#include "foundation/TextUtils.h"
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
  const double cover = GetEditDouble(m_fields[0].m_hWnd);
  double ratios[4];
  for (int i = 0; i < 4; ++i) ratios[i] = GetEditDouble(m_fields[i + 1].m_hWnd);
  const auto least = static_cast<int32_t>(::GetDlgItemInt(m_hWnd, IDC_PARAM_5, nullptr, TRUE));
  const auto most = static_cast<int32_t>(::GetDlgItemInt(m_hWnd, IDC_PARAM_6, nullptr, TRUE));
  const double byDepth = GetEditDouble(m_fields[7].m_hWnd);
  // The raft design divides by the greatest spacing and lays bars at the others: none may be negative, and the
  // greatest spacing not zero. The dialog stays open and nothing is stored.
  const bool negative =
      cover < 0 || std::any_of(ratios, ratios + 4, [](double r) { return r < 0; }) || least < 0 || most < 0 ||
      byDepth < 0;
  if (negative || most == 0) {
    ShowMessageById(IDS_RAFT_PARAMS_INVALID, MB_OK | MB_ICONWARNING);
    return;
  }
  if (g_designSettings) {
    CSlabDesignSettings& raft = g_designSettings->m_raft;
    raft.m_cover = cover;
    raft.m_minMainRatio = ratios[0];
    raft.m_minSecondaryRatio = ratios[1];
    raft.m_minJoistRatio = ratios[2];
    raft.m_minJoistOtherRatio = ratios[3];
    raft.m_minBarSpacing = least;
    raft.m_maxBarSpacing = most;
    raft.m_maxSpacingByDepth = byDepth;
  }
  EndDialog(IDOK);
}
