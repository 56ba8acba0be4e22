// Tests of "@REF PERP" and "@REF PARL", driven through the window's input on top of a running command.
#include "commands/RefCommand.h"

#include <gtest/gtest.h>

#include "shell/CoordBox.h"
#include "tests/commands/CommandsFixture.h"

#include "resources/commands.h"
#include "resources/shared.h"
namespace orv::testing {
namespace {

// Checks that a reference started above a running line command fixes the drawing angle and then
// gives control back to that command. SetUp leaves LINE SINGLE running, so a reference runs as the
// plan's transparent command and has ended when GetTransparentCommand() is null. The outcome shows
// in the plan: two flags for the kind of reference, and the lock and value of the angle
// coordinate.
constexpr UINT kRefPerp = 13450;
constexpr UINT kRefParallel = 13460;

class RefCommandTest : public CommandsTest {
 protected:
  void SetUp() override {
    CommandsTest::SetUp();
    RegisterCommandClass("CRefCommand", MakeCommand<CRefCommand>);
    UsePlainInput();
    frame_->StartCommand(plan_, kLineSingle);
    PumpUntilIdle();
  }
  void Start(UINT id) {
    frame_->StartCommand(plan_, id);
    PumpUntilIdle();
  }
  // A line the cursor finds even where the pixels round its points off.
  CTestObject* Reference(double x1, double y1, double x2, double y2) {
    CTestObject* line = Line(x1, y1, x2, y2);
    // The box grows by 0.2 on each side: the line from (0, 0) to (6, 0) gets one from -0.2 to 0.2
    // in y, where a flat box would leave the click no margin.
    line->m_extents = {line->m_extents.minX - 0.2, line->m_extents.minY - 0.2, line->m_extents.maxX + 0.2,
                       line->m_extents.maxY + 0.2};
    return line;
  }
  BYTE AngleLock() const { return plan_->m_coordLocks[COORD_ANGLE]; }
  double Angle() const { return plan_->m_coordValues[COORD_ANGLE]; }
};

TEST_F(RefCommandTest, PerpendicularToAHorizontalLineLocksTheAngleAt90AndShowsIt) {
  CTestObject* line = Reference(0, 0, 6, 0);
  Start(kRefPerp);
  EXPECT_EQ(plan_->GetLastPrompt(), static_cast<UINT>(IDS_PROMPT_REFERENCE_OBJECT));
  ClickAt(3, 0);
  EXPECT_EQ(plan_->GetTransparentCommand(), nullptr);
  EXPECT_STREQ(Current()->GetName(), "LINE SINGLE");
  EXPECT_EQ(AngleLock(), 1);
  // The line runs at 0 degrees, so its perpendicular is 0 + 90.
  EXPECT_DOUBLE_EQ(Angle(), 90.0);
  EXPECT_EQ(plan_->m_perpendicularReference, 1);
  EXPECT_EQ(plan_->m_parallelReference, 0);
  EXPECT_TRUE(line->HasStatus(OBJECT_SELECTED));
  char text[32] = {};
  frame_->GetCoordBox()->GetEdit(COORD_ANGLE).GetWindowText(text, sizeof text);
  EXPECT_STREQ(text, "90.000");
}

TEST_F(RefCommandTest, TheSameReferenceTwiceSwitchesItAndTheAngleLockOffAtOnce) {
  Reference(0, 0, 4, 4);
  Start(kRefParallel);
  ClickAt(2, 2);
  ASSERT_EQ(plan_->m_parallelReference, 1);
  ASSERT_EQ(AngleLock(), 1);
  EXPECT_NEAR(Angle(), 45.0, 1e-9);
  // The lock outlives the clicks of the command below while the reference is on.
  MoveTo(1, 5);
  ASSERT_EQ(AngleLock(), 1);

  // No click is needed: starting the same kind while it is on ends the command straight away.
  Start(kRefParallel);
  EXPECT_EQ(plan_->GetTransparentCommand(), nullptr);
  EXPECT_EQ(plan_->m_parallelReference, 0);
  EXPECT_EQ(AngleLock(), 0);
}

TEST_F(RefCommandTest, PerpendicularWhileTheParallelReferenceIsOnReplacesIt) {
  Reference(0, 0, 6, 0);
  Reference(-5, -8, -5, -2);
  Start(kRefParallel);
  ClickAt(-5, -5);
  ASSERT_EQ(plan_->m_parallelReference, 1);
  EXPECT_DOUBLE_EQ(Angle(), 90.0);

  Start(kRefPerp);
  // The other kind still waits for its object, yet the parallel flag is already cleared.
  ASSERT_NE(plan_->GetTransparentCommand(), nullptr);
  EXPECT_EQ(plan_->m_parallelReference, 0);
  ClickAt(3, 0);
  EXPECT_EQ(plan_->m_perpendicularReference, 1);
  EXPECT_EQ(plan_->m_parallelReference, 0);
  EXPECT_EQ(AngleLock(), 1);
  // Parallel to the vertical line and perpendicular to the horizontal one are both 90 degrees, so
  // only the flags show which reference is on.
  EXPECT_DOUBLE_EQ(Angle(), 90.0);
}

TEST_F(RefCommandTest, WithoutAnObjectTwoPointsGiveTheDirectionAndCoincidingOnesAreRefused) {
  Start(kRefParallel);
  ClickAt(1, 1);
  ASSERT_NE(plan_->GetTransparentCommand(), nullptr);
  ClickAt(1, 1);
  EXPECT_EQ(plan_->GetLastPrompt(), static_cast<UINT>(IDS_POINTS_COINCIDE));
  ASSERT_NE(plan_->GetTransparentCommand(), nullptr);
  MoveTo(1, 3);
  // The refused click keeps the first point (1, 1): from there to (1, 5) is 0 across and 4 up,
  // hence 90 degrees.
  ClickAt(1, 5);
  EXPECT_EQ(plan_->GetTransparentCommand(), nullptr);
  EXPECT_EQ(plan_->m_parallelReference, 1);
  EXPECT_DOUBLE_EQ(Angle(), 90.0);
}

TEST_F(RefCommandTest, EscapeSwitchesBothReferencesOff) {
  Reference(0, 0, 6, 0);
  Start(kRefParallel);
  ClickAt(3, 0);
  ASSERT_EQ(plan_->m_parallelReference, 1);
  Start(kRefPerp);
  // Escape comes before PERP has an object, and still the lock taken for the parallel reference
  // has to go.
  Char(27);
  EXPECT_EQ(plan_->GetTransparentCommand(), nullptr);
  EXPECT_EQ(plan_->m_parallelReference, 0);
  EXPECT_EQ(plan_->m_perpendicularReference, 0);
  EXPECT_EQ(AngleLock(), 0);
}

}  // namespace
}  // namespace orv::testing
