// The main frame's command side: the drawing-aid toggles, local input and the formwork plan mode, which end the
// commands of every storey window first.
#include <gtest/gtest.h>

#include "tests/commands/CommandsFixture.h"

namespace {

using orv::testing::g_spy;
using orv::testing::kLineSingle;

class MainFrameCommands : public orv::testing::CommandsTest {};

TEST_F(MainFrameCommands, TheTogglesFlipTheirFlagsAndShowTheirPrompts) {
  // Each row points at the flag itself, whether it belongs to the plan window or to the shared
  // drafting settings. A prompt of 0 means that the toggle shows none.
  const struct {
    UINT id;
    BYTE* flag;
    UINT promptOn;
    UINT promptOff;
  } cases[] = {
      {11180, &plan_->m_gridShown, 0, 0},
      {11340, &plan_->m_nodeSnap, 24440, 24450},
      {11350, &plan_->m_advancedSnap, 24460, 24470},
      {11360, &g_objectSettings->m_drafting.m_pasteTakesCoordinates, 0, 0},
      {11370, &plan_->m_nodesShown, 0, 0},
      {11410, &g_objectSettings->m_drafting.m_fastDrawing, 20860, 20870},
  };
  for (const auto& c : cases) {
    // Two flips cover both directions whatever the starting value, and leave the flag as it was.
    for (int flip = 0; flip < 2; ++flip) {
      const BYTE before = *c.flag;
      // Clears the prompt of the flip before, so that a toggle without a prompt is seen to show
      // nothing.
      plan_->ShowPromptId(0);
      EXPECT_TRUE(frame_->OnToggleMode(c.id)) << c.id;
      EXPECT_EQ(*c.flag, before ? 0 : 1) << c.id;
      EXPECT_EQ(plan_->GetLastPrompt(), *c.flag ? c.promptOn : c.promptOff) << c.id;
    }
  }
  // The two flags of the drawing tables.
  for (int flip = 0; flip < 2; ++flip) {
    const int32_t ortho = plan_->m_ortho;
    EXPECT_TRUE(frame_->OnToggleMode(11160));
    EXPECT_EQ(plan_->m_ortho, ortho ? 0 : 1);
    EXPECT_EQ(plan_->GetLastPrompt(), plan_->m_ortho ? 24400u : 24410u);
    const int32_t gridSnap = plan_->m_gridSnap;
    EXPECT_TRUE(frame_->OnToggleMode(11170));
    EXPECT_EQ(plan_->m_gridSnap, gridSnap ? 0 : 1);
    EXPECT_EQ(plan_->GetLastPrompt(), plan_->m_gridSnap ? 24420u : 24430u);
  }
}

TEST_F(MainFrameCommands, TheTogglesDoNothingWithoutARunningCommandInTheActiveWindow) {
  const BYTE nodeSnap = plan_->m_nodeSnap;
  // Two separate refusals: first no active window at all, then an active window whose current
  // command is null. Neither may touch the flag or the prompt.
  frame_->activeDrawingWindow = nullptr;
  EXPECT_FALSE(frame_->OnToggleMode(11340));
  frame_->activeDrawingWindow = plan_;
  CWindowCommand* base = plan_->GetCurrentCommand();
  plan_->SetCurrentCommand(nullptr);
  EXPECT_FALSE(frame_->OnToggleMode(11340));
  // The base command is put back, so the window is whole again when the test ends.
  plan_->SetCurrentCommand(base);
  EXPECT_EQ(plan_->m_nodeSnap, nodeSnap);
  EXPECT_EQ(plan_->GetLastPrompt(), 0u);
}

TEST_F(MainFrameCommands, LocalInputTogglesXAndYApart) {
  EXPECT_TRUE(frame_->OnLocalCoordinate(11530));
  EXPECT_EQ(plan_->m_localX, 1);
  EXPECT_EQ(plan_->m_localY, 0);
  EXPECT_TRUE(frame_->OnLocalCoordinate(11520));
  EXPECT_EQ(plan_->m_localY, 1);
  // The second 11530 switches X off again; each command flips its own flag and leaves the other
  // alone.
  EXPECT_TRUE(frame_->OnLocalCoordinate(11530));
  EXPECT_EQ(plan_->m_localX, 0);
}

TEST_F(MainFrameCommands, TheFormworkModeEndsEveryStoreysCommandsBeforeSwitching) {
  CDrawingWnd* upper = AddStorey("1. Kat");
  // The plan gets two commands, one lying over the other, and the upper storey gets one. Ending
  // only the active window's command, or only the top one, would leave some of them running.
  frame_->StartCommand(plan_, kLineSingle);
  frame_->StartCommand(plan_, 13020);  // a transparent zoom on top
  frame_->StartCommand(upper, kLineSingle);
  orv::testing::CTestObject* line = Line(1, 1, 2, 2);
  line->Select();
  ASSERT_EQ(project_->m_workingMode, 0);
  frame_->OnFormworkMode();
  EXPECT_EQ(project_->m_workingMode, 1);
  for (CDrawingWnd* window : {plan_, upper}) {
    // Ending goes down to the base command, which stays in place as the current one.
    EXPECT_EQ(window->GetCurrentCommand(), window->GetBaseCommand());
    EXPECT_EQ(window->GetTransparentCommand(), nullptr);
    EXPECT_EQ(window->m_lastCommandId, 0);
  }
  // Two commands from the plan and one from the upper storey make three; the base commands are not
  // among them.
  EXPECT_EQ(g_spy.deleted, 3);
  // The switch also drops the selection made before it.
  EXPECT_FALSE(line->HasStatus(OBJECT_SELECTED));
}

}  // namespace
