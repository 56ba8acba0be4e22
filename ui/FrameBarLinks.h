// What the command-bar frame asks of its menu bar and of the popup menus it tracks.
#pragma once

#include "platform/framework.h"

// A popup menu as the frame sees it: its window, the menu it shows, and the Window menu's list of open windows
// appended to it. The popup menus implement it and announce themselves to the frame when their window is created.
class CFramePopupMenu {
 public:
  virtual ~CFramePopupMenu() = default;
  virtual HWND GetPopupWindow() const = 0;
  virtual HMENU GetPopupMenuHandle() const = 0;
  // Appends an item with no sub-menu and no image; `checked` gives it the check mark.
  virtual void AppendPopupItem(UINT command, LPCTSTR text, BOOL checked) = 0;
  virtual void AppendPopupSeparator() = 0;
};

// The frame's menu bar as the frame sees it. It attaches itself to the frame when its window is created.
class CFrameMenuBar {
 public:
  virtual ~CFrameMenuBar() = default;
  // The menu the bar reloads on a reset.
  virtual void SetDefaultMenuId(UINT menuId) = 0;
  // Builds the bar's buttons from the menu (the bar keeps and restores the menus' customized states).
  virtual void BuildFromMenu(HMENU menu) = 0;
  // TRUE when the character is the mnemonic of one of the bar's menu buttons (the bar opens that menu).
  virtual BOOL OnMenuChar(UINT character) = 0;
  // With a maximised MDI child the bar shows the child's system menu and caption buttons; without, it hides them.
  virtual void SetMaximizeMode(BOOL maximized, CWnd* child) = 0;
};
