// "A2 - A3 Düzensizliği Kontrolü": the two parameters of the floor-slab shear check across a cut, asked before the
// calculation report writes it.
#pragma once

#include "platform/framework.h"
#include "ui/BaseDialog.h"
#include "ui/NumericEdit.h"

// Edits the calculation report settings' delta and axis side; OK stores both, Cancel neither.
class CA2A3ParamsDlg : public CBaseDialog {
 public:
  explicit CA2A3ParamsDlg(CWnd* parent);

  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  CNumericEdit m_delta;
};
