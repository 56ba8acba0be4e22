// Tests of "@LOCALPNT", driven through the window's input on top of a running command and through the coordinate
// box.
#include "commands/LocalPntCommand.h"

#include <gtest/gtest.h>

#include "commands/RefCommand.h"
#include "platform/testing/Input.h"
#include "shell/CoordBox.h"
#include "tests/commands/CommandsFixture.h"

#include "resources/commands.h"
namespace orv::testing {
namespace {

constexpr UINT kLocalPoint = 13060;
constexpr UINT kRefParallel = 13460;

class LocalPntCommandTest : public CommandsTest {
 protected:
  void SetUp() override {
    CommandsTest::SetUp();
    RegisterCommandClass("CLocalPntCommand", MakeCommand<CLocalPntCommand>);
    RegisterCommandClass("CRefCommand", MakeCommand<CRefCommand>);
    frame_->ShowControlBar(frame_->GetCoordBox(), TRUE, FALSE);
    UsePlainInput();
    Start(kLineSingle);
  }
  void Start(UINT id) {
    frame_->StartCommand(plan_, id);
    PumpUntilIdle();
  }
  // The user's way: the field's letter typed in the window, then the number and Enter.
  void Lock(const char* letter, const char* number) {
    plan_->SetFocus();
    TypeText(letter);
    PumpUntilIdle();
    TypeText(number);
    PressKey(VK_RETURN);
    PumpUntilIdle();
  }
};

TEST_F(LocalPntCommandTest, TypedXAndYAreRelativeToThePickedPointAfterwards) {
  Start(kLocalPoint);
  EXPECT_EQ(plan_->GetLastPrompt(), static_cast<UINT>(IDS_PROMPT_LOCAL_ORIGIN));
  ClickAt(3, 2);
  EXPECT_EQ(plan_->GetTransparentCommand(), nullptr);
  EXPECT_EQ(plan_->m_localX, 1);
  EXPECT_EQ(plan_->m_localY, 1);
  EXPECT_EQ(plan_->m_noReferencePoint, 0);
  const Point2D origin = World(3, 2);
  EXPECT_DOUBLE_EQ(plan_->m_referencePoint.x, origin.x);
  EXPECT_DOUBLE_EQ(plan_->m_referencePoint.y, origin.y);

  Lock("x", "1.5");
  Lock("y", "-2");
  ASSERT_EQ(plan_->m_coordLocks[COORD_X], 1);
  ASSERT_EQ(plan_->m_coordLocks[COORD_Y], 1);
  // The floating box may lie over the plan; the locks stay with the window.
  frame_->ShowControlBar(frame_->GetCoordBox(), FALSE, FALSE);
  PumpUntilIdle();
  ClickAt(6, -4);
  ASSERT_EQ(g_spy.points.size(), 1u);
  EXPECT_NEAR(g_spy.points[0].x, origin.x + 1.5, 1e-9);
  EXPECT_NEAR(g_spy.points[0].y, origin.y - 2, 1e-9);
}

TEST_F(LocalPntCommandTest, TheReferenceAndAngleLockSetBeforeItAreKept) {
  CTestObject* line = Line(0, 0, 4, 4);
  line->m_extents = {-0.2, -0.2, 4.2, 4.2};
  Start(kRefParallel);
  ClickAt(2, 2);
  ASSERT_EQ(plan_->m_parallelReference, 1);
  Start(kLocalPoint);
  // Taken freely: no lock while the origin is asked.
  EXPECT_EQ(plan_->m_coordLocks[COORD_ANGLE], 0);
  EXPECT_EQ(plan_->m_parallelReference, 0);
  ClickAt(-3, 1);
  EXPECT_EQ(plan_->GetTransparentCommand(), nullptr);
  EXPECT_EQ(plan_->m_parallelReference, 1);
  EXPECT_EQ(plan_->m_coordLocks[COORD_ANGLE], 1);
  EXPECT_NEAR(plan_->m_coordValues[COORD_ANGLE], 45.0, 1e-9);
}

TEST_F(LocalPntCommandTest, EscapePutsTheInputBackWithoutRelativeXAndY) {
  CTestObject* line = Line(0, 0, 4, 4);
  line->m_extents = {-0.2, -0.2, 4.2, 4.2};
  Start(kRefParallel);
  ClickAt(2, 2);
  Start(kLocalPoint);
  Char(27);
  EXPECT_EQ(plan_->GetTransparentCommand(), nullptr);
  EXPECT_EQ(plan_->m_parallelReference, 1);
  EXPECT_EQ(plan_->m_coordLocks[COORD_ANGLE], 1);
  EXPECT_EQ(plan_->m_localX, 0);
  EXPECT_EQ(plan_->m_localY, 0);
}

}  // namespace
}  // namespace orv::testing
