// "Sürekli Temel Ayarları": the defaults of new strip foundations, or one foundation being edited, and the window's
// strip-foundation counter.
#pragma once

#include "platform/framework.h"
#include "structure/MemberTextPages.h"
#include "structure/TwoNodeMember.h"
#include "ui/BaseSheet.h"
#include "ui/ColorButton.h"
#include "ui/NumericEdit.h"

class CDrawingWnd;

// The section (flange heights and widths, stem, level), the axis alignment, the name and the two outline colours.
// Given the name of a foundation being edited it shows and renames it; without one it edits the window's counter,
// the number the next foundation is named by.
class CStripFoundationGeneralPage : public COrvPropertyPage {
 public:
  // Where the axis lies on the stem: its left face, its right face, its middle, or the offset typed.
  enum Alignment : int {
    ALIGN_UPPER = EDGE_ALIGN_UPPER,
    ALIGN_UNDER = EDGE_ALIGN_UNDER,
    ALIGN_MIDDLE = EDGE_ALIGN_MIDDLE,
    ALIGN_DEFINED = EDGE_ALIGN_DEFINED
  };

  CStripFoundationGeneralPage(CDrawingWnd* window, char* foundationName);

  BOOL OnInitDialog() override;
  // A size, level or typed offset that is no number of its range keeps the page, with its message.
  BOOL OnKillActive() override;
  void OnOK() override;

  int GetAlignment() const { return m_alignment; }

 protected:
  afx_msg void OnAlignUpper();
  afx_msg void OnAlignUnder();
  afx_msg void OnAlignMiddle();
  afx_msg void OnAlignDefined();
  afx_msg void OnThicknessChange();
  DECLARE_MESSAGE_MAP()

 private:
  // The offset follows the thickness unless the alignment leaves it to the user.
  void ApplyOffsetRule();

  CDrawingWnd* m_window;
  char* m_foundationName;  // the edited foundation's ENTITYID; null for the defaults
  CNumericEdit m_edits[10];
  CNumericEdit m_nameEdit;  // the counter's number, while the defaults are edited
  CColorButton m_innerColor;
  CColorButton m_outerColor;
  int m_alignment = ALIGN_MIDDLE;
  double m_thickness = 0;  // as shown
  double m_offset = 0;     // as shown
  bool m_opened = false;   // the thickness rule waits until the page has filled its fields
};

// The name and size texts: heights, colours, fonts, offsets, which corners they go to, and the combined text.
class CStripFoundationTextsPage : public CMemberTextsPage {
 public:
  CStripFoundationTextsPage();

 protected:
  CTextStyleFields StyleFields() override;
  CTextPlacementFields PlacementFields() override;
};

// The bent-up bars: their angle, the smallest and largest share in the total, and whether they are doubled.
class CStripFoundationStaticPage : public COrvPropertyPage {
 public:
  CStripFoundationStaticPage();

  BOOL OnInitDialog() override;
  BOOL OnKillActive() override;
  void OnOK() override;
  void DoDataExchange(CDataExchange* pDX) override;

 private:
  CNumericEdit m_edits[3];
  BYTE m_doubleBentUp = 0;
};

// Edits the strip-foundation block of the object settings in place: each page's OK writes its controls back, Cancel
// nothing.
class CStripFoundationSettingsSheet : public CBaseSheet {
 public:
  // `foundationName` is the name of the foundation being edited (renamed on OK), null for the defaults.
  CStripFoundationSettingsSheet(CDrawingWnd* window, char* foundationName);

  CStripFoundationGeneralPage m_general;
  CStripFoundationTextsPage m_texts;
  CStripFoundationStaticPage m_static;
};
