// The menu bar's buttons in the registry: the default menu's customized buttons saved, the frame rebuilt and them
// loaded again, whichever menu is showing; a damaged stored state; and the reset to the menu's own items.
#include <string>

#include "BarEditTest.h"
#include "ui/CommandBarMaps.h"
#include "ui/RegistryKey.h"
#include "ui/ToolbarMenuButton.h"

namespace {

// Checks that customized menu bar buttons outlive the frame, stay with the menu they belong to and
// can be taken back. Most tests edit the bar in customize mode and leave that mode before they
// save, load or reset. The bar works with two stores: the registry under kPath, and g_menuStates
// in memory. Restart clears the second one, so whatever a bar shows after the next LoadState came
// from the registry or from the menu itself.
constexpr LPCTSTR kPath = "Software\\Orv\\Menu Bars";
// Both values go to EditButton; the new group adds a separator right after the edited button.
constexpr int kRemove = 0;
constexpr int kNewGroup = 4;

class MenuBarStateTest : public BarEditTest {
 protected:
  COrvMenuBar& MenuBar() { return frame_->m_menuBar; }
  static std::vector<std::string> Texts(const COrvToolBar& bar) {
    std::vector<std::string> texts;
    for (int i = 0; i < bar.GetButtonCount(); ++i) texts.emplace_back(bar.GetButton(i)->m_text);
    return texts;
  }
  // A button without a drop-down menu gives an empty list, and a separator among the items reads
  // as 0.
  static std::vector<UINT> SubCommands(const COrvToolBar& bar, int index) {
    std::vector<UINT> commands;
    auto* entry = dynamic_cast<COrvToolbarMenuButton*>(bar.GetButton(index));
    for (POSITION pos = entry ? entry->m_subItems.GetHeadPosition() : nullptr; pos;)
      commands.push_back(static_cast<COrvToolbarButton*>(entry->m_subItems.GetNext(pos))->m_commandId);
    return commands;
  }
  // This must give the same name that the bar forms from kPath and its own id. Otherwise the
  // damaged bytes would land in a key that LoadState does not read, and those cases would prove
  // nothing.
  CString Key() const {
    CString key;
    key.Format("%s-%d", kPath, kBarEditMenuBarId);
    return key;
  }
  // The program closed and started again: the frame rebuilt, and nothing kept in memory.
  void Restart() {
    CloseFrame();
    g_menuStates.RemoveAll();
    frame_ = MakeFrame();
    ASSERT_NE(frame_, nullptr);
  }
  // A menu of one drop-down menu, as an MDI child's.
  static HMENU ChildMenu() {
    // The drop-down belongs to the menu it is appended to, so the caller frees both with one
    // DestroyMenu on the returned handle.
    HMENU window = ::CreatePopupMenu();
    ::AppendMenuA(window, MF_STRING, ID_BE_OPEN, "&Yeni Pencere");
    HMENU menu = ::CreateMenu();
    ::AppendMenuA(menu, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(window), "&Pencere");
    return menu;
  }
};

TEST_F(MenuBarStateTest, TheCustomizedButtonsSurviveSaveRebuildAndLoad) {
  ASSERT_EQ(Texts(MenuBar()), (std::vector<std::string>{"&Dosya", "&Görünüş"}));
  ASSERT_TRUE(COrvToolBar::SetCustomizeMode(TRUE));
  // The toolbar's wall button dropped on the right half of the last entry, and a new group after the file menu.
  CRect last;
  MenuBar().GetItemRect(1, &last);
  // Two pixels inside the right edge lies in the entry's right half, so the button lands after it,
  // at index 2, and entry 0 keeps its place for the next edit.
  Drag(ButtonPoint(frame_->m_toolBar, 3), ScreenOf(MenuBar(), POINT{last.right - 2, (last.top + last.bottom) / 2}));
  EditButton(MenuBar(), 0, kNewGroup);
  ASSERT_TRUE(COrvToolBar::SetCustomizeMode(FALSE));
  // The zeros are the file menu, the new separator and the view menu; neither menus nor separators
  // have a command of their own here.
  const std::vector<UINT> customized{0, 0, 0, ID_BE_WALL};
  ASSERT_EQ(Commands(MenuBar()), customized);
  ASSERT_TRUE(MenuBar().SaveState(kPath, -1, -1));
  EXPECT_EQ(Commands(MenuBar()), customized) << "saving leaves the bar as it was";

  Restart();
  // The rebuilt bar starts with the plain menu, which shows that the customized buttons below come
  // from LoadState.
  ASSERT_EQ(Texts(MenuBar()), (std::vector<std::string>{"&Dosya", "&Görünüş"}));
  ASSERT_TRUE(MenuBar().LoadState(kPath, -1, -1));
  EXPECT_EQ(Commands(MenuBar()), customized);
  EXPECT_EQ(Texts(MenuBar()), (std::vector<std::string>{"&Dosya", "", "&Görünüş", ""}));
  EXPECT_EQ(SubCommands(MenuBar(), 0), (std::vector<UINT>{ID_BE_OPEN, ID_BE_SAVE, 0, ID_BE_EXIT}));
  EXPECT_EQ(SubCommands(MenuBar(), 2), (std::vector<UINT>{ID_BE_GRID}));

  // The loaded buttons are the default menu's from now on: they come back after another menu was shown.
  HMENU defaultMenu = MenuBar().m_hMenu;
  HMENU child = ChildMenu();
  MenuBar().CreateFromMenu(child, FALSE, TRUE);
  EXPECT_EQ(Texts(MenuBar()), (std::vector<std::string>{"&Pencere"}));
  // Going back to the default menu also lets go of the child's handle before that is destroyed.
  MenuBar().CreateFromMenu(defaultMenu, FALSE, TRUE);
  EXPECT_EQ(Commands(MenuBar()), customized);
  ::DestroyMenu(child);
}

TEST_F(MenuBarStateTest, SavingWhileAnotherMenuShowsStoresTheDefaultMenusButtonsAndKeepsTheShownOnes) {
  ASSERT_TRUE(COrvToolBar::SetCustomizeMode(TRUE));
  EditButton(MenuBar(), 1, kRemove);
  ASSERT_TRUE(COrvToolBar::SetCustomizeMode(FALSE));
  HMENU child = ChildMenu();
  MenuBar().CreateFromMenu(child, FALSE, TRUE);
  // The bar shows the child's menu at this point, yet the save has to write the default menu's one
  // remaining entry and then put the child's back.
  ASSERT_TRUE(MenuBar().SaveState(kPath, -1, -1));
  EXPECT_EQ(Texts(MenuBar()), (std::vector<std::string>{"&Pencere"}));
  EXPECT_EQ(MenuBar().m_hMenu, child);
  MenuBar().CreateFromMenu(MenuBar().m_hDefaultMenu, FALSE, TRUE);
  ::DestroyMenu(child);

  Restart();
  ASSERT_TRUE(MenuBar().LoadState(kPath, -1, -1));
  EXPECT_EQ(Texts(MenuBar()), (std::vector<std::string>{"&Dosya"}));
}

TEST_F(MenuBarStateTest, AMissingOrDamagedStoredStateLeavesTheMenusItems) {
  struct Case {
    const char* name;
    std::string bytes;  // empty: no key at all
  };
  // Lengths are passed because the bytes contain zeros, where a plain C string would end. The last
  // literal is split before its letters because C is a hex digit and would be read as part of the
  // escape.
  const Case cases[] = {
      {"no stored state", ""},
      {"a count far beyond the data", std::string("\xFF\x7F\x01\x00", 4)},
      {"a truncated object", std::string("\x01\x00\xFF\xFF\x01\x00\x13\x00"
                                         "COrvToolbarMenuBut",
                                         18)},
  };
  // The case without a key must come first: nothing in the loop deletes the key that a later case
  // writes.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CRegistryKey key;
    if (!c.bytes.empty()) {
      ASSERT_TRUE(key.Create(Key()));
      ASSERT_TRUE(key.WriteBinary("Buttons", c.bytes.data(), static_cast<DWORD>(c.bytes.size())));
    }
    Restart();
    // The result is left unchecked; what counts is that the bar still has the menu's own items.
    MenuBar().LoadState(kPath, -1, -1);
    EXPECT_EQ(Texts(MenuBar()), (std::vector<std::string>{"&Dosya", "&Görünüş"}));
    EXPECT_EQ(SubCommands(MenuBar(), 0), (std::vector<UINT>{ID_BE_OPEN, ID_BE_SAVE, 0, ID_BE_EXIT}));
  }
}

TEST_F(MenuBarStateTest, ResetBringsBackTheMenusItems) {
  ASSERT_TRUE(COrvToolBar::SetCustomizeMode(TRUE));
  EditButton(MenuBar(), 1, kRemove);
  EditButton(MenuBar(), 0, kNewGroup);
  ASSERT_TRUE(COrvToolBar::SetCustomizeMode(FALSE));
  ASSERT_EQ(Commands(MenuBar()), (std::vector<UINT>{0, 0}));
  // The commands alone cannot tell a separator from a menu, as both are 0; the empty text shows
  // which one it is.
  ASSERT_EQ(Texts(MenuBar()), (std::vector<std::string>{"&Dosya", ""}));

  EXPECT_TRUE(MenuBar().CanBeRestored());
  EXPECT_TRUE(MenuBar().RestoreOriginalState());
  EXPECT_EQ(Texts(MenuBar()), (std::vector<std::string>{"&Dosya", "&Görünüş"}));
  EXPECT_EQ(SubCommands(MenuBar(), 1), (std::vector<UINT>{ID_BE_GRID}));
  // What the map keeps for the menu is the reset bar too.
  HMENU child = ChildMenu();
  // Taken while the default menu is showing, since m_hMenu changes with the next CreateFromMenu.
  const HMENU defaultMenu = MenuBar().m_hMenu;
  MenuBar().CreateFromMenu(child, FALSE, TRUE);
  MenuBar().CreateFromMenu(defaultMenu, FALSE, TRUE);
  EXPECT_EQ(Texts(MenuBar()), (std::vector<std::string>{"&Dosya", "&Görünüş"}));
  ::DestroyMenu(child);
}

TEST_F(MenuBarStateTest, AMaximisedChildsButtonsStayThroughSaveLoadResetAndCustomizingButAreNeverStored) {
  auto* child = new CMDIChildWnd;
  ASSERT_TRUE(
      child->Create(nullptr, "Çizim 1", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 150), frame_));
  Pump();
  frame_->MDIMaximize(child);
  // The frame hears of the maximised child when its own position changes.
  frame_->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  Pump();
  // Six buttons are the system menu, the two entries and the three caption buttons, with the
  // system menu first and a caption button last.
  const auto maximized = [this] {
    return MenuBar().IsMaximizedMode() && MenuBar().GetButtonCount() == 6 &&
           dynamic_cast<COrvToolbarSystemMenuButton*>(MenuBar().GetButton(0)) &&
           dynamic_cast<COrvToolbarMenuButtonsButton*>(MenuBar().GetButton(5));
  };
  ASSERT_TRUE(maximized());

  ASSERT_TRUE(COrvToolBar::SetCustomizeMode(TRUE));
  EXPECT_EQ(Texts(MenuBar()), (std::vector<std::string>{"&Dosya", "&Görünüş"})) << "hidden while customizing";
  // Index 1 is the view menu only because the child's buttons are hidden; outside customize mode
  // the system menu moves each entry up by one.
  EditButton(MenuBar(), 1, kRemove);
  ASSERT_TRUE(COrvToolBar::SetCustomizeMode(FALSE));
  EXPECT_TRUE(MenuBar().IsMaximizedMode());
  // One entry is gone, so 1 + 1 + 3 buttons are left.
  ASSERT_EQ(MenuBar().GetButtonCount(), 5);

  EXPECT_TRUE(MenuBar().SaveState(kPath, -1, -1));
  EXPECT_EQ(MenuBar().GetButtonCount(), 5);
  EXPECT_TRUE(MenuBar().IsMaximizedMode());
  EXPECT_TRUE(MenuBar().LoadState(kPath, -1, -1));
  EXPECT_EQ(MenuBar().GetButtonCount(), 5);
  EXPECT_EQ(std::string(MenuBar().GetButton(1)->m_text), "&Dosya");
  EXPECT_TRUE(MenuBar().RestoreOriginalState());
  EXPECT_TRUE(maximized());
  EXPECT_EQ(std::string(MenuBar().GetButton(2)->m_text), "&Görünüş");

  Restart();
  ASSERT_TRUE(MenuBar().LoadState(kPath, -1, -1));
  // The save came before the reset, so the registry still holds the bar without its view menu. The
  // new frame has no maximised child, so a stored system or caption button would show up here.
  EXPECT_EQ(Texts(MenuBar()), (std::vector<std::string>{"&Dosya"}));
}

}  // namespace
