// The scroll-bar control: its range, page and position, and what presses, drags, held arrows and keys tell the
// parent.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/testing/ControlParent.h"

namespace {

using orv::testing::ControlParentTest;
using Scrolls = std::vector<std::pair<int, int>>;

// The inherited log_.scrolls holds the parent's scroll messages as pairs of message and code, in
// order of arrival, which lets a test compare a whole gesture with one list.
class ScrollBarControlTest : public ControlParentTest {
 protected:
  // Every test starts from the range 0 to 100, a page of 10 and position 0. The bar is 200 pixels
  // wide and 17 high whatever the style says.
  HWND Bar(DWORD style = SBS_HORZ) {
    HWND bar = Make("ScrollBar", style, RECT{10, 10, 210, 27});
    SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 100, 10, 0, 0};
    SetScrollInfo(bar, SB_CTL, &info, TRUE);
    return bar;
  }
};

TEST_F(ScrollBarControlTest, ThePositionStaysWithinTheRangeLessThePage) {
  HWND bar = Bar();
  struct Case {
    int set;
    int expected;
  } cases[] = {{50, 50}, {-4, 0}, {95, 91}, {1000, 91}};
  for (const Case& c : cases) {
    SendMessageA(bar, SBM_SETPOS, static_cast<WPARAM>(c.set), TRUE);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), c.expected) << c.set;
  }
  EXPECT_EQ(SendMessageA(bar, SBM_SETRANGE, 0, 50), 91) << "setting the range answers the old position";
  int low = -1, high = -1;
  GetScrollRange(bar, SB_CTL, &low, &high);
  EXPECT_EQ(low, 0);
  EXPECT_EQ(high, 50);
  // The shorter range moves the limit to 50 - 10 + 1 = 41 and pulls the position down from 91.
  EXPECT_EQ(GetScrollPos(bar, SB_CTL), 41);
}

TEST_F(ScrollBarControlTest, PressesOnTheArrowsAndTrackTellTheParentAndEndTheScroll) {
  HWND bar = Bar();
  // With 17-pixel arrows and a 16-pixel thumb, position 50 puts the thumb at about 17 + 150 * 50 /
  // 91 = 99, so x = 30 and x = 180 are clearly on either side of it.
  SendMessageA(bar, SBM_SETPOS, 50, TRUE);
  orv::testing::Click(bar, POINT{3, 8});
  orv::testing::Click(bar, POINT{196, 8});
  orv::testing::Click(bar, POINT{30, 8});   // the track left of the thumb
  orv::testing::Click(bar, POINT{180, 8});  // right of it
  orv::testing::PumpUntilIdle();
  EXPECT_EQ(log_.scrolls, (Scrolls{{WM_HSCROLL, SB_LINELEFT},
                                   {WM_HSCROLL, SB_ENDSCROLL},
                                   {WM_HSCROLL, SB_LINERIGHT},
                                   {WM_HSCROLL, SB_ENDSCROLL},
                                   {WM_HSCROLL, SB_PAGELEFT},
                                   {WM_HSCROLL, SB_ENDSCROLL},
                                   {WM_HSCROLL, SB_PAGERIGHT},
                                   {WM_HSCROLL, SB_ENDSCROLL}}));
  EXPECT_EQ(GetScrollPos(bar, SB_CTL), 50) << "the parent moves the position itself";
}

TEST_F(ScrollBarControlTest, AHeldArrowRepeatsAfterAPause) {
  HWND bar = Bar(SBS_VERT);
  // Bar makes a wide, low window, so the vertical bar is given its shape here. At y = 145 of 150
  // the point lies on the lower arrow.
  MoveWindow(bar, 10, 10, 17, 150, TRUE);
  POINT arrow{8, 145};
  ClientToScreen(bar, &arrow);
  orv::platform::InjectMouseMove(arrow);
  // The press is injected by itself, not through Click, because the button must stay down while
  // the clock moves.
  orv::platform::InjectMouseButton(orv::platform::MouseButton::Left, true, arrow);
  orv::testing::PumpUntilIdle();
  // One millisecond short of the pause: nothing but the press itself has been reported.
  orv::testing::AdvanceTimeAndPump(399);
  EXPECT_EQ(log_.scrolls.size(), 1u);
  orv::testing::AdvanceTimeAndPump(1);
  orv::testing::AdvanceTimeAndPump(50);
  orv::platform::InjectMouseButton(orv::platform::MouseButton::Left, false, arrow);
  orv::testing::PumpUntilIdle();
  // The press, a step at 400 ms and one at 450 ms, then the end.
  EXPECT_EQ(log_.scrolls, (Scrolls{{WM_VSCROLL, SB_LINEDOWN},
                                   {WM_VSCROLL, SB_LINEDOWN},
                                   {WM_VSCROLL, SB_LINEDOWN},
                                   {WM_VSCROLL, SB_ENDSCROLL}}));
}

TEST_F(ScrollBarControlTest, DraggingTheThumbTracksAndEndsAtTheDroppedPosition) {
  HWND bar = Bar();
  // 166 pixels of track, a thumb of 16: one pixel is about 0.6 positions.
  orv::testing::Drag(bar, POINT{25, 8}, POINT{25 + 75, 8}, 3);
  orv::testing::PumpUntilIdle();
  // Fatal on purpose: the index size() - 2 below would be out of bounds for a shorter log.
  ASSERT_GE(log_.scrolls.size(), 3u);
  EXPECT_EQ(log_.scrolls.front().second, SB_THUMBTRACK);
  EXPECT_EQ(log_.scrolls[log_.scrolls.size() - 2].second, SB_THUMBPOSITION);
  EXPECT_EQ(log_.scrolls.back().second, SB_ENDSCROLL);
}

TEST_F(ScrollBarControlTest, KeysScrollAFocusedBar) {
  HWND bar = Bar(SBS_HORZ | WS_TABSTOP);
  SetFocus(bar);
  orv::testing::PressKey(VK_RIGHT);
  orv::testing::PressKey(VK_HOME);
  // A horizontal bar ignores VK_UP, so the expected list holds two scrolls for three keys.
  orv::testing::PressKey(VK_UP);  // not this bar's direction
  orv::testing::PumpUntilIdle();
  EXPECT_EQ(
      log_.scrolls,
      (Scrolls{
          {WM_HSCROLL, SB_LINERIGHT}, {WM_HSCROLL, SB_ENDSCROLL}, {WM_HSCROLL, SB_LEFT}, {WM_HSCROLL, SB_ENDSCROLL}}));
}

}  // namespace
