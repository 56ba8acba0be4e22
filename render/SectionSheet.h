// The sheet "Kesit": the settings of a section (what it takes in, how its line shows in plans, the colours and
// hatches of its drawing), edited on the section record of the object settings.
#pragma once

#include <array>

#include "platform/framework.h"
#include "ui/BaseSheet.h"
#include "ui/ColorButton.h"
#include "ui/FontButton.h"
#include "ui/HatchButton.h"
#include "ui/NumericEdit.h"

// "Genel Ayarlar": the name and description, the storeys and the object kinds.
class CSectionGeneralPage : public COrvPropertyPage {
 public:
  CSectionGeneralPage();

  BOOL OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(CDataExchange* pDX) override;

 private:
  // The check boxes' bytes between opening and OK, in the order of the page's table.
  std::array<BYTE, 11> m_checks = {};
};

// "Plan": the symbol's font, text height, line type, style, arrow size, colours and text level.
class CSectionSettingsPage : public COrvPropertyPage {
 public:
  CSectionSettingsPage();

  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  CFontButton m_font;
  CNumericEdit m_textHeight;
  CNumericEdit m_arrowSize;
  CNumericEdit m_textLevel;
  CColorButton m_markerColor;
  CColorButton m_textColor;
};

// "Kesit": the colours of the drawing, the far distance, and per hatch class its switch, pattern file, colour, fill
// style and bitmap swatch.
class CSectionViewPage : public COrvPropertyPage {
 public:
  CSectionViewPage();

  BOOL OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(CDataExchange* pDX) override;

  CHatchButton& Swatch(int hatchClass) { return m_swatches[static_cast<size_t>(hatchClass)]; }

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  CColorButton m_cutColor;
  CColorButton m_visibleColor;
  CColorButton m_farColor;
  CNumericEdit m_farDistance;
  std::array<CColorButton, 3> m_hatchColors;
  std::array<CHatchButton, 3> m_swatches;
  std::array<BYTE, 3> m_hatchOn = {};
};

// Runs modally on g_objectSettings' section record: each page's OK writes its controls back, Cancel nothing.
class CSectionSheet : public CBaseSheet {
 public:
  explicit CSectionSheet(CWnd* parent);
  ~CSectionSheet() override;

  CSectionGeneralPage m_general;
  CSectionSettingsPage m_plan;
  CSectionViewPage m_view;
};
