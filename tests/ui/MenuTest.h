// The fixture of the menu tests: a command-bar frame with the menu bar built from a menu of its own, the pumping an
// application's message loop does, and the frame's record of the commands that reach it.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "platform/framework.h"
#include "platform/testing/Input.h"
#include "platform/testing/WindowTest.h"
#include "ui/OrvMDIFrameWnd.h"
#include "ui/OrvMenuBar.h"
#include "ui/OrvPopupMenu.h"
#include "ui/ToolbarMenuButton.h"

// The test menu's commands.
constexpr UINT ID_M_OPEN = 40001;
constexpr UINT ID_M_SAVE = 40002;
constexpr UINT ID_M_EXIT = 40003;
constexpr UINT ID_M_RECENT1 = 40010;
constexpr UINT ID_M_RECENT2 = 40011;
constexpr UINT ID_M_CUT = 40020;
constexpr UINT ID_M_LOCKED = 40021;
constexpr UINT ID_M_GRID = 40030;
constexpr UINT ID_M_LONG = 40031;

// "&Dosya" (Aç, Kaydet, separator, Son > (Bir, İki), Çık), "&İşlem" (Kes, Kilitli greyed), "&Görünüş" (Izgara,
// one item with a 400-character text).
HMENU BuildTestMenu();

class CMenuTestFrame : public COrvMDIFrameWnd {
 public:
  COrvMenuBar m_menuBar;
  std::vector<UINT> commands;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnTestCommand(UINT id) { commands.push_back(id); }
  // Every test command is enabled but the locked one.
  afx_msg void OnUpdateTestCommand(CCmdUI* pCmdUI) { pCmdUI->Enable(pCmdUI->m_nID != ID_M_LOCKED); }
  DECLARE_MESSAGE_MAP()
};

class MenuTest : public orv::testing::WindowTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A shown frame of 500 x 360 with its menu bar docked at the top.
  CMenuTestFrame* MakeFrame();
  // The message loop's body with the pre-translation an application's loop does, until nothing is left.
  static void Pump();
  // The open popup menus, the active one, and the middle of an item or an entry.
  int OpenPopups() const { return frame_ ? frame_->m_barManager.GetPopupWindowCount() : 0; }
  COrvPopupMenu* ActivePopup() const {
    return frame_ ? dynamic_cast<COrvPopupMenu*>(frame_->m_barManager.GetActivePopup()) : nullptr;
  }
  static POINT Centre(const COrvToolBar& bar, int index);
  void ClickEntry(int index);
  void ClickItem(COrvPopupMenu* popup, int index);
  void HoverItem(COrvPopupMenu* popup, int index);

  CMenuTestFrame* frame_ = nullptr;
};
