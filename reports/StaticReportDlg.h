// "Statik Rapor Ayarları": the sections, scope, names and data font of the report of selected sections, and the
// button that makes that report.
#pragma once

#include <array>

#include "platform/framework.h"
#include "ui/BaseDialog.h"

class CDrawingWnd;

class CStaticReportDlg : public CBaseDialog {
 public:
  // `activeWindow`: the active drawing window the report made from the dialog lists.
  CStaticReportDlg(CWnd* parent, CDrawingWnd* activeWindow);

  BOOL OnInitDialog() override;
  void OnOK() override;

  // The check box of each section switch, by switch index; switch 22 has none (0).
  static const std::array<int, 24>& SectionBoxes();

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  afx_msg void OnSelectAll();
  afx_msg void OnSelectNone();
  afx_msg void OnCreateReport();
  DECLARE_MESSAGE_MAP()

 private:
  void CheckSections(bool on);

  CDrawingWnd* m_activeWindow;
};
