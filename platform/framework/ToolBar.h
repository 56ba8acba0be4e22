// CToolBar: the base of the program's toolbars: the bar window (double-clicks, arrow cursor, button face), the
// toolbar's bar styles and the layout hooks; the program's own toolbar places and draws its buttons itself.
#pragma once

#include "platform/framework/ControlBar.h"

class CToolBar : public CControlBar {
  DECLARE_DYNAMIC(CToolBar)

 public:
  CToolBar();

  // The CBRS_ bits of dwStyle become the bar style, the rest the window style. The identifier is the bar's child
  // id (the standard toolbar's by default).
  virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT nID = AFX_IDW_TOOLBAR);
  virtual BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = 0, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP,
                        CRect rcBorders = CRect(0, 0, 0, 0), UINT nID = AFX_IDW_TOOLBAR);

  // The size of a button and of the images on it; the default layout sizes the bar to one button.
  void SetSizes(SIZE sizeButton, SIZE sizeImage);
  CSize GetButtonSize() const { return m_sizeButton; }

  // The bare toolbar is one button deep across its length (with its borders and gripper).
  CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
  // The program's toolbar answers the LM_ modes itself; the base gives the fixed layout in the mode's direction.
  CSize CalcDynamicLayout(int nLength, DWORD nMode) override;
  // The base has no items to update.
  void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

  CSize m_sizeButton{23, 22};
  CSize m_sizeImage{16, 15};
};
