// "Kot Ayarları": the symbol type, frame, sign, sizes, colours, font and text offsets of new elevation marks, or of
// one mark being edited.
#pragma once

#include "ui/BaseDialog.h"
#include "ui/ColorButton.h"
#include "ui/FontButton.h"
#include "ui/NumericEdit.h"

// Edits the elevation mark settings record; an object edit brackets it with the mark's StoreDefaults and
// LoadDefaults. OK stores every field, Cancel nothing.
class CElevationMarkSettingsDlg : public CBaseDialog {
 public:
  explicit CElevationMarkSettingsDlg(CWnd* parent);
  ~CElevationMarkSettingsDlg() override;

  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  CColorButton m_textColor;
  CColorButton m_symbolColor;
  CFontButton m_font;
  CNumericEdit m_symbolSize;
  CNumericEdit m_angle;
  CNumericEdit m_textHeight;
  CNumericEdit m_textDx;
  CNumericEdit m_textDy;
};
