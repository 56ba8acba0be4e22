// "Kolon Bildirim": every column of a storey with its name, sizes, offsets, growth limits and levels, edited as a
// table and written back as one undo step.
#pragma once

#include <vector>

#include "platform/framework.h"
#include "structure/ShownCells.h"
#include "ui/BaseDialog.h"
#include "ui/GridCtrl.h"

class CDrawingWnd;

// One row per column in the window's object set order. Changing a size moves the offset of the row by the growth
// limits ticked, so that the faces the column may not grow past stay where they are.
class CColumnTableDlg : public CBaseDialog {
 public:
  explicit CColumnTableDlg(CDrawingWnd* window);

  BOOL OnInitDialog() override;
  void OnOK() override;

  CGridCtrl m_grid;

 protected:
  // The grid's notification: a committed size edit moves the row's offset.
  afx_msg LRESULT OnCellChanged(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  CDrawingWnd* m_window;
  BYTE m_filling = 0;  // the dialog is writing cells itself
  // The sizes in centimetres each row showed last, exact (not rounded), to measure a size change against.
  std::vector<double> m_xSizes;
  std::vector<double> m_ySizes;
  // The size and offset cells as each row showed them: an untouched cell keeps the column's exact value.
  CShownCells m_shown;
};
