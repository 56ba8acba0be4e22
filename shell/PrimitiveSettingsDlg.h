// "İlkel Obje Ayarları": the colour, line type and line thickness of new lines, arcs and circles.
#pragma once

#include "platform/framework.h"
#include "ui/BaseDialog.h"
#include "ui/ColorButton.h"

class CPrimitiveSettingsDlg : public CBaseDialog {
 public:
  explicit CPrimitiveSettingsDlg(CWnd* parent);

  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  CColorButton m_colour;
};
