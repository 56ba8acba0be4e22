// The menu bar: a command bar of menu buttons in place of the frame's Windows menu, with the maximised child's
// system menu and caption buttons at its ends.
#pragma once

#include "platform/framework.h"
#include "ui/FrameBarLinks.h"
#include "ui/OrvToolBar.h"

class COrvToolbarMenuButton;

class COrvMenuBar : public COrvToolBar, public CFrameMenuBar {
  DECLARE_SERIAL(COrvMenuBar)

 public:
  COrvMenuBar();
  ~COrvMenuBar() override;

  BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT nID = AFX_IDW_TOOLBAR) override;
  // The registry holds the default menu's buttons; the bar shows the current menu's before and after.
  BOOL LoadState(LPCTSTR registryPath, int index, int subId) override;
  BOOL SaveState(LPCTSTR registryPath, int index, int subId) override;
  BOOL CanBeRestored() const override { return TRUE; }
  // The default menu's buttons rebuilt from the menu resource.
  BOOL RestoreOriginalState() override;
  void AdjustLayout() override;
  BOOL OnSendCommand(COrvToolbarButton* button) override;
  void OnChangeHot(int index) override;
  void OnCustomizeMode(BOOL on) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
  CSize CalcDynamicLayout(int nLength, DWORD nMode) override;

  void CreateFromMenu(HMENU menu, BOOL makeDefault, BOOL saveCurrent);
  void RestoreMaximizeButtons();
  BOOL GotoPrevMenu();
  BOOL GotoNextMenu();
  BOOL SetOpenMenuButton(COrvToolbarMenuButton* button);
  void ClearHot();
  void RemoveCommandItems(UINT command);
  void InsertRecentFileItem(int position, UINT command, LPCTSTR numberText, LPCTSTR path);
  int GetOpenIndex() const { return m_openIndex; }
  BOOL IsMaximizedMode() const { return m_maximizedMode; }
  // Opens the menu button at the index with its first item selected.
  void OpenMenuWithFirstItem(int index);

  // CFrameMenuBar
  void SetDefaultMenuId(UINT menuId) override { m_defaultMenuId = static_cast<int>(menuId); }
  void BuildFromMenu(HMENU menu) override { CreateFromMenu(menu, TRUE, FALSE); }
  BOOL OnMenuChar(UINT character) override;
  void SetMaximizeMode(BOOL maximized, CWnd* child) override;

  HMENU m_hMenu = nullptr;
  CWnd* m_frame = nullptr;
  BOOL m_maximizedMode = FALSE;
  BOOL m_savedMaximizedMode = FALSE;
  HMENU m_hDefaultMenu = nullptr;
  int m_openIndex = -1;
  HMENU m_childSysMenu = nullptr;
  HICON m_childIcon = nullptr;
  int m_defaultMenuId = 0;

 protected:
  BOOL IsApplicationMenuBar() const override { return TRUE; }
  COrvToolbarMenuButton* FindOpenMenuButton(int* index = nullptr) const;
  COrvToolbarMenuButton* MenuButtonAt(int index) const;
  int LastMenuIndex() const;
  CWnd* ActiveChild() const;
  void AddMaximizeButtons();
  void RemoveMaximizeButtons();
  // The buttons of the menu's items, replacing all buttons.
  void BuildButtons(HMENU menu);
  // Leaves maximised mode for a change of contents; TRUE when it was on.
  BOOL LeaveMaximizedMode();
  // Shows the current menu's kept buttons again (and the maximised child's, when `maximized`).
  void ShowCurrentMenuState(BOOL maximized);
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnKillFocus(CWnd* pNewWnd);
  afx_msg LRESULT OnOpenMenuMessage(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()
};
