// "Çatı Yüzeyi Ayarları": the roof plane part of the object settings (elevation, thickness, slope, colour, texture
// and the reference line's display).
#pragma once

#include "ui/BaseDialog.h"
#include "ui/ColorButton.h"
#include "ui/NumericEdit.h"
#include "ui/TextureButton.h"

// Edits the roof plane settings; the object edit command opens it for a roof plane between StoreDefaults and
// LoadDefaults. The thickness is shown in centimetres, the slope in percent.
class CRoofPlaneDialog : public CBaseDialog {
 public:
  explicit CRoofPlaneDialog(CWnd* parent);

  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  CNumericEdit m_elevation;
  CNumericEdit m_thickness;
  CNumericEdit m_slope;
  CColorButton m_color;
  CTextureButton m_texture;
};
