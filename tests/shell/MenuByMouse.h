// A person's way to a command of the main frame: the menu bar's title clicked, then the item; and the application's
// message loop that carries the clicks.
#pragma once

#include <gtest/gtest.h>

#include "platform/framework.h"
#include "platform/testing/Input.h"
#include "model/DrawingWndHost.h"
#include "resources/shared.h"
#include "shell/DrawingWnd.h"
#include "shell/MainFrame.h"
#include "ui/OrvMenuBar.h"
#include "ui/OrvPopupMenu.h"
#include "ui/ToolbarButton.h"
#include "ui/ToolbarMenuButton.h"

namespace orv::testing {

// The application's message loop until nothing is left to do: each message passes the windows' pre-translation
// (the menu bar's keys, the frame's accelerators) first.
inline void PumpAsProgram() {
  for (int round = 0; round < 50; ++round) {
    MSG msg;
    bool any = false;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      any = true;
      if (msg.message == WM_QUIT) continue;
      if (!CWnd::WalkPreTranslateTree(nullptr, &msg)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
      }
    }
    if (PumpUntilIdle() == 0 && !any) break;
  }
}

// The title of the frame's menu bar whose menu holds the command, or -1.
inline int MenuTitleOf(CMainFrame* frame, UINT command) {
  COrvMenuBar* bar = frame->GetMenuBar();
  for (int i = 0; i < bar->GetButtonCount(); ++i) {
    auto* title = dynamic_cast<COrvToolbarMenuButton*>(bar->GetButton(i));
    if (!title) continue;
    for (POSITION pos = title->m_subItems.GetHeadPosition(); pos;) {
      auto* item = static_cast<COrvToolbarButton*>(title->m_subItems.GetNext(pos));
      if (item && item->m_commandId == command) return i;
    }
  }
  return -1;
}

inline POINT ButtonCentre(const COrvToolBar& bar, int index) {
  CRect r;
  bar.GetItemRect(index, &r);
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// Chooses the command as a person does: a click on the menu bar's title that holds it, the mouse over its item and
// a click there. False (with the failure said) when the command is on no menu or its item is not shown. Dialogs the
// command opens are answered by scripts queued before.
inline bool ChooseFromMenu(CMainFrame* frame, UINT command) {
  const int title = MenuTitleOf(frame, command);
  if (title < 0) {
    ADD_FAILURE() << command << " is on no menu of the menu bar";
    return false;
  }
  COrvMenuBar* bar = frame->GetMenuBar();
  Click(bar->m_hWnd, ButtonCentre(*bar, title));
  PumpAsProgram();
  auto* popup = dynamic_cast<COrvPopupMenu*>(frame->m_barManager.GetActivePopup());
  if (!popup) {
    ADD_FAILURE() << "the click on the menu bar opened no menu for " << command;
    return false;
  }
  const int index = popup->m_bar.CommandToIndex(command);
  if (index < 0) {
    ADD_FAILURE() << "the menu that opened has no item " << command;
    return false;
  }
  MoveMouse(popup->m_bar.m_hWnd, ButtonCentre(popup->m_bar, index));
  PumpAsProgram();
  Click(popup->m_bar.m_hWnd, ButtonCentre(popup->m_bar, index));
  PumpAsProgram();
  return true;
}

// A frame made without its menu resource (a test's own) gets the main menu on its bar, shown at the size it has, so
// that its items can be clicked.
inline void ShowMainMenu(CMainFrame* frame) {
  COrvMenuBar* bar = frame->GetMenuBar();
  if (bar->GetButtonCount() == 0) {
    HMENU menu = ::LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCE(IDR_MENU_MAIN));
    if (menu) {
      bar->CreateFromMenu(menu, TRUE, FALSE);
      ::DestroyMenu(menu);
    }
  }
  if (!frame->IsWindowVisible()) frame->ShowWindow(SW_SHOWNORMAL);
  frame->RecalcLayout();
  PumpAsProgram();
}

// The command of a drawing window chosen as a person does: the plan (or drawing) shown and made the active child,
// then its item chosen from the menu bar with the mouse.
inline bool ChooseForWindow(CMainFrame* frame, CDrawingWnd* window, UINT command) {
  if (!window->m_hWnd) {
    if (CDrawingWndHost* host = GetDrawingWndHost())
      host->ShowFrame(window, false);
    else
      window->CreateFrame(false);
  }
  frame->MDIActivate(window);
  PumpAsProgram();
  frame->activeDrawingWindow = window;
  ShowMainMenu(frame);
  return ChooseFromMenu(frame, command);
}

}  // namespace orv::testing
