// The main frame loaded from the main menu: its menu bar, the keyboard shortcuts kept across a restart, and the
// toolbar combos handing their texts to the frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/framework.h"
#include "platform/testing/Input.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/WindowTest.h"
#include "resources/shared.h"
#include "shell/CommandServices.h"
#include "shell/DrawingWnd.h"
#include "shell/MainFrame.h"
#include "shell/ShellLayerServices.h"
#include "ui/OrvMenuBar.h"
#include "ui/ShortcutTable.h"
#include "ui/ToolbarButton.h"
#include "ui/ToolbarComboBoxButton.h"
#include "ui/ToolbarMenuButton.h"

using orv::testing::PressKey;
using orv::testing::TypeText;

namespace {

void Pump() { orv::testing::PumpUntilIdle(); }

// As the program's message loop does, the windows from the message's own up to the main frame see each message
// first (a field's Enter, the frame's accelerators).
void PumpThroughFrame() {
  MSG msg;
  while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) break;
    if (AfxGetApp()->PreTranslateMessage(&msg)) continue;
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
  }
}

std::vector<UINT> g_commands;
std::vector<std::pair<UINT, std::string>> g_texts;

class CRecordingCommands : public CCommandServices {
 public:
  void SendCommandText(CDrawingWnd*, UINT command, LPCTSTR text) override { g_texts.emplace_back(command, text); }
};
CRecordingCommands g_recordingCommands;

// The frame, recording the commands that reach it.
class CRecordingFrame : public CMainFrame {
 public:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (HIWORD(wParam) <= 1) g_commands.push_back(LOWORD(wParam));
    return CMainFrame::OnCommand(wParam, lParam);
  }
};

std::string TextOf(CWnd& wnd) {
  CString text;
  wnd.GetWindowText(text);
  return static_cast<LPCTSTR>(text);
}

class MainFrameWiring : public orv::testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    app_.SetRegistryKey("Orv Yazılım");
    // The program's own wiring of the frame's combos and menu bar, with the texts recorded.
    InstallShellLayerServices();
    SetCommandServices(&g_recordingCommands);
  }
  void TearDown() override {
    if (frame_ && ::IsWindow(frame_->m_hWnd)) frame_->DestroyWindow();
    frame_ = nullptr;
    app_.m_pMainWnd = nullptr;
    SetCommandServices(nullptr);
    RemoveShellLayerServices();
    g_commands.clear();
    g_texts.clear();
    AfxDeleteTempMaps();
    WindowTest::TearDown();
  }

  CMainFrame* Open() {
    frame_ = new CRecordingFrame;
    if (!frame_->LoadFrame(IDR_MENU_MAIN, WS_OVERLAPPEDWINDOW | WS_VISIBLE)) return nullptr;
    frame_->MoveWindow(0, 0, 1000, 700);
    Pump();
    return frame_;
  }

  // Closes the frame as the user would, which ends it.
  void Close() {
    frame_->SendMessage(WM_CLOSE);
    Pump();
    frame_ = nullptr;
    // The main window's end asks the loop to quit; the next start runs a loop of its own.
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
  }

  // The menu button of the title, or null.
  COrvToolbarMenuButton* MenuButton(const char* title) {
    COrvMenuBar* bar = frame_->GetMenuBar();
    for (int i = 0; i < bar->GetButtonCount(); ++i) {
      auto* button = dynamic_cast<COrvToolbarMenuButton*>(bar->GetButton(i));
      if (button && button->m_text == title) return button;
    }
    return nullptr;
  }

  // The text of the item of that command in the menu button.
  static std::string ItemText(COrvToolbarMenuButton* menu, UINT command) {
    for (POSITION pos = menu->m_subItems.GetHeadPosition(); pos;) {
      auto* item = static_cast<COrvToolbarButton*>(menu->m_subItems.GetNext(pos));
      if (item->m_commandId == command) return static_cast<LPCTSTR>(item->m_text);
    }
    return "(none)";
  }

  CWinApp app_{"Deneme"};
  CMainFrame* frame_ = nullptr;
};

}  // namespace

TEST_F(MainFrameWiring, TheMenuBarShowsTheMainMenusTitlesAndTheFrameKeepsNoWindowsMenu) {
  ASSERT_NE(Open(), nullptr);
  COrvMenuBar* bar = frame_->GetMenuBar();
  ASSERT_TRUE(bar->m_hWnd);
  EXPECT_EQ(bar->GetDlgCtrlID(), 59412);
  EXPECT_EQ(TextOf(*bar), "Menü Çubuğu");
  EXPECT_TRUE(bar->IsWindowVisible());
  EXPECT_TRUE(bar->IsDocked());
  EXPECT_EQ(::GetMenu(frame_->m_hWnd), nullptr);

  HMENU menu = ::LoadMenuA(nullptr, MAKEINTRESOURCE(IDR_MENU_MAIN));
  ASSERT_NE(menu, nullptr);
  const int count = ::GetMenuItemCount(menu);
  ASSERT_GT(count, 3);
  ASSERT_GE(bar->GetButtonCount(), count);
  for (int i = 0; i < count; ++i) {
    char title[128] = "";
    ::GetMenuStringA(menu, i, title, sizeof title, MF_BYPOSITION);
    EXPECT_NE(MenuButton(title), nullptr) << title;
  }
  ::DestroyMenu(menu);
  // The menu bar sits above the toolbars.
  CRect menuRect, generalRect;
  bar->GetWindowRect(&menuRect);
  frame_->GetToolbar(IDR_TOOLBAR_GENERAL)->GetWindowRect(&generalRect);
  EXPECT_LE(menuRect.bottom, generalRect.top);
}

TEST_F(MainFrameWiring, ADefaultShortcutRunsItsCommandAndShowsInTheMenuItem) {
  ASSERT_NE(Open(), nullptr);
  ASSERT_NE(frame_->GetShortcutTable(), nullptr);
  ASSERT_NE(frame_->m_hAccelTable, nullptr);
  COrvToolbarMenuButton* project = MenuButton("&Proje");
  ASSERT_NE(project, nullptr);
  EXPECT_EQ(ItemText(project, 11300), "&Proje Yükle\t F3");
  EXPECT_EQ(ItemText(project, 11290), "&Yeni Proje");

  frame_->SetFocus();
  Pump();
  // The command asks for the project file; the user cancels.
  std::string caption;
  orv::testing::ScriptModalDialog([&caption](HWND dialog) {
    char text[64] = {};
    ::GetWindowTextA(dialog, text, sizeof text);
    caption = text;
    ::SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
  });
  PressKey(VK_F3);
  PumpThroughFrame();
  EXPECT_EQ(std::count(g_commands.begin(), g_commands.end(), 11300u), 1);
  EXPECT_EQ(caption, "Proje Yükle");
}

TEST_F(MainFrameWiring, ClosingTheFrameSavesTheShortcutsForTheNextStart) {
  ASSERT_NE(Open(), nullptr);
  CShortcutTable* table = frame_->GetShortcutTable();
  ASSERT_NE(table, nullptr);
  ASSERT_NE(table->SetShortcut(11290, TRUE, FALSE, TRUE, 'Y'), nullptr);
  table->ApplyAccelerators();
  Close();
  EXPECT_EQ(app_.m_pMainWnd, nullptr);
  EXPECT_EQ(CShortcutTable::GetCurrent(), nullptr);

  RestartRegistry();
  ASSERT_NE(Open(), nullptr);
  ShortcutEntry* entry = frame_->GetShortcutTable()->FindEntry(11290);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->modifiers, FCONTROL | FSHIFT);
  EXPECT_EQ(entry->key, 'Y');
  EXPECT_EQ(ItemText(MenuButton("&Proje"), 11290), "&Yeni Proje\t Ctrl+Shift+Y");
}

TEST_F(MainFrameWiring, AToolbarCombosTextReachesTheFrameOnEnter) {
  ASSERT_NE(Open(), nullptr);
  CDrawingWnd window(nullptr, 1004, "2D");
  frame_->activeDrawingWindow = &window;
  COrvToolBar* bar = frame_->GetToolbar(15128);
  ASSERT_NE(bar, nullptr);
  frame_->ShowControlBar(bar, TRUE, FALSE);
  Pump();
  auto* combo = dynamic_cast<COrvToolbarComboBoxButton*>(bar->GetButton(bar->CommandToIndex(17061)));
  ASSERT_NE(combo, nullptr);
  const HWND control = combo->GetControlWindow();
  ASSERT_NE(control, nullptr);
  ::SetFocus(control);
  Pump();
  TypeText("0.75");
  Pump();
  g_texts.clear();
  PressKey(VK_RETURN);
  PumpThroughFrame();
  ASSERT_EQ(g_texts.size(), 1u);
  EXPECT_EQ(g_texts[0], std::make_pair(17061u, std::string("0.75")));
  frame_->activeDrawingWindow = nullptr;
}
