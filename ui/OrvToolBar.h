// The program's own toolbar: a custom-drawn control bar of button objects, shared images, tool tips with
// shortcuts, and the base of the menu bar and of the bar inside every popup menu.
#pragma once

#include "platform/framework.h"
#include "ui/ToolbarButton.h"

class CLinkedList;
class CToolbarImages;
class COrvToolBar;
class CToolbarDropTarget;

// Class-wide state of the command bars (built before the application object).
extern CObList g_allToolbars;      // every live toolbar, in creation order
extern BOOL g_customizeMode;       // TRUE while the customization sheet is open
extern BOOL g_showToolTips;        // tool tips on every bar; stored with every serialized bar
extern CSize g_defaultButtonSize;  // 22 x 22
extern CSize g_defaultImageSize;   // 16 x 15
extern HCURSOR g_toolbarCursor;    // shown while a button is resized

// A mnemonic of the bar: the button and the upper-case character after the "&" in its text.
struct ToolbarMnemonic {
  COrvToolbarButton* button;
  char character;
};

class COrvToolBar : public CToolBar {
  DECLARE_SERIAL(COrvToolBar)

 public:
  COrvToolBar();
  ~COrvToolBar() override;

  // Operations the menu bar and the popup menu bar may replace.
  BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT nID = AFX_IDW_TOOLBAR) override;
  virtual BOOL LoadState(LPCTSTR registryPath, int index, int subId);
  virtual BOOL SaveState(LPCTSTR registryPath, int index, int subId);
  virtual BOOL RemoveStateFromRegistry(LPCTSTR registryPath, int index, int subId);
  virtual BOOL CanBeRestored() const;
  virtual BOOL RestoreOriginalState();
  virtual CSize CalcSize();
  virtual void DrawButton(CDC* pDC, COrvToolbarButton* button, CToolbarImages* images, BOOL highlight);
  virtual void DrawDropMarker(CDC* pDC);
  virtual int HitTest(CPoint point) const;
  virtual void AdjustLayout();
  // FALSE: the bar sends the command itself.
  virtual BOOL OnSendCommand(COrvToolbarButton* button);
  virtual int GetRowHeight() const;
  virtual BOOL AllowHighlightDisabled() const;
  virtual void OnChangeHot(int index);
  virtual void DrawSeparator(CDC* pDC, const CRect& rect, BOOL horizontal);
  virtual BOOL OnKey(UINT key);
  virtual void OnCustomizeMode(BOOL on);

  // Framework operations.
  void Serialize(CArchive& ar) override;
  INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
  CSize CalcDynamicLayout(int nLength, DWORD nMode) override;
  void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
  void RecalcDelayShow(AFX_SIZEPARENTPARAMS* lpLayout) override;
  void DoPaint(CDC* pDC) override;
  void GetItemRect(int index, LPRECT rect) const;

  // Buttons.
  BOOL LoadToolBar(UINT resourceId, BOOL useSharedImages);
  BOOL SetButtons(const UINT* commands, int count, BOOL useSharedImages);
  int InsertButton(const COrvToolbarButton* button, int index = -1);
  int InsertButtonObject(COrvToolbarButton* button, int index = -1);
  int InsertSeparator(int index = -1);
  void RemoveAllButtons();
  BOOL RemoveButton(int index);
  int CommandToIndex(UINT command) const;
  int ButtonToIndex(const COrvToolbarButton* button) const;
  COrvToolbarButton* GetButton(int index) const;
  int GetButtonCount() const { return m_buttons.GetCount(); }
  void SetButtonStyle(int index, UINT style);
  UINT GetButtonStyle(int index) const;
  void SetButtonText(int index, LPCTSTR text);
  void InvalidateButton(int index);
  COrvToolbarButton* GetHotButton() const;
  int GetHotIndex() const { return m_hotIndex; }
  int GetPressedIndex() const { return m_pressedIndex; }
  static int GetCommandButtons(UINT command, CObList& buttons);
  // The command's label: the part of its string-table text after the first newline (empty without one).
  static CString GetCommandLabel(UINT command);
  static BOOL SetCustomizeMode(BOOL on);
  BOOL IsMessageFromButtonControl(const COrvToolbarButton* button) const;
  void UpdateButton(int index);
  void ShowCommandMessageString(UINT command);
  BOOL IsHorizontal() const { return (m_dwStyle & CBRS_ORIENT_HORZ) != 0; }
  // Rebuilds m_mnemonics from the buttons' texts.
  void RebuildMnemonics();
  CLinkedList* GetMnemonics() const { return m_mnemonics; }

  // Customization editing (OrvToolBarEditing.cpp): buttons dragged between bars while customizing.
  virtual DROPEFFECT OnDragEnter(COleDataObject* data, DWORD keyState, CPoint point);
  virtual DROPEFFECT OnDragOver(COleDataObject* data, DWORD keyState, CPoint point);
  virtual void OnDragLeave();
  virtual BOOL OnDrop(COleDataObject* data, DROPEFFECT effect, CPoint point);
  // The insertion index for a drop at the point (-1: none) and the marker showing it.
  virtual int FindDropIndex(CPoint point, CRect& marker) const;
  virtual COrvToolbarButton* CreateDroppedButton(COleDataObject* data);
  int GetSelectedIndex() const { return m_selectedIndex; }
  // TRUE while the bar's buttons are being edited: customization is on and the bar is not one whose contents are
  // fixed (the buttons' own context menu stays a menu while customizing).
  BOOL IsCustomizing() const { return g_customizeMode && !m_fixedContents; }
  // The button being dragged off this bar leaves it now (its bar is going before the drag ends).
  void RemoveDraggedButton();
  BOOL IsResizing() const { return m_resizing; }
  // The window of the buttons' context menu while it is open, or null.
  HWND GetButtonMenuWindow() const { return m_buttonMenu && ::IsWindow(m_buttonMenu) ? m_buttonMenu : nullptr; }

  // Layout (OrvToolBarLayout.cpp).
  int WrapToolBar(int width);
  void SizeToolBar(int length, BOOL lengthIsHeight);
  CSize CalcLayout(DWORD mode, int length);

  int m_firstImage = 0;  // this bar's first image in g_toolbarImages
  int m_resourceId = 0;  // toolbar resource the bar was loaded from (0: none)
  BOOL m_menuMode = FALSE;
  BOOL m_fixedContents = FALSE;  // never edited while customizing

 protected:
  // TRUE for the application's menu bar, whose presses open menus at once (the menu bar answers).
  virtual BOOL IsApplicationMenuBar() const { return FALSE; }
  // The size a button takes in this bar, measured with the bar's font.
  CSize MeasureButton(CDC* pDC, COrvToolbarButton* button, BOOL horizontal);
  void CancelTracking();
  void ClearMnemonics();
  BOOL UpdateOneButton(int index, CCmdTarget* target, BOOL disableIfNoHandler);
  // TRUE when the buttons follow each other along x in rows (a popup menu stacks its items whatever its style).
  virtual BOOL IsLaidOutInRows() const { return IsHorizontal(); }
  // How the buttons' context menu shows one of its commands for the button.
  virtual void GetButtonMenuState(UINT command, const COrvToolbarButton* button, BOOL* enabled, BOOL* checked) const;
  // The buttons' context menu for the selected button, at a screen point or, from the keyboard, near the client
  // corner.
  void ShowButtonMenu(CPoint screen, BOOL fromKeyboard);
  void CloseButtonMenu();
  // Every bar's: a press anywhere on the bars or another context menu ends the open one.
  static void CloseButtonMenus();
  // Within the zone at the right edge of a resizable button that starts resizing it.
  BOOL IsInResizeZone(const COrvToolbarButton* button, CPoint point) const;
  // Inverts the 2-pixel outline of m_resizeRect over the bar and its controls: drawn once it shows, twice it is gone.
  void InvertResizeOutline();
  void EndResize(CPoint point, BOOL apply);

  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnMouseLeave();
  afx_msg void OnCancelMode();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnSysColorChange();
  afx_msg void OnSetFocus(CWnd* pOldWnd);
  afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
  afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
  afx_msg void OnNcPaint();
  afx_msg LRESULT OnNcHitTest(CPoint point);
  afx_msg void OnContextMenu(CWnd* pWnd, CPoint pos);
  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
  afx_msg void OnButtonMenuCommand(UINT id);
  afx_msg void OnUpdateButtonMenuCommand(CCmdUI* pCmdUI);
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  DECLARE_MESSAGE_MAP()

 protected:           // the message-map declaration leaves its section private
  CObList m_buttons;  // COrvToolbarButton*, display order; owned
  int m_pressedIndex = -1;
  int m_hotIndex = -1;
  int m_selectedIndex = -1;
  int m_dropIndex = -1;
  CRect m_dropRect;
  HPEN m_dropPen = nullptr;
  COrvToolbarButton* m_dragButton = nullptr;
  CPoint m_dragStart{-1, -1};
  BOOL m_resizing = FALSE;
  CRect m_resizeRect;
  BOOL m_mouseTracked = FALSE;
  CPoint m_lastMouse{-1, -1};
  CLinkedList* m_mnemonics = nullptr;          // ToolbarMnemonic*, owned
  CToolbarDropTarget* m_dropTarget = nullptr;  // owned; registered while the window exists
  HWND m_buttonMenu = nullptr;                 // the buttons' context menu while it is open

  // A press while customizing: selects the button and drags it (OrvToolBarEditing.cpp).
  void OnCustomizeButtonDown(UINT nFlags, CPoint point);
  void RegisterDropTarget();
  void RevokeDropTarget();
};
