// "Aks Ayarları": the defaults of new axes, or one axis being edited, and the window's naming of new axes.
#pragma once

#include <array>

#include "platform/framework.h"
#include "ui/BaseSheet.h"
#include "ui/ColorButton.h"
#include "ui/FontButton.h"
#include "ui/NumericEdit.h"

class CDrawingWnd;
struct CAxisSettings;

// Names, labels, information text and boundary extension. Given the name of an axis being edited it shows and
// renames that axis and the window's naming state is shown greyed; without one the naming state is edited.
class CAxisGeneralPage : public COrvPropertyPage {
 public:
  CAxisGeneralPage(CDrawingWnd* window, char* axisName);

  BOOL OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(CDataExchange* pDX) override;

 private:
  CDrawingWnd* m_window;
  char* m_axisName;  // the edited axis's ENTITYID; null for the defaults
  CNumericEdit m_nextNumber;
  CNumericEdit m_leftDelta;
  CNumericEdit m_rightDelta;
  // The check boxes' bytes between opening and OK: left label, right label, info text, suffix flag, extension.
  std::array<BYTE, 5> m_checks = {};
};

// The bubbles: radius, text height (or automatic), colours, font, places and the horizontal text.
class CAxisLabelPage : public COrvPropertyPage {
 public:
  CAxisLabelPage();

  BOOL OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(CDataExchange* pDX) override;

 protected:
  afx_msg void OnAutomaticHeight();
  DECLARE_MESSAGE_MAP()

 private:
  CColorButton m_circleColor;
  CColorButton m_textColor;
  CFontButton m_font;
  CNumericEdit m_edits[6];
  BYTE m_horizontalText = 0;
  BYTE m_automaticHeight = 0;
};

// The information text's colour, font, place and height, and the line types and colours inside and outside the
// building contour.
class CAxisAdvancedPage : public COrvPropertyPage {
 public:
  CAxisAdvancedPage();

  BOOL OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(CDataExchange* pDX) override;

 private:
  CColorButton m_infoColor;
  CColorButton m_colorIn;
  CColorButton m_colorOut;
  CFontButton m_font;
  CNumericEdit m_distance;
  CNumericEdit m_height;
  BYTE m_innerLine = 0;
};

// Edits the axis block of the object settings in place: each page's OK writes its controls back, Cancel nothing.
class CAxisSettingsSheet : public CBaseSheet {
 public:
  // `axisName` is the name of the axis being edited (renamed on OK), null for the defaults of new axes.
  CAxisSettingsSheet(CDrawingWnd* window, char* axisName);

  CAxisGeneralPage m_general;
  CAxisLabelPage m_labels;
  CAxisAdvancedPage m_advanced;
};
