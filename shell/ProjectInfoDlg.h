// "Proje Genel": the descriptive data of the open project: its seven texts, three areas and two storey counts.
#pragma once

#include "platform/framework.h"
#include "ui/BaseDialog.h"
#include "ui/NumericEdit.h"

class CProjectInfoDlg : public CBaseDialog {
 public:
  explicit CProjectInfoDlg(CWnd* parent);

  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  CNumericEdit m_numbers[5];
};
