// "Tekil Temel Bildirim": every single footing of a storey with its name, column, sizes, eccentricities and depths,
// edited as a table and written back as one undo step.
#pragma once

#include "platform/framework.h"
#include "ui/BaseDialog.h"
#include "structure/ShownCells.h"
#include "ui/GridCtrl.h"

class CDrawingWnd;

// One row per footing in the window's object set order. The sizes and depths show in whole centimetres; OK writes
// back the cells the user changed, so that a footing left alone keeps its exact sizes, and the regeneration then
// places each footing around its column again.
class CSingleFootingTableDlg : public CBaseDialog {
 public:
  explicit CSingleFootingTableDlg(CDrawingWnd* window);

  BOOL OnInitDialog() override;
  void OnOK() override;

  CGridCtrl m_grid;

 private:
  CDrawingWnd* m_window;
  CShownCells m_shown;
};
