// The menu bar and its popup menus through the input path: clicks, Alt with a letter, arrow keys, Enter, Escape,
// the sub-menu delay on the virtual clock, clicks outside, and a maximised child's buttons.
#include <string>

#include "MenuTest.h"
#include "platform/testing/WindowCapture.h"
#include "foundation/TextUtils.h"

namespace {

using orv::testing::AdvanceTimeAndPump;
using orv::testing::Click;
using orv::testing::MoveMouse;
using orv::testing::PressKey;
using orv::testing::PressKeys;

std::vector<UINT> Items(const COrvPopupMenu* popup) {
  std::vector<UINT> ids;
  for (int i = 0; i < popup->m_bar.GetButtonCount(); ++i) ids.push_back(popup->m_bar.GetButton(i)->m_commandId);
  return ids;
}

TEST_F(MenuTest, TheBarShowsTheMenusEntriesAndTheWindowsMenuIsGone) {
  CMenuTestFrame* frame = MakeFrame();
  ASSERT_NE(frame, nullptr);
  const COrvMenuBar& bar = frame->m_menuBar;
  ASSERT_EQ(bar.GetButtonCount(), 3);
  EXPECT_EQ(bar.GetButton(0)->m_text, CString("&Dosya"));
  EXPECT_EQ(bar.GetButton(1)->m_text, CString("&İşlem"));
  EXPECT_EQ(::GetMenu(frame->m_hWnd), nullptr);
  EXPECT_TRUE(bar.IsDocked());
  EXPECT_EQ(OpenPopups(), 0);
}

TEST_F(MenuTest, AClickOpensTheMenuAndChoosingAnItemRunsItsCommandOnceAndClosesIt) {
  CMenuTestFrame* frame = MakeFrame();
  ASSERT_NE(frame, nullptr);
  ClickEntry(0);
  COrvPopupMenu* popup = ActivePopup();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(OpenPopups(), 1);
  EXPECT_EQ(Items(popup), (std::vector<UINT>{ID_M_OPEN, ID_M_SAVE, 0, static_cast<UINT>(-1), ID_M_EXIT}));
  EXPECT_EQ(popup->m_bar.m_defaultItem, ID_M_OPEN);
  // The popup hangs below its entry.
  CRect entry, window;
  frame->m_menuBar.GetItemRect(0, &entry);
  frame->m_menuBar.ClientToScreen(&entry);
  popup->GetWindowRect(&window);
  EXPECT_EQ(window.top, entry.bottom);
  EXPECT_EQ(window.left, entry.left - 1);

  ClickItem(popup, 1);
  EXPECT_EQ(frame->commands, (std::vector<UINT>{ID_M_SAVE}));
  EXPECT_EQ(OpenPopups(), 0);
  EXPECT_EQ(ActivePopup(), nullptr);
  EXPECT_EQ(frame->m_menuBar.GetOpenIndex(), -1);
}

TEST_F(MenuTest, ASecondClickOnTheOpenMenusEntryClosesIt) {
  CMenuTestFrame* frame = MakeFrame();
  ASSERT_NE(frame, nullptr);
  ClickEntry(0);
  ASSERT_EQ(OpenPopups(), 1);
  ClickEntry(0);
  EXPECT_EQ(OpenPopups(), 0);
  EXPECT_EQ(frame->m_menuBar.GetOpenIndex(), -1);
  // A third click opens it again.
  ClickEntry(0);
  EXPECT_EQ(OpenPopups(), 1);
  EXPECT_TRUE(frame->commands.empty());
}

TEST_F(MenuTest, ADisabledItemIsHighlightedButRunsNothing) {
  CMenuTestFrame* frame = MakeFrame();
  ASSERT_NE(frame, nullptr);
  ClickEntry(1);
  COrvPopupMenu* popup = ActivePopup();
  ASSERT_NE(popup, nullptr);
  ClickItem(popup, 1);
  EXPECT_EQ(popup->m_bar.GetHotIndex(), 1);
  EXPECT_TRUE(frame->commands.empty());
  EXPECT_EQ(OpenPopups(), 1);

  // It is painted disabled on the highlight: grey text, none in the highlight's text colour or the face's.
  Pump();
  std::unique_ptr<Surface> picture = orv::testing::CaptureWindow(popup->m_hWnd);
  ASSERT_TRUE(picture);
  CRect item;
  popup->m_bar.GetItemRect(1, &item);
  popup->m_bar.ClientToScreen(&item);
  CRect window;
  popup->GetWindowRect(&window);
  item.OffsetRect(-window.left, -window.top);
  int grey = 0, highlight = 0, bright = 0;
  for (int y = item.top; y < item.bottom; ++y)
    for (int x = item.left + 24; x < item.right - 4; ++x) {
      if (!picture->Contains(x, y)) continue;
      const COLORREF c = ColorFromPixel(picture->Pixel(x, y));
      grey += c == GetSysColor(COLOR_GRAYTEXT);
      highlight += c == GetSysColor(COLOR_HIGHLIGHT);
      bright += c == GetSysColor(COLOR_HIGHLIGHTTEXT) || c == GetSysColor(COLOR_BTNFACE);
    }
  EXPECT_GT(highlight, 0);
  EXPECT_GT(grey, 10);
  EXPECT_EQ(bright, 0);
}

TEST_F(MenuTest, AltWithAMnemonicOpensThatMenuWithTheTurkishCapital) {
  CMenuTestFrame* frame = MakeFrame();
  ASSERT_NE(frame, nullptr);
  // On the Turkish keyboard this key types 'i', whose capital is the dotted İ of "&İşlem".
  PressKeys({VK_MENU}, VK_OEM_7);
  Pump();
  COrvPopupMenu* popup = ActivePopup();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(Items(popup), (std::vector<UINT>{ID_M_CUT, ID_M_LOCKED}));
  EXPECT_EQ(popup->m_bar.GetHotIndex(), 0);
  PressKey(VK_ESCAPE);
  Pump();
  EXPECT_EQ(OpenPopups(), 0);

  PressKeys({VK_MENU}, 'G');
  Pump();
  ASSERT_NE(ActivePopup(), nullptr);
  EXPECT_EQ(Items(ActivePopup()).front(), ID_M_GRID);
  PressKey(VK_ESCAPE);
  Pump();

  // No entry has Z.
  PressKeys({VK_MENU}, 'Z');
  Pump();
  EXPECT_EQ(OpenPopups(), 0);
  EXPECT_TRUE(frame->commands.empty());
}

TEST_F(MenuTest, ArrowKeysWalkTheItemsWithWrapAndMoveBetweenMenusAndEnterRunsTheItem) {
  CMenuTestFrame* frame = MakeFrame();
  ASSERT_NE(frame, nullptr);
  PressKeys({VK_MENU}, 'D');
  Pump();
  COrvPopupMenu* popup = ActivePopup();
  ASSERT_NE(popup, nullptr);
  struct Step {
    int key;
    int hot;
  };
  // The separator at 2 is skipped; Up on the first item goes to the last, Down on the last to the first.
  const Step steps[] = {{VK_DOWN, 1}, {VK_DOWN, 3}, {VK_UP, 1},  {VK_UP, 0},
                        {VK_UP, 4},   {VK_DOWN, 0}, {VK_END, 4}, {VK_HOME, 0}};
  for (const Step& s : steps) {
    PressKey(s.key);
    Pump();
    EXPECT_EQ(popup->m_bar.GetHotIndex(), s.hot) << s.key;
  }
  // Right on a plain item opens the next menu, Left from the first menu the last one.
  PressKey(VK_RIGHT);
  Pump();
  ASSERT_NE(ActivePopup(), nullptr);
  EXPECT_EQ(Items(ActivePopup()).front(), ID_M_CUT);
  EXPECT_EQ(OpenPopups(), 1);
  PressKey(VK_LEFT);
  Pump();
  PressKey(VK_LEFT);
  Pump();
  ASSERT_NE(ActivePopup(), nullptr);
  EXPECT_EQ(Items(ActivePopup()).front(), ID_M_GRID);
  PressKey(VK_RIGHT);
  Pump();
  popup = ActivePopup();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(Items(popup).front(), ID_M_OPEN);
  PressKey(VK_DOWN);
  Pump();
  PressKey(VK_RETURN);
  Pump();
  EXPECT_EQ(frame->commands, (std::vector<UINT>{ID_M_SAVE}));
  EXPECT_EQ(OpenPopups(), 0);
}

TEST_F(MenuTest, AUniqueLetterChoosesItsItemAtOnce) {
  CMenuTestFrame* frame = MakeFrame();
  ASSERT_NE(frame, nullptr);
  PressKeys({VK_MENU}, 'D');
  Pump();
  PressKey('K');
  Pump();
  EXPECT_EQ(frame->commands, (std::vector<UINT>{ID_M_SAVE}));
  EXPECT_EQ(OpenPopups(), 0);
}

TEST_F(MenuTest, HoveringASubMenuItemOpensItAfterTheDelayOnlyWhenItIsStillHot) {
  CMenuTestFrame* frame = MakeFrame();
  ASSERT_NE(frame, nullptr);
  ClickEntry(0);
  COrvPopupMenu* popup = ActivePopup();
  ASSERT_NE(popup, nullptr);
  // Passing over the sub-menu item on to another item within the delay opens nothing.
  HoverItem(popup, 3);
  AdvanceTimeAndPump(200);
  HoverItem(popup, 4);
  AdvanceTimeAndPump(500);
  EXPECT_EQ(OpenPopups(), 1);

  HoverItem(popup, 3);
  AdvanceTimeAndPump(399);
  EXPECT_EQ(OpenPopups(), 1);
  AdvanceTimeAndPump(1);
  Pump();
  ASSERT_EQ(OpenPopups(), 2);
  COrvPopupMenu* sub = ActivePopup();
  ASSERT_NE(sub, nullptr);
  ASSERT_NE(sub, popup);
  EXPECT_EQ(Items(sub), (std::vector<UINT>{ID_M_RECENT1, ID_M_RECENT2}));
  // The sub-menu opens to the right of its parent, level with its item.
  CRect parentWindow, subWindow;
  popup->GetWindowRect(&parentWindow);
  sub->GetWindowRect(&subWindow);
  EXPECT_GT(subWindow.left, parentWindow.right - 5);

  // Choosing in the sub-menu closes the whole chain.
  ClickItem(sub, 1);
  EXPECT_EQ(frame->commands, (std::vector<UINT>{ID_M_RECENT2}));
  EXPECT_EQ(OpenPopups(), 0);
}

TEST_F(MenuTest, EscapeClosesOneLevel) {
  CMenuTestFrame* frame = MakeFrame();
  ASSERT_NE(frame, nullptr);
  PressKeys({VK_MENU}, 'D');
  Pump();
  COrvPopupMenu* popup = ActivePopup();
  ASSERT_NE(popup, nullptr);
  PressKey(VK_DOWN);
  Pump();
  PressKey(VK_DOWN);
  Pump();
  ASSERT_EQ(popup->m_bar.GetHotIndex(), 3);
  PressKey(VK_RIGHT);
  Pump();
  ASSERT_EQ(OpenPopups(), 2);
  ASSERT_NE(ActivePopup(), popup);
  EXPECT_EQ(ActivePopup()->m_bar.GetHotIndex(), 0);
  const HWND sub = ActivePopup()->m_hWnd;
  const HWND parent = popup->m_hWnd;

  PressKey(VK_ESCAPE);
  Pump();
  EXPECT_FALSE(::IsWindow(sub));
  ASSERT_TRUE(::IsWindow(parent));
  EXPECT_EQ(ActivePopup(), popup);
  // The parent becomes the active menu again without being counted a second time.
  EXPECT_EQ(OpenPopups(), 1);
  PressKey(VK_ESCAPE);
  Pump();
  EXPECT_EQ(OpenPopups(), 0);
  EXPECT_TRUE(frame->commands.empty());
}

TEST_F(MenuTest, AClickOutsideClosesThePopupAndRunsNothing) {
  CMenuTestFrame* frame = MakeFrame();
  ASSERT_NE(frame, nullptr);
  ClickEntry(0);
  ASSERT_EQ(OpenPopups(), 1);
  CRect client;
  ::GetClientRect(frame->m_hWndMDIClient, &client);
  Click(frame->m_hWndMDIClient, POINT{client.right - 20, client.bottom - 20});
  Pump();
  EXPECT_EQ(OpenPopups(), 0);
  EXPECT_TRUE(frame->commands.empty());
}

TEST_F(MenuTest, WithAMenuOpenHoveringAnotherEntryOpensItsMenu) {
  CMenuTestFrame* frame = MakeFrame();
  ASSERT_NE(frame, nullptr);
  MoveMouse(frame->m_menuBar.m_hWnd, Centre(frame->m_menuBar, 1));
  Pump();
  EXPECT_EQ(OpenPopups(), 0);
  ClickEntry(0);
  MoveMouse(frame->m_menuBar.m_hWnd, Centre(frame->m_menuBar, 2));
  Pump();
  ASSERT_NE(ActivePopup(), nullptr);
  EXPECT_EQ(Items(ActivePopup()).front(), ID_M_GRID);
  EXPECT_EQ(OpenPopups(), 1);
}

// Menu texts are taken whole, however long: nothing is cut into a fixed buffer.
TEST_F(MenuTest, ALongItemTextArrivesWhole) {
  CMenuTestFrame* frame = MakeFrame();
  ASSERT_NE(frame, nullptr);
  ClickEntry(2);
  COrvPopupMenu* popup = ActivePopup();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->m_bar.GetButton(1)->m_text.GetLength(), 401);
  HMENU exported = popup->m_bar.ExportToMenu();
  ASSERT_NE(exported, nullptr);
  EXPECT_EQ(GetMenuItemText(exported, 1).GetLength(), 401);
  ::DestroyMenu(exported);
}

TEST(MenuButton, AWindowsMenuLoadsIntoSubItemsAndBuildsBackWithItsDefaultItem) {
  HMENU menu = BuildTestMenu();
  HMENU file = ::GetSubMenu(menu, 0);
  COrvToolbarMenuButton button(0, file, -1, "&Dosya");
  ASSERT_EQ(button.m_subItems.GetCount(), 5);
  std::vector<UINT> ids;
  for (POSITION pos = button.m_subItems.GetHeadPosition(); pos;)
    ids.push_back(static_cast<COrvToolbarButton*>(button.m_subItems.GetNext(pos))->m_commandId);
  EXPECT_EQ(ids, (std::vector<UINT>{ID_M_OPEN, ID_M_SAVE, 0, static_cast<UINT>(-1), ID_M_EXIT}));
  auto* first = static_cast<COrvToolbarMenuButton*>(button.m_subItems.GetHead());
  EXPECT_TRUE(first->m_isDefault);

  COrvToolbarMenuButton copy;
  copy.CopyButton(&button);
  HMENU built = copy.BuildPopupMenu();
  ASSERT_NE(built, nullptr);
  EXPECT_EQ(::GetMenuItemCount(built), 5);
  EXPECT_EQ(::GetMenuDefaultItem(built, FALSE, 0), ID_M_OPEN);
  EXPECT_EQ(::GetMenuItemCount(::GetSubMenu(built, 3)), 2);
  EXPECT_EQ(GetMenuItemText(built, 0), CString("&Aç\tCtrl+O"));
  ::DestroyMenu(built);
  ::DestroyMenu(menu);
}

// The maximised child

// The frame looks at its active child after every change of its own window position.
void FramePositionChanged(CWnd* frame) {
  frame->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

TEST_F(MenuTest, AMaximisedChildPutsItsSystemMenuAndCaptionButtonsOnTheBarAndTheyWork) {
  CMenuTestFrame* frame = MakeFrame();
  ASSERT_NE(frame, nullptr);
  auto* child = new CMDIChildWnd;
  ASSERT_TRUE(
      child->Create(nullptr, "Çizim 1", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 150), frame));
  Pump();
  const HWND childWindow = child->m_hWnd;
  frame->MDIMaximize(child);
  FramePositionChanged(frame);
  Pump();
  COrvMenuBar& bar = frame->m_menuBar;
  ASSERT_EQ(bar.GetButtonCount(), 7);
  EXPECT_TRUE(bar.IsMaximizedMode());
  EXPECT_NE(dynamic_cast<COrvToolbarSystemMenuButton*>(bar.GetButton(0)), nullptr);
  const UINT captions[] = {SC_MINIMIZE, SC_RESTORE, SC_CLOSE};
  for (int k = 0; k < 3; ++k) {
    auto* caption = dynamic_cast<COrvToolbarMenuButtonsButton*>(bar.GetButton(4 + k));
    ASSERT_NE(caption, nullptr) << k;
    EXPECT_EQ(caption->m_systemCommand, captions[k]);
  }
  // The caption buttons sit at the bar's right end, close last.
  CRect client, close, restore;
  bar.GetClientRect(&client);
  bar.GetItemRect(6, &close);
  bar.GetItemRect(5, &restore);
  EXPECT_LE(close.right, client.right);
  EXPECT_GT(close.right, client.right - 4);
  EXPECT_LT(restore.right, close.left);

  // The system menu opens from its button with the child's commands.
  ClickEntry(0);
  COrvPopupMenu* popup = ActivePopup();
  ASSERT_NE(popup, nullptr);
  bool hasClose = false;
  for (UINT id : Items(popup)) hasClose = hasClose || id == SC_CLOSE;
  EXPECT_TRUE(hasClose);
  PressKey(VK_ESCAPE);
  Pump();
  EXPECT_EQ(OpenPopups(), 0);

  // Left from the first menu opens the system menu, and Left from there the last menu, before the caption buttons.
  PressKeys({VK_MENU}, 'D');
  Pump();
  PressKey(VK_LEFT);
  Pump();
  ASSERT_NE(ActivePopup(), nullptr);
  EXPECT_EQ(ActivePopup()->m_parentButton, bar.GetButton(0));
  PressKey(VK_LEFT);
  Pump();
  ASSERT_NE(ActivePopup(), nullptr);
  EXPECT_EQ(Items(ActivePopup()).front(), ID_M_GRID);
  PressKey(VK_ESCAPE);
  Pump();

  // Restore takes exactly the four buttons away; maximising again brings them back; close closes the child.
  ClickEntry(5);
  FramePositionChanged(frame);
  Pump();
  EXPECT_EQ(bar.GetButtonCount(), 3);
  EXPECT_FALSE(bar.IsMaximizedMode());
  EXPECT_TRUE(::IsWindow(childWindow));
  frame->MDIMaximize(child);
  FramePositionChanged(frame);
  Pump();
  ASSERT_EQ(bar.GetButtonCount(), 7);
  ClickEntry(6);
  FramePositionChanged(frame);
  Pump();
  EXPECT_FALSE(::IsWindow(childWindow));
  EXPECT_EQ(bar.GetButtonCount(), 3);
}

}  // namespace

namespace {

TEST_F(MenuTest, TheMainMenuResourceBuildsTheBarWithDistinctMnemonicsAndRecentFilesBeforeExit) {
  CMenuTestFrame* frame = MakeFrame();
  ASSERT_NE(frame, nullptr);
  HMENU menu = ::LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCE(151));
  ASSERT_NE(menu, nullptr);
  COrvMenuBar& bar = frame->m_menuBar;
  bar.CreateFromMenu(menu, TRUE, FALSE);
  ASSERT_EQ(bar.GetButtonCount(), 15);
  EXPECT_EQ(bar.GetButton(0)->m_text, CString("&Proje"));
  std::vector<char> letters;
  for (int i = 0; i < bar.GetButtonCount(); ++i) {
    const CString& text = bar.GetButton(i)->m_text;
    const int at = text.Find('&');
    ASSERT_GE(at, 0) << i;
    const char letter = UpperCaseTurkish(static_cast<signed char>(text[at + 1]));
    for (char seen : letters) EXPECT_NE(seen, letter) << i;
    letters.push_back(letter);
  }
  bar.InsertRecentFileItem(0, 4611, "1", "C:\\Projeler\\Okul.prj");
  auto* project = dynamic_cast<COrvToolbarMenuButton*>(bar.GetButton(0));
  ASSERT_NE(project, nullptr);
  const int count = project->m_subItems.GetCount();
  ASSERT_GE(count, 3);
  auto item = [&](int i) {
    return static_cast<COrvToolbarButton*>(project->m_subItems.GetAt(project->m_subItems.FindIndex(i)));
  };
  EXPECT_EQ(item(count - 3)->m_commandId, 4611u);
  EXPECT_EQ(item(count - 3)->m_text, CString("&1  C:\\Projeler\\Okul.prj"));
  EXPECT_TRUE(item(count - 2)->IsSeparator());
  EXPECT_EQ(item(count - 1)->m_text, CString("Çıkı&ş"));
  // The command's items go from every menu.
  bar.RemoveCommandItems(4611);
  EXPECT_EQ(project->m_subItems.GetCount(), count - 1);
}

}  // namespace
