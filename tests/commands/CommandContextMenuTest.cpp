// The context menu of the right button: the first item by the running command, the general items over nothing, a
// slab or a hatch, the object's and its kind's items, the selection it makes, and the command it sends.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "model/GeneralOptions.h"
#include "platform/testing/Golden.h"
#include "platform/testing/WindowCapture.h"
#include "tests/commands/CommandsFixture.h"
#include "ui/FrameBarLinks.h"
#include "ui/OrvPopupMenu.h"

#include "resources/shared.h"
namespace {

using orv::testing::CTestObject;
using orv::testing::g_spy;
using orv::testing::KeyDown;
using orv::testing::KeyUp;
using orv::testing::kLineSingle;
using orv::testing::MouseButton;
using orv::testing::PumpUntilIdle;

// The erase command's class, which the test registers as a spy to see "Sil" arrive.
constexpr char kEraseClass[] = "CEraseCommand";
// The menu item's command id: the tests find the item by it and expect the same number as the
// plan's last command.
constexpr UINT kErase = 13260;

// The general items over nothing, in their order; 0 is a separator and -1 a sub-menu.
const std::vector<int> kGeneralItems = {13020, 13040, 13030, 11170, 0,     11210, 11220, 0,
                                        13600, 13610, 0,     13130, 11340, 0,     -1,    -1};

// Drives the menu by real mouse and key messages and reads it back through the Win32 menu handle.
// The popup is looked up afresh on each use, so the helpers never hold one that has closed.
class CommandContextMenu : public orv::testing::CommandsTest {
 protected:
  void SetUp() override {
    CommandsTest::SetUp();
    RegisterCommandClass(kEraseClass, MakeCommand<orv::testing::CSpyCommand>);
    // The tests rely on the right button opening the menu, so the option is set here rather than
    // left to its default.
    g_generalOptions->m_rightButtonMenu = 1;
    UsePlainInput();
  }
  void TearDown() override {
    // Several tests end with their menu still open. It has to go before the base class tears down,
    // since Popup() reaches it through frame_.
    if (COrvPopupMenu* popup = Popup()) ::DestroyWindow(popup->GetPopupWindow());
    UnregisterCommandClass(kEraseClass);
    CommandsTest::TearDown();
  }
  // Null both when no popup is active and when the active one is of another type.
  COrvPopupMenu* Popup() const { return dynamic_cast<COrvPopupMenu*>(frame_->m_barManager.GetActivePopup()); }
  // The ids of the open menu's items: a separator 0, a sub-menu -1.
  std::vector<int> Items() const {
    std::vector<int> ids;
    COrvPopupMenu* popup = Popup();
    // With no menu open the list is empty, so a comparison with the expected ids fails instead of
    // crashing.
    if (!popup) return ids;
    HMENU menu = popup->GetPopupMenuHandle();
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
      const UINT id = ::GetMenuItemID(menu, i);
      // GetMenuItemID returns 0xFFFFFFFF for an item that opens a sub-menu; it is mapped to -1 by
      // hand to match the expected lists.
      ids.push_back(id == static_cast<UINT>(-1) ? -1 : static_cast<int>(id));
    }
    return ids;
  }
  // The position counts separators too, so in the general list 14 is the first sub-menu. A menu
  // must be open.
  std::string ItemText(int position) const {
    char text[256] = {};
    ::GetMenuStringA(Popup()->GetPopupMenuHandle(), static_cast<UINT>(position), text, sizeof text, MF_BYPOSITION);
    return text;
  }
  void RightClickAt(double x, double y) {
    MoveTo(x, y);
    ClickAt(x, y, MouseButton::Right);
  }
  // The message loop's body with the pre-translation the program's loop does, which hands keys to an open popup.
  static void Pump() {
    // Stops at the first round in which neither loop found work; the limit of 50 keeps a window
    // that goes on posting messages from hanging the test.
    for (int round = 0; round < 50; ++round) {
      MSG msg;
      bool any = false;
      while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        any = true;
        // True means the message was consumed, for instance by the popup, and it must then not be
        // dispatched as well.
        if (!CWnd::WalkPreTranslateTree(nullptr, &msg)) {
          ::TranslateMessage(&msg);
          ::DispatchMessageA(&msg);
        }
      }
      // PumpUntilIdle stands first in the condition so that it runs in every round, even when
      // messages were already taken above.
      if (PumpUntilIdle() == 0 && !any) break;
    }
  }
  bool Selected(const CTestObject* object) const { return object->HasStatus(OBJECT_SELECTED); }
};

TEST_F(CommandContextMenu, TheIdleCommandBeginsWithTheZoomItemsAndAfterACommandWithItsRepeat) {
  ASSERT_EQ(plan_->m_lastCommandId, 0);
  RightClickAt(2, 2);
  ASSERT_NE(Popup(), nullptr);
  EXPECT_EQ(Items(), kGeneralItems);
  EXPECT_EQ(ItemText(0), "Zoom Pencere");
  EXPECT_EQ(ItemText(14), "Yakalama");
  EXPECT_EQ(ItemText(15), "Referans");
  HMENU snaps = ::GetSubMenu(Popup()->GetPopupMenuHandle(), 14);
  ASSERT_NE(snaps, nullptr);
  EXPECT_EQ(::GetMenuItemCount(snaps), 4);
  EXPECT_EQ(::GetMenuItemID(snaps, 0), 11250u);
  EXPECT_EQ(::GetMenuItemID(snaps, 3), 11270u);
  ::DestroyWindow(Popup()->GetPopupWindow());
  // Lets the closing finish, so that the next right click starts with no menu open.
  PumpUntilIdle();

  frame_->StartCommand(plan_, kLineSingle);
  // Escape ends the command, yet its id stays as the last one. The repeat item and a separator
  // then come first, moving the general items down by two.
  Char(27);
  ASSERT_EQ(plan_->m_lastCommandId, static_cast<int32_t>(kLineSingle));
  RightClickAt(2, 2);
  std::vector<int> expected = {static_cast<int>(ID_REPEAT_COMMAND), 0};
  expected.insert(expected.end(), kGeneralItems.begin(), kGeneralItems.end());
  EXPECT_EQ(Items(), expected);
  EXPECT_EQ(ItemText(0), "Son Komutu Tekrarla");
}

TEST_F(CommandContextMenu, ARunningCommandBeginsWithCancelAndLeavesTheLayerSettingsOut) {
  frame_->StartCommand(plan_, kLineSingle);
  // Set by hand, as no point of the line has been clicked; it goes with the check of item 11540
  // below.
  Running()->m_localUndo = 1;
  RightClickAt(2, 2);
  const std::vector<int> items = Items();
  ASSERT_GE(items.size(), 2u);
  EXPECT_EQ(items[0], static_cast<int>(ID_CANCEL_COMMAND));
  EXPECT_EQ(ItemText(0), "İptal");
  // Counted over the whole list, so the item is found missing wherever it might stand.
  EXPECT_EQ(std::count(items.begin(), items.end(), 13130), 0);
  EXPECT_EQ(std::count(items.begin(), items.end(), 11540), 1);  // "Lokal Undo"
}

TEST_F(CommandContextMenu, ASlabShowsTheGeneralAndTheObjectItemsAndIsSelected) {
  CTestObject* slab = Line(0, 4, 6, 4, KIND_SLAB);
  RightClickAt(3, 4);
  EXPECT_TRUE(Selected(slab));
  std::vector<int> expected = kGeneralItems;
  const std::vector<int> objectItems = {13190, 13260, 14360, 13070, 14290, 12490, 0, 12610, 0, 12570, 0, 13470};
  // The object items follow with no separator between: 16 general and 12 object items make 28, so
  // size - 3 is position 25, the object item 12570.
  expected.insert(expected.end(), objectItems.begin(), objectItems.end());
  EXPECT_EQ(Items(), expected);
  EXPECT_EQ(ItemText(static_cast<int>(expected.size()) - 3), "Döşeme Çiz");
  EXPECT_EQ(ItemText(static_cast<int>(expected.size()) - 1), "Özellikler");
}

TEST_F(CommandContextMenu, AColumnShowsItsObjectItemsWithoutTheGeneralOnes) {
  Line(0, 4, 6, 4, KIND_COLUMN);
  RightClickAt(3, 4);
  const std::vector<int> expected = {13190, 13260, 14360, 13070, 14290, 12490, 0,    12610,
                                     0,     11640, 14260, 0,     12820, 0,     13470};
  EXPECT_EQ(Items(), expected);
  EXPECT_EQ(ItemText(9), "Kolon Boyutlarını Değiştir");
}

TEST_F(CommandContextMenu, ShiftKeepsTheEarlierSelectionAndWithoutItTheSelectionStartsAgain) {
  CTestObject* first = Line(0, 1, 6, 1);
  CTestObject* second = Line(0, 4, 6, 4);
  first->Select();
  // Shift must be down while the click is handled and released before the second one, which tests
  // the click without it.
  KeyDown(VK_SHIFT);
  RightClickAt(3, 4);
  KeyUp(VK_SHIFT);
  PumpUntilIdle();
  EXPECT_TRUE(Selected(first));
  EXPECT_TRUE(Selected(second));
  ::DestroyWindow(Popup()->GetPopupWindow());
  PumpUntilIdle();

  // Now only the first line is selected, so the click has to change both: drop the first and
  // select the second.
  second->Deselect(false);
  RightClickAt(3, 4);
  EXPECT_FALSE(Selected(first));
  EXPECT_TRUE(Selected(second));
}

TEST_F(CommandContextMenu, AHiddenObjectCountsAsNone) {
  CTestObject* line = Line(0, 4, 6, 4);
  line->SetStatusFlags(OBJECT_HIDDEN, true);
  RightClickAt(3, 4);
  EXPECT_FALSE(Selected(line));
  // The click is right on the line, so the general list alone shows that the hidden line was
  // passed over.
  EXPECT_EQ(Items(), kGeneralItems);
}

TEST_F(CommandContextMenu, ChoosingDeleteSendsItsCommandToTheMainFrame) {
  Line(0, 4, 6, 4);
  RightClickAt(3, 4);
  COrvPopupMenu* popup = Popup();
  ASSERT_NE(popup, nullptr);
  const int index = popup->m_bar.CommandToIndex(kErase);
  // CommandToIndex gives -1 for an id that is not in the bar, which would make the rectangle below
  // meaningless.
  ASSERT_GE(index, 0);
  CRect item;
  popup->m_bar.GetItemRect(index, &item);
  const POINT centre = {item.CenterPoint().x, item.CenterPoint().y};
  orv::testing::Click(popup->m_bar.m_hWnd, centre);
  PumpUntilIdle();
  EXPECT_EQ(Popup(), nullptr);
  // Comparing the whole list also catches a command started twice.
  EXPECT_EQ(g_spy.started, std::vector<std::string>{"ERASE"});
  EXPECT_EQ(plan_->m_lastCommandId, static_cast<int32_t>(kErase));
}

TEST_F(CommandContextMenu, TheKeyboardChoosesAnItemToo) {
  Line(0, 4, 6, 4);
  RightClickAt(3, 4);
  ASSERT_NE(Popup(), nullptr);
  // "Taşı" then "Sil".
  for (int key : {VK_DOWN, VK_DOWN, VK_RETURN}) {
    orv::testing::PressKey(key);
    // Pumped after each key, so that the popup has moved its highlight before the next one
    // arrives.
    Pump();
  }
  EXPECT_EQ(Popup(), nullptr);
  EXPECT_EQ(g_spy.started, std::vector<std::string>{"ERASE"});
}

TEST_F(CommandContextMenu, TheOpenMenuOverAPlanLooksAsItShould) {
  Line(-4, 1, 9, 1);
  Line(-4, -6, -4, 5, KIND_COLUMN);
  Line(-4, 5, 9, 5, KIND_SLAB);
  plan_->Invalidate();
  PumpUntilIdle();
  // The click falls on the slab's line, so the picture shows the long menu with general and object
  // items.
  RightClickAt(2, 5);
  COrvPopupMenu* popup = Popup();
  ASSERT_NE(popup, nullptr);
  PumpUntilIdle();

  std::unique_ptr<Surface> picture = orv::testing::CaptureWindow(plan_->m_hWnd);
  // The popup is a window of its own and is captured separately, then pasted into the plan's
  // picture.
  std::unique_ptr<Surface> menu = orv::testing::CaptureWindow(popup->GetPopupWindow());
  ASSERT_TRUE(picture && menu);
  CRect planRect, menuRect;
  plan_->GetWindowRect(&planRect);
  ::GetWindowRect(popup->GetPopupWindow(), &menuRect);
  for (int y = 0; y < menu->Height(); ++y)
    for (int x = 0; x < menu->Width(); ++x) {
      // Both rectangles are in screen coordinates, so their difference places the menu in the
      // picture: with the menu's left at 300 and the plan's at 100, column 5 lands at 205.
      const int px = menuRect.left - planRect.left + x, py = menuRect.top - planRect.top + y;
      // Parts of the menu reaching beyond the plan window are left out.
      if (picture->Contains(px, py)) picture->SetPixel(px, py, menu->Pixel(x, y));
    }
  EXPECT_TRUE(MatchesGolden(*picture, "commands/context-menu-over-plan"));
}

}  // namespace
