// "Ölçülendirme Ayarları": the defaults of new dimensions, or one dimension being edited, on two pages.
#pragma once

#include <array>

#include "platform/framework.h"
#include "ui/BaseSheet.h"
#include "ui/ColorButton.h"
#include "ui/FontButton.h"
#include "ui/NumericEdit.h"

class CDrawingWnd;

// Colours, text height and decimals, the rows drawn, the text position, extension lines, marks and unit.
class CDimensionGeneralPage : public COrvPropertyPage {
 public:
  CDimensionGeneralPage();

  BOOL OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(CDataExchange* pDX) override;

 private:
  CColorButton m_textColor;
  CColorButton m_lineColor;
  CColorButton m_terminatorColor;
  CNumericEdit m_edits[4];
  // The check boxes' bytes between opening and OK: rows 1 to 4, offset option, consider columns and plaster.
  std::array<BYTE, 7> m_checks = {};
};

// The font, the sizes of marks and lines, and where texts are put.
class CDimensionAdvancedPage : public COrvPropertyPage {
 public:
  CDimensionAdvancedPage();

  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  CFontButton m_font;
  CNumericEdit m_edits[6];
};

// Edits the dimension block of the object settings in place: each page's OK writes its controls back, Cancel
// nothing.
class CDimensionSettingsSheet : public CBaseSheet {
 public:
  explicit CDimensionSettingsSheet(CDrawingWnd* window);

  CDimensionGeneralPage m_general;
  CDimensionAdvancedPage m_advanced;
};
