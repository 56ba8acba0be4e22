// "Yazı Objesi Ayarları": the letter height, line spacing, colour and font of new texts, or of one text being edited.
#pragma once

#include "ui/BaseDialog.h"
#include "ui/ColorButton.h"
#include "ui/FontButton.h"
#include "ui/NumericEdit.h"

// Edits the text fields of the drafting settings record; an object edit brackets it with the text's StoreDefaults
// and LoadDefaults. OK stores all four, Cancel nothing.
class CTextSettingsDlg : public CBaseDialog {
 public:
  explicit CTextSettingsDlg(CWnd* parent);
  ~CTextSettingsDlg() override;

  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  CNumericEdit m_height;
  CNumericEdit m_lineSpacing;
  CColorButton m_color;
  CFontButton m_font;
};
