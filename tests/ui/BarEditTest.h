// The fixture of the bar-editing tests: the tests' own resources, a command-bar frame with its menu bar and one
// toolbar, the pumping an application's message loop does, and helpers that click, right-click and drag on bars and
// read the buttons' context menu.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BarEditResources.h"
#include "platform/framework.h"
#include "platform/testing/Input.h"
#include "platform/testing/WindowTest.h"
#include "ui/OrvMDIFrameWnd.h"
#include "ui/OrvMenuBar.h"
#include "ui/OrvPopupMenu.h"
#include "ui/OrvToolBar.h"

extern const ResourceModule g_barEditTestResources;

constexpr UINT kBarEditMenuBarId = 59412;
constexpr UINT kToolBarId = 0xE810;

// The menu bar docked at the top, the toolbar at the bottom (clear of the menus that open below the menu bar).
class CBarEditFrame : public COrvMDIFrameWnd {
 public:
  COrvMenuBar m_menuBar;
  COrvToolBar m_toolBar;
  std::vector<UINT> commands;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnTestCommand(UINT id) { commands.push_back(id); }
  // Every test command is enabled but the grid's.
  afx_msg void OnUpdateTestCommand(CCmdUI* pCmdUI) { pCmdUI->Enable(pCmdUI->m_nID != ID_BE_GRID); }
  DECLARE_MESSAGE_MAP()
};

// One item of a popup menu as the user sees it.
struct MenuItemLook {
  std::string text;
  bool enabled;
  bool checked;
  bool operator==(const MenuItemLook&) const = default;
};
void PrintTo(const MenuItemLook& item, std::ostream* os);

class BarEditTest : public orv::testing::WindowTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A shown frame of 600 x 400 with the menu bar and the toolbar (loaded from the test toolbar) docked.
  CBarEditFrame* MakeFrame();
  void CloseFrame();
  // The message loop's body with the pre-translation an application's loop does, until nothing is left.
  static void Pump();

  // The bar's buttons as command identifiers (0 for a separator).
  static std::vector<UINT> Commands(const COrvToolBar& bar);
  static std::vector<UINT> ResourceCommands() {
    return {ID_BE_OPEN, ID_BE_SAVE, 0, ID_BE_WALL, ID_BE_GRID, ID_BE_TEXT};
  }
  // A point of a button (the middle, moved by dx across the bar), on the screen or in the bar's client area.
  static POINT ButtonPoint(const COrvToolBar& bar, int index, int dx = 0);
  static POINT ClientButtonPoint(const COrvToolBar& bar, int index, int dx = 0);
  static POINT ScreenOf(const CWnd& wnd, POINT client);

  // A right click at a screen point (a press and release, which the window system turns into WM_CONTEXTMENU).
  static void RightClick(POINT screen);
  // A press at `from`, moves in four steps to `to`, and the release there.
  static void Drag(POINT from, POINT to);
  // The open context menu of the bar's buttons, its items, and choosing one of them with the mouse.
  static COrvPopupMenu* ButtonMenu(const COrvToolBar& bar);
  static std::vector<MenuItemLook> Items(const COrvPopupMenu& popup);
  static void Choose(COrvPopupMenu* popup, int index);
  // Right-clicks the button and chooses the context menu's item at `item`.
  void EditButton(COrvToolBar& bar, int button, int item);

  CBarEditFrame* frame_ = nullptr;
  std::vector<POINT> toolbarsMenus_;  // where the toolbars menu was asked for
};
