// The progress bar: range, position, stepping and clamping, through messages and CProgressCtrl.
#include <gtest/gtest.h>

#include "platform/framework.h"
#include "platform/testing/WindowTest.h"

namespace {

// SendMessageA is synchronous, so a test can read the bar's state straight after a call without
// pumping messages. Each test gets its own bar, a child of a plain visible popup.
class ProgressTest : public orv::testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // Must come before the bar is created, because CreateWindowExA needs a registered class name.
    orv::platform::RegisterDialogClasses();
    parent_ =
        CreateWindowExA(0, "Static", "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 100, nullptr, nullptr, nullptr, nullptr);
    bar_ = CreateWindowExA(0, PROGRESS_CLASS, "", WS_CHILD | WS_VISIBLE, 10, 10, 200, 16, parent_, nullptr, nullptr,
                           nullptr);
  }
  LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return SendMessageA(bar_, message, wParam, lParam);
  }

  HWND parent_ = nullptr;
  HWND bar_ = nullptr;
};

TEST_F(ProgressTest, ANewBarRunsFromZeroToAHundredInStepsOfTen) {
  EXPECT_EQ(Send(PBM_GETPOS), 0);
  EXPECT_EQ(Send(PBM_GETRANGE, TRUE), 0);
  EXPECT_EQ(Send(PBM_GETRANGE, FALSE), 100);
  EXPECT_EQ(Send(PBM_STEPIT), 0);  // the old position
  EXPECT_EQ(Send(PBM_GETPOS), 10);
}

// The cases run on one bar in order, so each starts where the last one stopped: 20 + 25 = 45, then
// 45 + 25 = 70 is held at 50, then 50 - 100 is held at 10.
TEST_F(ProgressTest, PositionsAreClampedIntoTheRange) {
  Send(PBM_SETRANGE32, 10, 50);
  struct Case {
    UINT message;
    int value;
    int expected;
  } cases[] = {
      {PBM_SETPOS, 30, 30},   {PBM_SETPOS, 70, 50},   {PBM_SETPOS, -5, 10},     {PBM_SETPOS, 20, 20},
      {PBM_DELTAPOS, 25, 45}, {PBM_DELTAPOS, 25, 50}, {PBM_DELTAPOS, -100, 10},
  };
  for (const Case& c : cases) {
    // The cast sign-extends a negative value, so -5 and -100 still read as negative numbers once
    // narrowed to int.
    Send(c.message, static_cast<WPARAM>(c.value));
    EXPECT_EQ(Send(PBM_GETPOS), c.expected) << c.message << " " << c.value;
  }
  // A narrower range pulls the position in with it.
  Send(PBM_SETPOS, 40);
  Send(PBM_SETRANGE32, 0, 30);
  EXPECT_EQ(Send(PBM_GETPOS), 30);
}

// Wrapping goes by the length of the range: 90 + 30 = 120 becomes 120 - 100 = 20. It works
// downwards too: 50 - 40 = 10, then 10 - 40 = -30 becomes 70.
TEST_F(ProgressTest, StepsPastTheEndStartOverFromTheBeginning) {
  Send(PBM_SETRANGE, 0, MAKELPARAM(0, 100));
  Send(PBM_SETSTEP, 30);
  const int expected[] = {30, 60, 90, 20, 50};
  for (int e : expected) {
    Send(PBM_STEPIT);
    EXPECT_EQ(Send(PBM_GETPOS), e);
  }
  Send(PBM_SETSTEP, static_cast<WPARAM>(-40));
  Send(PBM_STEPIT);
  EXPECT_EQ(Send(PBM_GETPOS), 10);
  Send(PBM_STEPIT);
  EXPECT_EQ(Send(PBM_GETPOS), 70);
}

TEST_F(ProgressTest, SixteenBitRangeReturnsThePreviousRange) {
  EXPECT_EQ(Send(PBM_SETRANGE, 0, MAKELPARAM(0, 1000)), MAKELRESULT(0, 100));
  // 60000 fits the high word as an unsigned number; read as a signed short it would come back as
  // -5536.
  EXPECT_EQ(Send(PBM_SETRANGE, 0, MAKELPARAM(5, 60000)), MAKELRESULT(0, 1000));
  PBRANGE range{};
  Send(PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(&range));
  EXPECT_EQ(range.iLow, 5);
  EXPECT_EQ(range.iHigh, 60000);  // the maximum is unsigned
}

TEST_F(ProgressTest, CProgressCtrlDrivesTheBar) {
  CProgressCtrl ctrl;
  ASSERT_TRUE(ctrl.Create(WS_CHILD | WS_VISIBLE | PBS_SMOOTH, CRect(10, 40, 210, 56), CWnd::FromHandle(parent_), 5));
  ctrl.SetRange(0, 200);
  // The setters answer the old value: step 10 by default, position 0, then 150. The last move, 150
  // + 100 = 250, is held at 200.
  EXPECT_EQ(ctrl.SetStep(1), 10);
  EXPECT_EQ(ctrl.SetPos(150), 0);
  EXPECT_EQ(ctrl.OffsetPos(100), 150);
  EXPECT_EQ(ctrl.GetPos(), 200);
  int low = -1, high = -1;
  ctrl.GetRange(low, high);
  EXPECT_EQ(low, 0);
  EXPECT_EQ(high, 200);
  ctrl.DestroyWindow();
}

}  // namespace
