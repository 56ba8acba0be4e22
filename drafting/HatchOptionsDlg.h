// The bitmap-hatch chooser "Tarama Seçenekleri": 62 pattern swatches, the active pattern and its two colours.
#pragma once

#include <cstdint>

#include "ui/BaseDialog.h"
#include "ui/ColorButton.h"

class CHatchOptionsDlg;

// One swatch of the chooser: shows the pattern bitmap of its own control number, or, for the active pattern, the
// selected pattern in the chosen colours.
class CHatchSwatchButton : public CButton {
 public:
  void Attach(CHatchOptionsDlg* owner, int id, int32_t foreground, int32_t background);
  using CWnd::Attach;
  void DrawItem(LPDRAWITEMSTRUCT item) override;

  CHatchOptionsDlg* m_owner = nullptr;
  int32_t m_id = 0;  // control number, and for the active pattern the selected bitmap
  int32_t m_foreground = 500;
  int32_t m_background = 7;

 protected:
  DECLARE_MESSAGE_MAP()
};

class CHatchOptionsDlg : public CBaseDialog {
 public:
  static constexpr int SWATCH_COUNT = 62;

  // With `showColours` off the colour texts and buttons are hidden and the colours come back unchanged.
  CHatchOptionsDlg(CWnd* parent, bool showColours);
  ~CHatchOptionsDlg() override;

  BOOL OnInitDialog() override;
  void OnOK() override;

  // Set before the modal run, read after OK.
  int32_t m_colour = 500;
  int32_t m_background = 7;
  int32_t m_bitmapId = 25001;

  // Runs the dialog as the hatch buttons open it (ui/DraftingServices.h).
  static bool Run(CWnd* parent, bool showColours, int32_t& bitmapId, int32_t& colour, int32_t& background);

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  afx_msg void OnSwatch(UINT id);
  DECLARE_MESSAGE_MAP()

 private:
  // Opens the palette on one of the two colours; OK there gives the active pattern and the button the new colour.
  void ChooseColour(CColorButton& button, int32_t& colour);

  bool m_showColours;
  CHatchSwatchButton m_swatches[SWATCH_COUNT];
  CHatchSwatchButton m_active;
  CColorButton m_colourButton;
  CColorButton m_backgroundButton;
};
