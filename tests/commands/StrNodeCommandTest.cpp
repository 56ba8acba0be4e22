// Tests of the command "STRNODE", driven through the window's input: the nodes chosen through the node selection
// move with their members, a locked member stays behind, Escape takes everything back and a coinciding result is
// refused.
#include "commands/StrNodeCommand.h"

#include <gtest/gtest.h>

#include "model/LayerTable.h"
#include "tests/commands/NodeEditFixture.h"

#include "resources/commands.h"
namespace orv::testing {
namespace {

class StrNodeCommandTest : public NodeEditTest {
 protected:
  void SetUp() override {
    NodeEditTest::SetUp();
    RegisterCommandClass("CStrNodeCommand", MakeCommand<CStrNodeCommand>);
    origin_ = World(0, 0);
    column_ = AddColumn(origin_, 0.4);
    a_ = AddBeam(origin_, World(5, 0));
    b_ = AddBeam(origin_, World(0, 4));
    c_ = AddBeam(origin_, World(-5, 0));
    CLayer* locked = plan_->GetLayerTable()->AddLayer("Kilitli");
    locked->m_locked = 1;
    c_->m_layer = locked->m_id;
    Regenerate();
  }
  int32_t EndAtOrigin(const CDrawObject* member) const { return EndAt(member, origin_); }

  Point2D origin_;
  CColumn* column_ = nullptr;
  CBeam* a_ = nullptr;
  CBeam* b_ = nullptr;
  CBeam* c_ = nullptr;
};

TEST_F(StrNodeCommandTest, BothBeamsAndTheColumnMoveWhileTheLockedMemberStaysOnANodeOfItsOwn) {
  const int32_t aEnd = EndAtOrigin(a_), cEnd = EndAtOrigin(c_);
  ASSERT_GE(aEnd, 0);
  ASSERT_GE(cEnd, 0);
  ASSERT_EQ(a_->GetNode(aEnd), c_->GetNode(cEnd));
  const int32_t undo = plan_->GetUndoSize();
  Start(kStrNode);
  EXPECT_EQ(plan_->GetLastPrompt(), static_cast<UINT>(IDS_PROMPT_SELECT_NODES));
  SelectNodes({{0, 0}});
  EXPECT_EQ(plan_->GetLastPrompt(), static_cast<UINT>(IDS_PROMPT_BASE_POINT));
  ClickAt(0, 0);
  EXPECT_EQ(plan_->GetLastPrompt(), static_cast<UINT>(IDS_PROMPT_NODES_NEW_PLACE));
  MoveTo(0.5, 0.5);
  ClickAt(1, 1);

  EXPECT_EQ(Current(), Base());
  const Point2D target = World(1, 1);
  ExpectNear(NodeOf(a_, aEnd), target);
  ExpectNear(PointOf(a_, aEnd), target);
  // The vertical beam now runs right to left and turns its ends round.
  const int32_t bMoved = EndAt(b_, target);
  ASSERT_GE(bMoved, 0);
  ExpectNear(PointOf(b_, bMoved), target);
  ExpectNear(PointOf(b_, 1 - bMoved), World(0, 4));
  ExpectNear(NodeOf(column_, 0), target);
  EXPECT_EQ(column_->GetNode(0), a_->GetNode(aEnd));
  // The locked beam is where it was, alone on its node.
  ExpectNear(NodeOf(c_, cEnd), origin_);
  ExpectNear(PointOf(c_, cEnd), origin_);
  EXPECT_NE(c_->GetNode(cEnd), a_->GetNode(aEnd));
  EXPECT_FALSE(c_->GetNode(cEnd)->HasMember(a_));
  EXPECT_FALSE(a_->GetNode(aEnd)->HasFlags(NODE_SELECTED));
  EXPECT_TRUE(a_->GetNode(aEnd)->HasFlags(NODE_ACTIVE));
  EXPECT_FALSE(a_->HasStatus(OBJECT_HIDDEN));
  ASSERT_EQ(plan_->GetUndoSize(), undo + 1);

  // One undo brings the node back, where the locked beam joins it again.
  plan_->Undo();
  ExpectNear(PointOf(a_, aEnd), origin_);
  ASSERT_GE(EndAt(b_, origin_), 0);
  ExpectNear(PointOf(b_, EndAt(b_, origin_)), origin_);
  ExpectNear(NodeOf(column_, 0), origin_);
  EXPECT_EQ(a_->GetNode(aEnd), c_->GetNode(cEnd));
  EXPECT_EQ(a_->GetNode(aEnd), column_->GetNode(0));
}

TEST_F(StrNodeCommandTest, EscapeAfterSomeMovementPutsEverythingBackAndRecordsNothing) {
  const int32_t aEnd = EndAtOrigin(a_), cEnd = EndAtOrigin(c_);
  const int32_t undo = plan_->GetUndoSize();
  Start(kStrNode);
  SelectNodes({{0, 0}});
  ClickAt(0, 0);
  MoveTo(2, 1);
  MoveTo(3, 2);
  ASSERT_NE(c_->GetNode(cEnd), a_->GetNode(aEnd));
  Char(27);

  EXPECT_EQ(Current(), Base());
  EXPECT_EQ(plan_->GetUndoSize(), undo);
  ExpectNear(PointOf(a_, aEnd), origin_);
  ASSERT_GE(EndAt(b_, origin_), 0);
  ExpectNear(PointOf(b_, EndAt(b_, origin_)), origin_);
  ExpectNear(NodeOf(column_, 0), origin_);
  // The member split off joins its node again.
  EXPECT_EQ(c_->GetNode(cEnd), a_->GetNode(aEnd));
  EXPECT_EQ(column_->GetNode(0), a_->GetNode(aEnd));
  EXPECT_FALSE(a_->GetNode(aEnd)->HasFlags(NODE_SELECTED));
  EXPECT_TRUE(a_->GetNode(aEnd)->HasFlags(NODE_ACTIVE));
  EXPECT_FALSE(a_->HasStatus(OBJECT_HIDDEN));
}

TEST_F(StrNodeCommandTest, APlaceThatMakesTwoMembersCoincideIsRefusedAndTheCommandWaits) {
  CBeam* d = AddBeam(World(0, 2), World(5, 0));
  Regenerate();
  const int32_t undo = plan_->GetUndoSize();
  Start(kStrNode);
  SelectNodes({{0, 2}});
  ClickAt(0, 2);
  MoveTo(0, 1);
  // Snapped onto the node of the first beam's end: the moved beam would lie on it.
  ClickAt(0, 0.1);
  EXPECT_EQ(plan_->GetLastPrompt(), static_cast<UINT>(IDS_SAME_PLACE_OBJECT));
  ASSERT_NE(Current(), Base());
  EXPECT_EQ(plan_->GetUndoSize(), undo);
  ClickAt(1.5, 2.5);
  EXPECT_EQ(Current(), Base());
  EXPECT_EQ(plan_->GetUndoSize(), undo + 1);
  const int32_t end = EndAt(d, World(1.5, 2.5), 1e-6);
  ASSERT_GE(end, 0);
  ExpectNear(PointOf(d, end), World(1.5, 2.5), 1e-6);
}

TEST_F(StrNodeCommandTest, AStripFoundationOnTheNodeFollowsItsEnd) {
  CStripFoundation* foundation = AddFoundation(origin_, World(0, -4));
  Regenerate();
  ASSERT_GE(EndAt(foundation, origin_), 0);
  EXPECT_EQ(foundation->GetNode(EndAt(foundation, origin_)), a_->GetNode(EndAtOrigin(a_)));
  Start(kStrNode);
  SelectNodes({{0, 0}});
  ClickAt(0, 0);
  ClickAt(1.5, -1.5);
  EXPECT_EQ(Current(), Base());
  const int32_t end = EndAt(foundation, World(1.5, -1.5));
  ASSERT_GE(end, 0);
  ExpectNear(PointOf(foundation, end), World(1.5, -1.5));
  ExpectNear(PointOf(foundation, 1 - end), World(0, -4));
}

TEST_F(StrNodeCommandTest, WithoutASelectedNodeTheCommandEnds) {
  Start(kStrNode);
  ClickAt(-8, -8, MouseButton::Right);
  EXPECT_EQ(plan_->GetTransparentCommand(), nullptr);
  EXPECT_EQ(Current(), Base());
}

}  // namespace
}  // namespace orv::testing
