// "Aks Bildirim": every axis of a storey by its end points, edited as a table and written back as one undo step.
#pragma once

#include "platform/framework.h"
#include "ui/BaseDialog.h"
#include "ui/GridCtrl.h"

class CDrawingWnd;

// One row per axis in the window's object set order: name, direction type and the four co-ordinates. A horizontal
// row keeps its two y values equal and a vertical one its two x values; an oblique row's are free.
class CAxisTableDlg : public CBaseDialog {
 public:
  explicit CAxisTableDlg(CDrawingWnd* window);

  BOOL OnInitDialog() override;
  void OnOK() override;

  CGridCtrl m_grid;

 protected:
  // The grid's notification: a committed cell edit couples the row's other co-ordinate.
  afx_msg LRESULT OnCellChanged(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  CDrawingWnd* m_window;
  BYTE m_filling = 0;  // the dialog is writing cells itself
};
