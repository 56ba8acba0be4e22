// "Etiket Ayarları": the colours, note font and height, end mark and arrowhead size of new labels, or of one label
// being edited.
#pragma once

#include "ui/BaseDialog.h"
#include "ui/ColorButton.h"
#include "ui/FontButton.h"
#include "ui/NumericEdit.h"

// Edits the label settings record; an object edit brackets it with the label's StoreDefaults and LoadDefaults. OK
// stores every field, Cancel nothing.
class CLabelSettingsDlg : public CBaseDialog {
 public:
  explicit CLabelSettingsDlg(CWnd* parent);
  ~CLabelSettingsDlg() override;

  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  CColorButton m_lineColor;
  CColorButton m_textColor;
  CFontButton m_font;
  CNumericEdit m_textHeight;
  CNumericEdit m_markWidth;
  CNumericEdit m_markLength;
};
