// "Açılım Ayarları": what every detail drawing reads of the design settings: colours, sheet size and scale, text
// factor, drawing options, and the margins and distances of the sheet layout.
#pragma once

#include <array>

#include "platform/framework.h"
#include "ui/BaseSheet.h"
#include "ui/ColorButton.h"
#include "ui/NumericEdit.h"

// A paper the list offers: its name and its size in millimetres as listed, width first.
struct PaperSize {
  char name[256];
  double width;
  double height;
};

// Colours, sheet width and height, scale, text factor, the paper list with its two orientations, and the options.
// The paper list only fills the width and height fields; they reach the settings on OK.
class CDetailGeneralPage : public COrvPropertyPage {
 public:
  CDetailGeneralPage();

  BOOL OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(CDataExchange* pDX) override;

  static constexpr int PAPER_COUNT = 5;
  const PaperSize& GetPaper(int index) const { return m_papers[static_cast<size_t>(index)]; }

 protected:
  afx_msg void OnPaperChanged();
  DECLARE_MESSAGE_MAP()

 private:
  void SelectCurrentPaper();

  std::array<PaperSize, PAPER_COUNT> m_papers{};
  std::array<CColorButton, 8> m_colors;
  std::array<CNumericEdit, 4> m_edits;
  CListBox m_paperList;
};

// The sheet layout's margins and distances in millimetres; an emptied field is stored as 0.
class CDetailMarginsPage : public COrvPropertyPage {
 public:
  CDetailMarginsPage();

  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  std::array<CNumericEdit, 7> m_edits;
};

// Edits the detail-drawing settings in place: each page's OK writes its fields back.
class CDetailDrawingSettingsSheet : public CBaseSheet {
 public:
  explicit CDetailDrawingSettingsSheet(CWnd* parent);

  CDetailGeneralPage m_general;
  CDetailMarginsPage m_margins;
};

// "A&çılım Ayarları" runs the sheet over the main frame; registered while the layer's services are installed.
void RegisterDetailSettingsAction(bool on);
