// "Ölçülendirme Ayarları": the sizes, unit, colours, font and drawn lines of the intersection dimension.
#pragma once

#include "platform/framework.h"
#include "ui/BaseDialog.h"
#include "ui/ColorButton.h"
#include "ui/FontButton.h"
#include "ui/NumericEdit.h"

// Edits the dimension settings record: OK stores every field it shows, Cancel nothing. One class serves the two
// templates: the intersection dimension's and the plan's (menu "Plan Ölçülendirme Ayarları").
class CDimensionSettingsDlg : public CBaseDialog {
 public:
  CDimensionSettingsDlg(CWnd* parent, UINT templateId);
  ~CDimensionSettingsDlg() override;

  BOOL OnInitDialog() override;
  void OnOK() override;

 protected:
  void DoDataExchange(CDataExchange* exchange) override;

 private:
  CColorButton m_textColor;
  CColorButton m_lineColor;
  CColorButton m_tickColor;
  CFontButton m_font;
  CNumericEdit m_edits[6];
  // The total and detail line flags, exchanged with their check boxes.
  BYTE m_total = 0;
  BYTE m_detail = 0;
};

// Makes the plan's dimension settings the provider of their structural menu item, or forgets it.
void RegisterDimensionSettingsAction();
void UnregisterDimensionSettingsAction();
