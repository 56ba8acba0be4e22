// The single footing design parameters dialog "Tekil Temel Parametreleri", on the footing part of the design settings.
#pragma once

#include "ui/BaseDialog.h"
#include "ui/NumericEdit.h"

class CFootingParamDlg : public CBaseDialog {
 public:
  explicit CFootingParamDlg(CWnd* parent);

  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  CNumericEdit m_fields[4];
};
