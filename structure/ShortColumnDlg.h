// The question whether the selected columns count as short columns.
#pragma once

#include "ui/BaseDialog.h"

class CShortColumnDlg : public CBaseDialog {
 public:
  explicit CShortColumnDlg(CWnd* parent = nullptr);

  BOOL OnInitDialog() override;
  void OnOK() override;

  int m_shortColumn = 0;  // the check box's state, in and out
};
