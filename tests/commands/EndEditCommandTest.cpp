// Tests of the command "ENDEDIT", driven through the window's input: the nearer end moves, onto a column's node or
// the middle of another beam, which is split, the offset cycles with Space, and a zero length is refused.
#include "commands/EndEditCommand.h"

#include <gtest/gtest.h>

#include "model/ModelHelpers.h"
#include "tests/commands/NodeEditFixture.h"

#include "resources/commands.h"
#include "resources/shared.h"
namespace orv::testing {
namespace {

// Each case draws members in the plan, starts the command, clicks near one end to take it in hand
// and clicks again to place it. The results are read back from the member's points, its nodes and
// the undo list. Two different states matter between clicks: a missed pick leaves the command
// running without a member, while a refused placement keeps the member already picked. Expected
// positions go through the same World conversion as the members' own points.
class EndEditCommandTest : public NodeEditTest {
 protected:
  void SetUp() override {
    NodeEditTest::SetUp();
    RegisterCommandClass("CEndEditCommand", MakeCommand<CEndEditCommand>);
  }
  // Gives null when the current command is of another class, as after the edit has ended, so the
  // tests assert on it before asking for the member.
  CEndEditCommand* Command() const { return dynamic_cast<CEndEditCommand*>(Current()); }
};

TEST_F(EndEditCommandTest, AClickExactlyHalfwayMovesEndOne) {
  CBeam* beam = AddBeam(World(0, 0), World(4, 0));
  Regenerate();
  const int32_t undo = plan_->GetUndoSize();
  Start(kEndEdit);
  EXPECT_EQ(plan_->GetLastPrompt(), static_cast<UINT>(IDS_PROMPT_END_EDIT_PICK));
  // The beam runs from 0 to 4, so both ends are 2 away from the click and the tie goes to end 1,
  // the one at (4, 0).
  ClickAt(2, 0);
  ASSERT_NE(Command(), nullptr);
  EXPECT_EQ(Command()->GetMember(), beam);
  EXPECT_EQ(Command()->GetEnd(), 1);
  EXPECT_EQ(plan_->GetLastPrompt(), static_cast<UINT>(IDS_PROMPT_NEW_END_POINT));
  // The position passed on the way must leave no trace: the end finishes at the clicked (2, 3),
  // not at (3, 2).
  MoveTo(3, 2);
  ClickAt(2, 3);
  EXPECT_EQ(Current(), Base());
  ExpectNear(PointOf(beam, 0), World(0, 0));
  ExpectNear(PointOf(beam, 1), World(2, 3));
  // The node has to follow as well as the beam's point, or the two would part.
  ExpectNear(NodeOf(beam, 1), World(2, 3));
  EXPECT_EQ(plan_->GetUndoSize(), undo + 1);
  plan_->Undo();
  ExpectNear(PointOf(beam, 1), World(4, 0));
}

TEST_F(EndEditCommandTest, ClickingNothingAsksAgain) {
  AddBeam(World(0, 0), World(4, 0));
  Regenerate();
  Start(kEndEdit);
  ClickAt(2, 5);
  EXPECT_EQ(plan_->GetLastPrompt(), static_cast<UINT>(IDS_WRONG_OBJECT));
  ASSERT_NE(Command(), nullptr);
  EXPECT_EQ(Command()->GetMember(), nullptr);
}

TEST_F(EndEditCommandTest, AnEndMovedIntoAColumnTakesItsNodeWithTheOffsetAsEndEccentricity) {
  CBeam* beam = AddBeam(World(0, 0), World(4, 0));
  CColumn* column = AddColumn(World(7, 0), 0.8);
  Regenerate();
  // Without node snapping the end stays where it is clicked, off the column's centre.
  plan_->m_nodeSnap = 0;
  Start(kEndEdit);
  ClickAt(3.5, 0);
  ASSERT_EQ(Command()->GetEnd(), 1);
  ClickAt(7.2, 0.15);
  EXPECT_EQ(Current(), Base());
  // The beam shares the column's own node, which is not where the click was. The difference, about
  // 0.2 by 0.15, is kept as the end pair, so the beam's point still lies at the click.
  EXPECT_EQ(beam->GetNode(1), column->GetNode(0));
  const Point2D clicked = World(7.2, 0.15);
  double dx, dy;
  GetEndPair(beam, 1, &dx, &dy);
  EXPECT_NEAR(dx, clicked.x - World(7, 0).x, 1e-9);
  EXPECT_NEAR(dy, clicked.y - World(7, 0).y, 1e-9);
  ExpectNear(PointOf(beam, 1), clicked);
}

TEST_F(EndEditCommandTest, SpaceCyclesTheOffsetFromTheTopTheMiddleAndTheBottomAndEscapeKeepsTheOldOne) {
  CBeam* beam = AddBeam(World(0, 0), World(4, 0));
  Regenerate();
  beam->m_thickness = 0.3;
  // The starting offset differs from all three values of the cycle, so the last check can tell a
  // restored offset from one that Space has set.
  beam->m_delta = 0.05;
  Start(kEndEdit);
  ClickAt(3.5, 0);
  struct Step {
    double delta;
    UINT prompt;
  };
  // With a thickness of 0.3 the offsets are nothing, half of it (0.15) and all of it (0.3).
  const Step steps[] = {{0.0, IDS_OFFSET_FROM_TOP}, {0.15, IDS_OFFSET_FROM_MIDDLE}, {0.3, IDS_OFFSET_FROM_BOTTOM}};
  for (const Step& step : steps) {
    Char(' ');
    EXPECT_DOUBLE_EQ(beam->m_delta, step.delta);
    EXPECT_EQ(plan_->GetLastPrompt(), step.prompt);
  }
  MoveTo(3, 3);
  // Here the offset stands at 0.3 and the mouse has moved away; Escape must bring back both the
  // offset and the end.
  Char(27);
  EXPECT_EQ(Current(), Base());
  EXPECT_DOUBLE_EQ(beam->m_delta, 0.05);
  ExpectNear(PointOf(beam, 1), World(4, 0));
}

TEST_F(EndEditCommandTest, AnEndSnappedOntoAnotherBeamSplitsItAndOneUndoRestoresBoth) {
  CBeam* crossed = AddBeam(World(0, 0), World(6, 0));
  CBeam* moved = AddBeam(World(3, 2), World(3, 4));
  Regenerate();
  const int32_t objects = plan_->GetObjectTable()->GetCount();
  const int32_t undo = plan_->GetUndoSize();
  plan_->m_snapModes[SNAP_NEAREST] = 1;
  Start(kEndEdit);
  ClickAt(3, 2.3);
  ASSERT_EQ(Command()->GetMember(), moved);
  // The end is read from the command, and the next check confirms it is the one at (3, 2), 0.3
  // from the click against 1.7 for the other.
  const int32_t end = Command()->GetEnd();
  ExpectNear(PointOf(moved, end), World(3, 2));
  ClickAt(3, 0.1);

  EXPECT_EQ(Current(), Base());
  // The snap drops the click at (3, 0.1) onto the crossed beam, so x comes from the click and y
  // from that beam.
  const Point2D middle = {World(3, 0).x, World(0, 0).y};
  ExpectNear(PointOf(moved, end), middle);
  // The split shortens the crossed beam to its first half and adds one object for the rest.
  ASSERT_EQ(plan_->GetObjectTable()->GetCount(), objects + 1);
  ExpectNear(PointOf(crossed, 0), World(0, 0));
  ExpectNear(PointOf(crossed, 1), middle);
  EXPECT_EQ(crossed->GetNode(1), moved->GetNode(end));
  // The edit adds three undo steps, yet the single Undo below has to take them all back.
  EXPECT_EQ(plan_->GetUndoSize(), undo + 3);

  plan_->Undo();
  EXPECT_EQ(plan_->GetUndoPosition(), undo);
  EXPECT_EQ(plan_->GetObjectTable()->GetCount(), objects);
  ExpectNear(PointOf(crossed, 0), World(0, 0));
  ExpectNear(PointOf(crossed, 1), World(6, 0));
  ExpectNear(PointOf(moved, end), World(3, 2));
}

TEST_F(EndEditCommandTest, AFoundationEndSnappedOntoAnotherFoundationSplitsItAndOneUndoRestoresBoth) {
  CStripFoundation* crossed = AddFoundation(World(0, 0), World(6, 0));
  CStripFoundation* moved = AddFoundation(World(3, 2), World(3, 4));
  Regenerate();
  const int32_t objects = plan_->GetObjectTable()->GetCount();
  const int32_t undo = plan_->GetUndoSize();
  plan_->m_snapModes[SNAP_NEAREST] = 1;
  Start(kEndEdit);
  ClickAt(3, 2.3);
  ASSERT_EQ(Command()->GetMember(), moved);
  const int32_t end = Command()->GetEnd();
  ClickAt(3, 0.1);

  EXPECT_EQ(Current(), Base());
  const Point2D middle = {World(3, 0).x, World(0, 0).y};
  ExpectNear(PointOf(moved, end), middle);
  ASSERT_EQ(plan_->GetObjectTable()->GetCount(), objects + 1);
  // Which end of the shortened foundation lies at the split is not assumed; it is looked up by
  // position, and a negative result means that neither end is there.
  const int32_t split = EndAt(crossed, middle);
  ASSERT_GE(split, 0);
  EXPECT_EQ(crossed->GetNode(split), moved->GetNode(end));
  EXPECT_EQ(plan_->GetUndoSize(), undo + 3);

  plan_->Undo();
  EXPECT_EQ(plan_->GetObjectTable()->GetCount(), objects);
  EXPECT_GE(EndAt(crossed, World(0, 0)), 0);
  EXPECT_GE(EndAt(crossed, World(6, 0)), 0);
  ExpectNear(PointOf(moved, end), World(3, 2));
}

TEST_F(EndEditCommandTest, AZeroLengthIsRefusedAndTheEndStaysInHand) {
  CBeam* beam = AddBeam(World(0, 0), World(4, 0));
  Regenerate();
  Start(kEndEdit);
  ClickAt(3.5, 0);
  // Snapped onto the node of the other end.
  ClickAt(0.2, 0.1);
  // The snap puts the end on the beam's other end at (0, 0), which would leave no length.
  EXPECT_EQ(plan_->GetLastPrompt(), static_cast<UINT>(IDS_POINTS_COINCIDE));
  ASSERT_NE(Command(), nullptr);
  EXPECT_EQ(Command()->GetMember(), beam);
  // No new pick is needed after the refusal: this click places the same end.
  ClickAt(1, 3);
  EXPECT_EQ(Current(), Base());
  ExpectNear(PointOf(beam, 1), World(1, 3));
}

}  // namespace
}  // namespace orv::testing
