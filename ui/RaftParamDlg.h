// The raft slab design parameters dialog "Radye Döşemesi Parametreleri", on the raft part of the design settings.
#pragma once

#include "ui/BaseDialog.h"
#include "ui/NumericEdit.h"

class CRaftParamDlg : public CBaseDialog {
 public:
  explicit CRaftParamDlg(CWnd* parent);

  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  CNumericEdit m_fields[8];
};
