// "Kesit Kot Ayarları": the type, size, direction, fill, colours, font, offsets and decimals of new section
// elevation marks, or of one mark being edited.
#pragma once

#include "ui/BaseDialog.h"
#include "ui/ColorButton.h"
#include "ui/FontButton.h"
#include "ui/NumericEdit.h"

// Edits the section elevation settings record; an object edit brackets it with the mark's StoreDefaults and
// LoadDefaults. OK stores every field, Cancel nothing.
class CSectionElevationDlg : public CBaseDialog {
 public:
  explicit CSectionElevationDlg(CWnd* parent);
  ~CSectionElevationDlg() override;

  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  CColorButton m_textColor;
  CColorButton m_lineColor;
  CColorButton m_symbolColor;
  CFontButton m_font;
  CNumericEdit m_sizeUnit;
  CNumericEdit m_firstOffset;
  CNumericEdit m_secondOffset;
  CNumericEdit m_textHeight;
  CNumericEdit m_textDx;
  CNumericEdit m_textDy;
  CNumericEdit m_decimals;
};
