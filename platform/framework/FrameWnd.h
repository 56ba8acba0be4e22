// CFrameWnd: the framework's frame window: loaded from a resource id (menu, accelerators, icon, title), laying out
// its control bars around the client pane, the status-bar prompts of commands, routing commands to the active view
// and the application, and the frame title.
#pragma once

#include "platform/framework/ControlBar.h"
#include "platform/framework/Lists.h"

#include "resources/shared.h"
// Frame styles beside the window styles: the title carries the active document's name, after the frame's title
// unless FWS_PREFIXTITLE puts it first.
#define FWS_ADDTOTITLE 0x00008000L
#define FWS_PREFIXTITLE 0x00004000L
#define FWS_SNAPTOBARS 0x00002000L

// The framework's strings: the application title, the idle prompt of the status bar, the prompts of the system
// commands (0xEF00 + (command - 0xF000) / 16) and of the window-list entries.
#define AFX_IDS_APP_TITLE 0xE000
#define AFX_IDS_IDLEMESSAGE 0xE001
#define AFX_IDS_HELPMODEMESSAGE 0xE002
#define AFX_IDS_SCFIRST 0xEF00
#define AFX_IDS_MDICHILD 0xEF1F
// The first command of the window list of an MDI frame's Window menu.
#define AFX_IDM_FIRST_MDICHILD 0xFF00

// Commands that show and hide the standard bars (checked while the bar shows).
#define ID_VIEW_TOOLBAR 0xE800
#define ID_VIEW_STATUS_BAR 0xE801

class CDockBar;
class CDockState;

class CFrameWnd : public CWnd {
  DECLARE_DYNCREATE(CFrameWnd)

 public:
  // Create's default rectangle: the system's default position and size.
  static const CRect rectDefault;

  CFrameWnd();
  ~CFrameWnd() override;

  BOOL IsFrameWnd() const override { return TRUE; }

  // Creation. LoadFrame takes the title (the string's text up to its first line break), the menu, the accelerators
  // and the class icon from the resources with id nIDResource; the views' WM_INITIALUPDATE follows when no creation
  // context is given.
  virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                         CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
  // The menu named lpszMenuName (if any) is loaded from the resources and becomes the frame's menu bar. A frame
  // that cannot be made (no such class, parent, menu or window) deletes itself, as frames do when their window goes.
  virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
                      const RECT& rect = rectDefault, CWnd* pParentWnd = nullptr, LPCTSTR lpszMenuName = nullptr,
                      DWORD dwExStyle = 0, CCreateContext* pContext = nullptr);
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  // What fills the frame between the bars; the plain frame has nothing to make.
  virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);

  // Layout: the bars along the edges (RepositionBars), the client pane AFX_IDW_PANE_FIRST in what is left, less
  // m_rectBorder. Calls do not nest.
  virtual void RecalcLayout(BOOL bNotify = TRUE);
  void DelayRecalcLayout(BOOL bNotify = TRUE) { m_nIdleFlags |= idleLayout | (bNotify ? idleNotify : 0); }

  // Activation: shown (nCmdShow, or shown normally when hidden and restored when minimized) and brought to the top.
  virtual void ActivateFrame(int nCmdShow = -1);
  // The frame whose view has the commands: itself; an MDI frame answers with its active child.
  virtual CFrameWnd* GetActiveFrame() { return this; }
  // The window acting as the frame's view, asked for commands before the frame (the program has no view class).
  CWnd* GetActiveView() const { return m_pViewActive; }
  void SetActiveView(CWnd* pViewNew, BOOL bNotify = TRUE);

  // Control bars: the frame keeps every bar made as its child.
  void AddControlBar(CControlBar* pBar);
  void RemoveControlBar(CControlBar* pBar);
  CControlBar* GetControlBar(UINT nID);
  // Shows or hides the bar (with its floating frame) and lays the frame out again (bDelay: the bar changes and the
  // frame is laid out at the next idle time).
  void ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay);

  // Docking. EnableDocking makes the dock bars of the sides in dwDockStyle (CBRS_ALIGN_ bits), top and bottom
  // first, so that they span the frame's width and the sides fit between them.
  void EnableDocking(DWORD dwDockStyle);
  // Docks the bar in dock bar nDockBarID (0: the first side it may dock on, top, bottom, left, right); with a
  // screen rectangle it goes into the row and place the rectangle falls on, without one into a new last row.
  void DockControlBar(CControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = nullptr);
  void DockControlBar(CControlBar* pBar, CDockBar* pDockBar, LPCRECT lpRect = nullptr);
  // Floats the bar in a mini frame whose top-left goes to the screen point; dwStyle's alignment orients it
  // (CBRS_ALIGN_TOP or CBRS_ALIGN_BOTTOM: horizontal).
  void FloatControlBar(CControlBar* pBar, CPoint point, DWORD dwStyle = CBRS_ALIGN_TOP);
  // The dock state: where each bar is; setting it moves the bars that exist and passes over entries for bars
  // that do not.
  void GetDockState(CDockState& state) const;
  void SetDockState(const CDockState& state);
  // The dock state through the application's profile under lpszProfileName.
  void SaveBarState(LPCTSTR lpszProfileName) const;
  void LoadBarState(LPCTSTR lpszProfileName);
  DWORD m_dwDockStyle = 0;

  // Prompts: the text of string nID up to its first line break, empty when there is none.
  virtual void GetMessageString(UINT nID, CString& rMessage) const;
  // The window that shows the prompts: the status bar (AFX_IDW_STATUS_BAR).
  virtual CWnd* GetMessageBar();
  void SetMessageText(LPCTSTR lpszText);
  void SetMessageText(UINT nID);

  // The title. With FWS_ADDTOTITLE the document's (here the active child's) name is added to m_strTitle.
  CString GetTitle() const { return m_strTitle; }
  void SetTitle(LPCTSTR lpszTitle) { m_strTitle = lpszTitle ? lpszTitle : ""; }
  virtual void OnUpdateFrameTitle(BOOL bAddToTitle);
  void UpdateFrameTitleForDocument(LPCTSTR lpszDocName);
  void DelayUpdateFrameTitle() { m_nIdleFlags |= idleTitle; }
  // The menu bar to show for the active child (hMenuAlt) or the frame's own.
  virtual void OnUpdateFrameMenu(HMENU hMenuAlt);
  virtual HACCEL GetDefaultAccelerator();

  BOOL PreTranslateMessage(MSG* pMsg) override;
  // Commands go to the active view, then the frame, then the application.
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

  enum IdleFlags { idleMenu = 1, idleTitle = 2, idleNotify = 4, idleLayout = 8 };

  BOOL m_bAutoMenuEnable = TRUE;   // menu items without a handler are disabled
  CPtrList m_listControlBars;      // of CControlBar*
  CRect m_rectBorder;              // kept free around the client pane
  HMENU m_hMenuDefault = nullptr;  // the frame's own menu
  HACCEL m_hAccelTable = nullptr;
  UINT m_nIDHelp = 0;
  UINT m_nIDTracking = 0;     // the command whose prompt the menu is showing
  UINT m_nIDLastMessage = 0;  // the prompt shown last
  int m_nWindow = -1;         // the window number added to the title (-1 none)
  UINT m_nIdleFlags = 0;

 protected:
  void PostNcDestroy() override;  // frames live on the heap and delete themselves

  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  // WM_CREATE's work with the creation context (an MDI child finds it inside its MDICREATESTRUCT).
  int OnCreateHelper(LPCREATESTRUCT lpcs, CCreateContext* pContext);
  afx_msg void OnDestroy();
  afx_msg void OnClose();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnSetFocus(CWnd* pOldWnd);
  afx_msg void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
  afx_msg void OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu);
  afx_msg void OnDropFiles(HDROP hDropInfo);
  afx_msg LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
  afx_msg void OnUpdateControlBarMenu(CCmdUI* pCmdUI);
  afx_msg BOOL OnBarCheck(UINT nID);

  CString m_strTitle;
  CWnd* m_pViewActive = nullptr;
  BOOL m_bInRecalcLayout = FALSE;

  DECLARE_MESSAGE_MAP()
};
