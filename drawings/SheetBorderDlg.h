// "Pafta Sınırı Ayarları": the four margins of the sheet border round a plan drawing and its two colours, in the
// detail-drawing settings. They take effect in the next plan drawn.
#pragma once

#include "ui/BaseDialog.h"
#include "ui/ColorButton.h"
#include "ui/NumericEdit.h"

// OK stores the margins (an emptied field as 0) and the colours; Cancel leaves the settings as they were.
class CSheetBorderDlg : public CBaseDialog {
 public:
  explicit CSheetBorderDlg(CWnd* parent = nullptr);

  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  CNumericEdit m_margins[4];
  CColorButton m_textColor;
  CColorButton m_frameColor;
};
