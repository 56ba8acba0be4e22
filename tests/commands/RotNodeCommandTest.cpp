// Tests of the command "ROTNODE", driven through the window's input: the nodes turn about the centre with their
// members, the column on a node turns by the summed rotation, and Space switches the typed angles.
#include "commands/RotNodeCommand.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/Angles.h"
#include "model/UndoRecords.h"
#include "tests/commands/NodeEditFixture.h"

#include "resources/commands.h"
namespace orv::testing {
namespace {

class RotNodeCommandTest : public NodeEditTest {
 protected:
  void SetUp() override {
    NodeEditTest::SetUp();
    RegisterCommandClass("CRotNodeCommand", MakeCommand<CRotNodeCommand>);
    at_ = World(2, 0);
    column_ = AddColumn(at_, 0.4);
    beam_ = AddBeam(at_, World(2, 3));
    Regenerate();
  }
  // The summed rotation the last node edit recorded.
  double RecordedRotation() const {
    const auto* record = dynamic_cast<const CUndoNodeEdit*>(plan_->GetUndoRecord(plan_->GetUndoPosition() - 1));
    if (!record || record->m_entries.count == 0) return 1e9;
    return static_cast<const NodeEditEntry*>(record->m_entries.items[0])->angle;
  }

  Point2D at_;
  CColumn* column_ = nullptr;
  CBeam* beam_ = nullptr;
};

TEST_F(RotNodeCommandTest, AQuarterTurnTurnsTheColumnByTheSummedRotationAndTheBeamEndFollows) {
  struct Case {
    Point2D base;
    std::vector<Point2D> moves;  // the last one is clicked
    double total;                // about
  };
  // Directions are seen from the cursor towards the centre: a turn whose tracked direction passes through 0
  // degrees sums to -270, the same orientation as +90.
  const Case cases[] = {
      {{4, 0}, {{3, 2}, {0, 4}}, 90.0},
      {{-2, 2}, {{-2, 0.35}, {-2, -2}}, -270.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.total);
    const int32_t end = EndAt(beam_, at_);
    ASSERT_GE(end, 0);
    const double angleBefore = column_->m_planAngle;
    const int32_t undo = plan_->GetUndoPosition();
    Start(kRotNode);
    EXPECT_EQ(plan_->GetLastPrompt(), static_cast<UINT>(IDS_PROMPT_SELECT_NODES));
    SelectNodes({{at_.x, at_.y}});
    ClickAt(0, 0);  // the centre, at the origin
    EXPECT_EQ(plan_->GetLastPrompt(), static_cast<UINT>(IDS_PROMPT_BASE_ANGLE));
    ClickAt(c.base.x, c.base.y);
    EXPECT_EQ(plan_->GetLastPrompt(), static_cast<UINT>(IDS_PROMPT_FINISH_NODE_ROTATION));
    for (size_t i = 0; i + 1 < c.moves.size(); ++i) MoveTo(c.moves[i].x, c.moves[i].y);
    ClickAt(c.moves.back().x, c.moves.back().y);

    EXPECT_EQ(Current(), Base());
    ASSERT_EQ(plan_->GetUndoPosition(), undo + 1);
    const double total = RecordedRotation();
    EXPECT_NEAR(total, c.total, 1.0);
    // Stored as summed, without reduction to one turn.
    EXPECT_DOUBLE_EQ(column_->m_planAngle, angleBefore + total);
    Point2D turned;
    RotatePoint({0, 0}, at_, total, turned);
    ExpectNear(NodeOf(column_, 0), turned, 1e-9);
    EXPECT_EQ(beam_->GetNode(end), column_->GetNode(0));
    ExpectNear(PointOf(beam_, end), turned, 1e-9);
    ExpectNear(PointOf(beam_, 1 - end), World(2, 3), 1e-9);

    // One undo turns the node and the column back.
    plan_->Undo();
    ExpectNear(NodeOf(column_, 0), at_, 1e-9);
    EXPECT_NEAR(column_->m_planAngle, angleBefore, 1e-9);
    ExpectNear(PointOf(beam_, end), at_, 1e-9);
  }
}

TEST_F(RotNodeCommandTest, SpaceSwitchesTypedAnglesBetweenGlobalAndTheBaseDirectionWithoutMovingANode) {
  Start(kRotNode);
  SelectNodes({{at_.x, at_.y}});
  ClickAt(0, 0);
  ClickAt(4, 4);
  const Point2D base = World(4, 4);
  const double baseAngle = LineAngle(0, 0, base.x, base.y);
  ASSERT_NEAR(baseAngle, 45.0, 1.0);
  Char(' ');
  EXPECT_DOUBLE_EQ(plan_->m_referenceAngle, baseAngle);
  EXPECT_EQ(plan_->GetLastPrompt(), static_cast<UINT>(IDS_LOCAL_COORDINATES));
  ExpectNear(NodeOf(column_, 0), at_);
  Char(' ');
  EXPECT_EQ(plan_->m_referenceAngle, 0.0);
  EXPECT_EQ(plan_->GetLastPrompt(), static_cast<UINT>(IDS_GLOBAL_COORDINATES));
  ExpectNear(NodeOf(column_, 0), at_);
  // Escape leaves the node where it was.
  MoveTo(0, 3);
  Char(27);
  EXPECT_EQ(Current(), Base());
  ExpectNear(NodeOf(column_, 0), at_);
  EXPECT_EQ(column_->m_planAngle, 0.0);
}

}  // namespace
}  // namespace orv::testing
