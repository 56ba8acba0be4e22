// "Kolon Boyutları": the new sizes of the selected columns, as absolute or relative centimetres, or their reversal.
#pragma once

#include "platform/framework.h"
#include "ui/BaseDialog.h"
#include "ui/NumericEdit.h"

// After OK the caller reads the three texts and the two flags. A text with a leading "+" or "-" changes the present
// size, a bare number replaces it; each starts as "+0", no change.
class CColumnSizesDlg : public CBaseDialog {
 public:
  static constexpr int TEXT_SIZE = 256;

  explicit CColumnSizesDlg(CWnd* parent);

  BOOL OnInitDialog() override;
  void OnOK() override;

  char m_longSide[TEXT_SIZE] = "+0";
  char m_shortSide[TEXT_SIZE] = "+0";
  char m_radius[TEXT_SIZE] = "+0";
  BYTE m_reverse = 0;
  BYTE m_allStoreys = 0;

 protected:
  // A reversal needs no sizes: the edits are greyed while it is ticked.
  afx_msg void OnReverseClicked();
  DECLARE_MESSAGE_MAP()

 private:
  CNumericEdit m_edits[3];
};
