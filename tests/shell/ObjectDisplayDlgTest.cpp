// Dialog "Obje Çizim Ayarları": a drawing window's display switches as a fully open tree of independent boxes.
#include "shell/ObjectDisplayDlg.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/testing/Input.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/WindowCapture.h"
#include "tests/shell/DrawingWindowsFixture.h"

namespace {

using orv::testing::PumpUntilIdle;
using orv::testing::ScriptModalDialog;

// Holds two drawing windows: `plan_`, which the dialog is opened on, and `other_`, which shows
// whether a change leaks into another window. Each test goes through `Run`, which queues a script,
// opens the dialog modally and ends it with the given button; the flags are compared only after
// the dialog has ended.
class ObjectDisplayDlgTest : public orv::testing::DrawingWindowsTest {
 protected:
  void SetUp() override {
    DrawingWindowsTest::SetUp();
    plan_ = Plan();
    other_ = AddStorey("1. KAT");
    project_->GetStory(1)->ShowPlanWindow(false);
    PumpUntilIdle();
  }
  // Runs the dialog on the plan; the script works its tree, then the button ends it.
  INT_PTR Run(const std::function<void(CObjectDisplayDlg&)>& script, UINT button) {
    // The dialog lives on this stack frame and the script holds it by reference, which works
    // because `DoModal` does not return before the dialog has ended.
    CObjectDisplayDlg dialog(plan_);
    // The script has to be queued before `DoModal`, since that call blocks. The button's
    // WM_COMMAND is sent after the script's work, so OK sees the boxes as the script left them.
    ScriptModalDialog([&](HWND window) {
      script(dialog);
      ::SendMessageA(window, WM_COMMAND, button, 0);
    });
    return dialog.DoModal();
  }
  // Looks only at the direct children of `parent` and takes the first whose title matches exactly;
  // nullptr when there is none. Parts are therefore reached through their kind, not from the root.
  static HTREEITEM Find(CCheckTreeCtrl& tree, HTREEITEM parent, const std::string& title) {
    for (HTREEITEM item = tree.GetChildItem(parent); item; item = tree.GetNextSiblingItem(item))
      if (std::string(tree.GetItemText(item)) == title) return item;
    return nullptr;
  }
  // A point on the item's check box, found by the tree's own hit test left of its label.
  static POINT BoxPoint(CCheckTreeCtrl& tree, HTREEITEM item) {
    // TRUE asks for the rectangle of the label text alone, so the check box lies left of
    // `label.left`. An item scrolled out of view has no rectangle, which is why callers call
    // `EnsureVisible` first.
    CRect label;
    EXPECT_TRUE(tree.GetItemRect(item, &label, TRUE));
    const int y = label.top + label.Height() / 2;
    // Walks right along the label's middle line until the hit test reports this item's state icon,
    // the box. That x is the box's left edge, so 3 pixels are added to land inside it.
    for (int x = 0; x < label.left; ++x) {
      UINT flags = 0;
      if (tree.HitTest(CPoint(x, y), &flags) == item && (flags & TVHT_ONITEMSTATEICON)) return POINT{x + 3, y};
    }
    ADD_FAILURE() << "no check box";
    return POINT{0, 0};
  }

  CDrawingWnd* plan_ = nullptr;
  CDrawingWnd* other_ = nullptr;
};

TEST_F(ObjectDisplayDlgTest, TheTreeListsTheKindsAndTheirPartsInOrderFullyOpen) {
  Run(
      [&](CObjectDisplayDlg& dialog) {
        CCheckTreeCtrl& tree = dialog.GetTree();
        const HTREEITEM root = tree.GetRootItem();
        EXPECT_EQ(std::string(tree.GetItemText(root)), "Obje Çizim Ayarları");
        // The root has no sibling, so all kinds hang under one item.
        EXPECT_EQ(tree.GetNextSiblingItem(root), nullptr);
        std::vector<std::string> kinds;
        int parts = 0;
        for (HTREEITEM kind = tree.GetChildItem(root); kind; kind = tree.GetNextSiblingItem(kind)) {
          kinds.emplace_back(tree.GetItemText(kind));
          // Counts the second level only: the 25 parts are spread over the 38 kinds, and neither
          // the root nor the kinds are in that number.
          for (HTREEITEM part = tree.GetChildItem(kind); part; part = tree.GetNextSiblingItem(part)) ++parts;
        }
        ASSERT_EQ(kinds.size(), 38u);
        EXPECT_EQ(kinds.front(), "Duvar");
        EXPECT_EQ(kinds[3], "Panel");
        EXPECT_EQ(kinds[10], "Radye Döşeme");
        // The order in the tree is not the order of the flag bytes: this kind comes last of 38,
        // yet in the OK test clearing it and "Kiriş" zeroes bytes 3 and 34.
        EXPECT_EQ(kinds.back(), "Serbest Çizgi");
        EXPECT_EQ(parts, 25);
        const HTREEITEM column = Find(tree, root, "Kolon");
        std::vector<std::string> columnParts;
        for (HTREEITEM part = tree.GetChildItem(column); part; part = tree.GetNextSiblingItem(part))
          columnParts.emplace_back(tree.GetItemText(part));
        EXPECT_EQ(columnParts,
                  (std::vector<std::string>{"Kolon Taraması", "Kolon Sıvası", "Kolon Adı", "Kolon Ölçülendirmesi"}));
        const HTREEITEM slab = Find(tree, root, "Döşeme");
        EXPECT_EQ(std::string(tree.GetItemText(tree.GetChildItem(slab))), "Döşeme Yazısı");
        const HTREEITEM raft = Find(tree, root, "Radye Döşeme");
        EXPECT_EQ(std::string(tree.GetItemText(tree.GetChildItem(raft))), "Radye Döşeme Yazısı");

        // Open, and it stays open.
        EXPECT_TRUE(tree.GetItemState(root, TVIS_EXPANDED) & TVIS_EXPANDED);
        EXPECT_TRUE(tree.GetItemState(column, TVIS_EXPANDED) & TVIS_EXPANDED);
        // The user's ways of collapsing: the keys on the item with the caret, and a double click on a title.
        tree.SetFocus();
        // The keys act on the selected item of the focused tree, so both the focus and the
        // selection must be set before they are pressed.
        tree.SelectItem(column);
        orv::testing::PressKey(VK_LEFT);
        orv::testing::PressKey(VK_SUBTRACT);
        // The root may have scrolled away after the column was selected; its title needs a valid
        // rectangle for the double click.
        tree.EnsureVisible(root);
        CRect title;
        tree.GetItemRect(root, &title, TRUE);
        orv::testing::DoubleClick(tree.m_hWnd, title.CenterPoint());
        PumpUntilIdle();
        EXPECT_TRUE(tree.GetItemState(column, TVIS_EXPANDED) & TVIS_EXPANDED);
        EXPECT_TRUE(tree.GetItemState(root, TVIS_EXPANDED) & TVIS_EXPANDED);
      },
      IDCANCEL);
}

TEST_F(ObjectDisplayDlgTest, OkWritesEveryBoxOfThatWindowAloneAndMarksTheRenderWindows) {
  plan_->m_displayFlags.m_flags[57] = 0;  // "Döşeme Yazısı"
  // Reset first, so that the 1 expected at the end can only come from this run of the dialog.
  frame_->redrawPending = 0;
  // `auto` without a reference copies the array, so later writes to the window cannot change what
  // it is compared with.
  const auto otherBefore = other_->m_displayFlags.m_flags;
  const INT_PTR result = Run(
      [&](CObjectDisplayDlg& dialog) {
        CCheckTreeCtrl& tree = dialog.GetTree();
        const HTREEITEM root = tree.GetRootItem();
        const HTREEITEM slab = Find(tree, root, "Döşeme");
        const HTREEITEM slabText = tree.GetChildItem(slab);
        const HTREEITEM beam = Find(tree, root, "Kiriş");
        // The boxes start from the window's bytes: the slab's is 1, while its text's was set to 0
        // above, so parent and part already differ on opening.
        EXPECT_TRUE(tree.GetCheck(slab));
        EXPECT_FALSE(tree.GetCheck(slabText));
        // A part ticks without its parent, and a parent clears without its parts.
        tree.EnsureVisible(slabText);
        orv::testing::Click(tree.m_hWnd, BoxPoint(tree, slabText));
        tree.EnsureVisible(beam);
        orv::testing::Click(tree.m_hWnd, BoxPoint(tree, beam));
        PumpUntilIdle();
        EXPECT_TRUE(tree.GetCheck(slabText));
        EXPECT_FALSE(tree.GetCheck(beam));
        // The beam's first part keeps its tick although the beam itself was just cleared.
        EXPECT_TRUE(tree.GetCheck(tree.GetChildItem(beam)));
        // Cleared by a call instead of a click; OK must still write a 0 for it.
        tree.SetCheck(Find(tree, root, "Serbest Çizgi"), 0);
      },
      IDOK);
  EXPECT_EQ(result, IDOK);
  // Byte 57 started at 0 and was ticked, so it is 1 like the rest. Only the two cleared boxes,
  // bytes 3 and 34, are 0, which also proves that no neighbouring byte was touched.
  for (int32_t flag = 0; flag < DISPLAY_FLAG_COUNT; ++flag)
    EXPECT_EQ(plan_->m_displayFlags.m_flags[static_cast<size_t>(flag)], flag == 3 || flag == 34 ? 0 : 1) << flag;
  EXPECT_EQ(other_->m_displayFlags.m_flags, otherBefore);
  EXPECT_EQ(frame_->redrawPending, 1);
}

TEST_F(ObjectDisplayDlgTest, CancelChangesNothing) {
  // One byte is 0 beforehand, so a dialog that wrote back all ones on Cancel would be noticed too.
  plan_->m_displayFlags.m_flags[40] = 0;
  const auto before = plan_->m_displayFlags.m_flags;
  frame_->redrawPending = 0;
  // The first run clears only the root's box, the second clears each kind's. Both end with Cancel,
  // so neither the flags nor the redraw mark may change.
  Run([&](CObjectDisplayDlg& dialog) { dialog.GetTree().SetCheck(dialog.GetTree().GetRootItem(), 0); }, IDCANCEL);
  Run(
      [&](CObjectDisplayDlg& dialog) {
        CCheckTreeCtrl& tree = dialog.GetTree();
        for (HTREEITEM kind = tree.GetChildItem(tree.GetRootItem()); kind; kind = tree.GetNextSiblingItem(kind))
          tree.SetCheck(kind, 0);
      },
      IDCANCEL);
  EXPECT_EQ(plan_->m_displayFlags.m_flags, before);
  EXPECT_EQ(frame_->redrawPending, 0);
}

TEST_F(ObjectDisplayDlgTest, TheDialogLooksAsItShould) {
  // Two cleared boxes, a kind and one of its parts, put both states of a box into the picture.
  plan_->m_displayFlags.m_flags[0] = 0;   // "Duvar"
  plan_->m_displayFlags.m_flags[39] = 0;  // "Duvar Sıvası"
  Run(
      [&](CObjectDisplayDlg& dialog) {
        // Lets outstanding paint messages run, so the capture shows the finished dialog.
        PumpUntilIdle();
        EXPECT_TRUE(orv::testing::WindowMatchesGolden(dialog.m_hWnd, "shell/object-display-dialog"));
      },
      IDCANCEL);
}

}  // namespace
