// The main frame's status bar: the status text and prompt panes, and the list of drawing windows on a click.
#pragma once

#include "platform/framework.h"

class CMainStatusBar : public CStatusBar {
 public:
  // Visible at the bottom of the frame; pane 0 five times its default width, pane 1 over the rest.
  BOOL CreateIn(CFrameWnd* frame);
  // Lists the open project's drawing windows at a point of the bar's client area (no project: no menu); TRUE when
  // the menu opened.
  BOOL ShowWindowsMenu(CPoint point);

  // More windows than the menu lists end in the framework's more-windows command.
  static constexpr int kListedWindows = 30;
  static constexpr UINT kMoreWindowsCommand = AFX_IDM_FIRST_MDICHILD + 9;

 protected:
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnRButtonDown(UINT flags, CPoint point);
  DECLARE_MESSAGE_MAP()

 private:
  CMenu m_menu;
};
