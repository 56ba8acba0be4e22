// "Noktasal-Çizgisel Yük Ayarları": the defaults of new point and linear loads in the load block of the settings.
#include "structure/LoadSettingsDlg.h"

#include "model/ObjectSettings.h"
#include "platform/framework.h"
#include "resources/structure.h"
#include "ui/DialogItems.h"

namespace {

// The edits in the order of the block's values: point G, point Q, line G, line Q.
const int kValueItems[4] = {IDC_LOAD_POINT_G, IDC_LOAD_POINT_Q, IDC_LOAD_LINE_G, IDC_LOAD_LINE_Q};

double* BlockValue(CLoadSettings& block, int i) {
  double* values[4] = {&block.m_pointLoadG, &block.m_pointLoadQ, &block.m_lineLoadG, &block.m_lineLoadQ};
  return values[i];
}

}  // namespace

CLoadSettingsDlg::CLoadSettingsDlg(CWnd* parent) : CBaseDialog(parent, IDD_LOAD_SETTINGS) {
  m_useEccentricity = g_objectSettings->m_load.m_flag47 ? 1 : 0;
}

BOOL CLoadSettingsDlg::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  CLoadSettings& block = g_objectSettings->m_load;
  for (int i = 0; i < 4; ++i) {
    // No sign: a load of the wrong direction is not a default.
    m_edits[i].SubclassWithChars(this, kValueItems[i], "0123456789.");
    SetDlgItemDouble(this, kValueItems[i], *BlockValue(block, i));
  }
  m_color.Attach(this, IDC_LOAD_COLOR);
  m_color.SetColorIndex(block.m_color);
  return TRUE;
}

void CLoadSettingsDlg::DoDataExchange(CDataExchange* pDX) {
  CBaseDialog::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_LOAD_ECCENTRICITY, m_useEccentricity);
}

void CLoadSettingsDlg::OnOK() {
  CLoadSettings& block = g_objectSettings->m_load;
  block.m_color = m_color.GetColorIndex();
  for (int i = 0; i < 4; ++i) GetDlgItemDouble(this, kValueItems[i], *BlockValue(block, i), 0);
  CBaseDialog::OnOK();
  block.m_flag47 = m_useEccentricity ? 1 : 0;
}
