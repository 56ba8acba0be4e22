// "Tarama Ayarları": the hatch settings of new hatches, the line-family values, the pattern files of the "HATCH"
// folder with a preview of the chosen one, and the bitmap pattern with its background.
#pragma once

#include <cstdint>

#include "drafting/HatchPattern.h"
#include "ui/BaseDialog.h"
#include "ui/ColorButton.h"
#include "ui/HatchButton.h"
#include "ui/NumericEdit.h"

// An owner-drawn button showing a pattern's unit tile four times across and four times down.
class CHatchPreviewButton : public CButton {
 public:
  void DrawItem(LPDRAWITEMSTRUCT item) override;

  CHatchPattern m_pattern;

 protected:
  DECLARE_MESSAGE_MAP()
};

class CHatchSettingsDlg : public CBaseDialog {
 public:
  explicit CHatchSettingsDlg(CWnd* parent);
  ~CHatchSettingsDlg() override;

  BOOL OnInitDialog() override;
  // Zero in a spacing or in the scale keeps the setting it had.
  void OnOK() override;

  const CHatchPreviewButton& GetPreview() const { return m_preview; }

 protected:
  afx_msg void OnPatternChanged();
  afx_msg void OnBitmapHatch();
  DECLARE_MESSAGE_MAP()

 private:
  // The preview takes the file name and reads it; the information line tells its name and default scale.
  void ShowPattern(LPCSTR fileName);

  CNumericEdit m_familyAngle, m_spacing1, m_spacing2, m_angle, m_offset, m_scale;
  CColorButton m_colour, m_background;
  CHatchButton m_bitmap;
  CHatchPreviewButton m_preview;
};
