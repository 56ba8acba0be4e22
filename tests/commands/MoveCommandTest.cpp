// Tests of the command "MOVE", driven through the window's mouse and keys.
#include "commands/MoveCommand.h"

#include <gtest/gtest.h>

#include "architecture/DoorWindow.h"
#include "architecture/wall/Wall.h"
#include "foundation/Distances.h"
#include "tests/commands/TransformFixture.h"

#include "resources/commands.h"
namespace orv::testing {
namespace {

// Checks the move command from selection to the finished drawing. A test builds real lines, axes
// or a wall with a door, starts the command, clicks a base point and then a target, and compares
// coordinates, node membership and undo size. The displacement is the cursor position minus the
// base point, applied to the starting coordinates. The fixture shared with other transform tests
// supplies the object builders and point checks.
inline constexpr UINT kMove = 13190;

using MoveCommandTest = TransformTest;

TEST_F(MoveCommandTest, SelectedObjectsTravelWithTheMouseAndJoinTheNodeTheyLandOn) {
  CLine* moved = RealLine({0, 0}, {4, 0});
  CLine* standing = RealLine({10, 0}, {10, 3});
  moved->Select();
  const int32_t undoBefore = plan_->GetUndoSize();
  Start(kMove);
  // Started with a selection it asks for the base point at once.
  ASSERT_NE(Current(), Base());
  EXPECT_EQ(Current()->m_pickMode, 0);
  EXPECT_EQ(plan_->GetLastPrompt(), static_cast<UINT>(IDS_PROMPT_BASE_POINT));

  ClickAt(0, 0);
  EXPECT_EQ(plan_->GetLastPrompt(), static_cast<UINT>(IDS_PROMPT_MOVE_TARGET));
  EXPECT_TRUE(moved->HasStatus(OBJECT_HIDDEN));
  EXPECT_FALSE(moved->HasStatus(OBJECT_SELECTED));
  MoveTo(3, 1);
  // The base is (0, 0), so the cursor at (3, 1) shifts both ends by that amount while the line
  // stays hidden.
  ExpectPoint(moved, 0, {3, 1});
  ExpectPoint(moved, 1, {7, 1});
  EXPECT_TRUE(moved->HasStatus(OBJECT_HIDDEN));

  // The shift is now (6, 3), which puts the second end, first at (4, 0), on (10, 3), the upper end
  // of the standing line.
  ClickAt(6, 3);
  EXPECT_EQ(Current(), Base());
  ExpectPoint(moved, 0, {6, 3});
  ExpectPoint(moved, 1, {10, 3});
  EXPECT_FALSE(moved->HasStatus(OBJECT_HIDDEN));
  // The end that landed on the standing line's node joined it; the nodes it left are gone.
  ASSERT_NE(NodeAt(10, 3), nullptr);
  EXPECT_TRUE(NodeAt(10, 3)->HasMember(moved));
  EXPECT_TRUE(NodeAt(10, 3)->HasMember(standing));
  ASSERT_NE(NodeAt(6, 3), nullptr);
  EXPECT_EQ(NodeAt(0, 0), nullptr);
  EXPECT_EQ(NodeAt(4, 0), nullptr);
  ASSERT_EQ(plan_->GetUndoSize(), undoBefore + 1);

  plan_->Undo();
  ExpectPoint(moved, 0, {0, 0});
  ExpectPoint(moved, 1, {4, 0});
  ExpectPoint(standing, 1, {10, 3});
  ASSERT_NE(NodeAt(0, 0), nullptr);
  EXPECT_TRUE(NodeAt(0, 0)->HasMember(moved));
  // The standing line still holds this node after the undo, so only the moved line's membership
  // may have gone.
  EXPECT_FALSE(NodeAt(10, 3)->HasMember(moved));
}

// A door keeps its place in its wall: moving the wall alone takes the door along, and undo brings both back.
TEST_F(MoveCommandTest, AWallMovedAloneTakesItsDoorAlong) {
  auto* wall = new CWall(plan_, KIND_WALL);
  wall->SetNodeXY(0, 0, 0);
  wall->SetNodeXY(1, 4, 0);
  wall->AssignHandle();
  wall->NormalizeDirection();
  wall->AddToWindow(plan_, 0);
  auto* door = new CDoorWindow(plan_);
  door->AssignHandle();
  // The door starts 1 along the wall and is 1 wide. It is given no coordinates here; they are read
  // only after it is linked to the wall and the plan regenerated.
  door->m_anchor = DOOR_ANCHOR_START;
  door->m_offset = 1;
  door->m_width = 1;
  door->LinkParent(wall, true);
  plan_->GetObjectTable()->Add(door);
  plan_->RegenerateAll();
  const Point2D start{door->m_x[0], door->m_y[0]};
  const Point2D end{door->m_x[1], door->m_y[1]};
  ASSERT_NEAR(PointDistance2D(start, end), 1, 1e-9);
  wall->Select();
  Start(kMove);
  ClickAt(0, 0);
  // This intermediate step must not add up with the last one: the wall has to end at (2, 3), not
  // at (3, 4).
  MoveTo(1, 1);
  ClickAt(2, 3);
  EXPECT_EQ(Current(), Base());
  ExpectPoint(wall, 0, {2, 3});
  ExpectPoint(door, 0, {start.x + 2, start.y + 3});
  ExpectPoint(door, 1, {end.x + 2, end.y + 3});
  plan_->Undo();
  ExpectPoint(wall, 0, {0, 0});
  ExpectPoint(door, 0, start);
  ExpectPoint(door, 1, end);
}

TEST_F(MoveCommandTest, WithoutASelectionItPicksFirstAndAnEmptyPickEndsIt) {
  CLine* line = RealLine({0, 0}, {4, 0});
  Start(kMove);
  EXPECT_EQ(plan_->GetLastPrompt(), static_cast<UINT>(IDS_PROMPT_MOVE_PICK));
  EXPECT_EQ(Current()->m_pickMode, 1);
  // Nothing was picked, so ending the pick returns to the base command without asking for a base
  // point.
  EndPicking();
  EXPECT_EQ(Current(), Base());

  Start(kMove);
  ClickAt(2, 0);
  EXPECT_TRUE(line->HasStatus(OBJECT_SELECTED));
  EndPicking();
  ASSERT_NE(Current(), Base());
  EXPECT_EQ(plan_->GetLastPrompt(), static_cast<UINT>(IDS_PROMPT_BASE_POINT));
  ClickAt(0, 0);
  ClickAt(0, 5);
  ExpectPoint(line, 1, {4, 5});
}

TEST_F(MoveCommandTest, EscapeBringsTheObjectsBackAndShowsThemAgain) {
  CLine* line = RealLine({0, 0}, {4, 0});
  line->Select();
  const int32_t undoBefore = plan_->GetUndoSize();
  Start(kMove);
  // The base point need not lie on the object. From (1, 3) to (5, 6) is a shift of (4, 3), which
  // takes the first end from (0, 0) to (4, 3).
  ClickAt(1, 3);
  MoveTo(5, 6);
  ExpectPoint(line, 0, {4, 3});
  // Cleared so that the redraw request checked at the end can only come from Escape.
  if (CMainFrame* frame = GetProgramMainFrame()) frame->redrawPending = 0;
  Char(27);
  EXPECT_EQ(Current(), Base());
  ExpectPoint(line, 0, {0, 0});
  ExpectPoint(line, 1, {4, 0});
  EXPECT_FALSE(line->HasStatus(OBJECT_HIDDEN));
  EXPECT_EQ(plan_->GetUndoSize(), undoBefore);
  if (CMainFrame* frame = GetProgramMainFrame()) {
    EXPECT_EQ(frame->redrawPending, 1);
  }
}

TEST_F(MoveCommandTest, AnAxisMovedOntoAnotherIsRefusedAndTheCommandWaits) {
  RealAxis({0, -5}, {0, 5}, "1");
  CAxis* moved = RealAxis({4, -5}, {4, 5}, "2");
  plan_->RegenerateAll();
  moved->Select();
  const int32_t undoBefore = plan_->GetUndoSize();
  Start(kMove);
  ClickAt(4, 1);
  // A shift of -4 would lay the axis on the one at x = 0. The refusal keeps the base point, so the
  // point count stays 1 and no undo step is recorded.
  ClickAt(0, 1);
  EXPECT_EQ(plan_->GetLastPrompt(), static_cast<UINT>(IDS_SAME_PLACE_OBJECT));
  ASSERT_NE(Current(), Base());
  EXPECT_EQ(Current()->m_pointCount, 1);
  EXPECT_EQ(plan_->GetUndoSize(), undoBefore);

  // The base (4, 1) still holds, so this click alone finishes the move: a shift of -2 brings the
  // axis from x = 4 to x = 2.
  ClickAt(2, 1);
  EXPECT_EQ(Current(), Base());
  // An axis reaches across the plan's border; only its line counts here.
  EXPECT_NEAR(PointOf(moved, 0).x, 2, 1e-9);
  EXPECT_NEAR(PointOf(moved, 1).x, 2, 1e-9);
  EXPECT_EQ(plan_->GetUndoSize(), undoBefore + 1);
}

}  // namespace
}  // namespace orv::testing
