// The settings of new lights or cameras, or of one light or camera being edited: dialog "Işık Kaynağı Ayarları" for
// lights and "Kamera Ayarları" for cameras.
#include "render/LightSettingsDlg.h"

#include <cstring>

#include "foundation/TextUtils.h"
#include "model/ObjectSettings.h"
#include "render/Light.h"
#include "resources/render.h"
#include "ui/DialogItems.h"

namespace {

// Fills the light or camera dialog from the settings record of one subtype and writes the typed
// values back into that record on OK. OnInitDialog attaches the controls first, then shows and
// enables the fields the subtype uses; OnOK reads by the same subtype tests, so the two have to
// change together. Both reach the record by reference through Record(), so a value taken is stored
// at once. ShowDirection has to run before TakeDirection, because it keeps the text that tells an
// untouched direction from a typed one.
constexpr char kUnsignedChars[] = "0123456789.";
constexpr char kSignedChars[] = "0123456789.-";
constexpr char kDigits[] = "0123456789";

// A direction comes from the two clicks that aimed the light or camera, to as many decimals as a double holds: it is
// shown to three, as the program shows its other angles and lengths.
constexpr char kDirectionFormat[] = "%3.3f";

// An upward look beyond straight up or straight down is refused: the record keeps its value.
void TakeUpwardLook(CWnd* dialog, double& angle) {
  double typed = 0;
  GetDlgItemDouble(dialog, IDC_LIGHT_UPWARD_LOOK, typed, 0);
  // Both limits are accepted: 90 and -90 are stored, while 90.5 leaves the angle as it was and OK
  // still goes through.
  if (typed <= 90 && typed >= -90) angle = typed;
}

}  // namespace

CLightSettingsDlg::CLightSettingsDlg(CWnd* parent, UINT dialogId, int32_t subtype, CWnd* sheet, CDrawObject* object)
    : CBaseDialog(parent, dialogId), m_subtype(subtype), m_sheet(sheet), m_object(object) {}

CLightSettingsDlg::~CLightSettingsDlg() = default;

bool CLightSettingsDlg::IsCamera() const { return m_subtype == LIGHT_SUBTYPE_CAMERA; }

CLightSettings& CLightSettingsDlg::Record() const { return CLight::SettingsOf(m_subtype); }

// GetDlgItem gives null for an item the template does not contain, which lets one class serve both
// templates.
bool CLightSettingsDlg::HasItem(int item) const { return ::GetDlgItem(m_hWnd, item) != nullptr; }

BOOL CLightSettingsDlg::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  // The camera dialog has no light colour, intensity, attenuation, cone or day switch.
  if (HasItem(IDC_LIGHT_COLOR)) m_lightColor.Attach(this, IDC_LIGHT_COLOR);
  m_drawingColor.Attach(this, IDC_LIGHT_DRAWING_COLOR);
  m_textColor.Attach(this, IDC_LIGHT_TEXT_COLOR);
  if (HasItem(IDC_LIGHT_INTENSITY)) m_intensity.SubclassWithChars(this, IDC_LIGHT_INTENSITY, kUnsignedChars);
  if (HasItem(IDC_LIGHT_ATTENUATION)) m_attenuation.SubclassWithChars(this, IDC_LIGHT_ATTENUATION, kUnsignedChars);
  if (HasItem(IDC_LIGHT_CONE)) m_cone.SubclassWithChars(this, IDC_LIGHT_CONE, kSignedChars);
  m_direction.SubclassWithChars(this, IDC_LIGHT_DIRECTION, kSignedChars);
  m_height.SubclassWithChars(this, IDC_LIGHT_HEIGHT, kSignedChars);
  m_upwardLook.SubclassWithChars(this, IDC_LIGHT_UPWARD_LOOK, kSignedChars);
  m_number.SubclassWithChars(this, IDC_LIGHT_NUMBER, kDigits);
  m_lean.SubclassWithChars(this, IDC_LIGHT_LEAN, kSignedChars);
  // Without the settings there is no record to show: the controls are attached but not filled, and
  // OnOK makes the same test before it writes.
  if (!g_objectSettings) return TRUE;
  const CLightSettings& record = Record();
  m_lightColor.SetColorIndex(record.m_lightColor);
  m_drawingColor.SetColorIndex(record.m_drawingColor);
  m_textColor.SetColorIndex(record.m_textColor);
  ::CheckDlgButton(m_hWnd, IDC_LIGHT_ACTIVE_BY_DAY, record.m_activeByDay ? BST_CHECKED : BST_UNCHECKED);
  ::SetDlgItemInt(m_hWnd, IDC_LIGHT_NUMBER, static_cast<UINT>(record.m_number), TRUE);
  SetDlgItemDouble(this, IDC_LIGHT_HEIGHT, record.m_height);
  // The camera branch returns early, so the light fields below are not touched and the caption is
  // not replaced.
  if (IsCamera()) {
    SetDlgItemDouble(this, IDC_LIGHT_LEAN, record.m_leanAngle);
    ShowDirection(record.m_direction);
    SetDlgItemDouble(this, IDC_LIGHT_UPWARD_LOOK, record.m_upwardLookAngle);
    for (int item : {IDC_LIGHT_LEAN, IDC_LIGHT_DIRECTION, IDC_LIGHT_UPWARD_LOOK}) EnableDlgItem(this, item, 1);
    return TRUE;
  }
  SetDlgItemDouble(this, IDC_LIGHT_INTENSITY, record.m_intensity);
  EnableDlgItem(this, IDC_LIGHT_INTENSITY, 1);
  EnableDlgItem(this, IDC_LIGHT_COLOR, 1);
  if (m_subtype == LIGHT_SUBTYPE_SPOT) {
    SetDlgItemDouble(this, IDC_LIGHT_CONE, record.m_coneOpening);
    EnableDlgItem(this, IDC_LIGHT_CONE, 1);
  }
  // A point light has no aim: its attenuation, direction and upward look are neither filled nor
  // enabled here.
  if (m_subtype == LIGHT_SUBTYPE_DIRECTED || m_subtype == LIGHT_SUBTYPE_SPOT) {
    SetDlgItemDouble(this, IDC_LIGHT_ATTENUATION, record.m_attenuation);
    SetDlgItemDouble(this, IDC_LIGHT_UPWARD_LOOK, record.m_upwardLookAngle);
    ShowDirection(record.m_direction);
    for (int item : {IDC_LIGHT_ATTENUATION, IDC_LIGHT_UPWARD_LOOK, IDC_LIGHT_DIRECTION}) EnableDlgItem(this, item, 1);
  }
  // A subtype other than directed and spot falls through to the point caption.
  const UINT caption = m_subtype == LIGHT_SUBTYPE_DIRECTED ? IDS_DIRECTED_LIGHT_SETTINGS
                       : m_subtype == LIGHT_SUBTYPE_SPOT   ? IDS_SPOT_LIGHT_SETTINGS
                                                           : IDS_POINT_LIGHT_SETTINGS;
  char text[RES_STRING_SIZE];
  ::SetWindowTextA(m_hWnd, CopyResString(text, sizeof text, caption));
  return TRUE;
}

// The text is read back from the control, not formatted a second time, so that TakeDirection
// compares like with like. A direction of 33.3333333 is shown and kept as 33.333.
void CLightSettingsDlg::ShowDirection(double direction) {
  SetDlgItemDoubleFmt(this, IDC_LIGHT_DIRECTION, direction, kDirectionFormat);
  ::GetDlgItemTextA(m_hWnd, IDC_LIGHT_DIRECTION, m_shownDirection, sizeof m_shownDirection);
}

void CLightSettingsDlg::TakeDirection(double& direction) {
  // The direction as shown, not typed over, is the one the record holds to the last decimal.
  char text[sizeof m_shownDirection] = "";
  ::GetDlgItemTextA(m_hWnd, IDC_LIGHT_DIRECTION, text, sizeof text);
  // With 33.3333333 in the record and 33.333 untouched in the control, the record keeps
  // 33.3333333; reading the control would cut it to 33.333. Typing the same digits again counts as
  // untouched.
  if (std::strcmp(text, m_shownDirection) == 0) return;
  GetDlgItemDouble(this, IDC_LIGHT_DIRECTION, direction, 0);
}

void CLightSettingsDlg::OnOK() {
  if (g_objectSettings) {
    CLightSettings& record = Record();
    // The camera dialog has no such control, so the camera record keeps its light colour.
    if (HasItem(IDC_LIGHT_COLOR)) record.m_lightColor = m_lightColor.GetColorIndex();
    record.m_drawingColor = m_drawingColor.GetColorIndex();
    record.m_textColor = m_textColor.GetColorIndex();
    if (HasItem(IDC_LIGHT_ACTIVE_BY_DAY))
      record.m_activeByDay = ::IsDlgButtonChecked(m_hWnd, IDC_LIGHT_ACTIVE_BY_DAY) == BST_CHECKED ? 1 : 0;
    record.m_number = GetDlgItemIntOr(this, IDC_LIGHT_NUMBER, 0);
    GetDlgItemDouble(this, IDC_LIGHT_HEIGHT, record.m_height, 0);
    // The branches read only fields that OnInitDialog filled for the subtype. Reading the others
    // would put the contents of unfilled controls into the record.
    if (IsCamera()) {
      TakeUpwardLook(this, record.m_upwardLookAngle);
      GetDlgItemDouble(this, IDC_LIGHT_LEAN, record.m_leanAngle, 0);
      TakeDirection(record.m_direction);
    } else {
      GetDlgItemDouble(this, IDC_LIGHT_INTENSITY, record.m_intensity, 0);
      if (m_subtype == LIGHT_SUBTYPE_SPOT) GetDlgItemDouble(this, IDC_LIGHT_CONE, record.m_coneOpening, 0);
      if (m_subtype == LIGHT_SUBTYPE_DIRECTED || m_subtype == LIGHT_SUBTYPE_SPOT) {
        TakeUpwardLook(this, record.m_upwardLookAngle);
        GetDlgItemDouble(this, IDC_LIGHT_ATTENUATION, record.m_attenuation, 0);
        TakeDirection(record.m_direction);
      }
    }
  }
  CBaseDialog::OnOK();
}
