// CMiniDockFrameWnd: the small pop-up frame a floating control bar sits in, through a floating dock bar; it sizes
// itself to the bar, and its caption drags the bar and docks it again.
#pragma once

#include "platform/framework/DockBar.h"
#include "platform/framework/MiniFrameWnd.h"

class CMiniDockFrameWnd : public CMiniFrameWnd {
  DECLARE_DYNCREATE(CMiniDockFrameWnd)

 public:
  CMiniDockFrameWnd();

  // A pop-up owned by the docking frame, not yet shown; dwBarStyle's alignment orients the bar inside.
  virtual BOOL Create(CWnd* pParent, DWORD dwBarStyle);
  // The bar inside (the first visible one, else the first), or null.
  CControlBar* GetBar() const;
  // Sizes the window around the bar, then lays out the dock bar.
  void RecalcLayout(BOOL bNotify = TRUE) override;

  CDockBar m_wndDockBar;

 protected:
  afx_msg void OnClose();
  afx_msg void OnNcLButtonDown(UINT nHitTest, CPoint point);
  afx_msg void OnNcLButtonDblClk(UINT nHitTest, CPoint point);
  DECLARE_MESSAGE_MAP()
};
