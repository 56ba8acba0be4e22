// The dialog that moves the selected objects of a drawing window to a layer chosen from the window's layers.
#pragma once

#include <vector>

#include "platform/framework.h"
#include "ui/BaseDialog.h"

class CDrawingWnd;
class CDrawObject;

class CSetLayerDlg : public CBaseDialog {
 public:
  CSetLayerDlg(CDrawingWnd* window, std::vector<CDrawObject*> selected, CWnd* parent);

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;

 protected:
  void OnOK() override;
  void OnCancel() override;
  afx_msg void OnListDoubleClick();
  DECLARE_MESSAGE_MAP()

  // Moves the selected objects to the layer, in one undo step.
  void MoveTo(int32_t layerId);

  CDrawingWnd* m_window;  // not owned
  std::vector<CDrawObject*> m_selected;
  CListBox m_list;
};
