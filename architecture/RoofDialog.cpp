// "Çatı Ayarları": the roof part of the object settings (elevation, slab and gutter sizes, colours, textures).
#include "architecture/RoofDialog.h"

#include <cstring>
#include <string>

#include "model/ObjectSettings.h"
#include "model/SettingsRecord.h"
#include "resources/architecture.h"
#include "ui/DialogItems.h"
#include "ui/NumericChars.h"

namespace {

// A text field of a settings record, which a stored record need not end.
template <size_t N>
std::string FieldText(const char (&field)[N]) {
  // The length is capped at the field's size: a 64-character field filled to its last character
  // has no terminator, and a plain string copy would read on past it.
  return std::string(field, strnlen(field, N));
}

}  // namespace

CRoofDialog::CRoofDialog(CWnd* parent) : CBaseDialog(parent, IDD_ROOF_SETTINGS) {}

BOOL CRoofDialog::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  // Elevation and overhang accept a sign, since both may be negative; the slab and gutter sizes
  // take unsigned numbers only.
  m_elevation.SubclassWithChars(this, IDC_ROOF_ELEVATION, SIGNED_NUMBER_CHARS);
  m_thickness.SubclassWithChars(this, IDC_ROOF_THICKNESS, UNSIGNED_NUMBER_CHARS);
  m_offset.SubclassWithChars(this, IDC_ROOF_OFFSET, SIGNED_NUMBER_CHARS);
  m_gutterThickness.SubclassWithChars(this, IDC_ROOF_GUTTER_THICKNESS, UNSIGNED_NUMBER_CHARS);
  m_gutterHeight.SubclassWithChars(this, IDC_ROOF_GUTTER_HEIGHT, UNSIGNED_NUMBER_CHARS);
  m_color.Attach(this, IDC_ROOF_COLOR);
  m_gutterColor.Attach(this, IDC_ROOF_GUTTER_COLOR);
  m_texture.Attach(this, IDC_ROOF_TEXTURE);
  m_gutterTexture.Attach(this, IDC_ROOF_GUTTER_TEXTURE);
  // The controls are attached even without settings, so the dialog still opens, with its fields
  // unfilled.
  if (!g_objectSettings) return TRUE;
  const CRoofSettings& settings = g_objectSettings->m_roof;
  SetDlgItemDouble(this, IDC_ROOF_ELEVATION, settings.m_elevation);
  // Shown as stored, in centimetres; the conversion to metres belongs to CRoof::LoadDefaults, not
  // to the dialog.
  SetDlgItemDouble(this, IDC_ROOF_THICKNESS, settings.m_thickness);
  SetDlgItemDouble(this, IDC_ROOF_OFFSET, settings.m_offset);
  SetDlgItemDouble(this, IDC_ROOF_GUTTER_THICKNESS, settings.m_gutterThick);
  SetDlgItemDouble(this, IDC_ROOF_GUTTER_HEIGHT, settings.m_gutterHeight);
  m_color.SetColorIndex(settings.m_color);
  m_gutterColor.SetColorIndex(settings.m_gutterColor);
  m_texture.SetTexture(FieldText(settings.m_roofTexture).c_str());
  m_gutterTexture.SetTexture(FieldText(settings.m_gutterTexture).c_str());
  ::CheckDlgButton(m_hWnd, IDC_ROOF_GUTTER, settings.m_gutter ? BST_CHECKED : BST_UNCHECKED);
  return TRUE;
}

void CRoofDialog::OnOK() {
  // Without settings there is nowhere to store the entries, and the dialog just closes.
  if (g_objectSettings) {
    CRoofSettings& settings = g_objectSettings->m_roof;
    GetDlgItemDouble(this, IDC_ROOF_ELEVATION, settings.m_elevation, 0);
    // A size of nothing would leave no slab or gutter to see: such an entry keeps the old size.
    GetDlgItemDouble(this, IDC_ROOF_THICKNESS, settings.m_thickness, 1);
    GetDlgItemDouble(this, IDC_ROOF_OFFSET, settings.m_offset, 0);
    GetDlgItemDouble(this, IDC_ROOF_GUTTER_THICKNESS, settings.m_gutterThick, 1);
    GetDlgItemDouble(this, IDC_ROOF_GUTTER_HEIGHT, settings.m_gutterHeight, 1);
    settings.m_color = m_color.GetColorIndex();
    settings.m_gutterColor = m_gutterColor.GetColorIndex();
    // One buffer serves both textures in turn, so each name must be copied into the settings
    // before the next is fetched.
    char texture[64] = {};
    m_texture.GetTextureName(texture);
    SetSettingsText(settings.m_roofTexture, texture);
    m_gutterTexture.GetTextureName(texture);
    SetSettingsText(settings.m_gutterTexture, texture);
    // Stored as exactly 1 or 0; any state other than checked counts as no gutter.
    settings.m_gutter = ::IsDlgButtonChecked(m_hWnd, IDC_ROOF_GUTTER) == BST_CHECKED ? 1 : 0;
  }
  // Comes last, so that the controls are read before the base class ends the dialog.
  CBaseDialog::OnOK();
}
