// "Çizim Yardımcıları": a drawing window's ortho, grid snap, axis boundary, contour, grid and node display, set for
// that window and as the defaults of the windows made later.
#pragma once

#include "platform/framework.h"
#include "ui/BaseDialog.h"
#include "ui/NumericEdit.h"

class CDrawingWnd;

class CDrawingAidsDlg : public CBaseDialog {
 public:
  explicit CDrawingAidsDlg(CDrawingWnd* window);

  BOOL OnInitDialog() override;
  // The grid is erased with the old spacing and drawn with the new one; a spacing typed as zero keeps the old one,
  // in the window and in the defaults alike.
  void OnOK() override;

 protected:
  void DoDataExchange(CDataExchange* exchange) override;

 private:
  CDrawingWnd* m_window;  // not owned
  CNumericEdit m_spacingX;
  CNumericEdit m_spacingY;
};
