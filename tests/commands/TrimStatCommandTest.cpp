// Tests of "TRIMSTAT" on stand-in members, driven by clicks in the plan: the end nearer to the click switches its
// trim mode, and a click beside every member says so.
#include "commands/TrimStatCommand.h"

#include <gtest/gtest.h>

#include "platform/testing/PlatformTest.h"
#include "tests/commands/EditingFixture.h"

#include "resources/commands.h"
namespace orv::testing {
namespace {

inline constexpr UINT kTrimStat = 12630;

using TrimStatCommandTest = EditingCommandsTest;

TEST_F(TrimStatCommandTest, AClickSwitchesTheNearerEndAndASecondClickSwitchesItBack) {
  CTestObject* beam = Line(0, 0, 10, 0, KIND_BEAM);
  Start(kTrimStat);
  EXPECT_EQ(plan_->GetLastPrompt(), static_cast<UINT>(IDS_PROMPT_TRIMSTAT_PICK));
  ClickAt(2, 0);
  EXPECT_TRUE(beam->HasOption(OPTION_LTRIM));
  EXPECT_FALSE(beam->HasOption(OPTION_RTRIM));
  EXPECT_EQ(plan_->GetLastPrompt(), static_cast<UINT>(IDS_TRIMSTAT_CHANGED));
  ClickAt(8, 0);
  EXPECT_TRUE(beam->HasOption(OPTION_RTRIM));
  // The same end twice restores its flag; the command waits for the next member meanwhile.
  ClickAt(3, 0);
  EXPECT_FALSE(beam->HasOption(OPTION_LTRIM));
  EXPECT_TRUE(beam->HasOption(OPTION_RTRIM));
  EXPECT_NE(Current(), Base());
  EXPECT_EQ(plan_->GetUndoSize(), 0);
}

TEST_F(TrimStatCommandTest, AClickBesideEveryMemberOrOnATieBeamFindsNothing) {
  CTestObject* beam = Line(0, 0, 10, 0, KIND_BEAM);
  CTestObject* tie = Line(0, 4, 10, 4, KIND_TIE_BEAM);
  Start(kTrimStat);
  for (const Point2D click : {Point2D{5, 2}, Point2D{2, 4}}) {
    ClickAt(click.x, click.y);
    EXPECT_EQ(plan_->GetLastPrompt(), static_cast<UINT>(IDS_TRIMSTAT_NO_MEMBER));
  }
  EXPECT_FALSE(beam->HasOption(OPTION_LTRIM | OPTION_RTRIM));
  EXPECT_FALSE(tie->HasOption(OPTION_LTRIM | OPTION_RTRIM));
}

}  // namespace
}  // namespace orv::testing
