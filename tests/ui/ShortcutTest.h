// The fixture of the shortcut tests: an application keeping its profile in the registry, a main frame that notes
// the commands it receives, a menu bar on it and a main menu with the commands the tests use.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/framework.h"
#include "platform/testing/Input.h"
#include "platform/testing/WindowTest.h"
#include "ui/OrvToolBar.h"
#include "ui/ShortcutTable.h"
#include "ui/ToolbarButton.h"

// A frame that notes every command of the main menu's range.
class CShortcutFrame : public CFrameWnd {
 public:
  std::vector<UINT> commands;

 protected:
  afx_msg void OnMenuCommand(UINT id) { commands.push_back(id); }
  DECLARE_MESSAGE_MAP()
};

class ShortcutTest : public orv::testing::WindowTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The main menu: "&Proje" with load, save and a recent-file placeholder, "&Düzen" with the selection and
  // clipboard commands, and a command without a default shortcut.
  static HMENU MakeMainMenu();
  // A table over MakeMainMenu, loaded from the registry as at start-up.
  std::unique_ptr<CShortcutTable> StartTable();
  // Forgets the table (saving it) and the registry in memory, as closing and restarting the program does.
  void Restart();
  // Offers every message to the windows' PreTranslateMessage first, as the application's loop does.
  static void Pump();
  std::string MenuBarText(UINT command) const;

  CWinApp app_{"Deneme"};
  CShortcutFrame* frame_ = nullptr;
  COrvToolBar menuBar_;
  std::unique_ptr<CShortcutTable> table_;
};
