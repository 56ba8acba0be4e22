// The drawing window's input routing: clicks and moves as world points through the coordinate locks, local input,
// ortho and the polar constraints, the Shift and Ctrl keys, the keypad zoom, the right and middle buttons and the
// hover after the mouse has rested.
#include <gtest/gtest.h>

#include "tests/commands/CommandsFixture.h"

namespace {

using orv::testing::AdvanceTimeAndPump;
using orv::testing::g_spy;
using orv::testing::KeyDown;
using orv::testing::KeyUp;
using orv::testing::kLineSingle;
using orv::testing::MouseButton;
using orv::testing::PumpUntilIdle;

class DrawingWndInput : public orv::testing::CommandsTest {
 protected:
  void SetUp() override {
    CommandsTest::SetUp();
    UsePlainInput();
  }
  void StartLine() {
    frame_->StartCommand(plan_, kLineSingle);
    ASSERT_STREQ(Current()->GetName(), "LINE SINGLE");
  }
  // Half a pixel is as near as a click can come to a world point.
  double Pixel() const { return 1.0 / 20.0; }
};

TEST_F(DrawingWndInput, AClickBeforeTheFirstPaintDoesNothing) {
  StartLine();
  plan_->m_painted = 0;
  ClickAt(1, 1);
  EXPECT_TRUE(g_spy.points.empty());
  plan_->m_painted = 1;
  ClickAt(1, 1);
  ASSERT_EQ(g_spy.points.size(), 1u);
  EXPECT_NEAR(g_spy.points[0].x, 1, Pixel());
  EXPECT_NEAR(g_spy.points[0].y, 1, Pixel());
}

TEST_F(DrawingWndInput, ALockedLocalXIsMeasuredFromTheReferencePoint) {
  StartLine();
  plan_->m_coordLocks[COORD_X] = 1;
  plan_->m_coordValues[COORD_X] = 5;
  plan_->m_localX = 1;
  plan_->m_referencePoint = {2, 0};
  ClickAt(1, 3);
  ASSERT_EQ(g_spy.points.size(), 1u);
  EXPECT_DOUBLE_EQ(g_spy.points[0].x, 7);
  EXPECT_NEAR(g_spy.points[0].y, 3, Pixel());
  EXPECT_DOUBLE_EQ(plan_->m_coordValues[COORD_X], 5);
  // The click became the reference point and released the lock.
  EXPECT_DOUBLE_EQ(plan_->m_referencePoint.x, 7);
  EXPECT_EQ(plan_->m_coordLocks[COORD_X], 0);
}

TEST_F(DrawingWndInput, TheAngleOrTheLengthAloneConstrainsAPolarPoint) {
  g_spy.polar = 1;
  StartLine();
  plan_->m_coordLocks[COORD_X] = plan_->m_coordLocks[COORD_Y] = 1;  // a first point exactly at the origin
  plan_->m_coordValues[COORD_X] = plan_->m_coordValues[COORD_Y] = 0;
  ClickAt(0, 0);
  ASSERT_EQ(plan_->m_noReferencePoint, 0);
  ASSERT_DOUBLE_EQ(plan_->m_referencePoint.x, 0);
  ASSERT_DOUBLE_EQ(plan_->m_referencePoint.y, 0);

  plan_->m_coordLocks[COORD_ANGLE] = 1;
  plan_->m_coordValues[COORD_ANGLE] = 45;
  MoveTo(2, 0);
  Point2D p = Running()->m_currentPoint;
  EXPECT_NEAR(p.x, 1, Pixel());
  EXPECT_NEAR(p.y, 1, Pixel());
  EXPECT_NEAR(p.x, p.y, 1e-9);  // on the ray

  plan_->m_coordLocks[COORD_ANGLE] = 0;
  plan_->m_coordLocks[COORD_LENGTH] = 1;
  plan_->m_coordValues[COORD_LENGTH] = 2;
  MoveTo(10, 0);
  p = Running()->m_currentPoint;
  EXPECT_NEAR(std::hypot(p.x, p.y), 2, 1e-9);
  EXPECT_NEAR(p.x, 2, Pixel());
  EXPECT_NEAR(p.y, 0, Pixel());
}

TEST_F(DrawingWndInput, ShiftHoldsOrthoAndACrossingWindowWhileDown) {
  KeyDown(VK_SHIFT);
  PumpUntilIdle();
  EXPECT_EQ(plan_->m_ortho, 1);
  EXPECT_EQ(plan_->m_shiftHeld, 1);
  EXPECT_EQ(plan_->m_crossingWindow, 1);
  KeyUp(VK_SHIFT);
  PumpUntilIdle();
  EXPECT_EQ(plan_->m_ortho, 0);
  EXPECT_EQ(plan_->m_shiftHeld, 0);
  EXPECT_EQ(plan_->m_crossingWindow, 0);
}

TEST_F(DrawingWndInput, ShiftFixesTheNearerDirectionOfTheNextPoint) {
  StartLine();
  ClickAt(0, 0);
  const Point2D first = plan_->m_referencePoint;
  KeyDown(VK_SHIFT);
  PumpUntilIdle();
  MoveTo(4, 1);
  EXPECT_DOUBLE_EQ(Running()->m_currentPoint.y, first.y);
  EXPECT_EQ(Running()->m_yFree, 0);
  MoveTo(1, 4);  // the choice lasts while Shift is down
  EXPECT_DOUBLE_EQ(Running()->m_currentPoint.y, first.y);
  KeyUp(VK_SHIFT);
  PumpUntilIdle();
  EXPECT_EQ(Running()->m_xFree, 1);
  EXPECT_EQ(Running()->m_yFree, 1);
}

TEST_F(DrawingWndInput, CtrlHoldsAdvancedSnapping) {
  KeyDown(VK_CONTROL);
  PumpUntilIdle();
  EXPECT_EQ(plan_->m_advancedSnap, 1);
  KeyUp(VK_CONTROL);
  PumpUntilIdle();
  EXPECT_EQ(plan_->m_advancedSnap, 0);
}

TEST_F(DrawingWndInput, KeypadPlusThenMinusReturnsToTheSameZoom) {
  const double before = plan_->GetZoomFactor();
  plan_->SendMessage(WM_KEYDOWN, VK_ADD, 0);
  const double in = plan_->GetZoomFactor();
  EXPECT_NEAR(in / before, 1.25, 0.01);
  plan_->SendMessage(WM_KEYDOWN, VK_SUBTRACT, 0);
  EXPECT_NEAR(plan_->GetZoomFactor() / before, 1.0, 0.01);
}

// Whether the button ends the running line (the finish action) or leaves it running (the menu action, which opens
// the command's context menu, closed again before the next case).
TEST_F(DrawingWndInput, TheRightAndMiddleButtonsChooseTheirActionByTheOptionAndCtrl) {
  const struct {
    bool option;
    MouseButton button;
    bool ctrl;
    bool finishes;
  } cases[] = {
      {false, MouseButton::Right, false, true},   {false, MouseButton::Right, true, false},
      {false, MouseButton::Middle, false, false}, {false, MouseButton::Middle, true, true},
      {true, MouseButton::Right, false, false},   {true, MouseButton::Right, true, true},
      {true, MouseButton::Middle, false, true},   {true, MouseButton::Middle, true, false},
  };
  for (const auto& c : cases) {
    g_generalOptions->m_rightButtonMenu = c.option ? 1 : 0;
    StartLine();
    if (c.ctrl) KeyDown(VK_CONTROL);
    ClickAt(3, 3, c.button);
    if (c.ctrl) KeyUp(VK_CONTROL);
    PumpUntilIdle();
    EXPECT_EQ(Current() == Base(), c.finishes)
        << "option " << c.option << " middle " << (c.button == MouseButton::Middle) << " ctrl " << c.ctrl;
    EXPECT_EQ(frame_->m_barManager.GetActivePopup() != nullptr, !c.finishes);
    if (CFramePopupMenu* popup = frame_->m_barManager.GetActivePopup()) ::DestroyWindow(popup->GetPopupWindow());
    PumpUntilIdle();
    Char(27);
  }
}

TEST_F(DrawingWndInput, TheHoverActionRunsOnceAfterTheMouseHasRestedTwoTicks) {
  StartLine();
  MoveTo(2, 2);
  g_spy.hovers = 0;
  AdvanceTimeAndPump(100);
  EXPECT_EQ(g_spy.hovers, 0);
  AdvanceTimeAndPump(100);
  EXPECT_EQ(g_spy.hovers, 1);
  for (int tick = 0; tick < 5; ++tick) AdvanceTimeAndPump(100);
  EXPECT_EQ(g_spy.hovers, 1);
  EXPECT_GT(g_spy.ticks, 0);
  // The next rest hovers again; a timer tick is one message however long the clock jumped.
  MoveTo(3, 2);
  for (int tick = 0; tick < 3; ++tick) AdvanceTimeAndPump(100);
  EXPECT_EQ(g_spy.hovers, 2);
}

}  // namespace
