// The project drawings dialog: every drawing window of the project listed, opened, closed, raised or deleted.
#pragma once

#include "platform/framework.h"
#include "ui/BaseDialog.h"
#include "ui/IconListCtrl.h"

class CDrawingWnd;
class CProject;

class CProjectDrawingsDlg : public CBaseDialog {
 public:
  explicit CProjectDrawingsDlg(CWnd* parent);

  BOOL OnInitDialog() override;
  // Storey windows first, then the free drawings, each with its icon and whether it is open.
  void FillList();
  CIconListCtrl& GetList() { return m_list; }

 protected:
  // Closes the open windows of the selected rows and opens the closed ones.
  afx_msg void OnToggle();
  // After the question, the selected windows go with their storeys or from the project; the base storey stays.
  afx_msg void OnDelete();
  // The first selected row's window, opened when closed, comes to the top.
  afx_msg void OnBringToTop();
  DECLARE_MESSAGE_MAP()

 private:
  void ShowState(int row, const CDrawingWnd* window);

  CIconListCtrl m_list;
};
