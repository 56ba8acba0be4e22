// Scenarios of the stirrup and cross-tie commands through the plan window's input: bar circles picked in order and
// closed into one block of tangent legs and hooks, and a cross-tie whose tangent the Space bar cycles.
#include "placement/StirrupCommands.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "drafting/Block.h"
#include "drafting/Circle.h"
#include "commands/TransformSteps.h"
#include "foundation/Distances.h"
#include "tests/placement/PlacementFixture.h"

namespace orv::testing {
namespace {

constexpr UINT kStirrup = 14364;
constexpr UINT kCrossTie = 14363;
constexpr UINT kStirrupCommandsTestLocalUndo = 11540;
constexpr double kRadius = 0.5;

class StirrupCommandsTest : public PlacementTest {
 protected:
  void SetUp() override {
    PlacementTest::SetUp();
    plan_->m_nodeSnap = 0;
    SetFastDrawing(true);
  }
  CCircle* Circle(Point2D centre, double radius = kRadius) {
    auto* circle = new CCircle(plan_);
    circle->SetNodeXY(0, centre.x, centre.y);
    circle->SetNodeXY(1, centre.x + radius, centre.y);
    circle->m_radius = radius;
    circle->AssignHandle();
    plan_->GetObjectTable()->Add(circle);
    circle->UpdatePoints();
    RebuildObject(circle);
    return circle;
  }
  // A click on the circle's rim, where it is picked.
  void ClickCircle(const CCircle* circle) { ClickAt(circle->m_x[0] + circle->m_radius, circle->m_y[0]); }
  std::vector<BlockLine> BlockLines(const CDrawObject* object) const {
    std::vector<BlockLine> lines;
    if (const auto* block = dynamic_cast<const CBlock*>(object))
      for (int32_t i = 0; i < block->GetLineCount(); ++i) lines.push_back(block->GetLine(i));
    return lines;
  }
  bool Busy() const { return Running() && !Running()->IsBaseCommand(); }
  static double Length(const BlockLine& l) { return std::hypot(l.x2 - l.x1, l.y2 - l.y1); }
};

TEST_F(StirrupCommandsTest, FourCirclesClosedOnTheFirstGiveFourOuterLegsAndTwoHooksInOneBlock) {
  const Point2D corners[] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
  std::vector<CCircle*> circles;
  for (const Point2D& c : corners) circles.push_back(Circle(c));
  const int32_t undo = plan_->GetUndoSize();
  SendCommand(kStirrup);
  EXPECT_EQ(Prompt(), "Etriyenin etrafından dolaşacağı daireleri belirleyin. Bitirmek için ilk daireyi seçin.");
  for (CCircle* circle : circles) ClickCircle(circle);
  ClickCircle(circles[0]);
  EXPECT_FALSE(Busy());
  const std::vector<CDrawObject*> blocks = ObjectsOfKind(KIND_BLOCK);
  ASSERT_EQ(blocks.size(), 1u);
  const std::vector<BlockLine> lines = BlockLines(blocks[0]);
  ASSERT_EQ(lines.size(), 6u);
  // The legs run along the outside of the square of centres, half a radius out: x or y = -0.5 or 4.5, 4 long.
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(Length(lines[i]), 4, 1e-9) << i;
    const bool horizontal = std::fabs(lines[i].y1 - lines[i].y2) < 1e-9;
    const double at = horizontal ? lines[i].y1 : lines[i].x1;
    EXPECT_NEAR(std::fabs(at - 2), 2.5, 1e-9) << i;
  }
  // The two hooks at the first circle: 0.08 long, starting on its rim, pointing into the section at 45 degrees.
  for (size_t i = 4; i < 6; ++i) {
    EXPECT_NEAR(Length(lines[i]), STIRRUP_HOOK_LENGTH, 1e-9) << i;
    EXPECT_NEAR(std::hypot(lines[i].x1, lines[i].y1), kRadius, 1e-9) << i;
    EXPECT_NEAR(std::fabs(lines[i].x2 - lines[i].x1), std::fabs(lines[i].y2 - lines[i].y1), 1e-9) << i;
    EXPECT_LT(std::hypot(lines[i].x2 - 2, lines[i].y2 - 2), std::hypot(lines[i].x1 - 2, lines[i].y1 - 2)) << i;
  }
  for (CCircle* circle : circles) EXPECT_FALSE(circle->HasStatus(OBJECT_SELECTED));
  EXPECT_EQ(plan_->GetUndoSize(), undo + 1);
  plan_->Undo();
  EXPECT_TRUE(ObjectsOfKind(KIND_BLOCK).empty());
}

TEST_F(StirrupCommandsTest, EmptyGroundChangesNothingAndTheLocalUndoDropsTheLastCircle) {
  CCircle* a = Circle({0, 0});
  CCircle* b = Circle({4, 0});
  CCircle* c = Circle({4, 4});
  SendCommand(kStirrup);
  ClickCircle(a);
  ClickCircle(b);
  auto* command = dynamic_cast<CEtriyeCommand*>(Running());
  ASSERT_NE(command, nullptr);
  ClickAt(2, 8);
  EXPECT_EQ(command->m_circles.size(), 2u);
  EXPECT_EQ(command->m_pointCount, 2);
  ClickCircle(c);
  EXPECT_EQ(command->m_circles.size(), 3u);
  EXPECT_TRUE(c->HasStatus(OBJECT_SELECTED));
  plan_->SendMessage(WM_COMMAND, kStirrupCommandsTestLocalUndo, 0);
  PumpUntilIdle();
  EXPECT_EQ(command->m_circles.size(), 2u);
  EXPECT_FALSE(c->HasStatus(OBJECT_SELECTED));
  Char(27);
  EXPECT_FALSE(Busy());
  EXPECT_FALSE(a->HasStatus(OBJECT_SELECTED));
  EXPECT_TRUE(ObjectsOfKind(KIND_BLOCK).empty());
}

TEST_F(StirrupCommandsTest, SpaceCyclesTheFourTangentsOfTwoCirclesEachWithItsHooks) {
  CCircle* a = Circle({0, 0});
  CCircle* b = Circle({4, 0});
  SendCommand(kCrossTie);
  ClickCircle(a);
  EXPECT_EQ(Prompt(), "Çiroz için ikinci çemberi seçin.");
  ClickCircle(b);
  EXPECT_EQ(Prompt(), "İstediğiniz çiroz pozisyonunu seçin (SPACE BAR) ve bitirin (RETURN veya sol klik).");
  auto* command = dynamic_cast<CStirrupCommand*>(Running());
  ASSERT_NE(command, nullptr);
  std::vector<int32_t> choices;
  for (int i = 0; i < 4; ++i) {
    choices.push_back(command->m_choice);
    const Segment2D tie = command->m_segments[0];
    // Every tie touches both circles, starting at the first.
    EXPECT_NEAR(PointDistance2D(tie.p1, {0, 0}), kRadius, 1e-9) << i;
    EXPECT_NEAR(PointDistance2D(tie.p2, {4, 0}), kRadius, 1e-9) << i;
    for (int h = 1; h < 3; ++h) {
      const Segment2D hook = command->m_segments[h];
      EXPECT_NEAR(PointDistance2D(hook.p1, hook.p2), STIRRUP_HOOK_LENGTH, 1e-9) << i;
      EXPECT_NEAR(PointDistance2D(hook.p1, h == 1 ? Point2D{0, 0} : Point2D{4, 0}), kRadius, 1e-9) << i;
    }
    Char(' ');
  }
  // Four presses bring the first tangent back.
  EXPECT_EQ(command->m_choice, choices[0]);
  EXPECT_EQ(choices, (std::vector<int32_t>{1, 2, 3, 0}));
  Char('\r');
  EXPECT_FALSE(Busy());
  const std::vector<CDrawObject*> blocks = ObjectsOfKind(KIND_BLOCK);
  ASSERT_EQ(blocks.size(), 1u);
  EXPECT_EQ(BlockLines(blocks[0]).size(), 3u);
}

TEST_F(StirrupCommandsTest, CoincidingCirclesHaveNoTangentAndEndTheCommand) {
  CCircle* a = Circle({0, 0});
  Circle({0, 0});
  SendCommand(kCrossTie);
  ClickCircle(a);
  // Whichever of the two the second click picks, no tangent joins them.
  ClickCircle(a);
  EXPECT_EQ(Prompt(), "Teğet bulunamadı.");
  EXPECT_FALSE(Busy());
  EXPECT_FALSE(a->HasStatus(OBJECT_SELECTED));
  EXPECT_TRUE(ObjectsOfKind(KIND_BLOCK).empty());
}

}  // namespace
}  // namespace orv::testing
