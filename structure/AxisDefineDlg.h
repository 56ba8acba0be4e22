// "Aks Tanımla": one new axis, parallel to a named axis at a distance or from typed co-ordinates, in one row.
#pragma once

#include "platform/framework.h"
#include "ui/BaseDialog.h"
#include "ui/GridCtrl.h"

class CAxis;
class CDrawingWnd;

// Opens on the window's proposed name, with the axis made last as the base of the next offset and the caret on the
// distance, so that a row of parallel axes is typed as distance, Enter, Enter, distance, and so on.
class CAxisDefineDlg : public CBaseDialog {
 public:
  explicit CAxisDefineDlg(CDrawingWnd* window);

  BOOL OnInitDialog() override;
  void OnOK() override;

  // Each is true when an axis was made (and added, with its undo record, and the window regenerated).
  bool CreateFromGrid();
  bool CreateOffsetAxis(const CAxis* axis);
  bool CreateAxis(double x1, double y1, double x2, double y2);

  CGridCtrl m_grid;

 protected:
  // The grid's notification: after a complete input the next Enter goes to OK.
  afx_msg LRESULT OnEditDone(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  CDrawingWnd* m_window;
};
