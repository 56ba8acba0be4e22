// The print window dialog: the two corners of the printed part of a drawing, typed or picked in the drawing.
#pragma once

#include "platform/framework.h"
#include "ui/BaseDialog.h"
#include "ui/NumericEdit.h"

// Ends with IDOK (the corners stored), IDCANCEL, or IDC_PRINT_WINDOW_PICK when the user picks the window instead.
class CPrintWindowDlg : public CBaseDialog {
 public:
  // The corners x1, y1, x2, y2 in world units, read on opening and written on OK.
  CPrintWindowDlg(CWnd* parent, double (&corners)[4]);

  BOOL OnInitDialog() override;
  void OnOK() override;

 protected:
  afx_msg void OnPick();
  DECLARE_MESSAGE_MAP()

 private:
  double (&m_corners)[4];
  CNumericEdit m_edits[4];
};
