// "Çatı Yüzeyi Ayarları": the roof plane part of the object settings (elevation, thickness, slope, colour, texture
// and the reference line's display).
#include "architecture/RoofPlaneDialog.h"

#include <cstring>
#include <string>

#include "model/ObjectSettings.h"
#include "model/SettingsRecord.h"
#include "resources/architecture.h"
#include "ui/DialogItems.h"

CRoofPlaneDialog::CRoofPlaneDialog(CWnd* parent) : CBaseDialog(parent, IDD_ROOF_PLANE_SETTINGS) {}

BOOL CRoofPlaneDialog::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  m_elevation.SubclassWithChars(this, IDC_ROOF_PLANE_ELEVATION, "0123456789.-");
  m_thickness.SubclassWithChars(this, IDC_ROOF_PLANE_THICKNESS, "0123456789.");
  m_slope.SubclassWithChars(this, IDC_ROOF_PLANE_SLOPE, "0123456789.-");
  m_color.Attach(this, IDC_ROOF_PLANE_COLOR);
  m_texture.Attach(this, IDC_ROOF_PLANE_TEXTURE);
  if (!g_objectSettings) return TRUE;
  const CRoofPlaneSettings& settings = g_objectSettings->m_roofPlane;
  SetDlgItemDouble(this, IDC_ROOF_PLANE_ELEVATION, settings.m_elevation);
  SetDlgItemDouble(this, IDC_ROOF_PLANE_THICKNESS, settings.m_thickness);
  SetDlgItemDouble(this, IDC_ROOF_PLANE_SLOPE, settings.m_slope);
  m_color.SetColorIndex(settings.m_color);
  // A stored record need not end its text.
  m_texture.SetTexture(std::string(settings.m_texture, strnlen(settings.m_texture, sizeof settings.m_texture)).c_str());
  ::CheckDlgButton(m_hWnd, IDC_ROOF_PLANE_SHOW_REFERENCE, settings.m_showReference ? BST_CHECKED : BST_UNCHECKED);
  return TRUE;
}

void CRoofPlaneDialog::OnOK() {
  if (g_objectSettings) {
    CRoofPlaneSettings& settings = g_objectSettings->m_roofPlane;
    GetDlgItemDouble(this, IDC_ROOF_PLANE_ELEVATION, settings.m_elevation, 0);
    // A slab of no thickness would not be seen: such an entry keeps the old thickness.
    GetDlgItemDouble(this, IDC_ROOF_PLANE_THICKNESS, settings.m_thickness, 1);
    GetDlgItemDouble(this, IDC_ROOF_PLANE_SLOPE, settings.m_slope, 0);
    settings.m_color = m_color.GetColorIndex();
    char texture[64] = {};
    m_texture.GetTextureName(texture);
    SetSettingsText(settings.m_texture, texture);
    settings.m_showReference = ::IsDlgButtonChecked(m_hWnd, IDC_ROOF_PLANE_SHOW_REFERENCE) == BST_CHECKED ? 1 : 0;
  }
  CBaseDialog::OnOK();
}
