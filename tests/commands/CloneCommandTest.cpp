// Tests of the command "CLONE", driven through the window's mouse and keys.
#include "commands/CloneCommand.h"

#include <gtest/gtest.h>

#include "tests/commands/TransformFixture.h"

#include "resources/commands.h"
namespace orv::testing {
namespace {

inline constexpr UINT kClone = 13670;

using CloneCommandTest = TransformTest;

TEST_F(CloneCommandTest, StaysActiveAndASecondSetOnTheFirstAddsTheLineButNotTheColumn) {
  CLine* line = RealLine({0, 0}, {3, 0});
  CColumn* column = RealColumn({5, 0}, 0.4, 0.4);
  line->Select();
  column->Select();
  const int32_t count = ObjectCount();
  const int32_t undoBefore = plan_->GetUndoSize();
  Start(kClone);
  EXPECT_EQ(plan_->GetLastPrompt(), static_cast<UINT>(IDS_PROMPT_COPY_PICK));
  EndPicking();
  EXPECT_EQ(plan_->GetLastPrompt(), static_cast<UINT>(IDS_PROMPT_BASE_POINT));

  ClickAt(0, 0);
  EXPECT_EQ(plan_->GetLastPrompt(), static_cast<UINT>(IDS_PROMPT_MOVE_TARGET));
  MoveTo(1, 4);
  ClickAt(0, 5);
  ASSERT_NE(Current(), Base());
  EXPECT_EQ(plan_->GetLastPrompt(), static_cast<UINT>(IDS_PROMPT_BASE_POINT));
  EXPECT_EQ(ObjectCount(), count + 2);
  // Two messages round the two creations.
  ASSERT_EQ(plan_->GetUndoSize(), undoBefore + 4);
  std::vector<CDrawObject*> lines = Others(KIND_LINE, {line});
  ASSERT_EQ(lines.size(), 1u);
  ExpectPoint(lines[0], 0, {0, 5});
  ExpectPoint(lines[0], 1, {3, 5});
  ASSERT_EQ(Others(KIND_COLUMN, {column}).size(), 1u);
  EXPECT_EQ(lines[0]->GetParentCount(), 0);

  // The second set starts already moved to the click and lands on the first.
  ClickAt(0, 5);
  ClickAt(0, 5);
  EXPECT_EQ(ObjectCount(), count + 3);
  EXPECT_EQ(Others(KIND_LINE, {line}).size(), 2u);
  EXPECT_EQ(Others(KIND_COLUMN, {column}).size(), 1u);
  ASSERT_EQ(plan_->GetUndoSize(), undoBefore + 4 + 3);

  // One undo takes back the last set only.
  plan_->Undo();
  EXPECT_EQ(ObjectCount(), count + 2);
  EXPECT_EQ(plan_->GetUndoPosition(), undoBefore + 4);
  Char(27);
  EXPECT_EQ(Current(), Base());
}

TEST_F(CloneCommandTest, EscapeDropsTheCopiesThatFollowTheMouse) {
  CLine* line = RealLine({0, 0}, {3, 0});
  line->Select();
  const int32_t count = ObjectCount();
  Start(kClone);
  EndPicking();
  ClickAt(0, 0);
  MoveTo(2, 2);
  Char(27);
  EXPECT_EQ(Current(), Base());
  EXPECT_EQ(ObjectCount(), count);
}

}  // namespace
}  // namespace orv::testing
