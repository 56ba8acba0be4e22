// The check-state tree: items with icons and check boxes, presses that tick one box and nothing else, the whole
// tree expanded deepest first, and the texts attached to items.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/framework.h"
#include "platform/testing/Input.h"
#include "platform/testing/WindowCapture.h"
#include "platform/testing/WindowTest.h"
#include "resources/shared.h"
#include "ui/CheckTreeCtrl.h"

namespace {

// Puts a check tree into a popup window that records the notices the tree sends, then presses,
// keys and expands it. Most tests start with Fill, which builds a small tree whose items carry
// pointers to the fixture's visibility bytes and take their ticks from them. Whether a press ticks
// a box or acts as the tree's own depends on EnableCheckBoxes, which a test calls after Fill.
// Points to press are found from the item's label and the tree's hit test, so they follow its
// layout.
constexpr UINT kTreeId = 1008;

// The dialog side: the order in which items were expanded, and whether any notification spoke of a selection.
class CTreeOwner : public CWnd {
 public:
  std::vector<std::string> expanded;
  int selectionChanges = 0;

 protected:
  BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* result) override {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header->code == static_cast<UINT>(TVN_ITEMEXPANDINGA)) {
      const auto* view = reinterpret_cast<const NMTREEVIEWA*>(lParam);
      // Collapsing an item sends the same code with another action and must not enter the list.
      if (view->action == TVE_EXPAND) {
        CTreeCtrl* tree = static_cast<CTreeCtrl*>(CWnd::FromHandle(header->hwndFrom));
        expanded.push_back(std::string(tree->GetItemText(view->itemNew.hItem)));
      }
    }
    if (header->code == static_cast<UINT>(TVN_SELCHANGEDA)) ++selectionChanges;
    *result = 0;
    // The notice counts as handled with a result of 0; a nonzero answer to an expanding notice
    // would keep the item closed.
    return TRUE;
  }
};

class CheckTree : public orv::testing::WindowTest {
 protected:
  void SetUp() override {
    orv::testing::WindowTest::SetUp();
    ASSERT_TRUE(
        owner_.CreateEx(0, nullptr, "Obje Çizim Ayarları", WS_POPUP | WS_VISIBLE, CRect(50, 50, 330, 330), nullptr, 0));
    // The style has no TVS_CHECKBOXES, because the boxes come from the state pictures that Fill
    // loads.
    ASSERT_TRUE(tree_.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT,
                             CRect(10, 10, 270, 270), &owner_, kTreeId));
  }
  void TearDown() override {
    // The tree goes before the window that owns it; destroying the owner first would take the
    // child window along.
    tree_.DestroyWindow();
    owner_.DestroyWindow();
    orv::testing::WindowTest::TearDown();
  }

  // A small display-settings tree: the root, three kinds with their visibility bytes, parts under two of them.
  void Fill(bool expand = true) {
    // The image list has to exist before icons are added, and the indexes 0, 1 and 2 that come
    // back are the pictures the items show later.
    tree_.CreateImageList(16, 16, 3, 1, IDI_OBJECT_TREE_ROOT);
    EXPECT_EQ(tree_.AddIcon(IDI_OBJECT_TREE_ROOT), 0);
    EXPECT_EQ(tree_.AddIcon(IDI_OBJECT_TREE_KIND), 1);
    EXPECT_EQ(tree_.AddIcon(IDI_OBJECT_TREE_PART), 2);
    tree_.AttachImageList();
    root_ = tree_.InsertItem(TVI_ROOT, IDS_APP_TITLE, IDI_OBJECT_TREE_ROOT, 0);
    // The item data is the address of a byte, not its value, so bytes_ must stay in place as long
    // as the items are used.
    wall_ = tree_.InsertItem(root_, IDS_LAYER_WALL, IDI_OBJECT_TREE_KIND, reinterpret_cast<DWORD_PTR>(&bytes_[0]));
    column_ =
        tree_.InsertItem(root_, IDS_LAYER_WALL + 2, IDI_OBJECT_TREE_KIND, reinterpret_cast<DWORD_PTR>(&bytes_[1]));
    beam_ = tree_.InsertItem(root_, IDS_LAYER_WALL + 3, IDI_OBJECT_TREE_KIND, reinterpret_cast<DWORD_PTR>(&bytes_[2]));
    wallHatch_ =
        tree_.InsertItem(wall_, IDS_LAYER_WALL + 9, IDI_OBJECT_TREE_PART, reinterpret_cast<DWORD_PTR>(&bytes_[3]));
    columnText_ =
        tree_.InsertItem(column_, IDS_LAYER_WALL + 1, IDI_OBJECT_TREE_PART, reinterpret_cast<DWORD_PTR>(&bytes_[4]));
    // The state list holds three pictures 12 pixels wide: 0 stands for no state, 1 for a clear box
    // and 2 for a ticked one. Magenta is the transparent colour.
    EXPECT_TRUE(tree_.CreateStateImageList(IDB_CHECK_STATES, 12, RGB(255, 0, 255)));
    // Each tick is read back through the item's data, so a wrong pointer would show up as a wrong
    // check.
    for (HTREEITEM item : {wall_, column_, beam_, wallHatch_, columnText_})
      tree_.SetCheck(item, *reinterpret_cast<BYTE*>(tree_.GetItemData(item)));
    // A test that watches the order of expansion passes false and calls ExpandAll itself.
    if (expand) tree_.ExpandAll();
  }
  // A point on the item's check box, found by the tree's own hit test left of its label.
  POINT BoxPoint(HTREEITEM item) {
    CRect label;
    // TRUE asks for the text's rectangle alone; the box lies to the left of it.
    EXPECT_TRUE(tree_.GetItemRect(item, &label, TRUE));
    const int y = label.top + label.Height() / 2;
    for (int x = 0; x < label.left; ++x) {
      UINT flags = 0;
      // The scan meets the box at its left edge, and 3 more pixels put the point well inside the
      // picture.
      if (tree_.HitTest(CPoint(x, y), &flags) == item && (flags & TVHT_ONITEMSTATEICON)) return POINT{x + 3, y};
    }
    ADD_FAILURE() << "no check box";
    return POINT{0, 0};
  }
  POINT LabelPoint(HTREEITEM item) {
    CRect label;
    tree_.GetItemRect(item, &label, TRUE);
    return POINT{label.left + 4, label.top + label.Height() / 2};
  }
  void Press(POINT at) {
    orv::testing::Click(tree_.m_hWnd, at);
    orv::testing::PumpUntilIdle();
  }
  // The order is wall, column, beam, wall hatch, column text, the same as in bytes_, so expected
  // lists can be read against it.
  std::vector<bool> Checks() {
    std::vector<bool> checks;
    for (HTREEITEM item : {wall_, column_, beam_, wallHatch_, columnText_}) checks.push_back(tree_.GetCheck(item));
    return checks;
  }

  CTreeOwner owner_;
  CCheckTreeCtrl tree_;
  BYTE bytes_[5] = {1, 0, 1, 1, 0};
  HTREEITEM root_ = nullptr, wall_ = nullptr, column_ = nullptr, beam_ = nullptr, wallHatch_ = nullptr,
            columnText_ = nullptr;
};

}  // namespace

TEST_F(CheckTree, ItemsTakeTheirTitlesPicturesDataAndChecks) {
  Fill();
  EXPECT_EQ(std::string(tree_.GetItemText(root_)), "orvSTATİK WPX 99");
  EXPECT_EQ(std::string(tree_.GetItemText(wall_)), "Duvar");
  EXPECT_EQ(std::string(tree_.GetItemText(columnText_)), "Yazı");
  int image = -1, selected = -1;
  tree_.GetItemImage(wallHatch_, image, selected);
  EXPECT_EQ(image, 2);
  // The picture stays the same when the item is selected.
  EXPECT_EQ(selected, 2);
  tree_.GetItemImage(root_, image, selected);
  EXPECT_EQ(image, 0);
  EXPECT_EQ(tree_.GetItemData(beam_), reinterpret_cast<DWORD_PTR>(&bytes_[2]));
  EXPECT_EQ(tree_.GetChildItem(column_), columnText_);
  EXPECT_EQ(tree_.GetNextSiblingItem(column_), beam_);
  EXPECT_EQ(Checks(), (std::vector<bool>{true, false, true, true, false}));
  // The state picture's index sits in the bits from 12 up; 1 is the clear box, matching the
  // column's byte of 0.
  EXPECT_EQ(tree_.GetItemState(column_, TVIS_STATEIMAGEMASK) >> 12, 1u);
  EXPECT_EQ(tree_.GetImageList(TVSIL_STATE)->GetImageCount(), 3);
  // Pending painting has to finish before the window is compared with the stored picture.
  orv::testing::PumpUntilIdle();
  EXPECT_TRUE(orv::testing::WindowMatchesGolden(tree_.m_hWnd, "ui/check-tree"));
}

TEST_F(CheckTree, APressOnACheckBoxTicksThatItemAndNothingElse) {
  Fill();
  tree_.EnableCheckBoxes();
  tree_.SelectItem(beam_);
  orv::testing::PumpUntilIdle();
  // The selection made just above sends a notice of its own, so the count restarts here and covers
  // the presses alone.
  owner_.selectionChanges = 0;
  // Ticking a kind leaves its parts alone, and clearing it too: each box stands for its own byte.
  Press(BoxPoint(column_));
  EXPECT_EQ(Checks(), (std::vector<bool>{true, true, true, true, false}));
  Press(BoxPoint(wall_));
  // The wall goes clear while its hatch, fourth in the list, stays ticked.
  EXPECT_EQ(Checks(), (std::vector<bool>{false, true, true, true, false}));
  Press(BoxPoint(wallHatch_));
  AdvanceClock(1000);  // a second press soon after would be a double-click, which is the tree's own
  Press(BoxPoint(wallHatch_));
  // Two presses on the hatch cancel out, so the list is the same as before them.
  EXPECT_EQ(Checks(), (std::vector<bool>{false, true, true, true, false}));
  EXPECT_EQ(tree_.GetSelectedItem(), beam_);
  EXPECT_EQ(owner_.selectionChanges, 0);
  EXPECT_TRUE(tree_.GetItemState(wall_, TVIS_EXPANDED) & TVIS_EXPANDED);
}

TEST_F(CheckTree, WithCheckBoxesAPressOnALabelOrButtonDoesNothing) {
  Fill();
  tree_.EnableCheckBoxes();
  tree_.SelectItem(beam_);
  Press(LabelPoint(column_));
  EXPECT_EQ(tree_.GetSelectedItem(), beam_);
  EXPECT_EQ(Checks(), (std::vector<bool>{true, false, true, true, false}));
  // The expand button left of the box does not collapse the item either.
  CRect label;
  tree_.GetItemRect(wall_, &label, TRUE);
  for (int x = 0; x < label.left; ++x) {
    UINT flags = 0;
    if (tree_.HitTest(CPoint(x, label.top + 4), &flags) == wall_ && (flags & TVHT_ONITEMBUTTON)) {
      Press(POINT{x, label.top + 4});
      break;
    }
  }
  EXPECT_TRUE(tree_.GetItemState(wall_, TVIS_EXPANDED) & TVIS_EXPANDED);
}

TEST_F(CheckTree, TheKeyboardStillMovesTheCaretWithCheckBoxesOn) {
  Fill();
  tree_.EnableCheckBoxes();
  tree_.SelectItem(wall_);
  tree_.SetFocus();
  orv::testing::PressKey(VK_DOWN);
  orv::testing::PumpUntilIdle();
  // The wall is expanded, so the next visible line is its hatch and not the column.
  EXPECT_EQ(tree_.GetSelectedItem(), wallHatch_);
  orv::testing::PressKey(VK_SPACE);  // our own boxes: Space is no toggle
  orv::testing::PumpUntilIdle();
  EXPECT_EQ(Checks(), (std::vector<bool>{true, false, true, true, false}));
}

TEST_F(CheckTree, WithoutCheckBoxesPressesAreTheTreesOwn) {
  Fill();
  Press(BoxPoint(column_));
  // The column starts clear, and the press on its box selects it instead of ticking it.
  EXPECT_FALSE(tree_.GetCheck(column_));
  EXPECT_EQ(tree_.GetSelectedItem(), column_);
  Press(LabelPoint(beam_));
  EXPECT_EQ(tree_.GetSelectedItem(), beam_);
}

TEST_F(CheckTree, AnItemNeverCheckedReadsClearAndTicksOnItsFirstPress) {
  Fill();
  tree_.EnableCheckBoxes();
  const HTREEITEM fresh = tree_.InsertItem(beam_, IDS_LAYER_WALL + 4, IDI_OBJECT_TREE_PART, 0);
  // The beam had no children when Fill expanded the tree, so it must be opened now for the new
  // item to be visible.
  tree_.Expand(beam_, TVE_EXPAND);
  orv::testing::PumpUntilIdle();
  // 0 is no state picture at all, distinct from the clear box at 1, yet GetCheck has to read both
  // as not checked.
  EXPECT_EQ(tree_.GetItemState(fresh, TVIS_STATEIMAGEMASK), 0u);
  EXPECT_FALSE(tree_.GetCheck(fresh));
  // A blank picture has no box to hit; the state picture's place is still the box's.
  CRect label;
  ASSERT_TRUE(tree_.GetItemRect(fresh, &label, TRUE));
  const int y = label.top + label.Height() / 2;
  bool pressed = false;
  for (int x = 0; x < label.left && !pressed; ++x) {
    UINT flags = 0;
    if (tree_.HitTest(CPoint(x, y), &flags) == fresh && (flags & TVHT_ONITEMSTATEICON)) {
      Press(POINT{x + 3, y});
      pressed = true;
    }
  }
  ASSERT_TRUE(pressed);
  // The first press goes from no picture straight to ticked and does not stop at the clear box.
  EXPECT_TRUE(tree_.GetCheck(fresh));
}

TEST_F(CheckTree, ExpandingAllOpensTheFirstRootsTreeDeepestFirst) {
  Fill(false);
  // A second root with a child of its own shows that ExpandAll stays within the first.
  const HTREEITEM second = tree_.InsertItem(TVI_ROOT, IDS_LAYER_STANDARD, IDI_OBJECT_TREE_ROOT, 0);
  const HTREEITEM secondChild = tree_.InsertItem(second, IDS_LAYER_SKETCH, IDI_OBJECT_TREE_KIND, 0);
  (void)secondChild;
  tree_.ExpandAll();
  // Children come before their parent, so the root is last. The beam has no children and does not
  // appear.
  EXPECT_EQ(owner_.expanded, (std::vector<std::string>{"Duvar", "Kolon", "orvSTATİK WPX 99"}));
  for (HTREEITEM item : {root_, wall_, column_}) EXPECT_TRUE(tree_.GetItemState(item, TVIS_EXPANDED) & TVIS_EXPANDED);
  EXPECT_FALSE(tree_.GetItemState(second, TVIS_EXPANDED) & TVIS_EXPANDED);
}

TEST_F(CheckTree, AttachedTextsAreFoundByTheirItemAndFollowTheCaret) {
  Fill();
  tree_.AttachText(wall_, "KAPI\\kapi1.kpl");
  tree_.AttachText(beam_, "KAPI\\pencere.kpl");
  EXPECT_STREQ(tree_.FindTextByKey(beam_), "KAPI\\pencere.kpl");
  EXPECT_STREQ(tree_.FindTextByKey(wall_), "KAPI\\kapi1.kpl");
  // An item without a text gives null, not an empty string.
  EXPECT_EQ(tree_.FindTextByKey(column_), nullptr);
  // Nothing is selected yet, which also gives null.
  EXPECT_EQ(tree_.GetSelectedText(), nullptr);
  tree_.SelectItem(wall_);
  EXPECT_STREQ(tree_.GetSelectedText(), "KAPI\\kapi1.kpl");
  tree_.SetFocus();
  // Down moves from the wall to its hatch, and the answer follows the selection without another
  // call.
  orv::testing::PressKey(VK_DOWN);
  orv::testing::PumpUntilIdle();
  EXPECT_EQ(tree_.GetSelectedText(), nullptr);  // the wall's hatch has no text
}
