// Popup menus: the borderless window of every drop-down menu, sub-menu and context menu, and the vertical bar of
// menu buttons inside it.
#pragma once

#include "platform/framework.h"
#include "ui/FrameBarLinks.h"
#include "ui/OrvToolBar.h"

class COrvToolbarMenuButton;
class COrvMenuBar;
class COrvPopupMenu;

// Commands whose menu items show their toolbar image beside the text, as the command bars' services answer.
BOOL IsImageAndTextCommand(UINT command);

// Tells the main frame which popup menu is the active one (null: none).
void NotifyPopupShown(COrvPopupMenu* popup);

class COrvPopupMenuBar : public COrvToolBar {
  DECLARE_SERIAL(COrvPopupMenuBar)

 public:
  COrvPopupMenuBar();

  CSize CalcSize() override;
  void AdjustLayout() override;
  BOOL OnSendCommand(COrvToolbarButton* button) override;
  int GetRowHeight() const override { return g_defaultImageSize.cy + 3; }
  BOOL AllowHighlightDisabled() const override { return TRUE; }
  void OnChangeHot(int index) override;
  void DrawSeparator(CDC* pDC, const CRect& rect, BOOL horizontal) override;
  BOOL OnKey(UINT key) override;
  // While customizing: items are dropped by y alone, and whatever is dropped becomes a menu item.
  int FindDropIndex(CPoint point, CRect& marker) const override;
  void DrawDropMarker(CDC* pDC) override;
  COrvToolbarButton* CreateDroppedButton(COleDataObject* data) override;

  BOOL ImportFromMenu(HMENU menu);
  HMENU ExportToMenu();
  void StartDelayedOpen(COrvToolbarMenuButton* button);
  COrvPopupMenu* GetPopup() const;
  // The item whose sub-menu is open, or null.
  COrvToolbarMenuButton* GetOpenSubMenuButton() const;
  void SetHotIndex(int index);

  COrvToolbarMenuButton* m_openerButton = nullptr;
  UINT m_defaultItem = 0;
  COrvToolbarMenuButton* m_delayedOpenButton = nullptr;

 protected:
  void ChooseHot();
  BOOL IsLaidOutInRows() const override { return FALSE; }
  void GetButtonMenuState(UINT command, const COrvToolbarButton* button, BOOL* enabled, BOOL* checked) const override;
  afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
  afx_msg void OnNcPaint();
  afx_msg void OnDestroy();
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  DECLARE_MESSAGE_MAP()
};

class COrvPopupMenu : public CMiniFrameWnd, public CFramePopupMenu {
  DECLARE_DYNCREATE(COrvPopupMenu)

 public:
  COrvPopupMenu();
  ~COrvPopupMenu() override;

  // Shows the menu at the screen point (-1, -1: near the window's client corner); FALSE without a window.
  virtual BOOL Create(CWnd* window, int x, int y, HMENU menu);
  int InsertItem(const COrvToolbarButton* button, int index) { return m_bar.InsertButton(button, index); }
  int InsertSeparator(int index) { return m_bar.InsertSeparator(index); }
  COrvPopupMenu* GetParentPopup() const;
  COrvMenuBar* GetParentMenuBar() const;
  // While customizing, as the popup closes: the edited items (less one being dragged off) go back into the menu
  // button that opened this popup, and up the chain.
  void ExportToParentChain();
  void RecalcLayout(BOOL bNotify = TRUE) override;

  // CFramePopupMenu
  HWND GetPopupWindow() const override { return m_hWnd; }
  HMENU GetPopupMenuHandle() const override { return m_hMenu; }
  void AppendPopupItem(UINT command, LPCTSTR text, BOOL checked) override;
  void AppendPopupSeparator() override;

  BOOL m_closeParentOnDestroy = TRUE;
  COrvToolbarMenuButton* m_parentButton = nullptr;
  COrvPopupMenuBar m_bar;
  HMENU m_hMenu = nullptr;
  int m_x = 0;
  int m_y = 0;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnPaint();
  afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
  afx_msg void OnActivateApp(BOOL bActive, DWORD dwThreadID);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnClose();
  afx_msg void OnDestroy();
  void PostNcDestroy() override;
  DECLARE_MESSAGE_MAP()

 private:
  void CloseByEscape();
  HWND m_parentWindow = nullptr;
};

extern CString g_popupMenuClassName;
