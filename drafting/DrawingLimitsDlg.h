// "Çizim Sınırları Ayarları": the corners of the visible area of the active drawing window, set anew for that
// window or for every drawing window of the project.
#pragma once

#include "ui/BaseDialog.h"
#include "ui/NumericEdit.h"

class CDrawingWnd;

class CDrawingLimitsDlg : public CBaseDialog {
 public:
  explicit CDrawingLimitsDlg(CDrawingWnd* parent);

  BOOL OnInitDialog() override;
  void OnOK() override;

 protected:
  void DoDataExchange(CDataExchange* exchange) override;

 private:
  CDrawingWnd* m_window;  // the active drawing window, not owned
  CNumericEdit m_edits[4];
};
