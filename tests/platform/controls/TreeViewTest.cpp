// The tree view: check boxes by click and Space, expanding (and its refusal), selection, keyboard navigation,
// inserting, deleting and sorting, scrolling, label editing, and CTreeCtrl.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/framework.h"
#include "platform/testing/Input.h"
#include "platform/testing/WindowTest.h"

namespace {

using orv::testing::Click;
using orv::testing::PressKey;
using orv::testing::PumpUntilIdle;

// The parent records notifications; items whose data is kRefuse may not expand, and selection changes may be
// refused as a whole.
const LPARAM kRefuse = 99;
// The parent procedure fills the lists, and a test reads them after pumping. The two flags work
// the other way: the procedure reads them at the moment of a notification, so a test can switch
// its answer halfway through.
struct TreeViewTestNotes {
  std::vector<UINT> codes;
  // Whole structures are copied, so they can still be read after the notification has returned.
  // Both kinds share the list; hdr.code tells them apart, since action holds a TVC_ value in one
  // and a TVE_ value in the other.
  std::vector<NMTREEVIEW> changes;      // TVN_SELCHANGED, TVN_ITEMEXPANDED
  std::vector<std::string> endedTexts;  // TVN_ENDLABELEDIT, "<null>" when cancelled
  std::vector<WORD> keys;
  bool refuseSelection = false;
  bool acceptLabels = true;
};
// A window procedure has no fixture object to reach, so the running test's notes hang here. While
// this is null, WM_NOTIFY falls through to DefWindowProcA and nothing is recorded.
TreeViewTestNotes* g_treeViewTestNotes = nullptr;

// The value returned for WM_NOTIFY is the parent's answer to the control: nonzero refuses an
// expansion or a selection change, but accepts an edited label.
LRESULT CALLBACK TreeViewTestParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NOTIFY && g_treeViewTestNotes) {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    // Recorded before the switch decides anything, so refused requests count too: the refusal test
    // finds three TVN_ITEMEXPANDING although the node never opened.
    g_treeViewTestNotes->codes.push_back(header->code);
    // The cast is valid for the expanding and selection codes. The display, key and label cases
    // receive other structures behind the same header and cast lParam again for themselves.
    auto* nm = reinterpret_cast<NMTREEVIEW*>(lParam);
    switch (header->code) {
      case TVN_ITEMEXPANDING:
        // The action is compared as well, so an item holding kRefuse could still be collapsed; its
        // opening is all that is blocked.
        return nm->itemNew.lParam == kRefuse && nm->action == TVE_EXPAND;
      case TVN_SELCHANGING:
        return g_treeViewTestNotes->refuseSelection;
      case TVN_SELCHANGED:
      case TVN_ITEMEXPANDED:
        g_treeViewTestNotes->changes.push_back(*nm);
        return 0;
      case TVN_GETDISPINFO: {
        auto* info = reinterpret_cast<NMTVDISPINFO*>(lParam);
        // The text is written into the control's own buffer, cut and terminated within cchTextMax.
        // An item whose data is 7 gets the number 7 after the word. Requests without TVIF_TEXT
        // leave pszText alone.
        if (info->item.mask & TVIF_TEXT)
          std::snprintf(info->item.pszText, static_cast<size_t>(info->item.cchTextMax), "Öğe %d",
                        static_cast<int>(info->item.lParam));
        return 0;
      }
      case TVN_KEYDOWN:
        g_treeViewTestNotes->keys.push_back(reinterpret_cast<NMTVKEYDOWN*>(lParam)->wVKey);
        return 0;
      case TVN_ENDLABELEDIT: {
        auto* info = reinterpret_cast<NMTVDISPINFO*>(lParam);
        // A cancelled edit arrives with a null pszText, and a std::string must not be built from
        // null, so a marker stands in and keeps the cancellation countable.
        g_treeViewTestNotes->endedTexts.push_back(info->item.pszText ? info->item.pszText : "<null>");
        return g_treeViewTestNotes->acceptLabels;
      }
      default:
        return 0;
    }
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

// Fixture holding a parent that records and a tree that reports to it. A test calls MakeTree
// before the other helpers, because they send their messages to tree_.
class TreeViewTest : public orv::testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    orv::platform::RegisterDialogClasses();
    WNDCLASSA wc{};
    wc.lpfnWndProc = TreeViewTestParentProc;
    wc.lpszClassName = "TreeViewTestParent";
    RegisterClassA(&wc);
    parent_ = CreateWindowExA(0, "TreeViewTestParent", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr,
                              nullptr, nullptr);
    // Hooked up after the parent exists, so the lists start with what the test itself causes.
    g_treeViewTestNotes = &notes_;
  }
  void TearDown() override {
    // Cleared before the base class tears down, so a notification arriving during that work is not
    // written into notes_.
    g_treeViewTestNotes = nullptr;
    WindowTest::TearDown();
  }
  // Returns void because ASSERT_NE leaves the function with a plain return. The height is a
  // parameter so that the scrolling test can make a tree too short for its rows.
  void MakeTree(DWORD style, int height = 200) {
    tree_ = CreateWindowExA(0, WC_TREEVIEW, "", WS_CHILD | WS_VISIBLE | style, 10, 10, 200, height, parent_,
                            reinterpret_cast<HMENU>(31), nullptr, nullptr);
    ASSERT_NE(tree_, nullptr);
  }
  // With the default TVI_LAST, items stand in the order of the calls. The result is null when the
  // control refuses, as it does for a parent that has been deleted.
  HTREEITEM Insert(const char* text, HTREEITEM parent = TVI_ROOT, LPARAM data = 0, HTREEITEM after = TVI_LAST) {
    TVINSERTSTRUCT insert{};
    insert.hParent = parent;
    insert.hInsertAfter = after;
    // The mask names the members the control should read. Without TVIF_PARAM the data would be
    // ignored, and the parent could neither recognise kRefuse nor build callback texts.
    insert.item.mask = TVIF_TEXT | TVIF_PARAM;
    // The member is not const, hence the cast. The pointer has to pass through unchanged, because
    // LPSTR_TEXTCALLBACK is a special pointer value and not a text.
    insert.item.pszText = const_cast<LPSTR>(text);
    insert.item.lParam = data;
    return reinterpret_cast<HTREEITEM>(SendMessageA(tree_, TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&insert)));
  }
  UINT State(HTREEITEM h, UINT mask) {
    return static_cast<UINT>(SendMessageA(tree_, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(h), mask));
  }
  // The state image index sits in bits 12 to 15: 0x1000 gives 1, unchecked, and 0x2000 gives 2,
  // checked. 0 means the item has no state image.
  int Check(HTREEITEM h) { return static_cast<int>(State(h, TVIS_STATEIMAGEMASK) >> 12); }
  bool Expanded(HTREEITEM h) { return (State(h, TVIS_EXPANDED) & TVIS_EXPANDED) != 0; }
  // Codes that start from no item, such as TVGN_ROOT, TVGN_CARET and TVGN_FIRSTVISIBLE, are asked
  // with a null handle.
  HTREEITEM Next(HTREEITEM h, UINT code) {
    return reinterpret_cast<HTREEITEM>(SendMessageA(tree_, TVM_GETNEXTITEM, code, reinterpret_cast<LPARAM>(h)));
  }
  HTREEITEM Selected() { return Next(nullptr, TVGN_CARET); }
  std::string Text(HTREEITEM h) {
    // Zeroed, so a request that fails reads as an empty text. Texts of 64 bytes or more would come
    // back cut.
    char buffer[64] = {};
    TVITEM item{};
    item.mask = TVIF_TEXT | TVIF_HANDLE;
    item.hItem = h;
    item.pszText = buffer;
    item.cchTextMax = sizeof buffer;
    SendMessageA(tree_, TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&item));
    return buffer;
  }
  // A point on the given part of an item's row, found through the control's own hit test.
  POINT PointOn(HTREEITEM h, UINT part) {
    RECT r{};
    // TVM_GETITEMRECT expects the item's handle in the first bytes of the rectangle it will
    // overwrite. memcpy puts it there without treating the RECT as another type. FALSE then asks
    // for the whole row, not just the label.
    std::memcpy(&r, &h, sizeof h);
    EXPECT_TRUE(SendMessageA(tree_, TVM_GETITEMRECT, FALSE, reinterpret_cast<LPARAM>(&r)));
    // Walks the row's middle line pixel by pixel from the left, so no button, box or indent widths
    // are built into the tests.
    for (int x = r.left; x < r.right; ++x) {
      TVHITTESTINFO info{};
      info.pt = POINT{x, (r.top + r.bottom) / 2};
      SendMessageA(tree_, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&info));
      // Two pixels past the first hit keeps the click off the part's edge: a label first hit at x
      // = 40 is clicked at 42. The part must therefore be at least three pixels wide.
      if (info.hItem == h && (info.flags & part)) return POINT{x + 2, info.pt.y};
    }
    // ASSERT_ macros cannot be used in a function that returns a value, so the failure is recorded
    // and the caller goes on with the corner point.
    ADD_FAILURE() << "no part " << part << " on the row";
    return POINT{0, 0};
  }
  // Counts from the start of the test, since no test clears codes; expected numbers therefore add
  // up over all earlier steps.
  int Count(UINT code) const {
    int n = 0;
    for (UINT c : notes_.codes) n += c == code;
    return n;
  }

  HWND parent_ = nullptr;
  HWND tree_ = nullptr;
  TreeViewTestNotes notes_;
};

TEST_F(TreeViewTest, CheckBoxTogglesOnAClickAndOnSpace) {
  MakeTree(TVS_CHECKBOXES | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT);
  HTREEITEM kolon = Insert("Kolonlar");
  HTREEITEM kiris = Insert("Kirişler");
  EXPECT_EQ(Check(kolon), 1);  // a check-box tree starts every item unchecked
  Click(tree_, PointOn(kolon, TVHT_ONITEMSTATEICON));
  PumpUntilIdle();
  EXPECT_EQ(Check(kolon), 2);
  EXPECT_EQ(Count(NM_CLICK), 1);
  EXPECT_EQ(Selected(), nullptr);  // the box alone changes, not the selection
  Click(tree_, PointOn(kolon, TVHT_ONITEMSTATEICON));
  PumpUntilIdle();
  EXPECT_EQ(Check(kolon), 1);

  // A click on the label selects without touching the box.
  Click(tree_, PointOn(kiris, TVHT_ONITEMLABEL));
  PumpUntilIdle();
  EXPECT_EQ(Selected(), kiris);
  EXPECT_EQ(Check(kiris), 1);
  // PressKey names no window and this test never calls SetFocus, so the key depends on the label
  // click having given the tree the keyboard.
  PressKey(VK_SPACE);
  PumpUntilIdle();
  EXPECT_EQ(Check(kiris), 2);
  PressKey(VK_SPACE);
  PumpUntilIdle();
  EXPECT_EQ(Check(kiris), 1);
  EXPECT_EQ(notes_.keys, (std::vector<WORD>{VK_SPACE, VK_SPACE}));
}

TEST_F(TreeViewTest, AnItemWithoutAStateImageStillHasItsPlaceInAStateImageList) {
  MakeTree(TVS_HASLINES);
  HIMAGELIST states = ImageList_Create(12, 12, ILC_COLOR32, 3, 0);
  // ImageList_Create's 3 is room for images, not images. Setting the count makes three exist
  // without drawing them, which is enough to give the rows a state image column.
  ImageList_SetImageCount(states, 3);
  SendMessageA(tree_, TVM_SETIMAGELIST, TVSIL_STATE, reinterpret_cast<LPARAM>(states));
  HTREEITEM h = Insert("Kolon");
  EXPECT_EQ(Check(h), 0);
  const POINT box = PointOn(h, TVHT_ONITEMSTATEICON);
  EXPECT_LT(box.x, PointOn(h, TVHT_ONITEMLABEL).x);
  // Without TVS_CHECKBOXES a click there only reports itself; the program decides.
  Click(tree_, box);
  PumpUntilIdle();
  EXPECT_EQ(Check(h), 0);
  EXPECT_EQ(Count(NM_CLICK), 1);
  // The tree goes first because it still refers to the list, and a tree view does not destroy a
  // state list handed to it.
  DestroyWindow(tree_);
  ImageList_Destroy(states);
}

TEST_F(TreeViewTest, ExpandingANodeTheParentRefusesLeavesItClosed) {
  MakeTree(TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT);
  HTREEITEM locked = Insert("Kilitli", TVI_ROOT, kRefuse);
  Insert("Alt", locked);
  HTREEITEM open = Insert("Açık");
  Insert("Alt", open);

  Click(tree_, PointOn(locked, TVHT_ONITEMBUTTON));
  PumpUntilIdle();
  EXPECT_FALSE(Expanded(locked));
  EXPECT_FALSE(SendMessageA(tree_, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(locked)));
  EXPECT_FALSE(Expanded(locked));
  // The Right key acts on the selected item of the focused window, so both are arranged before the
  // key is pressed.
  SendMessageA(tree_, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(locked));
  SetFocus(tree_);
  PressKey(VK_RIGHT);
  PumpUntilIdle();
  EXPECT_FALSE(Expanded(locked));
  // One request each from the button click, the TVM_EXPAND message and the Right key.
  EXPECT_EQ(Count(TVN_ITEMEXPANDING), 3);
  EXPECT_EQ(Count(TVN_ITEMEXPANDED), 0);
  EXPECT_EQ(Next(locked, TVGN_NEXTVISIBLE), open);  // its child stays hidden
  // Selecting the locked item recorded a TVN_SELCHANGED. With the list emptied, the size of 1
  // below also shows that clicking a button selects nothing.
  notes_.changes.clear();

  Click(tree_, PointOn(open, TVHT_ONITEMBUTTON));
  PumpUntilIdle();
  EXPECT_TRUE(Expanded(open));
  ASSERT_EQ(notes_.changes.size(), 1u);
  EXPECT_EQ(notes_.changes[0].action, static_cast<UINT>(TVE_EXPAND));
  EXPECT_EQ(notes_.changes[0].itemNew.hItem, open);
}

TEST_F(TreeViewTest, ExpandMessagesAskTheParentOnlyUntilTheFirstExpansion) {
  MakeTree(TVS_HASBUTTONS);
  HTREEITEM node = Insert("Düğüm");
  Insert("Alt", node);
  HTREEITEM leaf = Insert("Yaprak");
  EXPECT_FALSE(SendMessageA(tree_, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(leaf)));  // nothing to open
  EXPECT_TRUE(SendMessageA(tree_, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(node)));
  EXPECT_TRUE(State(node, TVIS_EXPANDEDONCE));
  SendMessageA(tree_, TVM_EXPAND, TVE_COLLAPSE, reinterpret_cast<LPARAM>(node));
  SendMessageA(tree_, TVM_EXPAND, TVE_TOGGLE, reinterpret_cast<LPARAM>(node));
  EXPECT_TRUE(Expanded(node));
  // Still 1 after the leaf's failed expansion, the collapse and the toggle: the leaf has nothing
  // to ask about, and once TVIS_EXPANDEDONCE is set these messages no longer notify.
  EXPECT_EQ(Count(TVN_ITEMEXPANDING), 1);
  EXPECT_EQ(Count(TVN_ITEMEXPANDED), 1);
  // A collapse that resets forgets the children and the first expansion.
  SendMessageA(tree_, TVM_EXPAND, TVE_COLLAPSE | TVE_COLLAPSERESET, reinterpret_cast<LPARAM>(node));
  EXPECT_EQ(Next(node, TVGN_CHILD), nullptr);
  EXPECT_FALSE(State(node, TVIS_EXPANDEDONCE));
  EXPECT_EQ(Count(TVN_DELETEITEM), 1);
}

TEST_F(TreeViewTest, KeyboardWalksAndOpensTheTree) {
  MakeTree(TVS_HASBUTTONS | TVS_LINESATROOT);
  HTREEITEM a = Insert("A");
  HTREEITEM a1 = Insert("A1", a);
  Insert("A2", a);
  HTREEITEM b = Insert("B");
  SetFocus(tree_);
  // A key with the selection and the state of "A" expected after it. The steps build on one
  // another, so moving or removing one changes what the later ones should expect.
  struct Step {
    int key;
    HTREEITEM selected;
    bool aOpen;
  } steps[] = {
      {VK_DOWN, a, false},  // nothing selected: the first item
      {VK_DOWN, b, false}, {VK_UP, a, false},  {VK_RIGHT, a, true}, {VK_RIGHT, a1, true},   {VK_LEFT, a, true},
      {VK_LEFT, a, false}, {VK_END, b, false}, {VK_HOME, a, false}, {VK_MULTIPLY, a, true}, {VK_SUBTRACT, a, false},
  };
  // Right on closed "A" opens it, and a second Right enters "A1". Left goes back to the parent,
  // and another Left closes it.
  for (const Step& s : steps) {
    PressKey(s.key);
    PumpUntilIdle();
    EXPECT_EQ(Selected(), s.selected) << "key " << s.key;
    EXPECT_EQ(Expanded(a), s.aOpen) << "key " << s.key;
  }
  for (const NMTREEVIEW& change : notes_.changes) {
    if (change.hdr.code == TVN_SELCHANGED) {
      EXPECT_EQ(change.action, static_cast<UINT>(TVC_BYKEYBOARD));
    }
  }
}

TEST_F(TreeViewTest, SelectionChangesCanBeRefusedAndFollowCollapsing) {
  MakeTree(TVS_HASBUTTONS | TVS_LINESATROOT);
  HTREEITEM a = Insert("A", TVI_ROOT, 1);
  HTREEITEM a1 = Insert("A1", a, 2);
  Click(tree_, PointOn(a, TVHT_ONITEMLABEL));
  PumpUntilIdle();
  ASSERT_EQ(Selected(), a);
  ASSERT_FALSE(notes_.changes.empty());
  EXPECT_EQ(notes_.changes.back().action, static_cast<UINT>(TVC_BYMOUSE));
  EXPECT_EQ(notes_.changes.back().itemNew.lParam, 1);

  // Selecting a hidden item opens its branch.
  SendMessageA(tree_, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(a1));
  EXPECT_TRUE(Expanded(a));
  // back() has to be the selection change, so any record of the branch opening must come before
  // it.
  EXPECT_EQ(notes_.changes.back().itemOld.hItem, a);
  EXPECT_TRUE(State(a1, TVIS_SELECTED));
  EXPECT_FALSE(State(a, TVIS_SELECTED));

  // Collapsing the branch moves the selection up to it.
  SendMessageA(tree_, TVM_EXPAND, TVE_COLLAPSE, reinterpret_cast<LPARAM>(a));
  EXPECT_EQ(Selected(), a);

  // "A" is selected and closed here, so the first Right opens it, which is allowed, and the second
  // tries to move to "A1" and is refused.
  notes_.refuseSelection = true;
  SetFocus(tree_);
  PressKey(VK_RIGHT);
  PressKey(VK_RIGHT);
  PumpUntilIdle();
  EXPECT_EQ(Selected(), a);
}

TEST_F(TreeViewTest, ItemsGoWhereTheyAreToldAndDeletingMovesTheSelection) {
  MakeTree(0);
  HTREEITEM m = Insert("Merdiven");
  HTREEITEM d = Insert("Döşeme", TVI_ROOT, 0, TVI_FIRST);
  HTREEITEM k = Insert("kolon", TVI_ROOT, 0, TVI_SORT);  // sorted without regard to case
  HTREEITEM p = Insert("Perde", TVI_ROOT, 0, d);
  EXPECT_EQ(SendMessageA(tree_, TVM_GETCOUNT, 0, 0), 4);
  std::vector<std::string> order;
  for (HTREEITEM h = Next(nullptr, TVGN_ROOT); h; h = Next(h, TVGN_NEXT)) order.push_back(Text(h));
  // Step by step: Merdiven; Döşeme put first; kolon sorted in before Merdiven; Perde placed right
  // after Döşeme. A comparison by case would have put the small k behind the capital M.
  EXPECT_EQ(order, (std::vector<std::string>{"Döşeme", "Perde", "kolon", "Merdiven"}));
  EXPECT_EQ(Next(k, TVGN_PREVIOUS), p);

  SendMessageA(tree_, TVM_SORTCHILDREN, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
  order.clear();
  for (HTREEITEM h = Next(nullptr, TVGN_ROOT); h; h = Next(h, TVGN_NEXT)) order.push_back(Text(h));
  EXPECT_EQ(order, (std::vector<std::string>{"Döşeme", "kolon", "Merdiven", "Perde"}));

  Insert("Alt", m);
  SendMessageA(tree_, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(m));
  EXPECT_TRUE(SendMessageA(tree_, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(m)));
  EXPECT_EQ(Selected(), p);  // the next sibling
  // One for "Merdiven" and one for its child, which goes with it; five items less two leaves the
  // three counted next.
  EXPECT_EQ(Count(TVN_DELETEITEM), 2);
  EXPECT_EQ(SendMessageA(tree_, TVM_GETCOUNT, 0, 0), 3);
  EXPECT_FALSE(SendMessageA(tree_, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(m)));  // already gone
  EXPECT_EQ(Insert("Yetim", m), nullptr);                                             // no such parent
  SendMessageA(tree_, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
  EXPECT_EQ(SendMessageA(tree_, TVM_GETCOUNT, 0, 0), 0);
  EXPECT_EQ(Selected(), nullptr);
}

TEST_F(TreeViewTest, EnsureVisibleScrollsTheItemIntoView) {
  MakeTree(TVS_HASBUTTONS, 100);
  std::vector<HTREEITEM> items;
  for (int i = 0; i < 30; ++i) items.push_back(Insert(("Kat " + std::to_string(i)).c_str()));
  HTREEITEM deep = Insert("Derin", items[25]);
  const int visible = static_cast<int>(SendMessageA(tree_, TVM_GETVISIBLECOUNT, 0, 0));
  ASSERT_GT(visible, 2);
  ASSERT_LT(visible, 30);
  EXPECT_EQ(Next(nullptr, TVGN_FIRSTVISIBLE), items[0]);
  SendMessageA(tree_, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(deep));
  EXPECT_TRUE(Expanded(items[25]));
  RECT r{};
  std::memcpy(&r, &deep, sizeof deep);
  ASSERT_TRUE(SendMessageA(tree_, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&r)));
  RECT client;
  GetClientRect(tree_, &client);
  EXPECT_GE(r.top, 0);
  EXPECT_LE(r.bottom, client.bottom);
  // Rows 0 to 25 are the top items up to the parent, so "Derin" is row 26. Standing last in view
  // puts the top row at 26 - visible + 1; with 5 visible rows that is 22, showing 22 to 26.
  EXPECT_EQ(GetScrollPos(tree_, SB_VERT), 27 - visible);

  SendMessageA(tree_, WM_VSCROLL, SB_TOP, 0);
  EXPECT_EQ(Next(nullptr, TVGN_FIRSTVISIBLE), items[0]);
  SendMessageA(tree_, WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(Next(nullptr, TVGN_FIRSTVISIBLE), items[1]);
  SendMessageA(tree_, TVM_SELECTITEM, TVGN_FIRSTVISIBLE, reinterpret_cast<LPARAM>(items[10]));
  EXPECT_EQ(Next(nullptr, TVGN_FIRSTVISIBLE), items[10]);
}

TEST_F(TreeViewTest, LabelEditingEndsWithTheNewTextOrNone) {
  MakeTree(TVS_EDITLABELS);
  HTREEITEM h = Insert("Eski ad");
  HWND edit = reinterpret_cast<HWND>(SendMessageA(tree_, TVM_EDITLABEL, 0, reinterpret_cast<LPARAM>(h)));
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(GetFocus(), edit);
  EXPECT_EQ(Count(TVN_BEGINLABELEDIT), 1);
  // Nothing clears the old label first, so the exact result below also requires the edit to open
  // with its text selected.
  orv::testing::TypeText("Yeni ad");
  PressKey(VK_RETURN);
  PumpUntilIdle();
  EXPECT_FALSE(IsWindow(edit));
  EXPECT_EQ(Text(h), "Yeni ad");
  EXPECT_EQ(GetFocus(), tree_);

  edit = reinterpret_cast<HWND>(SendMessageA(tree_, TVM_EDITLABEL, 0, reinterpret_cast<LPARAM>(h)));
  ASSERT_NE(edit, nullptr);
  orv::testing::TypeText("Vazgeçilen");
  PressKey(VK_ESCAPE);
  PumpUntilIdle();
  EXPECT_EQ(Text(h), "Yeni ad");

  notes_.acceptLabels = false;
  SendMessageA(tree_, TVM_EDITLABEL, 0, reinterpret_cast<LPARAM>(h));
  orv::testing::TypeText("Reddedilen");
  PumpUntilIdle();
  // FALSE ends the edit without cancelling it, so the typed text is offered to the parent. It is
  // recorded in endedTexts, but the parent's refusal keeps the old label.
  SendMessageA(tree_, TVM_ENDEDITLABELNOW, FALSE, 0);
  EXPECT_EQ(Text(h), "Yeni ad");
  EXPECT_EQ(notes_.endedTexts, (std::vector<std::string>{"Yeni ad", "<null>", "Reddedilen"}));
}

TEST_F(TreeViewTest, CallbackTextsComeFromTheParentAndSortByIt) {
  MakeTree(0);
  HTREEITEM a = Insert(LPSTR_TEXTCALLBACK, TVI_ROOT, 7);
  HTREEITEM b = Insert(LPSTR_TEXTCALLBACK, TVI_ROOT, 3);
  SendMessageA(tree_, TVM_SORTCHILDREN, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
  // Inserted second, yet first after sorting, because its data 3 gives a text that comes before
  // the one made from 7.
  EXPECT_EQ(Next(nullptr, TVGN_ROOT), b);
  EXPECT_EQ(Next(b, TVGN_NEXT), a);
  // The label is as wide as the parent's text: a hit right of "Öğe 7" is beside it, not on it.
  RECT r{};
  std::memcpy(&r, &a, sizeof a);
  ASSERT_TRUE(SendMessageA(tree_, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&r)));
  HDC dc = GetDC(tree_);
  SIZE size{};
  // The length 5 counts bytes, so it fits one byte per letter. The device context's default font
  // does the measuring, and the width matches only if the tree uses the same font.
  GetTextExtentPoint32A(dc, "Öğe 7", 5, &size);
  ReleaseDC(tree_, dc);
  EXPECT_EQ(r.right - r.left, size.cx + 4);
  EXPECT_GT(Count(TVN_GETDISPINFO), 0);
}

TEST_F(TreeViewTest, ASecondClickOnTheSelectedLabelStartsEditingAfterTheDoubleClickTime) {
  MakeTree(TVS_EDITLABELS);
  HTREEITEM h = Insert("Kat planı");
  const POINT label = PointOn(h, TVHT_ONITEMLABEL);
  Click(tree_, label);
  PumpUntilIdle();
  ASSERT_EQ(Selected(), h);
  // Lets the first click grow old, so that the next one is a click of its own and not the second
  // half of a double click.
  orv::testing::AdvanceTimeAndPump(1000);
  Click(tree_, label);
  PumpUntilIdle();
  // The edit must not be open yet: until the double-click time has run out, this click could still
  // become a double click.
  EXPECT_EQ(SendMessageA(tree_, TVM_GETEDITCONTROL, 0, 0), 0);
  orv::testing::AdvanceTimeAndPump(GetDoubleClickTime() + 10);
  HWND edit = reinterpret_cast<HWND>(SendMessageA(tree_, TVM_GETEDITCONTROL, 0, 0));
  ASSERT_NE(edit, nullptr);
  char text[32] = {};
  GetWindowTextA(edit, text, sizeof text);
  EXPECT_STREQ(text, "Kat planı");
  SendMessageA(tree_, TVM_ENDEDITLABELNOW, TRUE, 0);
  EXPECT_FALSE(IsWindow(edit));
}

TEST_F(TreeViewTest, ClicksAreReportedToTheParent) {
  MakeTree(TVS_HASBUTTONS | TVS_LINESATROOT);
  HTREEITEM node = Insert("Düğüm");
  Insert("Alt", node);
  const POINT label = PointOn(node, TVHT_ONITEMLABEL);
  orv::testing::DoubleClick(tree_, label);
  PumpUntilIdle();
  EXPECT_EQ(Count(NM_DBLCLK), 1);
  EXPECT_TRUE(Expanded(node));  // a double click opens what the parent leaves alone
  // The point found before the expansion is still right, because the child's row opens below the
  // node and does not move it.
  Click(tree_, label, orv::platform::MouseButton::Right);
  PumpUntilIdle();
  EXPECT_EQ(Count(NM_RCLICK), 1);
}

TEST_F(TreeViewTest, CTreeCtrlKeepsItemsImagesAndChecks) {
  CTreeCtrl tree;
  ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT,
                          CRect(220, 10, 390, 200), CWnd::FromHandle(parent_), 32));
  CImageList images;
  // Room for two images, with none added: the indexes 0 and 1 used below are checked as stored
  // numbers, not as pictures.
  ASSERT_TRUE(images.Create(16, 16, ILC_COLOR32 | ILC_MASK, 2, 0));
  EXPECT_EQ(tree.SetImageList(&images, TVSIL_NORMAL), nullptr);  // there was none
  EXPECT_EQ(tree.GetImageList(TVSIL_NORMAL)->GetSafeHandle(), images.GetSafeHandle());
  HTREEITEM root = tree.InsertItem("Obje Çizim Ayarları", 0, 0);
  HTREEITEM child = tree.InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM, "Kolon", 1, 1, 0, 0, 1234,
                                    root, TVI_LAST);
  EXPECT_EQ(tree.GetParentItem(child), root);
  EXPECT_EQ(tree.GetChildItem(root), child);
  EXPECT_TRUE(tree.ItemHasChildren(root));
  EXPECT_FALSE(tree.ItemHasChildren(child));
  EXPECT_EQ(tree.GetItemData(child), 1234u);
  EXPECT_EQ(tree.GetItemText(root), CString("Obje Çizim Ayarları"));
  int image = -1, selected = -1;
  ASSERT_TRUE(tree.GetItemImage(child, image, selected));
  EXPECT_EQ(image, 1);
  tree.SetItemText(child, "Kiriş");
  EXPECT_EQ(tree.GetItemText(child), CString("Kiriş"));
  EXPECT_FALSE(tree.GetCheck(child));  // no state image yet
  tree.SetCheck(child, TRUE);
  EXPECT_TRUE(tree.GetCheck(child));
  tree.SetCheck(child, FALSE);
  // Unchecking leaves state image 1, the empty box, and does not return the item to having no
  // state image as it had before SetCheck.
  EXPECT_EQ(tree.GetItemState(child, TVIS_STATEIMAGEMASK), static_cast<UINT>(INDEXTOSTATEIMAGEMASK(1)));
  // The child must be showing before its rectangle is asked for, since a hidden item has none.
  EXPECT_TRUE(tree.Expand(root, TVE_EXPAND));
  EXPECT_TRUE(tree.SelectItem(child));
  EXPECT_EQ(tree.GetSelectedItem(), child);
  UINT flags = 0;
  CRect r;
  ASSERT_TRUE(tree.GetItemRect(child, &r, TRUE));
  EXPECT_EQ(tree.HitTest(r.CenterPoint(), &flags), child);
  EXPECT_TRUE(flags & TVHT_ONITEMLABEL);
  // The tree was created without TVS_EDITLABELS, and EditLabel needs that style.
  tree.ModifyStyle(0, TVS_EDITLABELS);
  CEdit* edit = tree.EditLabel(child);
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(tree.GetEditControl(), edit);
  tree.EndEditLabelNow(TRUE);
  EXPECT_EQ(tree.GetEditControl(), nullptr);
  tree.DeleteAllItems();
  EXPECT_EQ(tree.GetCount(), 0u);
  // images is declared after tree and so is destroyed before it. Detaching the list and destroying
  // the window here leaves the tree with no reference to a list that is gone.
  tree.SetImageList(nullptr, TVSIL_NORMAL);
  tree.DestroyWindow();
}

}  // namespace
