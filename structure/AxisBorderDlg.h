// "Aks Sınırı Ayarları": the four margins by which the building contour's box widens into the axis boundary.
#pragma once

#include "platform/framework.h"
#include "ui/BaseDialog.h"
#include "ui/NumericEdit.h"

class CDrawingWnd;

// Edits the window's margins (left, right, top, bottom) directly; a change is one undoable step that extends the
// axes to the new boundary.
class CAxisBorderDlg : public CBaseDialog {
 public:
  explicit CAxisBorderDlg(CDrawingWnd* window);

  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  CDrawingWnd* m_window;
  CNumericEdit m_edits[4];
};
