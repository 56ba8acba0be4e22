// The tab control: items, the selection the user changes (and the parent may refuse) and the display area.
#include <gtest/gtest.h>

#include <vector>

#include "platform/framework.h"
#include "platform/testing/Input.h"
#include "platform/testing/WindowTest.h"

namespace {

// Codes are kept in order of arrival. With refuse set, the parent turns down the next changes of
// selection.
struct ParentLog {
  std::vector<UINT> codes;
  bool refuse = false;
};

// A window procedure is a plain function and cannot reach the fixture, so the log is a static
// shared by all tests here; SetUp replaces it to keep them apart.
ParentLog& Log() {
  static ParentLog log;
  return log;
}

LRESULT CALLBACK TabParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NOTIFY) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    Log().codes.push_back(header->code);
    // A nonzero answer to TCN_SELCHANGING stops the change. For other codes the expression is 0,
    // whatever refuse says.
    return header->code == TCN_SELCHANGING && Log().refuse;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

class TabControlTest : public orv::testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    Log() = ParentLog();
    orv::platform::RegisterDialogClasses();
    WNDCLASSA wc{};
    wc.lpfnWndProc = TabParentProc;
    // Win32 takes a system colour as a class brush when it is given as the colour index plus one.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = "TabParent";
    RegisterClassA(&wc);
    parent_ = CreateWindowExA(0, "TabParent", "Sekmeler", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 400, 300, nullptr,
                              nullptr, nullptr, nullptr);
    tab_ = CreateWindowExA(0, WC_TABCONTROLA, "", WS_CHILD | WS_VISIBLE, 10, 10, 360, 200, parent_,
                           reinterpret_cast<HMENU>(7), nullptr, nullptr);
    for (const char* text : {"Genel", "Kolonlar", "Kirişler"}) {
      TCITEMA item{};
      item.mask = TCIF_TEXT;
      item.pszText = const_cast<char*>(text);
      // Inserting at the current count appends, so the three tabs get the indices 0, 1 and 2 in
      // the order listed.
      TabCtrl_InsertItem(tab_, TabCtrl_GetItemCount(tab_), &item);
    }
  }
  // Taken from the control's own item rectangle, in client coordinates, so clicks hit the tab
  // whatever width its text gets.
  POINT CentreOf(int index) {
    RECT r{};
    EXPECT_TRUE(TabCtrl_GetItemRect(tab_, index, &r));
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  HWND parent_ = nullptr;
  HWND tab_ = nullptr;
};

TEST_F(TabControlTest, ClickingATabSelectsItAfterAskingTheParent) {
  EXPECT_EQ(TabCtrl_GetItemCount(tab_), 3);
  EXPECT_EQ(TabCtrl_GetCurSel(tab_), -1);
  // TabCtrl_SetCurSel answers the previous selection, and -1 stands for none.
  EXPECT_EQ(TabCtrl_SetCurSel(tab_, 0), -1);
  EXPECT_TRUE(Log().codes.empty()) << "selecting from code does not notify";

  orv::testing::Click(tab_, CentreOf(2));
  orv::testing::PumpUntilIdle();
  EXPECT_EQ(TabCtrl_GetCurSel(tab_), 2);
  EXPECT_EQ(Log().codes, (std::vector<UINT>{TCN_SELCHANGING, TCN_SELCHANGE}));

  Log().codes.clear();
  // A refused click must leave tab 2 selected and end after TCN_SELCHANGING, with no TCN_SELCHANGE
  // behind it.
  Log().refuse = true;
  orv::testing::Click(tab_, CentreOf(1));
  orv::testing::PumpUntilIdle();
  EXPECT_EQ(TabCtrl_GetCurSel(tab_), 2);
  EXPECT_EQ(Log().codes, (std::vector<UINT>{TCN_SELCHANGING}));
}

TEST_F(TabControlTest, ArrowKeysMoveTheSelectionWithinTheRow) {
  TabCtrl_SetCurSel(tab_, 0);
  SetFocus(tab_);
  orv::testing::PressKey(VK_RIGHT);
  orv::testing::PressKey(VK_RIGHT);
  // The third press finds the last tab already selected and must stay at 2 instead of wrapping to
  // 0.
  orv::testing::PressKey(VK_RIGHT);
  orv::testing::PumpUntilIdle();
  EXPECT_EQ(TabCtrl_GetCurSel(tab_), 2);
  orv::testing::PressKey(VK_LEFT);
  orv::testing::PumpUntilIdle();
  EXPECT_EQ(TabCtrl_GetCurSel(tab_), 1);
}

TEST_F(TabControlTest, ItemsSitSideBySideAndTheDisplayAreaLiesBelowThem) {
  RECT first{}, second{};
  ASSERT_TRUE(TabCtrl_GetItemRect(tab_, 0, &first));
  ASSERT_TRUE(TabCtrl_GetItemRect(tab_, 1, &second));
  EXPECT_EQ(first.right, second.left);
  EXPECT_EQ(first.top, second.top);
  EXPECT_FALSE(TabCtrl_GetItemRect(tab_, 3, &second));

  RECT area{0, 0, 360, 200};
  // FALSE turns the window rectangle into the display area and TRUE does the reverse, so the round
  // trip below must give back exactly 0, 0, 360, 200.
  TabCtrl_AdjustRect(tab_, FALSE, &area);
  EXPECT_GT(area.top, first.bottom);
  EXPECT_GT(area.left, 0);
  EXPECT_LT(area.right, 360);
  RECT back = area;
  TabCtrl_AdjustRect(tab_, TRUE, &back);
  EXPECT_EQ(back.left, 0);
  EXPECT_EQ(back.top, 0);
  EXPECT_EQ(back.right, 360);
  EXPECT_EQ(back.bottom, 200);

  TCHITTESTINFO hit{CentreOf(1), 0};
  EXPECT_EQ(SendMessageA(tab_, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)), 1);
  // This point is inside the control but in the display area below the tabs, so no item is hit.
  hit.pt = POINT{5, 150};
  EXPECT_EQ(SendMessageA(tab_, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)), -1);
  EXPECT_EQ(hit.flags, static_cast<UINT>(TCHT_NOWHERE));
}

TEST_F(TabControlTest, DeletingItemsKeepsTheSelectionOnTheSameItem) {
  TabCtrl_SetCurSel(tab_, 2);
  // Removing a tab before the selected one moves the selection from 2 to 1, still on "Kirişler",
  // as the text read below confirms. Removing the selected tab itself leaves none selected.
  EXPECT_TRUE(TabCtrl_DeleteItem(tab_, 0));
  EXPECT_EQ(TabCtrl_GetCurSel(tab_), 1);
  char text[32] = {};
  TCITEMA item{};
  item.mask = TCIF_TEXT;
  item.pszText = text;
  // For reading, pszText is the caller's buffer and this is its size, so both must be set before
  // the message is sent.
  item.cchTextMax = sizeof text;
  ASSERT_TRUE(SendMessageA(tab_, TCM_GETITEMA, 1, reinterpret_cast<LPARAM>(&item)));
  EXPECT_STREQ(text, "Kirişler");
  EXPECT_TRUE(TabCtrl_DeleteItem(tab_, 1));
  EXPECT_EQ(TabCtrl_GetCurSel(tab_), -1);
  EXPECT_FALSE(TabCtrl_DeleteItem(tab_, 5));

  CTabCtrl wrapper;
  ASSERT_TRUE(wrapper.Attach(tab_));
  // One tab is left by now, so index 9 lies past the end and the new tab is appended at 1.
  EXPECT_EQ(wrapper.InsertItem(9, "Döşemeler"), 1);
  EXPECT_EQ(wrapper.GetItemCount(), 2);
  EXPECT_EQ(wrapper.SetCurSel(1), -1);
  EXPECT_EQ(wrapper.GetCurSel(), 1);
  // Gives the window back before the wrapper is destroyed; a CWnd that still holds a handle
  // destroys the window in its destructor.
  wrapper.Detach();
}

}  // namespace
