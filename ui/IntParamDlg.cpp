// The "Donatı Edit" dialog of the design sheets: retypes one group of bars, up to four whole numbers.
#include "ui/IntParamDlg.h"

#include "resources/shared.h"
#include "resources/ui.h"
#include "ui/SavedValues.h"

namespace {
constexpr int FIELD_ID[4] = {IDC_PARAM_0, IDC_PARAM_1, IDC_PARAM_2, IDC_PARAM_3};
}  // namespace

BEGIN_MESSAGE_MAP(CIntParamDlg, CBaseDialog)
ON_EN_CHANGE(IDC_PARAM_1, OnChangeSecond)
END_MESSAGE_MAP()

CIntParamDlg::CIntParamDlg(CWnd* parent, int32_t* first, int32_t* second, int32_t* third, int32_t* fourth,
                           UINT templateId, CLinkedList* restoreList)
    : CBaseDialog(parent, templateId),
      m_variables{first, second, third, fourth},
      m_template(templateId),
      m_restoreList(restoreList) {}

BOOL CIntParamDlg::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  for (int i = 0; i < 4; ++i) {
    // A variable without its field on the template is left alone.
    if (!m_variables[i] || !::GetDlgItem(m_hWnd, FIELD_ID[i])) continue;
    m_fields[i].SubclassWithChars(this, FIELD_ID[i], "0123456789");
    ::SetDlgItemInt(m_hWnd, FIELD_ID[i], static_cast<UINT>(*m_variables[i]), TRUE);
  }
  if (m_template == IDD_REBAR_EDIT_HALF && m_variables[1])
    ::SetDlgItemInt(m_hWnd, IDC_PARAM_2, static_cast<UINT>(*m_variables[1] / 2), TRUE);

  // Every opening is recorded, a cancelled one too: Cancel of the sheet replays them all.
  SaveIntValues(m_restoreList, m_variables[0], m_variables[1], m_variables[2], m_variables[3]);
  return TRUE;
}

void CIntParamDlg::OnChangeSecond() {
  if (m_template != IDD_REBAR_EDIT_HALF) return;
  const int32_t second = static_cast<int32_t>(::GetDlgItemInt(m_hWnd, IDC_PARAM_1, nullptr, TRUE));
  ::SetDlgItemInt(m_hWnd, IDC_PARAM_2, static_cast<UINT>(second >> 1), TRUE);
}

void CIntParamDlg::OnOK() {
  for (int i = 0; i < 4; ++i) {
    if (!m_variables[i] || !::GetDlgItem(m_hWnd, FIELD_ID[i])) continue;
    *m_variables[i] = static_cast<int32_t>(::GetDlgItemInt(m_hWnd, FIELD_ID[i], nullptr, TRUE));
  }
  EndDialog(IDOK);
}
