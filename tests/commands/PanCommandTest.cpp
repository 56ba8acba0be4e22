// Tests of the command "@PAN", driven through the window's input: the drawing follows the drag, and one undo
// takes the pan back.
#include "commands/PanCommand.h"

#include <gtest/gtest.h>

#include "tests/commands/CommandsFixture.h"

namespace orv::testing {
namespace {

constexpr UINT kPan = 13080;

class PanCommandTest : public CommandsTest {
 protected:
  void SetUp() override {
    CommandsTest::SetUp();
    // The class has to be registered under its name before a test starts the command, so this
    // belongs in the set-up.
    RegisterCommandClass("CPanCommand", MakeCommand<CPanCommand>);
    UsePlainInput();
  }
  // Turns a pixel into the world point under it in the current view, so the same pixel gives
  // another point after a pan.
  Point2D At(POINT device) const {
    Point2D p;
    plan_->DeviceToWorld(device.x, device.y, &p.x, &p.y);
    return p;
  }
};

TEST_F(PanCommandTest, TheDrawingFollowsTheDragAndOneUndoReturnsToTheViewBefore) {
  // The point and both pixels are taken before the pan, because afterwards the view they are
  // computed from has moved.
  const Point2D grabbed = World(1, 1);
  const POINT from = Device(1, 1);
  const POINT to = Device(4, 3);
  const int32_t entries = plan_->GetZoomHistoryCount();
  const int32_t undo = plan_->GetUndoSize();
  const double factor = plan_->m_view.zoomFactor;

  frame_->StartCommand(plan_, kPan);
  PumpUntilIdle();
  ClickAt(1, 1);
  MoveTo(3, 2);
  ClickAt(4, 3);

  EXPECT_EQ(plan_->GetTransparentCommand(), nullptr);
  EXPECT_EQ(plan_->GetZoomHistoryCount(), entries + 1);
  // A pan is kept in the zoom history as an entry of factor 1, and the view's own zoom factor
  // stays untouched.
  EXPECT_EQ(plan_->m_zoomHistory.back().factor, 1.0);
  EXPECT_EQ(plan_->m_view.zoomFactor, factor);
  // One pan adds three undo entries, yet the single Undo below goes back over all of them to the
  // position before the command.
  EXPECT_EQ(plan_->GetUndoSize(), undo + 3);
  // The point grabbed lies under the pixel the mouse was let go at.
  EXPECT_NEAR(At(to).x, grabbed.x, 1e-9);
  EXPECT_NEAR(At(to).y, grabbed.y, 1e-9);

  plan_->Undo();
  EXPECT_EQ(plan_->GetUndoPosition(), undo);
  EXPECT_EQ(plan_->GetZoomHistoryCount(), entries);
  EXPECT_NEAR(At(from).x, grabbed.x, 1e-9);
  EXPECT_NEAR(At(from).y, grabbed.y, 1e-9);
  EXPECT_STREQ(plan_->GetLastStatusText(), "Kaydırma geri alındı.");
}

TEST_F(PanCommandTest, ADragOfNothingAndEscapeChangeNothing) {
  const int32_t entries = plan_->GetZoomHistoryCount();
  const int32_t undo = plan_->GetUndoSize();
  frame_->StartCommand(plan_, kPan);
  PumpUntilIdle();
  ClickAt(2, 2);
  // A second click on the same point is a drag of length zero: the command ends without a history
  // entry or an undo entry.
  ClickAt(2, 2);
  EXPECT_EQ(plan_->GetTransparentCommand(), nullptr);
  frame_->StartCommand(plan_, kPan);
  PumpUntilIdle();
  ClickAt(2, 2);
  MoveTo(5, 5);
  // Escape comes after the mouse has moved by 3 in both directions, so whatever the drag did to
  // the view must leave no entry either.
  Char(27);
  EXPECT_EQ(plan_->GetTransparentCommand(), nullptr);
  EXPECT_EQ(plan_->GetZoomHistoryCount(), entries);
  EXPECT_EQ(plan_->GetUndoSize(), undo);
}

}  // namespace
}  // namespace orv::testing
