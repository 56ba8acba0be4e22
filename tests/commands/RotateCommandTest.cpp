// Tests of the command "ROTATE", driven through the window's mouse and keys.
#include "commands/RotateCommand.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/commands/TransformFixture.h"

#include "resources/commands.h"
namespace orv::testing {
namespace {

// Drives a rotation from picking to its final click, or to Escape, and checks the points of a real
// line on the way. The steps have a fixed order: picking ends, one click gives the base point, a
// second gives the direction that counts as zero turn, and mouse moves then turn the line itself
// while it is hidden. A last click records one undo step; Escape restores the points and records
// none.
inline constexpr UINT kRotate = 13180;

class RotateCommandTest : public TransformTest {
 protected:
  // The mouse at the angle (degrees) about the origin, 5 m out.
  void MoveToAngle(double degrees) {
    // std::cos and std::sin take radians; 90 degrees puts the mouse at (0, 5).
    const double a = degrees * 3.14159265358979323846 / 180;
    MoveTo(5 * std::cos(a), 5 * std::sin(a));
  }
  // Valid only while the rotation is running, because the cast is unchecked and Current() is
  // Base() once it ends.
  CRotateCommand* Rotation() const { return static_cast<CRotateCommand*>(Current()); }
};

TEST_F(RotateCommandTest, PicksTakesABaseAndAReferenceAndTurnsPastAFullTurnWithoutGrowingPastIt) {
  CLine* line = RealLine({2, 0}, {4, 0});
  line->Select();
  const int32_t undoBefore = plan_->GetUndoSize();
  Start(kRotate);
  // The selection stays and is collected when picking ends.
  EXPECT_EQ(Current()->m_pickMode, 1);
  EXPECT_EQ(plan_->GetLastPrompt(), static_cast<UINT>(IDS_PROMPT_ROTATE_PICK));
  EndPicking();
  EXPECT_EQ(plan_->GetLastPrompt(), static_cast<UINT>(IDS_PROMPT_BASE_POINT));
  ClickAt(0, 0);
  EXPECT_EQ(plan_->GetLastPrompt(), static_cast<UINT>(IDS_PROMPT_BASE_ANGLE));
  // A reference direction of 0 degrees makes the turn equal to the mouse's own direction.
  ClickAt(5, 0);
  EXPECT_EQ(plan_->GetLastPrompt(), static_cast<UINT>(IDS_PROMPT_ROTATE_FINISH));
  EXPECT_TRUE(line->HasStatus(OBJECT_HIDDEN));

  // Round the base point counterclockwise, a full turn and 10 degrees more.
  for (double angle : {90.0, 180.0, 270.0, 350.0, 10.0}) MoveToAngle(angle);
  // The mouse stands on a whole pixel near 10 degrees.
  const double kDegree = 3.14159265358979323846 / 180;
  const Point2D mouse = World(5 * std::cos(10 * kDegree), 5 * std::sin(10 * kDegree));
  const double theta = std::atan2(mouse.y, mouse.x);
  const double turned = Rotation()->m_angle;
  EXPECT_LT(turned, 360.0);
  EXPECT_GT(turned, -360.0);
  // The turn may differ from the mouse's direction by whole turns: with the mouse at 10, both 10
  // and -350 leave a remainder of 0.
  EXPECT_NEAR(std::remainder(turned - theta / kDegree, 360.0), 0.0, 1e-6);
  ExpectPoint(line, 0, {2 * std::cos(theta), 2 * std::sin(theta)}, 1e-6);
  ExpectPoint(line, 1, {4 * std::cos(theta), 4 * std::sin(theta)}, 1e-6);

  // Clicking where the mouse already stands finishes without a further turn.
  ClickAt(5 * std::cos(10 * kDegree), 5 * std::sin(10 * kDegree));
  EXPECT_EQ(Current(), Base());
  EXPECT_FALSE(line->HasStatus(OBJECT_HIDDEN));
  ASSERT_EQ(plan_->GetUndoSize(), undoBefore + 1);
  ExpectPoint(line, 1, {4 * std::cos(theta), 4 * std::sin(theta)}, 1e-6);
  const Point2D end = PointOf(line, 1);
  ASSERT_NE(NodeAt(end.x, end.y), nullptr);
  // The node at the new end has to list the line, so the nodes follow the points.
  EXPECT_TRUE(NodeAt(end.x, end.y)->HasMember(line));

  plan_->Undo();
  ExpectPoint(line, 0, {2, 0}, 1e-6);
  ExpectPoint(line, 1, {4, 0}, 1e-6);
}

TEST_F(RotateCommandTest, SpaceSwitchesBetweenLocalAndGlobalCoordinates) {
  CLine* line = RealLine({2, 0}, {4, 0});
  line->Select();
  Start(kRotate);
  EndPicking();
  ClickAt(0, 0);
  ClickAt(3, 3);
  EXPECT_DOUBLE_EQ(plan_->m_referenceAngle, 0.0);
  Char(' ');
  EXPECT_EQ(plan_->GetLastPrompt(), static_cast<UINT>(IDS_LOCAL_COORDINATES));
  // The direction from (0, 0) to (3, 3) is atan2(3, 3), which is 45 degrees.
  EXPECT_NEAR(plan_->m_referenceAngle, 45.0, 1e-9);
  Char(' ');
  EXPECT_EQ(plan_->GetLastPrompt(), static_cast<UINT>(IDS_GLOBAL_COORDINATES));
  EXPECT_DOUBLE_EQ(plan_->m_referenceAngle, 0.0);
  EXPECT_NE(Current(), Base());
}

TEST_F(RotateCommandTest, EscapeTurnsTheObjectsBack) {
  CLine* line = RealLine({2, 0}, {4, 0});
  line->Select();
  const int32_t undoBefore = plan_->GetUndoSize();
  Start(kRotate);
  EndPicking();
  ClickAt(0, 0);
  ClickAt(5, 0);
  MoveToAngle(90);
  ExpectPoint(line, 1, {0, 4}, 1e-6);
  Char(27);
  EXPECT_EQ(Current(), Base());
  ExpectPoint(line, 0, {2, 0}, 1e-6);
  ExpectPoint(line, 1, {4, 0}, 1e-6);
  EXPECT_FALSE(line->HasStatus(OBJECT_HIDDEN));
  EXPECT_EQ(plan_->GetUndoSize(), undoBefore);
}

}  // namespace
}  // namespace orv::testing
