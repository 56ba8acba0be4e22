// Scenarios of the slab hole command driven through the plan window's input: the polygon clicked on its slab and
// closed on its first vertex, clicks off the slab, the cancel, and undo and redo.
#include "placement/SHoleCommand.h"

#include <gtest/gtest.h>

#include <vector>

#include "drafting/Hatch.h"
#include "model/Project.h"
#include "shell/DrawingWnd.h"
#include "structure/Slab.h"
#include "structure/SlabHole.h"
#include "tests/placement/SlabEditFixture.h"

namespace orv::testing {
namespace {

// Runs the slab hole command the way a user does: the fixture puts up one slab, each test sends
// the menu command and clicks in plan coordinates, then reads the result from the plan's objects,
// the parent and child links and the undo steps. While the polygon is open its state is read from
// the running command. Once it closes or is cancelled, only what the plan holds can be checked.
constexpr UINT kSlabHole = 13110;

class SHoleCommandTest : public SlabEditTest {
 protected:
  // The bay needs the plan that the base class sets up, so the base runs first. A failed assertion
  // here keeps the test body from running, so the tests use slab_ without checking it.
  void SetUp() override {
    SlabEditTest::SetUp();
    // The 5 x 4 bay and its slab.
    slab_ = Bay(0, 0, 5, 4);
    ASSERT_NE(slab_, nullptr);
    plan_->m_nodeSnap = 1;
  }
  // Null when no command runs and also when another kind does. Ask again after each input, since a
  // click or key may end the command.
  CSHoleCommand* Command() const { return dynamic_cast<CSHoleCommand*>(Running()); }
  std::vector<CDrawObject*> Holes() const { return ObjectsOfKind(KIND_SLAB_HOLE); }

  CSlab* slab_ = nullptr;
};

TEST_F(SHoleCommandTest, ThreeClicksOnTheSlabAndOneOnTheFirstVertexGiveAHoleOfTheSlab) {
  const int32_t undo = plan_->GetUndoSize();
  SendCommand(kSlabHole);
  EXPECT_EQ(Prompt(), "Döşeme seçin ve döşeme boşluğu için kapalı poligon belirleyin.");
  // Nothing there: no hole starts.
  ClickAt(8, 2);
  ASSERT_NE(Command(), nullptr);
  EXPECT_EQ(Command()->m_pointCount, 0);
  EXPECT_EQ(Command()->Hole(), nullptr);
  ClickAt(1, 1);
  ASSERT_NE(Command()->Hole(), nullptr);
  EXPECT_EQ(Command()->GetTargetSlab(), slab_);
  ClickAt(3, 1);
  // Off the slab: no vertex.
  ClickAt(8, 2);
  ClickAt(3, 3);
  // Three accepted clicks make four points, the last being the one still in motion. Had the click
  // at (8, 2) counted, there would be five.
  EXPECT_EQ(Command()->Hole()->GetPointCount(), 4);
  ClickAt(1, 1);
  EXPECT_EQ(Command(), nullptr);
  const std::vector<CDrawObject*> holes = Holes();
  ASSERT_EQ(holes.size(), 1u);
  CDrawObject* hole = holes[0];
  // The polygon is stored closed: the first vertex is repeated at the end, so a triangle has four
  // points.
  const std::vector<Point2D> expected = {{1, 1}, {3, 1}, {3, 3}, {1, 1}};
  ASSERT_EQ(hole->GetPointCount(), 4);
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(hole->m_x[i], expected[i].x, 1e-9) << i;
    EXPECT_NEAR(hole->m_y[i], expected[i].y, 1e-9) << i;
  }
  EXPECT_NE(hole->GetHandle(), 0);
  ASSERT_EQ(hole->GetParentCount(), 1);
  EXPECT_EQ(hole->GetParent(0), slab_);
  ASSERT_EQ(slab_->GetChildCount(), 1);
  EXPECT_EQ(slab_->GetChild(0), hole);
  EXPECT_EQ(hole->m_notAllowedWorkingMode, slab_->m_notAllowedWorkingMode);
  EXPECT_EQ(hole->m_layer, slab_->m_layer);
  // One step.
  EXPECT_EQ(plan_->GetUndoSize(), undo + 1);
  plan_->Undo();
  EXPECT_TRUE(Holes().empty());
  EXPECT_EQ(slab_->GetChildCount(), 0);
  // Redo must bring back the link to the slab as well as the hole, so both are counted again.
  plan_->Redo();
  ASSERT_EQ(Holes().size(), 1u);
  EXPECT_EQ(slab_->GetChildCount(), 1);
}

TEST_F(SHoleCommandTest, AClickOnTheSlabsHatchMeansTheSlab) {
  // A bitmap hatch is picked anywhere inside its area.
  auto* hatch = new CHatch(plan_);
  hatch->m_type = HATCH_TYPE_BITMAP;
  hatch->AssignHandle();
  plan_->GetObjectTable()->Add(hatch);
  hatch->LinkParent(slab_, true);
  hatch->FinishGeometry();
  hatch->RecomputeExtent();
  // Guards the scenario: if the pick gave the slab itself, the clicks below would never go through
  // the hatch.
  ASSERT_EQ(plan_->PickObjectOfKinds({1, 1}, {KIND_SLAB, KIND_HATCH}), hatch);
  SendCommand(kSlabHole);
  ClickAt(1, 1);
  ASSERT_NE(Command(), nullptr);
  EXPECT_EQ(Command()->GetTargetSlab(), slab_);
  ClickAt(3, 1);
  ClickAt(3, 3);
  ClickAt(1, 1);
  const std::vector<CDrawObject*> holes = Holes();
  ASSERT_EQ(holes.size(), 1u);
  EXPECT_EQ(holes[0]->GetParent(0), slab_);
}

TEST_F(SHoleCommandTest, EscapeDropsTheHoleInHand) {
  SendCommand(kSlabHole);
  ClickAt(1, 1);
  ClickAt(3, 1);
  MoveTo(3, 3);
  // Two vertices are fixed and a third follows the cursor when Escape arrives.
  Char(27);
  EXPECT_EQ(Command(), nullptr);
  EXPECT_TRUE(Holes().empty());
  EXPECT_EQ(slab_->GetChildCount(), 0);
}

}  // namespace
}  // namespace orv::testing
