// The context menu of a toolbar's buttons: shown for the right-clicked button while customizing with its look
// checked, its commands changing the button, from the keyboard near the bar's corner; outside customization the
// toolbars menu for the bar's empty places and disabled buttons.
#include <cstdlib>

#include "BarEditTest.h"
#include "platform/testing/PlatformTest.h"
#include "ui/ToolbarMenuButton.h"

namespace {

// Positions of the entries in a button's menu, counted from zero in the order the expected item
// lists below give them. The tests hand these numbers to EditButton and Choose, so inserting or
// reordering a menu entry means renumbering here, or a test picks the wrong command.
constexpr int kRemove = 0;
constexpr int kImage = 1;
constexpr int kText = 2;
constexpr int kImageAndText = 3;
constexpr int kNewGroup = 4;

// The tests run on the frame's own toolbar, which starts as Open, Save, a separator, Wall, Grid,
// Text. The separator takes an index too, so Wall is button 3 and Text is button 5.
class ButtonMenuTest : public BarEditTest {
 protected:
  COrvToolBar& Bar() { return frame_->m_toolBar; }
};

// Every row reuses the same Wall button of one bar, setting its look before the right-click and
// closing the menu afterwards. The check mark follows the text and image flags, while the image
// entries are enabled only if the button has an image.
TEST_F(ButtonMenuTest, WhileCustomizingTheRightClickedButtonIsSelectedAndItsMenuShowsItsLook) {
  struct Case {
    const char* name;
    BOOL showText;
    BOOL showImage;
    int image;  // -2: the button's own
    std::vector<MenuItemLook> items;
  };
  const Case cases[] = {
      {"image only",
       FALSE,
       TRUE,
       -2,
       {{"&Sil", true, false},
        {"&Resim", true, true},
        {"&Yazı", true, false},
        {"Resim &ve Yazı", true, false},
        {"Yeni &Grup Başlat", true, false}}},
      {"text only",
       TRUE,
       FALSE,
       -2,
       {{"&Sil", true, false},
        {"&Resim", true, false},
        {"&Yazı", true, true},
        {"Resim &ve Yazı", true, false},
        {"Yeni &Grup Başlat", true, false}}},
      {"image and text",
       TRUE,
       TRUE,
       -2,
       {{"&Sil", true, false},
        {"&Resim", true, false},
        {"&Yazı", true, false},
        {"Resim &ve Yazı", true, true},
        {"Yeni &Grup Başlat", true, false}}},
      {"no image at all",
       TRUE,
       FALSE,
       -1,
       {{"&Sil", true, false},
        {"&Resim", false, false},
        {"&Yazı", true, true},
        {"Resim &ve Yazı", false, false},
        {"Yeni &Grup Başlat", true, false}}},
  };
  ASSERT_TRUE(COrvToolBar::SetCustomizeMode(TRUE));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    COrvToolbarButton* button = Bar().GetButton(3);
    button->m_showText = c.showText;
    button->m_showImage = c.showImage;
    // An image of -1 stays on the button for later rows, because -2 only leaves the current value
    // alone. The row without an image therefore has to come last.
    if (c.image != -2) button->m_image = c.image;
    button->m_text = "Duvar";
    const POINT at = ButtonPoint(Bar(), 3);
    RightClick(at);

    EXPECT_EQ(Bar().GetSelectedIndex(), 3);
    COrvPopupMenu* menu = ButtonMenu(Bar());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Items(*menu), c.items);
    CRect placed;
    menu->GetWindowRect(&placed);
    // The menu's corner may be up to two pixels from the click point.
    EXPECT_LE(std::abs(placed.left - at.x), 2);
    EXPECT_LE(std::abs(placed.top - at.y), 2);
    // Closes the menu without choosing anything, so the next row's right-click starts with no menu
    // open.
    menu->SendMessage(WM_KEYDOWN, VK_ESCAPE);
    Pump();
    EXPECT_EQ(Bar().GetButtonMenuWindow(), nullptr);
  }
}

// The steps build on one another: each index refers to the bar as the edits before it left it.
TEST_F(ButtonMenuTest, TheChosenCommandChangesTheSelectedButton) {
  ASSERT_TRUE(COrvToolBar::SetCustomizeMode(TRUE));
  EditButton(Bar(), 0, kText);
  EXPECT_TRUE(Bar().GetButton(0)->m_showText);
  EXPECT_FALSE(Bar().GetButton(0)->m_showImage);
  EXPECT_EQ(std::string(Bar().GetButton(0)->m_text), "Aç") << "the label of the command's prompt";

  EditButton(Bar(), 1, kImageAndText);
  EXPECT_TRUE(Bar().GetButton(1)->m_showText);
  EXPECT_TRUE(Bar().GetButton(1)->m_showImage);
  EXPECT_EQ(std::string(Bar().GetButton(1)->m_text), "Kaydet");

  EditButton(Bar(), 0, kImage);
  EXPECT_FALSE(Bar().GetButton(0)->m_showText);
  EXPECT_TRUE(Bar().GetButton(0)->m_showImage);
  EXPECT_EQ(std::string(Bar().GetButton(0)->m_text), "Aç") << "the text stays for the next time";

  // Removing Wall also drops the selection, since the selected button no longer exists.
  EditButton(Bar(), 3, kRemove);
  EXPECT_EQ(Commands(Bar()), (std::vector<UINT>{ID_BE_OPEN, ID_BE_SAVE, 0, ID_BE_GRID, ID_BE_TEXT}));
  EXPECT_EQ(Bar().GetSelectedIndex(), -1);

  // The separator goes in after the selected button, so a new group on Open puts Save at the start
  // of that group. Text moves from index 4 to 5, which the next step relies on.
  EditButton(Bar(), 0, kNewGroup);
  EXPECT_EQ(Commands(Bar()), (std::vector<UINT>{ID_BE_OPEN, 0, ID_BE_SAVE, 0, ID_BE_GRID, ID_BE_TEXT}));
  // On the last button the new group starts at the end of the bar.
  EditButton(Bar(), 5, kNewGroup);
  EXPECT_EQ(Commands(Bar()), (std::vector<UINT>{ID_BE_OPEN, 0, ID_BE_SAVE, 0, ID_BE_GRID, ID_BE_TEXT, 0}));
  EXPECT_TRUE(frame_->commands.empty()) << "the menu's commands belong to the bar";
}

TEST_F(ButtonMenuTest, TheMenuClosesWhenCustomizationEnds) {
  ASSERT_TRUE(COrvToolBar::SetCustomizeMode(TRUE));
  RightClick(ButtonPoint(Bar(), 0));
  ASSERT_NE(ButtonMenu(Bar()), nullptr);
  // Leaving the mode has to close the menu by itself; no key or click is sent, and the unchanged
  // commands show that nothing was chosen.
  ASSERT_TRUE(COrvToolBar::SetCustomizeMode(FALSE));
  Pump();
  EXPECT_EQ(Bar().GetButtonMenuWindow(), nullptr);
  EXPECT_EQ(Commands(Bar()), ResourceCommands());
}

TEST_F(ButtonMenuTest, CustomizationStartingWithAMenuOpenClosesTheMenu) {
  COrvMenuBar& menuBar = frame_->m_menuBar;
  orv::testing::Click(menuBar.m_hWnd, ClientButtonPoint(menuBar, 0));
  Pump();
  // Without this check the test could pass with no menu ever having opened.
  ASSERT_NE(frame_->m_barManager.GetActivePopup(), nullptr);
  ASSERT_TRUE(COrvToolBar::SetCustomizeMode(TRUE));
  Pump();
  EXPECT_EQ(dynamic_cast<COrvToolbarMenuButton*>(menuBar.GetButton(0))->GetOpenPopup(), nullptr);
}

TEST_F(ButtonMenuTest, APressOnAnyBarOrAnotherButtonsMenuClosesTheOpenMenu) {
  ASSERT_TRUE(COrvToolBar::SetCustomizeMode(TRUE));
  COrvMenuBar& menuBar = frame_->m_menuBar;
  RightClick(ButtonPoint(Bar(), 0));
  ASSERT_NE(ButtonMenu(Bar()), nullptr);
  RightClick(ButtonPoint(menuBar, 1));
  EXPECT_EQ(Bar().GetButtonMenuWindow(), nullptr);
  ASSERT_NE(ButtonMenu(menuBar), nullptr);
  EXPECT_EQ(menuBar.GetSelectedIndex(), 1);
  orv::testing::AdvanceTimeAndPump(1000);
  orv::testing::Click(Bar().m_hWnd, ClientButtonPoint(Bar(), 1));
  Pump();
  EXPECT_EQ(menuBar.GetButtonMenuWindow(), nullptr);
  // Both menu bar buttons report command 0, just as separators do, so this shows that neither was
  // removed and no group was added.
  EXPECT_EQ(Commands(menuBar), (std::vector<UINT>{0, 0})) << "closing the menu changes nothing";
}

TEST_F(ButtonMenuTest, TextForAButtonWithoutAnyTextBeepsAndKeepsTheImage) {
  // The text command's prompt has no label after a newline; the silent command has no prompt at all.
  COrvToolbarButton silent(ID_BE_SILENT, 2);
  ASSERT_EQ(Bar().InsertButton(&silent, -1), 6);
  frame_->RecalcLayout();
  Pump();
  ASSERT_TRUE(COrvToolBar::SetCustomizeMode(TRUE));
  // Index 5 is the resource's text button and 6 the silent one appended above.
  for (int index : {5, 6}) {
    SCOPED_TRACE(index);
    for (int item : {kText, kImageAndText}) {
      // Beeps add up over the four passes, so each pass compares with the count taken just before
      // its own edit.
      const size_t beeps = orv::testing::Headless().Beeps().size();
      EditButton(Bar(), index, item);
      const COrvToolbarButton* button = Bar().GetButton(index);
      EXPECT_EQ(orv::testing::Headless().Beeps().size(), beeps + 1);
      EXPECT_FALSE(button->m_showText);
      EXPECT_TRUE(button->m_showImage);
      EXPECT_TRUE(button->m_text.IsEmpty());
    }
  }
}

// Button 1 is selected by a right-click first, and the selection must outlive the menu closed with
// Escape, as the keyboard request names no button.
TEST_F(ButtonMenuTest, FromTheKeyboardTheMenuOpensNearTheBarsCornerForTheSelectedButton) {
  ASSERT_TRUE(COrvToolBar::SetCustomizeMode(TRUE));
  RightClick(ButtonPoint(Bar(), 1));
  ButtonMenu(Bar())->SendMessage(WM_KEYDOWN, VK_ESCAPE);
  Pump();
  // Windows sends -1, -1 as the position when the context menu is asked for from the keyboard, so
  // the bar has to choose a place itself.
  Bar().SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(Bar().m_hWnd), MAKELPARAM(-1, -1));
  Pump();
  COrvPopupMenu* menu = ButtonMenu(Bar());
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(Bar().GetSelectedIndex(), 1);
  CRect placed;
  menu->GetWindowRect(&placed);
  const POINT corner = ScreenOf(Bar(), POINT{5, 5});
  EXPECT_LE(std::abs(placed.left - corner.x), 2);
  EXPECT_LE(std::abs(placed.top - corner.y), 2);
  // Save disappearing shows that the menu acts on the selected button, not on the one nearest the
  // corner where it opened.
  Choose(menu, kRemove);
  EXPECT_EQ(Commands(Bar()), (std::vector<UINT>{ID_BE_OPEN, 0, ID_BE_WALL, ID_BE_GRID, ID_BE_TEXT}));
}

TEST_F(ButtonMenuTest, OutsideCustomizationEmptyPlacesAndDisabledButtonsShowTheToolbarsMenu) {
  // The grid's button is disabled by its update handler.
  struct Case {
    const char* name;
    int button;
    bool toolbarsMenu;
  };
  const Case cases[] = {
      {"a live button", 0, false},
      {"the group separator", 2, true},
      {"a disabled button", 4, true},
  };
  // Runs the command update handlers now; until they have run, Grid would not yet be disabled and
  // its row would test a live button.
  frame_->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
  ASSERT_NE(Bar().GetButtonStyle(4) & TBBS_DISABLED, 0u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    toolbarsMenus_.clear();
    const POINT at = ButtonPoint(Bar(), c.button);
    RightClick(at);
    // Stops the test on a wrong count, so the element access below never reads an empty list.
    ASSERT_EQ(toolbarsMenus_.size(), c.toolbarsMenu ? 1u : 0u);
    if (c.toolbarsMenu) {
      EXPECT_EQ(toolbarsMenus_[0].x, at.x);
      EXPECT_EQ(toolbarsMenus_[0].y, at.y);
    }
    // Whichever row it is, the menu that edits buttons stays away outside customization.
    EXPECT_EQ(Bar().GetButtonMenuWindow(), nullptr);
  }
}

TEST_F(ButtonMenuTest, PopupMenusHaveNoContextMenuOutsideCustomization) {
  COrvMenuBar& menuBar = frame_->m_menuBar;
  orv::testing::Click(menuBar.m_hWnd, ClientButtonPoint(menuBar, 0));
  Pump();
  auto* popup = dynamic_cast<COrvPopupMenu*>(frame_->m_barManager.GetActivePopup());
  ASSERT_NE(popup, nullptr);
  toolbarsMenus_.clear();
  // Sent straight to the bar inside the popup, with the screen coordinates WM_CONTEXTMENU carries.
  // Neither the button menu nor the toolbars menu may answer, unlike a toolbar's empty places.
  popup->m_bar.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(popup->m_bar.m_hWnd),
                           MAKELPARAM(ButtonPoint(popup->m_bar, 0).x, ButtonPoint(popup->m_bar, 0).y));
  Pump();
  EXPECT_EQ(popup->m_bar.GetButtonMenuWindow(), nullptr);
  EXPECT_TRUE(toolbarsMenus_.empty());
}

}  // namespace
