// "Noktasal-Çizgisel Yük Ayarları": the defaults of new point and linear loads in the load block of the settings.
#pragma once

#include "ui/BaseDialog.h"
#include "ui/ColorButton.h"
#include "ui/NumericEdit.h"

// Edits g_objectSettings's load block: the two point-load values, the two line-load values, the colour and the
// eccentricity switch. Cancel leaves the block as it was.
class CLoadSettingsDlg : public CBaseDialog {
 public:
  explicit CLoadSettingsDlg(CWnd* parent = nullptr);

  BOOL OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(CDataExchange* pDX) override;

  int m_useEccentricity = 0;  // the check box, through data exchange

 private:
  CNumericEdit m_edits[4];
  CColorButton m_color;
};
