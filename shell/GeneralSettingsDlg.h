// "Genel Ayarlar": the plan windows' colours, picking and nodes, the autosave, the primitive objects' colour and line
// type and the general options, stored as the defaults and, on request, copied into every open window.
#pragma once

#include "platform/framework.h"
#include "ui/BaseDialog.h"
#include "ui/ColorButton.h"
#include "ui/NumericEdit.h"

class CGeneralSettingsDlg : public CBaseDialog {
 public:
  explicit CGeneralSettingsDlg(CWnd* parent);

  BOOL OnInitDialog() override;
  void OnOK() override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;

 private:
  // The colour buttons in the order of their controls: background, grid, selected, primitive objects, axis
  // boundary, column axes, nodes.
  static constexpr int kColourCount = 7;
  CColorButton m_colours[kColourCount];
  CNumericEdit m_nodeRadius;
  CNumericEdit m_nodeSnap;
  CNumericEdit m_pickDistance;
  CNumericEdit m_autosaveMinutes;
};
