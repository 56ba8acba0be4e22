// The list box: sorting and searching, single, multiple and extended selection by mouse and keyboard,
// scrolling, owner drawing and its notifications.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing/ControlParent.h"

namespace {

using orv::testing::ControlParentTest;

// The helpers reach the list only through its messages, as a program does. Plain clicks and key
// presses need PumpUntilIdle before their effect is checked, while ClickWith pumps for itself.
class ListBoxTest : public ControlParentTest {
 protected:
  // Items go in by LB_ADDSTRING, so they keep the order given unless the style has LBS_SORT. The
  // helper suits lists that hold strings; an owner-drawn list without them would keep the pointer
  // itself as the item's data.
  HWND List(DWORD style, std::initializer_list<const char*> items, RECT r = RECT{10, 10, 150, 90}) {
    HWND list = Make("ListBox", style, r);
    for (const char* item : items) SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    return list;
  }
  static std::string ItemText(HWND list, int index) {
    // LB_GETTEXT is given no buffer size, so an item's text must fit in 127 bytes and its
    // terminating null.
    char buffer[128] = {};
    SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer));
    return buffer;
  }
  static std::vector<int> Selected(HWND list) {
    // Room for 64 indices, which is the most this helper can report.
    std::vector<int> items(64);
    const LRESULT n = SendMessageA(list, LB_GETSELITEMS, items.size(), reinterpret_cast<LPARAM>(items.data()));
    // LB_GETSELITEMS returns how many indices it wrote, or LB_ERR for a single-selection list. The
    // error becomes an empty result, so it looks the same as a list with nothing selected.
    items.resize(n < 0 ? 0 : static_cast<size_t>(n));
    return items;
  }
  // The middle of an item, in the list's client co-ordinates.
  static POINT ItemPoint(HWND list, int index) {
    // The rectangle follows the scroll position, so a click at this point reaches the item only
    // while it is in view.
    RECT r{};
    SendMessageA(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  // The modifier is down for the whole click and is let go afterwards, so it does not affect later
  // input.
  void ClickWith(int modifier, HWND list, int index) {
    orv::testing::KeyDown(modifier);
    orv::testing::Click(list, ItemPoint(list, index));
    orv::testing::KeyUp(modifier);
    orv::testing::PumpUntilIdle();
  }
};

TEST_F(ListBoxTest, ASortedListOrdersInTheSystemsCollationAndKeepsItemData) {
  HWND list = List(LBS_SORT, {"perde", "Kolon", "döşeme", "kiriş"});
  // Plain byte order would put "Kolon" first for its capital K; the collation ignores that and
  // places it between "kiriş" and "perde".
  const char* expected[] = {"döşeme", "kiriş", "Kolon", "perde"};
  ASSERT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(ItemText(list, i), expected[i]);
  // Marks "Kolon", at index 2. LB_INSERTSTRING uses the index it is given even in a sorted list,
  // so "aks" at 0 pushes "Kolon" to index 3, where both its data and its length of 5 must be
  // found.
  SendMessageA(list, LB_SETITEMDATA, 2, 0x1234);
  // An insertion before it moves the item and its data together.
  SendMessageA(list, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>("aks"));
  EXPECT_EQ(SendMessageA(list, LB_GETITEMDATA, 3, 0), 0x1234);
  EXPECT_EQ(SendMessageA(list, LB_GETTEXTLEN, 3, 0), 5);
  // The list holds five items, so 9 lies beyond the last place an item can be inserted. The
  // refused insertion adds nothing, and index 5 is therefore still past the end for LB_GETTEXT.
  EXPECT_EQ(SendMessageA(list, LB_INSERTSTRING, 9, reinterpret_cast<LPARAM>("x")), LB_ERR);
  EXPECT_EQ(SendMessageA(list, LB_GETTEXT, 5, 0), LB_ERR);
}

TEST_F(ListBoxTest, SearchesMatchPrefixesWithTheSystemsCaseFoldingAndWrapAround) {
  HWND list = List(0, {"iskele", "Kolon", "kiriş", "KOLON 2", "perde"});
  struct Case {
    UINT message;
    int start;
    const char* key;
    LRESULT found;
  } cases[] = {
      {LB_FINDSTRING, -1, "ko", 1},
      {LB_FINDSTRING, 1, "ko", 3},    // starts after the given item
      {LB_FINDSTRING, 3, "ko", 1},    // and wraps round
      {LB_FINDSTRING, -1, "ISK", 0},  // the system's casing: i and I, ş and Ş
      {LB_FINDSTRING, -1, "KIRIŞ", 2},
      {LB_FINDSTRING, -1, "kolonx", LB_ERR},
      {LB_FINDSTRINGEXACT, -1, "kolon", 1},
      {LB_FINDSTRINGEXACT, 1, "kolon", 1},  // the start item itself comes last
      {LB_FINDSTRINGEXACT, -1, "kol", LB_ERR},
  };
  // A start of -1 searches from the top. From 3, the search for "ko" tries "perde", wraps to
  // "iskele" and stops at "Kolon", index 1. The exact search from 1 passes over "KOLON 2", since
  // the whole text must match, and comes back round to its own start.
  for (const Case& c : cases) {
    EXPECT_EQ(SendMessageA(list, c.message, static_cast<WPARAM>(c.start), reinterpret_cast<LPARAM>(c.key)), c.found)
        << c.key << " from " << c.start;
  }
  // LB_SELECTSTRING matches a prefix as LB_FINDSTRING does, then also selects the item, so the
  // current selection moves to 4 with it.
  EXPECT_EQ(SendMessageA(list, LB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("PER")), 4);
  EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 4);
  EXPECT_TRUE(log_.commands.empty()) << "a selection the program makes is not notified";
}

TEST_F(ListBoxTest, KeysMoveTheSingleSelectionAndNotifyEachChange) {
  HWND list = List(LBS_NOTIFY, {"bir", "iki", "üç", "dört"});
  SetFocus(list);
  SendMessageA(list, LB_SETCURSEL, 1, 0);
  // Only changes made by the keys are to be counted, so the log is emptied after the selection is
  // set to 1. Two presses move it to 2 and 3, and the third changes nothing, hence two
  // notifications.
  log_.commands.clear();
  orv::testing::PressKey(VK_DOWN);
  orv::testing::PressKey(VK_DOWN);
  orv::testing::PressKey(VK_DOWN);  // already at the end: nothing changes
  orv::testing::PumpUntilIdle();
  EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 3);
  EXPECT_EQ(Count(LBN_SELCHANGE), 2);
  // Home moves from 3 to 0 and the typed "ü" jumps to "üç" at 2: two more changes, four in all.
  orv::testing::PressKey(VK_HOME);
  orv::testing::TypeText("ü");
  orv::testing::PumpUntilIdle();
  EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 2);
  EXPECT_EQ(Count(LBN_SELCHANGE), 4);
}

TEST_F(ListBoxTest, TypedLettersWithinASecondExtendOneSearch) {
  HWND list = List(0, {"kat", "kiriş", "kolon", "konsol"});
  SetFocus(list);
  // The letters add up to one prefix: "k" fits "kat", "ko" fits "kolon" and "kon" fits only
  // "konsol", index 3. Taken singly, "o" and "n" would match no item.
  orv::testing::TypeText("kon");
  orv::testing::PumpUntilIdle();
  EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 3);
  // Moves the test's clock on by two seconds, past the time in which letters join, without a real
  // wait. The next "k" then starts a fresh search after item 3 and wraps to "kat".
  AdvanceClock(2000);
  orv::testing::TypeText("k");
  orv::testing::PumpUntilIdle();
  EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 0) << "a new search starts after the current item and wraps";
}

TEST_F(ListBoxTest, ClicksSelectAsTheListsKindSelects) {
  HWND single = List(LBS_NOTIFY, {"a", "b", "c", "d"});
  orv::testing::Click(single, ItemPoint(single, 2));
  orv::testing::PumpUntilIdle();
  EXPECT_EQ(SendMessageA(single, LB_GETCURSEL, 0, 0), 2);
  EXPECT_EQ(GetFocus(), single);
  EXPECT_EQ(Count(LBN_SELCHANGE), 1);
  // The first click of the pair moves the selection from 2 to 1, the second LBN_SELCHANGE; the
  // second click finds the item already selected and sends only LBN_DBLCLK.
  orv::testing::DoubleClick(single, ItemPoint(single, 1));
  orv::testing::PumpUntilIdle();
  EXPECT_EQ(Count(LBN_DBLCLK), 1);
  EXPECT_EQ(Count(LBN_SELCHANGE), 2);
  // Counting selected items is for multiple-selection lists, so a single-selection list answers
  // LB_ERR even with an item selected.
  EXPECT_EQ(SendMessageA(single, LB_GETSELCOUNT, 0, 0), LB_ERR);
  DestroyWindow(single);

  HWND multiple = List(LBS_MULTIPLESEL, {"a", "b", "c", "d"});
  // In this kind each click toggles its own item and leaves the others: 1 on, 3 on, 1 off again,
  // so only 3 remains.
  orv::testing::Click(multiple, ItemPoint(multiple, 1));
  orv::testing::Click(multiple, ItemPoint(multiple, 3));
  orv::testing::Click(multiple, ItemPoint(multiple, 1));
  orv::testing::PumpUntilIdle();
  EXPECT_EQ(Selected(multiple), std::vector<int>{3});
  // LB_SETCURSEL belongs to single-selection lists and is refused here.
  EXPECT_EQ(SendMessageA(multiple, LB_SETCURSEL, 0, 0), LB_ERR);
  DestroyWindow(multiple);

  HWND extended = List(LBS_EXTENDEDSEL, {"a", "b", "c", "d", "e"});
  // A plain click selects item 1 alone and makes it the anchor. The Shift click then selects from
  // the anchor to 3, and the Ctrl click takes out 2 without touching the rest.
  orv::testing::Click(extended, ItemPoint(extended, 1));
  ClickWith(VK_SHIFT, extended, 3);
  EXPECT_EQ(Selected(extended), (std::vector<int>{1, 2, 3}));
  ClickWith(VK_CONTROL, extended, 2);
  EXPECT_EQ(Selected(extended), (std::vector<int>{1, 3}));
  // A plain click drops the earlier selection and moves the anchor to 4. Each Shift+Up then moves
  // the caret alone, to 3 and to 2, and the selection spans caret to anchor.
  orv::testing::Click(extended, ItemPoint(extended, 4));
  orv::testing::PumpUntilIdle();
  EXPECT_EQ(Selected(extended), std::vector<int>{4});
  orv::testing::PressKeys({VK_SHIFT}, VK_UP);
  orv::testing::PressKeys({VK_SHIFT}, VK_UP);
  orv::testing::PumpUntilIdle();
  EXPECT_EQ(Selected(extended), (std::vector<int>{2, 3, 4}));
  EXPECT_EQ(SendMessageA(extended, LB_GETANCHORINDEX, 0, 0), 4);
  EXPECT_EQ(SendMessageA(extended, LB_GETCARETINDEX, 0, 0), 2);
}

TEST_F(ListBoxTest, ProgramSelectionOfMultipleSelectionLists) {
  HWND list = List(LBS_EXTENDEDSEL, {"a", "b", "c", "d", "e", "f"});
  // The first index is in the low word and the last in the high word, both included, so this
  // selects 1, 2 and 3.
  SendMessageA(list, LB_SELITEMRANGE, TRUE, MAKELPARAM(1, 3));
  SendMessageA(list, LB_SETSEL, TRUE, 5);
  EXPECT_EQ(Selected(list), (std::vector<int>{1, 2, 3, 5}));
  // LB_SELITEMRANGEEX takes its direction from the order of the two indices: first 3 and last 2
  // deselect both, leaving 1 and 5.
  SendMessageA(list, LB_SELITEMRANGEEX, 3, 2);  // backwards: clears
  EXPECT_EQ(Selected(list), (std::vector<int>{1, 5}));
  // Removing the unselected item 0 moves every later item down one, so the selected 1 and 5 become
  // 0 and 4.
  SendMessageA(list, LB_DELETESTRING, 0, 0);
  EXPECT_EQ(Selected(list), (std::vector<int>{0, 4}));
  // An index of -1 applies the change to all items.
  SendMessageA(list, LB_SETSEL, FALSE, -1);
  EXPECT_EQ(SendMessageA(list, LB_GETSELCOUNT, 0, 0), 0);
}

TEST_F(ListBoxTest, DeletingItemsKeepsTheSelectionOnTheSameItem) {
  HWND list = List(0, {"a", "b", "c", "d"});
  SendMessageA(list, LB_SETCURSEL, 2, 0);
  // LB_DELETESTRING returns the number of items left. The selected "c" moves from 2 to 1 and stays
  // selected.
  EXPECT_EQ(SendMessageA(list, LB_DELETESTRING, 0, 0), 3);
  EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 1);
  // This deletes the selected item itself; the selection does not pass to a neighbour.
  SendMessageA(list, LB_DELETESTRING, 1, 0);
  EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), LB_ERR);
  EXPECT_EQ(SendMessageA(list, LB_DELETESTRING, 7, 0), LB_ERR);
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  EXPECT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 0);
}

TEST_F(ListBoxTest, TheListScrollsToKeepTheCaretInView) {
  HWND list = Make("ListBox", LBS_NOTIFY | WS_VSCROLL | WS_BORDER, RECT{10, 10, 150, 95});
  for (int i = 0; i < 20; ++i) {
    const std::string text = "Kat " + std::to_string(i);
    SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }
  // The height is asked for, not assumed, and the later figures follow from it. With 16-pixel
  // items, the 83 pixels inside the border would be cut to 80 and show 5 items.
  const int itemHeight = static_cast<int>(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0));
  RECT client;
  GetClientRect(list, &client);
  EXPECT_EQ(client.bottom % itemHeight, 0) << "the list is cut to whole items";
  const int visible = client.bottom / itemHeight;
  EXPECT_TRUE(GetWindowLongA(list, GWL_STYLE) & WS_VSCROLL);
  SetFocus(list);
  orv::testing::PressKey(VK_END);
  orv::testing::PumpUntilIdle();
  // The last item sits in the bottom row, so the top index is the item count less the visible
  // rows: 15 of 20 if 5 are visible.
  EXPECT_EQ(SendMessageA(list, LB_GETTOPINDEX, 0, 0), 20 - visible);
  EXPECT_EQ(GetScrollPos(list, SB_VERT), 20 - visible);
  SendMessageA(list, WM_VSCROLL, SB_TOP, 0);
  SendMessageA(list, WM_VSCROLL, SB_PAGEDOWN, 0);
  // A page is one row less than the view, so the former bottom item becomes the top one.
  EXPECT_EQ(SendMessageA(list, LB_GETTOPINDEX, 0, 0), visible - 1);
  // Item 2 is above the view after the page down, so selecting it scrolls the list back just far
  // enough to make it the top item.
  SendMessageA(list, LB_SETCURSEL, 2, 0);
  EXPECT_EQ(SendMessageA(list, LB_GETTOPINDEX, 0, 0), 2);
  // Item rectangles and hit tests follow the scrolled top.
  const LRESULT hit = SendMessageA(list, LB_ITEMFROMPOINT, 0, MAKELPARAM(5, itemHeight + 1));
  // The point is one pixel into the second row, and with item 2 on top that row is item 3. A high
  // word of 0 means the point is inside the client area.
  EXPECT_EQ(LOWORD(hit), 3);
  EXPECT_EQ(HIWORD(hit), 0);
  // Emptied, the bar goes away.
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  EXPECT_FALSE(GetWindowLongA(list, GWL_STYLE) & WS_VSCROLL);
}

TEST_F(ListBoxTest, OwnerDrawnFixedListMeasuresOnceAndDrawsItsVisibleItems) {
  // Must be set before the list is made, because a fixed-height list asks its parent for the
  // height once, during creation.
  log_.itemHeight = 20;
  HWND list = Make("ListBox", LBS_OWNERDRAWFIXED | LBS_NOINTEGRALHEIGHT, RECT{0, 0, 100, 50});
  EXPECT_EQ(log_.measured, std::vector<UINT>{0});
  // Without LBS_HASSTRINGS the list keeps the LPARAM itself as the item's data and reads no text
  // from it.
  for (ULONG_PTR data : {11u, 22u, 33u, 44u}) SendMessageA(list, LB_ADDSTRING, 0, static_cast<LPARAM>(data));
  EXPECT_EQ(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0), 20);
  SendMessageA(list, LB_SETCURSEL, 1, 0);
  // Drops earlier records so that only the coming paint is counted. Items of 20 pixels in a height
  // of 50 fill two rows and half of a third, so the fourth is not drawn.
  log_.drawn.clear();
  orv::testing::PumpUntilIdle();
  ASSERT_EQ(log_.drawn.size(), 3u) << "two whole items and a part of the third";
  EXPECT_EQ(log_.drawn[1].CtlType, static_cast<UINT>(ODT_LISTBOX));
  EXPECT_EQ(log_.drawn[1].itemData, 22u);
  EXPECT_EQ(log_.drawn[1].rcItem.top, 20);
  EXPECT_TRUE(log_.drawn[1].itemState & ODS_SELECTED);
  EXPECT_FALSE(log_.drawn[0].itemState & ODS_SELECTED);
  // Without strings an item's text is its data, and a search compares the data.
  ULONG_PTR data = 0;
  // The item's value is copied into the buffer, and the return is its size in bytes, not a text
  // length.
  EXPECT_EQ(SendMessageA(list, LB_GETTEXT, 2, reinterpret_cast<LPARAM>(&data)), static_cast<LRESULT>(sizeof data));
  EXPECT_EQ(data, 33u);
  EXPECT_EQ(SendMessageA(list, LB_FINDSTRING, static_cast<WPARAM>(-1), 44), 3);
  // The first deletion reports 11 to the parent, and destroying the list reports the three items
  // still in it, so each item is reported once.
  SendMessageA(list, LB_DELETESTRING, 0, 0);
  DestroyWindow(list);
  EXPECT_EQ(log_.deleted, (std::vector<ULONG_PTR>{11, 22, 33, 44}));
}

TEST_F(ListBoxTest, OwnerDrawnVariableListMeasuresEachItemAndSortsThroughItsParent) {
  log_.itemHeight = 10;  // the parent answers 10 plus the low byte of the item's data
  HWND list = Make("ListBox", LBS_OWNERDRAWVARIABLE | LBS_SORT, RECT{0, 0, 100, 60});
  // The parent's comparisons put the items in the order 2, 5, 9, whatever the order of adding.
  // Their heights are 10 + 2 = 12, 10 + 5 = 15 and 10 + 9 = 19.
  for (ULONG_PTR data : {5u, 2u, 9u}) SendMessageA(list, LB_ADDSTRING, 0, static_cast<LPARAM>(data));
  EXPECT_EQ(SendMessageA(list, LB_GETITEMDATA, 0, 0), 2);
  EXPECT_EQ(SendMessageA(list, LB_GETITEMDATA, 2, 0), 9);
  EXPECT_EQ(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0), 12);
  EXPECT_EQ(SendMessageA(list, LB_GETITEMHEIGHT, 2, 0), 19);
  RECT r{};
  SendMessageA(list, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&r));
  // With unequal heights an item's top is the sum of those before it: the third runs from 27 to
  // 46.
  EXPECT_EQ(r.top, 12 + 15);
  EXPECT_EQ(r.bottom, 12 + 15 + 19);
}

TEST_F(ListBoxTest, BuiltInClassesNeedNoDialogFirst) {
  // CreateWindowExA gives no window for an unregistered class, so a null handle here names a class
  // that was not ready.
  for (const char* cls : {"ListBox", "Button", "Edit", "Static"}) {
    EXPECT_NE(Make(cls, 0, RECT{0, 0, 50, 20}), nullptr) << cls;
  }
}

}  // namespace
