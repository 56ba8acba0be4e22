// The fixture of the customization sheet tests: the main frame as the program starts it, the sheet opened by its
// command, and helpers that drag with the mouse and pump the way the program's message loop does.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/framework.h"
#include "platform/testing/Input.h"
#include "platform/testing/WindowTest.h"
#include "shell/MainFrame.h"
#include "ui/OrvToolbarCustomize.h"

class CustomSheetTest : public orv::testing::WindowTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The main frame loaded from the main menu, 1000 x 700 at the screen's corner.
  CMainFrame* OpenFrame();
  // Closed as the user closes it: the bars and the shortcuts are stored.
  void CloseFrame();
  // Closed and started again with the registry read back from its file.
  void RestartFrame();
  // The sheet opened by its command, moved to a known place.
  COrvToolbarCustomize* OpenSheet();
  // The sheet's Kapat button pressed with the mouse.
  void CloseSheet();

  // A page button pressed as its click reaches the page.
  static void PressPageButton(CWnd& page, UINT id);
  // The toolbar name dialog, when it comes, answered with `name` typed into it and TAMAM pressed.
  static void ScriptName(const char* name);
  static std::vector<UINT> Commands(const COrvToolBar& bar);
  static std::string TextOf(const CWnd& wnd);
  static POINT ScreenOf(HWND window, POINT client);
  static POINT ButtonPoint(const COrvToolBar& bar, int index);
  // A press at `from`, four moves to `to`, the release there; then everything the drag set off is handled.
  static void DragOnScreen(POINT from, POINT to);
  // As the program's loop does: the windows up to the main frame see each message first (accelerators, dialogs).
  static void PumpThroughFrame();

  CWinApp app_{"Deneme"};
  CMainFrame* frame_ = nullptr;
  COrvToolbarCustomize* sheet_ = nullptr;
};
