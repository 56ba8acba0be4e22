// "Metraj Rapor Ayarları": the reports, mode, element groups and font of the quantity take-off, and the button that
// writes it.
#pragma once

#include "platform/framework.h"
#include "shell/StructCommand.h"
#include "ui/BaseDialog.h"

class CQuantityReportDlg : public CBaseDialog {
 public:
  explicit CQuantityReportDlg(CWnd* parent);

  BOOL OnInitDialog() override;
  // Stores the checked mode and font, then the boxes; "İptal" stores nothing.
  void OnOK() override;

  // The radio of each mode, 991 to 995.
  static int ModeRadio(int32_t mode);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  afx_msg void OnSelectAll();
  afx_msg void OnSelectNone();
  afx_msg void OnCreateReport();
  DECLARE_MESSAGE_MAP()

 private:
  void CheckGroups(bool on);
};

// The provider of "&Metraj" in the report menu: the dialog, modal over the main frame.
class CQuantityReportAction : public CStructuralAction {
 public:
  void Run(const StructuralCall& call) override;
};
CStructuralAction& QuantityReportAction();
