// The one-line text input dialog: a prompt from the string table and an edit that fills the caller's buffer.
#include "ui/InputDlg.h"

#include "foundation/TextUtils.h"
#include "resources/shared.h"

CInputDlg::CInputDlg(UINT promptId, char* text, int size, CWnd* parent)
    : CDialog(IDD_INPUT, parent), m_text(text), m_size(size) {
  char prompt[RES_STRING_SIZE];
  CopyResString(prompt, sizeof prompt, promptId);
  m_prompt = prompt;
}

BOOL CInputDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  ::SendDlgItemMessageA(m_hWnd, IDC_INPUT_EDIT, EM_LIMITTEXT, static_cast<WPARAM>(m_size > 1 ? m_size - 1 : 0), 0);
  ::SetDlgItemTextA(m_hWnd, IDC_INPUT_EDIT, m_size > 0 ? m_text : "");
  ::SetDlgItemTextA(m_hWnd, IDC_INPUT_PROMPT, m_prompt.c_str());
  return TRUE;
}

void CInputDlg::OnOK() {
  if (m_size > 0) ::GetDlgItemTextA(m_hWnd, IDC_INPUT_EDIT, m_text, m_size);
  EndDialog(IDOK);
}
