// What the user changes in the customization sheet lasts: a toolbar of their own filled by dragging from the
// commands page, buttons dragged off, a keyboard shortcut, all still there after a restart; resets bring the
// resource's buttons back; while the sheet is open the rest of the frame waits.
#include <algorithm>
#include <cstdlib>

#include "CustomSheetTest.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/PlatformTest.h"
#include "resources/shared.h"
#include "resources/ui.h"
#include "tests/ui/StoredBarBytes.h"
#include "ui/CustomToolbars.h"
#include "ui/FrameBarManager.h"
#include "ui/OrvMDIFrameWnd.h"
#include "ui/OrvMenuBar.h"
#include "ui/RegistryKey.h"
#include "ui/ShortcutTable.h"
#include "ui/ToolbarButton.h"
#include "ui/ToolbarMenuButton.h"

using orv::testing::PumpUntilIdle;

namespace {

std::vector<UINT> g_commands;
std::vector<WPARAM> g_customizeMessages;

// The frame, recording the commands that reach it from the keyboard and the news of customizing.
class CRecordingFrame : public CMainFrame {
 public:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (HIWORD(wParam) == 1) g_commands.push_back(LOWORD(wParam));
    return CMainFrame::OnCommand(wParam, lParam);
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == g_msgToolbarCustomize) g_customizeMessages.push_back(wParam);
    return CMainFrame::WindowProc(message, wParam, lParam);
  }
};

class CustomizeEndToEnd : public CustomSheetTest {
 protected:
  void TearDown() override {
    g_commands.clear();
    g_customizeMessages.clear();
    CustomSheetTest::TearDown();
  }

  CFrameBarManager& Bars() { return frame_->m_barManager; }

  // The frame's client point on the screen that no bar, floating bar or sheet covers.
  POINT Nowhere() { return ScreenOf(frame_->m_hWnd, POINT{480, 560}); }

  // The grid button of the command in the commands page's current category, on the screen.
  POINT GridPoint(UINT command) {
    CButtonsList& grid = sheet_->m_commandsPage.GetButtonsList();
    CObList* list = sheet_->GetCategory(sheet_->m_commandsPage.GetCategory());
    for (POSITION pos = list ? list->GetHeadPosition() : nullptr; pos;) {
      auto* button = static_cast<COrvToolbarButton*>(list->GetNext(pos));
      if (button->m_commandId != command) continue;
      CPoint centre = button->m_rect.CenterPoint();
      centre.y -= grid.GetScrollOffset();
      return ScreenOf(grid.m_hWnd, centre);
    }
    ADD_FAILURE() << "no grid button for " << command;
    return POINT{0, 0};
  }

  std::string MenuItemText(UINT command) {
    COrvMenuBar* bar = frame_->GetMenuBar();
    for (int i = 0; i < bar->GetButtonCount(); ++i) {
      auto* menu = dynamic_cast<COrvToolbarMenuButton*>(bar->GetButton(i));
      if (!menu) continue;
      for (POSITION pos = menu->m_subItems.GetHeadPosition(); pos;) {
        auto* item = static_cast<COrvToolbarButton*>(menu->m_subItems.GetNext(pos));
        if (item->m_commandId == command) return static_cast<LPCTSTR>(item->m_text);
      }
    }
    return "(none)";
  }
};

TEST_F(CustomizeEndToEnd, AToolbarMadeAndFilledInTheSheetComesBackAfterARestart) {
  ASSERT_NE(OpenFrame(), nullptr);
  ASSERT_NE(OpenSheet(), nullptr);
  COrvToolBar* general = frame_->GetToolbar(IDR_TOOLBAR_GENERAL);
  const std::vector<UINT> generalBefore = Commands(*general);
  ASSERT_GE(generalBefore.size(), 3u);

  // New on the toolbars page, named in the name dialog.
  sheet_->SetActivePage(1);
  PumpUntilIdle();
  ScriptName("Benim Toolbar");
  PressPageButton(sheet_->m_toolbarsPage, IDC_TOOLBARS_NEW);
  ASSERT_EQ(Bars().GetCustomToolbarCount(), 1);
  COrvToolBar* mine = Bars().GetCustomToolbar(0);
  EXPECT_EQ(TextOf(*mine), "Benim Toolbar");
  EXPECT_EQ(mine->GetDlgCtrlID(), kFirstCustomToolbarId);
  CCheckListBox& list = sheet_->m_toolbarsPage.GetList();
  const int entry = sheet_->m_toolbarsPage.FindEntry(mine);
  ASSERT_GE(entry, 0);
  EXPECT_EQ(list.GetCurSel(), entry);
  EXPECT_EQ(list.GetCheck(entry), 1);
  // Where the user can reach it beside the sheet.
  CFrameWnd* floating = mine->GetParentFrame();
  ASSERT_NE(floating, nullptr);
  floating->SetWindowPos(nullptr, 40, 420, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  PumpUntilIdle();

  // Two commands of "Dosya" dragged from the commands page onto it.
  sheet_->SetActivePage(0);
  PumpUntilIdle();
  ASSERT_EQ(std::string(sheet_->m_commandsPage.GetCategory()), "Dosya");
  CRect client;
  mine->GetClientRect(&client);
  DragOnScreen(GridPoint(11290), ScreenOf(mine->m_hWnd, client.CenterPoint()));
  ASSERT_EQ(Commands(*mine), (std::vector<UINT>{11290}));
  // Onto the right half of the first: it goes after it.
  POINT after = ButtonPoint(*mine, 0);
  after.x += 6;
  DragOnScreen(GridPoint(11320), after);
  ASSERT_EQ(Commands(*mine), (std::vector<UINT>{11290, 11320}));
  // The catalogue keeps its buttons: a drag copies.
  EXPECT_NE(sheet_->GetCategory("Dosya")->GetCount(), 0);

  // One dragged off the new toolbar and one off "Genel": both gone.
  DragOnScreen(ButtonPoint(*mine, 0), Nowhere());
  EXPECT_EQ(Commands(*mine), (std::vector<UINT>{11320}));
  DragOnScreen(ButtonPoint(*general, 0), Nowhere());
  std::vector<UINT> generalAfter(generalBefore.begin() + 1, generalBefore.end());
  EXPECT_EQ(Commands(*general), generalAfter);

  CloseSheet();
  EXPECT_EQ(g_customizeSheet, nullptr);
  EXPECT_FALSE(g_customizeMode);

  RestartFrame();
  ASSERT_EQ(Bars().GetCustomToolbarCount(), 1);
  mine = Bars().GetCustomToolbar(0);
  EXPECT_EQ(TextOf(*mine), "Benim Toolbar");
  EXPECT_EQ(mine->GetDlgCtrlID(), kFirstCustomToolbarId);
  EXPECT_TRUE(mine->IsWindowVisible());
  EXPECT_EQ(Commands(*mine), (std::vector<UINT>{11320}));
  EXPECT_EQ(Commands(*frame_->GetToolbar(IDR_TOOLBAR_GENERAL)), generalAfter);
  // The menu bar came back with its menus.
  EXPECT_EQ(MenuItemText(11300), "&Proje Yükle\t F3");
}

TEST_F(CustomizeEndToEnd, AShortcutAssignedOnTheKeyboardPageRunsShowsInTheMenuAndSurvivesARestart) {
  frame_ = new CRecordingFrame;
  ASSERT_TRUE(frame_->LoadFrame(IDR_MENU_MAIN, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
  frame_->MoveWindow(0, 0, 1000, 700);
  PumpUntilIdle();
  ASSERT_NE(OpenSheet(), nullptr);
  sheet_->SetActivePage(2);
  PumpUntilIdle();
  CShortcutListCtrl& rows = sheet_->m_keyboardPage.GetList();
  int row = -1;
  for (int i = 0; i < rows.GetItemCount() && row < 0; ++i)
    if (rows.GetItemData(i) == 11290) row = i;
  ASSERT_GE(row, 0);
  rows.EnsureVisible(row, FALSE);
  CRect rect;
  rows.GetItemRect(row, &rect, LVIR_LABEL);
  orv::testing::Click(rows.m_hWnd, POINT{rect.left + 4, rect.top + rect.Height() / 2});
  PumpUntilIdle();
  ASSERT_EQ(rows.GetSelectedItem(), row);
  orv::testing::PressKeys({VK_CONTROL, VK_SHIFT}, 'Y');
  PumpThroughFrame();
  EXPECT_EQ(std::string(rows.GetItemText(row, 1)), "Ctrl+Shift+Y");
  EXPECT_EQ(MenuItemText(11290), "&Yeni Proje\t Ctrl+Shift+Y");

  // Once the sheet is closed the new shortcut runs its command.
  g_commands.clear();
  CloseSheet();
  frame_->SetActiveWindow();
  frame_->SetFocus();
  PumpUntilIdle();
  orv::testing::PressKeys({VK_CONTROL, VK_SHIFT}, 'Y');
  PumpThroughFrame();
  EXPECT_EQ(std::count(g_commands.begin(), g_commands.end(), 11290u), 1);

  CloseFrame();
  RestartRegistry();
  frame_ = new CRecordingFrame;
  ASSERT_TRUE(frame_->LoadFrame(IDR_MENU_MAIN, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
  PumpUntilIdle();
  EXPECT_EQ(MenuItemText(11290), "&Yeni Proje\t Ctrl+Shift+Y");
  g_commands.clear();
  frame_->SetFocus();
  PumpUntilIdle();
  orv::testing::PressKeys({VK_CONTROL, VK_SHIFT}, 'Y');
  PumpThroughFrame();
  EXPECT_EQ(std::count(g_commands.begin(), g_commands.end(), 11290u), 1);
}

TEST_F(CustomizeEndToEnd, ResetBringsBackTheButtonsOfTheBarsResource) {
  ASSERT_NE(OpenFrame(), nullptr);
  COrvToolBar* general = frame_->GetToolbar(IDR_TOOLBAR_GENERAL);
  const std::vector<UINT> original = Commands(*general);
  ASSERT_NE(OpenSheet(), nullptr);
  DragOnScreen(ButtonPoint(*general, 0), Nowhere());
  DragOnScreen(ButtonPoint(*general, 0), Nowhere());
  ASSERT_EQ(Commands(*general).size(), original.size() - 2);

  sheet_->SetActivePage(1);
  PumpUntilIdle();
  CToolbarsPage& page = sheet_->m_toolbarsPage;
  const int entry = page.FindEntry(general);
  ASSERT_GE(entry, 0);
  page.GetList().SetCurSel(entry);
  page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_TOOLBARS_LIST, LBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(page.GetList().m_hWnd));
  PumpUntilIdle();
  ASSERT_TRUE(page.GetDlgItem(IDC_TOOLBARS_RESET)->IsWindowEnabled());
  // Not one of the user's own: it cannot be deleted or renamed.
  EXPECT_FALSE(page.GetDlgItem(IDC_TOOLBARS_DELETE)->IsWindowEnabled());
  EXPECT_FALSE(page.GetDlgItem(IDC_TOOLBARS_RENAME)->IsWindowEnabled());

  // "No" keeps the user's changes; "Yes" resets.
  orv::testing::ExpectMessageBox(IDNO, "Bütün değişiklikleriniz silinecek.Genel Toolbar'ını gerçekten sıfırlamak");
  PressPageButton(page, IDC_TOOLBARS_RESET);
  EXPECT_EQ(Commands(*general).size(), original.size() - 2);
  orv::testing::ExpectMessageBox(IDYES, "Genel Toolbar'ını gerçekten sıfırlamak istiyor musunuz?");
  PressPageButton(page, IDC_TOOLBARS_RESET);
  EXPECT_EQ(Commands(*general), original);
  EXPECT_EQ(orv::testing::PendingMessageBoxAnswers(), 0u);
}

TEST_F(CustomizeEndToEnd, WhileTheSheetIsOpenTheFrameWaitsAndClosingItEndsCustomizing) {
  frame_ = new CRecordingFrame;
  ASSERT_TRUE(frame_->LoadFrame(IDR_MENU_MAIN, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
  frame_->MoveWindow(0, 0, 1000, 700);
  PumpUntilIdle();
  HWND client = frame_->m_hWndMDIClient;
  ASSERT_TRUE(::IsWindowEnabled(client));
  COrvToolbarCustomize* sheet = OpenSheet();
  ASSERT_NE(sheet, nullptr);
  EXPECT_TRUE(g_customizeMode);
  EXPECT_EQ(g_customizeMessages, (std::vector<WPARAM>{1}));
  EXPECT_FALSE(::IsWindowEnabled(client));
  EXPECT_TRUE(frame_->GetToolbar(IDR_TOOLBAR_GENERAL)->IsWindowEnabled());
  EXPECT_TRUE(frame_->GetMenuBar()->IsWindowEnabled());
  EXPECT_EQ(TextOf(*sheet), "Özelleştir");
  EXPECT_EQ(TextOf(*sheet->GetDlgItem(IDCANCEL)), "Kapat");

  // Commands do not run: the entry of the user's toolbar in the toolbars menu leaves it shown.
  COrvToolBar* mine = CreateCustomToolbar(frame_, "Benim");
  ASSERT_NE(mine, nullptr);
  PumpUntilIdle();
  frame_->SendMessage(WM_COMMAND, MAKEWPARAM(ID_CUSTOM_TOOLBAR_FIRST, 0), 0);
  PumpUntilIdle();
  EXPECT_TRUE(mine->IsWindowVisible());
  // Nor does the command that opens the sheet open a second one; asked directly, the open one comes forward.
  frame_->SendMessage(WM_COMMAND, MAKEWPARAM(ID_CUSTOMIZE, 0), 0);
  PumpUntilIdle();
  EXPECT_EQ(g_customizeSheet, sheet);
  EXPECT_EQ(OpenCustomizeSheet(frame_), sheet);

  CloseSheet();
  EXPECT_EQ(g_customizeSheet, nullptr);
  EXPECT_FALSE(g_customizeMode);
  EXPECT_EQ(g_customizeMessages, (std::vector<WPARAM>{1, 0}));
  EXPECT_TRUE(::IsWindowEnabled(client));
  frame_->SendMessage(WM_COMMAND, MAKEWPARAM(ID_CUSTOM_TOOLBAR_FIRST, 0), 0);
  PumpUntilIdle();
  EXPECT_FALSE(mine->IsWindowVisible());

  // Closing the frame with the sheet open ends customizing first.
  ASSERT_NE(OpenSheet(), nullptr);
  CloseFrame();
  EXPECT_EQ(g_customizeSheet, nullptr);
  EXPECT_FALSE(g_customizeMode);
}

}  // namespace

namespace {

TEST_F(CustomizeEndToEnd, AtStartADamagedOrForeignStoredBarGetsItsResourceButtonsAndTheOthersTheirOwn) {
  ASSERT_NE(OpenFrame(), nullptr);
  std::vector<UINT> original[3];
  const UINT ids[3] = {IDR_TOOLBAR_GENERAL, IDR_TOOLBAR_DRAWING, IDR_TOOLBAR_SUPPORT};
  ASSERT_NE(OpenSheet(), nullptr);
  for (int i = 0; i < 3; ++i) {
    COrvToolBar* bar = frame_->GetToolbar(ids[i]);
    original[i] = Commands(*bar);
    DragOnScreen(ButtonPoint(*bar, 0), Nowhere());
    ASSERT_EQ(Commands(*bar).size(), original[i].size() - 1);
  }
  const std::vector<UINT> supportChanged = Commands(*frame_->GetToolbar(IDR_TOOLBAR_SUPPORT));
  CloseSheet();
  CloseFrame();

  auto keyOf = [](UINT id) {
    CString key;
    key.Format("%s-%d", static_cast<LPCTSTR>(CMainFrame::GetCustomToolbarsKey()), id);
    return key;
  };
  // "Genel" names a class the framework could make, but not a button; "Çizim" is cut short.
  std::string foreign = ReadStored(keyOf(IDR_TOOLBAR_GENERAL));
  const size_t className = foreign.find("COrvToolbarButton");
  ASSERT_NE(className, std::string::npos);
  foreign.replace(className, 17, "CMiniDockFrameWnd");
  ASSERT_TRUE(WriteStored(keyOf(IDR_TOOLBAR_GENERAL), foreign));
  const std::string drawing = ReadStored(keyOf(IDR_TOOLBAR_DRAWING));
  ASSERT_GT(drawing.size(), 8u);
  ASSERT_TRUE(WriteStored(keyOf(IDR_TOOLBAR_DRAWING), drawing.substr(0, drawing.size() / 2)));

  RestartRegistry();
  ASSERT_NE(OpenFrame(), nullptr);
  EXPECT_EQ(Commands(*frame_->GetToolbar(IDR_TOOLBAR_GENERAL)), original[0]);
  EXPECT_EQ(Commands(*frame_->GetToolbar(IDR_TOOLBAR_DRAWING)), original[1]);
  EXPECT_EQ(Commands(*frame_->GetToolbar(IDR_TOOLBAR_SUPPORT)), supportChanged);
  for (UINT id : ids) EXPECT_TRUE(frame_->GetToolbar(id)->IsWindowVisible()) << id;
}

}  // namespace
