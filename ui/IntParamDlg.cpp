// The "Donatı Edit" dialog of the design sheets: retypes one group of bars, up to four whole numbers.
#include "ui/IntParamDlg.h"

#include <cstdlib>

#include "foundation/LinkedList.h"
#include "resources/ui.h"

namespace {
constexpr int FIELD_ID[4] = {IDC_PARAM_0, IDC_PARAM_1, IDC_PARAM_2, IDC_PARAM_3};
}  // namespace

BEGIN_MESSAGE_MAP(CIntParamDlg, CBaseDialog)
ON_EN_CHANGE(IDC_PARAM_1, OnChangeSecond)
END_MESSAGE_MAP()

CIntParamDlg::CIntParamDlg(CWnd* parent, int32_t* first, int32_t* second, int32_t* third, int32_t* fourth,
                           UINT templateId, CLinkedList* openings)
    : CBaseDialog(parent, templateId),
      m_variables{first, second, third, fourth},
      m_template(templateId),
      m_openings(openings) {}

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

  if (m_openings) {
    auto* opening = static_cast<IntParamOpening*>(std::malloc(sizeof(IntParamOpening)));
    if (opening) {
      for (int i = 0; i < 4; ++i) {
        opening->values[i] = m_variables[i] ? *m_variables[i] : 0;
        opening->variables[i] = m_variables[i];
      }
      opening->zero = 0;
      m_openings->Append(opening);
    }
  }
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
