// Menus opened from the menu bar while customizing: buttons dropped into them become menu items (placed by y
// alone) and go back into the menu, items dragged out of a menu that closes on the way leave it, a menu dragged to
// a toolbar takes its items along, and an item's context menu switches its image beside the text in every menu.
#include "BarEditTest.h"
#include "ui/ImageTextCommands.h"
#include "ui/ToolbarMenuButton.h"

namespace {

// Zero-based positions in an item's context menu, passed to Choose. They follow the order of the
// item lists in the last test: "&Sil" is 0, "&Resim" 1, "&Yazı" 2, "Resim &ve Yazı" 3. A reordered
// menu needs new values here.
constexpr int kRemove = 0;
constexpr int kImage = 1;
constexpr int kText = 2;
constexpr int kImageAndText = 3;

// Starts each test with customizing already switched on, so that clicks and drags edit the bars
// and menus. Entries are looked up afresh by index, because a drag can shift them.
class PopupEditTest : public BarEditTest {
 protected:
  void SetUp() override {
    BarEditTest::SetUp();
    ASSERT_TRUE(COrvToolBar::SetCustomizeMode(TRUE));
    Pump();
  }
  COrvMenuBar& MenuBar() { return frame_->m_menuBar; }
  COrvToolBar& Bar() { return frame_->m_toolBar; }
  // Null when the button at this index is not a menu button, since the cast is checked at run
  // time.
  COrvToolbarMenuButton* Entry(int index) { return dynamic_cast<COrvToolbarMenuButton*>(MenuBar().GetButton(index)); }
  // Opens the menu of the menu bar's entry with a click, as the user does while customizing.
  COrvPopupMenu* OpenMenu(int index) {
    orv::testing::AdvanceTimeAndPump(1000);
    orv::testing::Click(MenuBar().m_hWnd, ClientButtonPoint(MenuBar(), index));
    Pump();
    // Null both for an index without a menu button and for a click that opened nothing, so each
    // test asserts the result before using it.
    return Entry(index) ? Entry(index)->GetOpenPopup() : nullptr;
  }
  // A point of a menu item at dy from its middle, on the screen.
  static POINT ItemPoint(const COrvPopupMenu& popup, int index, int dy) {
    // The rectangle is in the popup bar's client coordinates, hence the conversion below. For an
    // item from 20 to 40 the middle is 30: a dy of 3 gives 33, in the lower half, and -3 gives 27,
    // in the upper.
    CRect r;
    popup.m_bar.GetItemRect(index, &r);
    return ScreenOf(popup.m_bar, POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2 + dy});
  }
  // Reads the entry's own list, which can be checked once its popup has closed. Separators appear
  // as 0.
  static std::vector<UINT> SubCommands(const COrvToolbarMenuButton& entry) {
    std::vector<UINT> commands;
    for (POSITION pos = entry.m_subItems.GetHeadPosition(); pos;)
      commands.push_back(static_cast<COrvToolbarButton*>(entry.m_subItems.GetNext(pos))->m_commandId);
    return commands;
  }
};

TEST_F(PopupEditTest, AButtonDroppedIntoAnOpenMenuBecomesAMenuItemAndGoesBackIntoTheMenu) {
  COrvPopupMenu* popup = OpenMenu(1);
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(Commands(popup->m_bar), (std::vector<UINT>{ID_BE_GRID}));
  // The lower half of the only item: after it.
  Drag(ButtonPoint(Bar(), 3), ItemPoint(*popup, 0, 3));

  // The drop must leave the same popup open, as the checks below go on reading through this
  // pointer.
  ASSERT_EQ(Entry(1)->GetOpenPopup(), popup);
  ASSERT_EQ(Commands(popup->m_bar), (std::vector<UINT>{ID_BE_GRID, ID_BE_WALL}));
  auto* item = dynamic_cast<COrvToolbarMenuButton*>(popup->m_bar.GetButton(1));
  ASSERT_NE(item, nullptr) << "a menu holds menu items";
  EXPECT_EQ(std::string(item->m_text), "Duvar") << "the label of the command's prompt";
  EXPECT_TRUE(item->m_showText);
  EXPECT_TRUE(item->m_showImage);
  // The button is moved, not copied. ID_BE_WALL stood at index 3, with the separator counted as
  // index 2, so ID_BE_GRID now takes its place.
  EXPECT_EQ(Commands(Bar()), (std::vector<UINT>{ID_BE_OPEN, ID_BE_SAVE, 0, ID_BE_GRID, ID_BE_TEXT}));

  // Closing the popup must carry its edited items back into the entry's list. The popup pointer is
  // not used after this.
  popup->SendMessage(WM_KEYDOWN, VK_ESCAPE);
  Pump();
  EXPECT_EQ(Entry(1)->GetOpenPopup(), nullptr);
  EXPECT_EQ(SubCommands(*Entry(1)), (std::vector<UINT>{ID_BE_GRID, ID_BE_WALL}));
}

TEST_F(PopupEditTest, AButtonWithoutAnyTextIsRefusedByAMenu) {
  // The text command's prompt has no label after a newline.
  COrvPopupMenu* popup = OpenMenu(1);
  ASSERT_NE(popup, nullptr);
  // Index 5 is the text button, the separator being counted. The point is a valid place, before
  // the only item, so the refusal can only come from the button.
  Drag(ButtonPoint(Bar(), 5), ItemPoint(*popup, 0, -3));
  ASSERT_EQ(Entry(1)->GetOpenPopup(), popup);
  EXPECT_EQ(Commands(popup->m_bar), (std::vector<UINT>{ID_BE_GRID}));
  EXPECT_EQ(Commands(Bar()), ResourceCommands()) << "a refused button stays where it was";
}

TEST_F(PopupEditTest, AMenuFindsTheDropPlaceByYAlone) {
  COrvPopupMenu* popup = OpenMenu(0);
  ASSERT_NE(popup, nullptr);
  COrvPopupMenuBar& bar = popup->m_bar;
  ASSERT_EQ(Commands(bar), (std::vector<UINT>{ID_BE_OPEN, ID_BE_SAVE, 0, ID_BE_EXIT}));
  CRect client;
  bar.GetClientRect(&client);
  CRect open, save, separator, exit;
  bar.GetItemRect(0, &open);
  bar.GetItemRect(1, &save);
  bar.GetItemRect(2, &separator);
  bar.GetItemRect(3, &exit);
  // The index is where a dropped item would be inserted, so 4 means after the last of four items.
  // The edge is the y the marker should be centred on.
  struct Case {
    const char* name;
    CPoint point;
    int index;
    int edge;
  };
  const Case cases[] = {
      {"upper half of the first item", CPoint(5, open.top + 2), 0, open.top},
      {"exactly the middle: before", CPoint(client.right - 3, (open.top + open.bottom) / 2), 0, open.top},
      {"lower half of the first item", CPoint(5, open.bottom - 2), 1, open.bottom},
      {"lower half of the separator", CPoint(5, separator.bottom - 1), 3, separator.bottom},
      {"below every item", CPoint(5, exit.bottom + 1), 4, exit.bottom},
      {"far to the side, by y alone", CPoint(client.right + 500, save.top + 2), 1, save.top},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CRect marker;
    EXPECT_EQ(bar.FindDropIndex(c.point, marker), c.index);
    EXPECT_EQ(marker.Height(), 6);
    EXPECT_EQ(marker.left, client.left);
    EXPECT_EQ(marker.right, client.right);
    // A marker 6 high starts 3 above its edge: an edge at 40 gives 37 to 43. At the border of the
    // client area it would stick out, so there it may lie flush with the top or bottom instead.
    EXPECT_TRUE(marker.top + 3 == c.edge || marker.top == client.top || marker.bottom == client.bottom);
  }

  auto* empty = new COrvPopupMenu;
  ASSERT_TRUE(empty->Create(frame_, 300, 200, ::CreatePopupMenu()));
  CRect marker;
  // Without items there is no edge to centre on: the index is 0 and the marker lies at the very
  // top.
  EXPECT_EQ(empty->m_bar.FindDropIndex(CPoint(10, 10), marker), 0);
  CRect emptyClient;
  empty->m_bar.GetClientRect(&emptyClient);
  EXPECT_EQ(marker, CRect(emptyClient.left, emptyClient.top, emptyClient.right, emptyClient.top + 6));
  empty->DestroyWindow();
}

TEST_F(PopupEditTest, AnItemDraggedOutOfAMenuThatClosesOnTheWayLeavesIt) {
  COrvPopupMenu* popup = OpenMenu(0);
  ASSERT_NE(popup, nullptr);
  // Over the next entry its menu opens and this one closes; the item lands after that entry.
  CRect view;
  MenuBar().GetItemRect(1, &view);
  // Three pixels inside the right end of the entry, so that the drop falls after it and not
  // before.
  const POINT target = ScreenOf(MenuBar(), POINT{view.right - 3, (view.top + view.bottom) / 2});
  Drag(ItemPoint(*popup, 1, 0), target);

  // Read from the entry, not through the popup, which has closed during the drag.
  EXPECT_EQ(SubCommands(*Entry(0)), (std::vector<UINT>{ID_BE_OPEN, 0, ID_BE_EXIT}));
  // Menu entries have command 0, so only the dropped item shows an id. It also keeps its menu
  // text, with the mnemonic.
  EXPECT_EQ(Commands(MenuBar()), (std::vector<UINT>{0, 0, ID_BE_SAVE}));
  EXPECT_EQ(std::string(MenuBar().GetButton(2)->m_text), "&Kaydet");
}

TEST_F(PopupEditTest, AMenuDraggedOntoAToolbarTakesItsItemsAlong) {
  CRect open;
  Bar().GetItemRect(0, &open);
  // Two pixels inside the left edge of the first button, which places the menu before it, at index
  // 0.
  Drag(ButtonPoint(MenuBar(), 0), ScreenOf(Bar(), POINT{open.left + 2, (open.top + open.bottom) / 2}));
  EXPECT_EQ(Commands(MenuBar()), (std::vector<UINT>{0}));
  auto* moved = dynamic_cast<COrvToolbarMenuButton*>(Bar().GetButton(0));
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(std::string(moved->m_text), "&Dosya");
  EXPECT_EQ(SubCommands(*moved), (std::vector<UINT>{ID_BE_OPEN, ID_BE_SAVE, 0, ID_BE_EXIT}));
}

TEST_F(PopupEditTest, AnItemsContextMenuSwitchesItsImageBesideTheTextInEveryMenu) {
  COrvPopupMenu* popup = OpenMenu(1);
  ASSERT_NE(popup, nullptr);
  COrvPopupMenuBar& bar = popup->m_bar;
  // An empty item list skips the comparison of the menu's looks. The last two fields are the state
  // expected after the choice.
  struct Step {
    const char* name;
    std::vector<MenuItemLook> items;
    int choose;
    bool imageShown;
    bool listed;
  };
  // The steps build on each other: the choice made in one sets the check mark the next one
  // expects. The last chooses the greyed image item, so it must leave the state of the second
  // step.
  const Step steps[] = {
      {"text only at first",
       {{"&Sil", true, false},
        {"&Resim", false, false},
        {"&Yazı", true, true},
        {"Resim &ve Yazı", true, false},
        {"Yeni &Grup Başlat", true, false}},
       kImageAndText,
       true,
       true},
      {"image and text",
       {{"&Sil", true, false},
        {"&Resim", false, false},
        {"&Yazı", true, false},
        {"Resim &ve Yazı", true, true},
        {"Yeni &Grup Başlat", true, false}},
       kText,
       false,
       false},
      {"an item always shows its text", {}, kImage, false, false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    RightClick(ItemPoint(*popup, 0, 0));
    COrvPopupMenu* menu = ButtonMenu(bar);
    ASSERT_NE(menu, nullptr);
    if (!s.items.empty()) {
      EXPECT_EQ(Items(*menu), s.items);
    }
    Choose(menu, s.choose);
    if (s.choose == kImage) {
      // Greyed: the choice runs nothing and leaves the menu open.
      if (HWND open = bar.GetButtonMenuWindow()) ::DestroyWindow(open);
      Pump();
    }
    // An assertion that stops the test, because bar is a member of this popup and is read right
    // below.
    ASSERT_EQ(Entry(1)->GetOpenPopup(), popup);
    EXPECT_EQ(bar.GetButton(0)->m_showImage != FALSE, s.imageShown);
    EXPECT_TRUE(bar.GetButton(0)->m_showText);
    // The list is kept by command, not by item, which is how the choice reaches the other menus
    // showing the same command.
    EXPECT_EQ(ImageTextCommands().Contains(ID_BE_GRID) != FALSE, s.listed);
  }
  // ID_BE_GRID is the menu's only item, so removing it must leave the menu empty.
  RightClick(ItemPoint(*popup, 0, 0));
  Choose(ButtonMenu(bar), kRemove);
  EXPECT_TRUE(Commands(bar).empty());
}

}  // namespace
