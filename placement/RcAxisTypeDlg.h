// "Betonarme Aksı Tipi": a design strip's bar type, working shape and valid width.
#pragma once

#include "ui/BaseDialog.h"
#include "ui/NumericEdit.h"

struct CSlabStrip;

class CRcAxisTypeDlg : public CBaseDialog {
 public:
  CRcAxisTypeDlg(CWnd* parent, CSlabStrip* strip);

  BOOL OnInitDialog() override;
  // Writes into the strip: the dialog changes it only on OK.
  void OnOK() override;

 private:
  CNumericEdit m_width;
  CSlabStrip* m_strip;  // not owned
};
