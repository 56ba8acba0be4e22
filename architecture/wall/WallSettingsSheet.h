// "Duvar Ayarları": the wall defaults (thickness, alignment, height, unit weight, elevation, plaster, colours, hatch,
// texture and the four extra elevations), or the walls being edited through them.
#pragma once

#include <cstdint>

#include "ui/BaseSheet.h"
#include "ui/ColorButton.h"
#include "ui/HatchButton.h"
#include "ui/NumericEdit.h"
#include "ui/TextureButton.h"

// The alignment choices: where the wall's reference line lies in its band.
enum WallAlignment : int32_t {
  WALL_ALIGN_TOP = 0,      // "&Üst": DELTA 0, the line is the upper edge
  WALL_ALIGN_BOTTOM = 1,   // "&Alt": DELTA = thickness, the line is the lower edge
  WALL_ALIGN_MIDDLE = 2,   // "&Orta": DELTA = thickness / 2, the axis
  WALL_ALIGN_DEFINED = 3,  // "&Tanımlı": the DELTA typed
};

// The alignment a DELTA stands for with the thickness.
int32_t WallAlignmentOf(double delta, double thickness);

class CWallGeneralPage : public COrvPropertyPage {
 public:
  CWallGeneralPage();

  BOOL OnInitDialog() override;
  void OnOK() override;

  int32_t GetAlignment() const { return m_alignment; }
  const CHatchButton& GetHatchButton() const { return m_hatch; }

 protected:
  afx_msg void OnAlignTop();
  afx_msg void OnAlignBottom();
  afx_msg void OnAlignMiddle();
  afx_msg void OnAlignDefined();
  afx_msg void OnThicknessChanged();
  afx_msg void OnHatchClicked();
  DECLARE_MESSAGE_MAP()

 private:
  void ChooseAlignment(int32_t alignment);
  // DELTA from the choice and the thickness field, shown in the DELTA field unless typed there.
  void UpdateAlignment();
  // The DELTA of the choice for the thickness; the typed one for "&Tanımlı".
  double DeltaOfChoice();

  double m_thickness = 0;
  double m_delta = 0;
  int32_t m_alignment = WALL_ALIGN_TOP;
  int32_t m_hatchPattern = 0;
  int32_t m_hatchColor = 0;
  int32_t m_hatchBackColor = 0;
  bool m_initialised = false;
  CNumericEdit m_edits[6];
  CColorButton m_color;
  CColorButton m_plasterColor;
  CHatchButton m_hatch;
  CTextureButton m_texture;
};

// The bottom elevations and extra heights at the wall's two ends (LEFTELEV1, LEFTELEV2, RIGHTELEV1, RIGHTELEV2).
class CWallElevationsPage : public COrvPropertyPage {
 public:
  CWallElevationsPage();

  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  CNumericEdit m_edits[4];
};

// Edits the wall block of the object settings in place: each page's OK writes its controls back, Cancel nothing.
class CWallSettingsSheet : public CBaseSheet {
 public:
  explicit CWallSettingsSheet(CWnd* parent);

  CWallGeneralPage m_general;
  CWallElevationsPage m_elevations;
};
