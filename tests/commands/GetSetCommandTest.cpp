// Tests of "GETSET": a selected or clicked object's settings become the defaults of its kind, and nothing else moves.
#include "commands/GetSetCommand.h"

#include <gtest/gtest.h>

#include "tests/commands/StructureEditFixture.h"

#include "resources/commands.h"
namespace orv::testing {
namespace {

constexpr UINT kGetSet = 13070;

class GetSetCommandTest : public StructureEditTest {
 public:
  CGetSetCommand* Command() const { return dynamic_cast<CGetSetCommand*>(Current()); }
};

TEST_F(GetSetCommandTest, ASelectedColumnGivesTheNextColumnItsSettingsAndLeavesTheRestAlone) {
  CColumn* column = Column({0, 0}, "S5");
  column->m_upperElevation = 0.35;
  column->m_outlineColor = 12;
  CColumn* other = Column({3, 0}, "S6");
  column->Select();
  other->Select();
  const int32_t counter = plan_->m_nameCounters[COUNTER_COLUMN];
  const CBeamSettings beam = g_objectSettings->m_beam;
  Start(kGetSet);
  EXPECT_EQ(Command(), nullptr);
  EXPECT_EQ(plan_->GetLastPrompt(), static_cast<UINT>(IDS_SETTINGS_TAKEN));
  // What the command did stays on the prompt pane after it has ended.
  EXPECT_EQ(PromptText(), "Objeden ayarlar alındı.");
  EXPECT_FALSE(column->HasStatus(OBJECT_SELECTED));
  EXPECT_TRUE(other->HasStatus(OBJECT_SELECTED));
  CColumn fresh(plan_);
  EXPECT_EQ(fresh.m_upperElevation, 0.35);
  EXPECT_EQ(fresh.m_outlineColor, 12);
  EXPECT_EQ(plan_->m_nameCounters[COUNTER_COLUMN], counter);
  EXPECT_EQ(WriteSettingsImage(g_objectSettings->m_beam), WriteSettingsImage(beam));
}

TEST_F(GetSetCommandTest, WithoutASelectionOneClickTakesTheObjectUnderItAndEnds) {
  CColumn* column = Column({2, 2}, "S5");
  column->m_upperElevation = 0.45;
  Regenerate();
  Start(kGetSet);
  ASSERT_NE(Command(), nullptr);
  EXPECT_EQ(plan_->GetLastPrompt(), static_cast<UINT>(IDS_PROMPT_PICK_OBJECT));
  EXPECT_EQ(Command()->m_repeatable, 0);
  ClickAt(2, 2);
  EXPECT_EQ(Command(), nullptr);
  EXPECT_EQ(g_objectSettings->m_column.m_upperElevation, 0.45);
  // A click on nothing ends it too, taking nothing.
  Start(kGetSet);
  ClickAt(-4, -4);
  EXPECT_EQ(Command(), nullptr);
  EXPECT_EQ(g_objectSettings->m_column.m_upperElevation, 0.45);
}

}  // namespace
}  // namespace orv::testing
