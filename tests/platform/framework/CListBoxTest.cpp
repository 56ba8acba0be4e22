// CListBox and CCheckListBox: text read back through the wrapper, and the check list's boxes by mouse and keyboard.
#include <gtest/gtest.h>

#include <vector>

#include "platform/framework.h"
#include "platform/testing/Input.h"
#include "platform/testing/WindowTest.h"

namespace {

// A framework parent that records the check-change notifications it gets.
class CRecordingParent : public CWnd {
 public:
  std::vector<int> changes;  // control ids
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    // Check changes are recorded and taken here; other commands go on to the base class.
    if (HIWORD(wParam) == CLBN_CHKCHANGE) {
      changes.push_back(LOWORD(wParam));
      return TRUE;
    }
    return CWnd::OnCommand(wParam, lParam);
  }
};

class CListBoxTest : public orv::testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    ASSERT_TRUE(parent_.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
  }
  void TearDown() override {
    // The parent goes first, while the base fixture is still set up.
    parent_.DestroyWindow();
    WindowTest::TearDown();
  }
  CRecordingParent parent_;
};

TEST_F(CListBoxTest, GetTextFillsAStringAndAMissingItemEmptiesIt) {
  CListBox list;
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_SORT, CRect(0, 0, 100, 80), &parent_, 5));
  list.AddString("Perde");
  list.AddString("Aks");
  CString text = "eski";
  // LBS_SORT placed "Aks" at 0, so "Perde", though added first, is at 1.
  list.GetText(1, text);
  EXPECT_STREQ(static_cast<LPCTSTR>(text), "Perde");
  list.GetText(7, text);
  EXPECT_TRUE(text.IsEmpty());
  BOOL outside = TRUE;
  EXPECT_EQ(list.ItemFromPoint(CPoint(3, 2), outside), 0u);
  EXPECT_FALSE(outside);
  // Two rows do not reach down to y = 70, so the point lies outside the items.
  list.ItemFromPoint(CPoint(3, 70), outside);
  EXPECT_TRUE(outside);
}

TEST_F(CListBoxTest, CheckListBoxTogglesByItsBoxAndSpaceAndKeepsChecksWithTheirItems) {
  CCheckListBox list;
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_SORT, CRect(0, 0, 150, 100), &parent_, 6));
  EXPECT_GE(list.GetItemHeight(0), 15);
  for (const char* name : {"Kolon", "Aks", "Perde"}) list.AddString(name);  // sorted: Aks, Kolon, Perde
  list.SetCheck(1, 1);
  // InsertString ignores the sort order, and the check set on Kolon at index 1 must move with it
  // to index 2.
  list.InsertString(0, "Döşeme");  // now Döşeme, Aks, Kolon, Perde
  EXPECT_EQ(list.GetCheck(2), 1);
  EXPECT_EQ(list.GetCheck(1), 0);

  CRect item;
  list.GetItemRect(3, &item);
  // An x offset of 5 hits the box, while 80 further down hits the text.
  orv::testing::Click(list, POINT{item.left + 5, item.top + item.Height() / 2});
  orv::testing::PumpUntilIdle();
  EXPECT_EQ(list.GetCheck(3), 1);
  EXPECT_EQ(list.GetCurSel(), 3);
  orv::testing::Click(list, POINT{item.left + 80, item.top + item.Height() / 2});  // on the text: selects only
  orv::testing::PumpUntilIdle();
  EXPECT_EQ(list.GetCheck(3), 1);
  // Space acts on the current selection, still item 3 after both clicks, and clears its check.
  orv::testing::PressKey(VK_SPACE);
  orv::testing::PumpUntilIdle();
  EXPECT_EQ(list.GetCheck(3), 0);
  // The two entries come from the box click and Space, each with the list's control id 6; SetCheck
  // and the text click notify nobody.
  EXPECT_EQ(parent_.changes, (std::vector<int>{6, 6}));

  list.SetCheckStyle(BS_AUTO3STATE);
  list.Enable(0, FALSE);
  list.SetCurSel(0);
  orv::testing::PressKey(VK_SPACE);
  // The queued Space must be handled before the selection moves, or it would act on item 1 instead
  // of the disabled item 0.
  orv::testing::PumpUntilIdle();
  list.SetCurSel(1);
  orv::testing::PressKey(VK_SPACE);
  orv::testing::PressKey(VK_SPACE);
  orv::testing::PumpUntilIdle();
  EXPECT_EQ(list.GetCheck(0), 0) << "a disabled item keeps its check";
  // Two presses in three-state style step Aks from 0 through 1 to 2.
  EXPECT_EQ(list.GetCheck(1), 2);
  list.DeleteString(0);
  // Deleting Döşeme moves Aks to index 0, and its check value 2 goes along.
  EXPECT_EQ(list.GetCheck(0), 2);
  list.ResetContent();
  EXPECT_EQ(list.GetCheck(0), 0);
}

}  // namespace
