// The one-line text input dialog: a prompt from the string table and an edit that fills the caller's buffer.
#pragma once

#include <string>

#include "ui/BaseDialog.h"

class CInputDlg : public CDialog {
 public:
  // `text` holds `size` bytes with the terminator; the edit starts with its text and takes at most size - 1
  // characters, which OK copies back. Cancel leaves the buffer as it was.
  CInputDlg(UINT promptId, char* text, int size, CWnd* parent = nullptr);

  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  std::string m_prompt;
  char* m_text;
  int m_size;
};
