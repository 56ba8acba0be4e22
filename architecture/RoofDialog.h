// "Çatı Ayarları": the roof part of the object settings (elevation, slab and gutter sizes, colours, textures).
#pragma once

#include "ui/BaseDialog.h"
#include "ui/ColorButton.h"
#include "ui/NumericEdit.h"
#include "ui/TextureButton.h"

// Edits the roof settings; the object edit command opens it for a roof between StoreDefaults and LoadDefaults. The
// slab and gutter sizes are shown in centimetres.
class CRoofDialog : public CBaseDialog {
 public:
  explicit CRoofDialog(CWnd* parent);

  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  CNumericEdit m_elevation;
  CNumericEdit m_thickness;
  CNumericEdit m_offset;
  CNumericEdit m_gutterThickness;
  CNumericEdit m_gutterHeight;
  CColorButton m_color;
  CColorButton m_gutterColor;
  CTextureButton m_texture;
  CTextureButton m_gutterTexture;
};
