// The frame bar manager: the command-bar frame's menu bar, the popup menus open on it, and the user's own
// toolbars in their range of control identifiers.
#pragma once

#include "platform/framework.h"

class CDockState;
class CFrameMenuBar;
class CFramePopupMenu;
class CLinkedList;
class COrvMDIFrameWnd;
class COrvToolBar;

class CFrameBarManager {
 public:
  explicit CFrameBarManager(COrvMDIFrameWnd* frame);
  virtual ~CFrameBarManager();
  CFrameBarManager(const CFrameBarManager&) = delete;
  CFrameBarManager& operator=(const CFrameBarManager&) = delete;

  // Custom toolbars: each keeps its state under `registryPath` with its identifier appended.
  void SetCustomToolbarsInfo(LPCTSTR registryPath, int firstId, int lastId);
  // Creates the custom toolbars that have a saved state, docked in the frame.
  void CreateCustomToolbars();
  void SaveCustomToolbars();
  // The custom toolbar at that 0-based position, or null.
  COrvToolBar* GetCustomToolbar(int index) const;
  int GetCustomToolbarCount() const { return static_cast<int>(m_customToolbars.GetCount()); }
  BOOL IsCustomToolbar(const CControlBar* bar) const;
  // The list owns the bars it holds; removing gives the bar back to the caller.
  void AddCustomToolbar(COrvToolBar* bar);
  BOOL RemoveCustomToolbar(COrvToolBar* bar);
  int GetFirstCustomId() const { return m_firstCustomId; }
  int GetLastCustomId() const { return m_lastCustomId; }
  LPCTSTR GetRegistryPath() const { return m_registryPath; }
  // TRUE when every entry is floating or names a control bar of the frame.
  BOOL IsDockStateValid(const CDockState& state) const;

  // Menu bar: called by the bar when its window is created; the frame's Windows menu goes.
  void AttachMenuBar(CFrameMenuBar* menuBar);
  CFrameMenuBar* GetMenuBar() const { return m_menuBar; }
  HMENU GetDefaultMenu() const { return m_defaultMenu; }

  // Popup menus.
  BOOL ForwardKeyToPopup(UINT virtualKey);
  // TRUE when the click at the screen point lay outside every open popup menu and closed the active one.
  BOOL CloseOnClickOutside(int screenX, int screenY);
  CFramePopupMenu* GetActivePopup() const { return m_activePopup; }
  // The window handles of the popup menus now open, in the order they opened.
  int GetPopupWindowCount() const;

 private:
  friend class COrvMDIFrameWnd;
  // The active popup's window when it still exists.
  HWND ActivePopupWindow() const;

  int m_firstCustomId = -1;
  int m_lastCustomId = -1;
  CObList m_customToolbars{10};  // COrvToolBar*, in identifier order; owned
  CString m_registryPath;
  CFrameMenuBar* m_menuBar = nullptr;
  HMENU m_defaultMenu = nullptr;
  COrvMDIFrameWnd* m_frame;
  CFramePopupMenu* m_activePopup = nullptr;
  CLinkedList* m_popupWindows;  // HWND of each open popup menu
};
