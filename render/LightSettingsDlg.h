// The settings of new lights or cameras, or of one light or camera being edited: dialog "Işık Kaynağı Ayarları" for
// lights and "Kamera Ayarları" for cameras.
#pragma once

#include <cstdint>

#include "ui/BaseDialog.h"
#include "ui/ColorButton.h"
#include "ui/NumericEdit.h"

class CDrawObject;
struct CLightSettings;

// Edits the light record of the object settings, or the camera record for subtype 4; only the fields of the subtype
// are shown and taken. OK stores them, Cancel nothing. An object edit brackets it with the object's StoreDefaults
// and LoadDefaults.
class CLightSettingsDlg : public CBaseDialog {
 public:
  // The dialog template is IDD_LIGHT_SETTINGS or IDD_CAMERA_SETTINGS; the sheet and the object it was opened for may
  // be null.
  CLightSettingsDlg(CWnd* parent, UINT dialogId, int32_t subtype, CWnd* sheet, CDrawObject* object);
  ~CLightSettingsDlg() override;

  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  bool IsCamera() const;
  CLightSettings& Record() const;
  bool HasItem(int item) const;
  void ShowDirection(double direction);
  // Reads the direction into the record unless its text is still the one shown.
  void TakeDirection(double& direction);

  int32_t m_subtype;
  CWnd* m_sheet;           // not owned
  CDrawObject* m_object;   // not owned
  CColorButton m_lightColor;
  CColorButton m_drawingColor;
  CColorButton m_textColor;
  CNumericEdit m_intensity;
  CNumericEdit m_attenuation;
  CNumericEdit m_cone;
  CNumericEdit m_direction;
  CNumericEdit m_height;
  CNumericEdit m_upwardLook;
  CNumericEdit m_number;
  CNumericEdit m_lean;
  char m_shownDirection[64] = "";
};
