// The question whether the selected columns' top nodes are freed from their storey.
#pragma once

#include "ui/BaseDialog.h"

class CFreeTopColumnDlg : public CBaseDialog {
 public:
  explicit CFreeTopColumnDlg(CWnd* parent = nullptr);

  BOOL OnInitDialog() override;
  void OnOK() override;

  int m_freeTop = 0;  // the check box's state, in and out
};
