// The multiple-document frame on which the command bars live: its Windows menu gives way to the menu bar, clicks
// elsewhere close the popup menus, keys reach an open popup menu, and no command runs while the bars are customized.
#pragma once

#include "platform/framework.h"
#include "ui/FrameBarManager.h"

class CFramePopupMenu;
class CLinkedList;

// Registered messages of the command bars (built before the application object).
extern UINT g_msgToolbarCustomize;  // sent by the customization sheet: wParam 1 when it starts, 0 when it ends
extern UINT g_msgToolbarCreate;
extern UINT g_msgToolbarDelete;

// The Window menu lists at most this many open windows; more are reached through "Diğer Pencereler".
constexpr int kWindowMenuListed = 21;
constexpr UINT kFirstWindowCommand = 3000;   // the n-th open window
constexpr UINT kActiveWindowCommand = 2999;  // the active window when it is not among the listed ones
constexpr UINT kMoreWindowsCommand = 0xFF09;

class COrvMDIFrameWnd : public CMDIFrameWnd {
  DECLARE_DYNCREATE(COrvMDIFrameWnd)

 public:
  COrvMDIFrameWnd();

  CFrameBarManager m_barManager{this};

  BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                 CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
  BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  // With a menu bar attached the frame keeps no Windows menu, whatever child is active.
  void OnUpdateFrameMenu(HMENU hMenuAlt) override;

  // Called by every popup menu when its window has been created, and when it is destroyed.
  void OnShowPopupMenu(CFramePopupMenu* popup);
  void OnClosePopupMenu(CFramePopupMenu* popup);

  // The open child windows in the order they opened (CWnd*), listed in the Window menu; the main frame keeps it.
  virtual CLinkedList* GetOpenChildWindows() { return nullptr; }

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  afx_msg LRESULT OnMenuChar(UINT nChar, UINT nFlags, CMenu* pMenu);
  afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
  DECLARE_MESSAGE_MAP()

 private:
  void AddWindowList(CFramePopupMenu* popup);
};
