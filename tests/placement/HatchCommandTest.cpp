// Scenarios of the hatch command driven through the plan window's input: a slab's hatch made by one click that
// follows the slab's outline, a polygon closed near its first corner, the local undo down to the hatch's deletion,
// the hatch types of the command's words, and the cancel that leaves nothing.
#include "placement/HatchCommand.h"

#include <gtest/gtest.h>

#include <vector>

#include "drafting/Hatch.h"
#include "model/GeneralOptions.h"
#include "tests/placement/SlabEditFixture.h"

namespace orv::testing {
namespace {

constexpr UINT kHatch = 13420;
constexpr UINT kHatchUser = 13400;
constexpr UINT kHatchBitmap = 13430;
constexpr UINT kHatchCommandTestLocalUndo = 11540;
constexpr UINT kHatchCommandTestEscape = 27;

class HatchCommandTest : public SlabEditTest {
 protected:
  CHatchCommand* Command() const { return dynamic_cast<CHatchCommand*>(Running()); }
  std::vector<CDrawObject*> Hatches() const { return ObjectsOfKind(KIND_HATCH); }
  void LocalUndo() {
    plan_->SendMessage(WM_COMMAND, kHatchCommandTestLocalUndo, 0);
    PumpUntilIdle();
  }
  static void ExpectCorners(const CDrawObject* hatch, const std::vector<Point2D>& corners) {
    ASSERT_EQ(hatch->GetPointCount(), static_cast<int32_t>(corners.size()));
    for (size_t i = 0; i < corners.size(); ++i) {
      EXPECT_NEAR(hatch->m_x[i], corners[i].x, 1e-9) << i;
      EXPECT_NEAR(hatch->m_y[i], corners[i].y, 1e-9) << i;
    }
  }
};

TEST_F(HatchCommandTest, AClickInASlabHatchesItAtOnceAndTheHatchFollowsTheSlab) {
  CDrawObject* slab = Bay(0, 0, 5, 4);
  ASSERT_NE(slab, nullptr);
  const int32_t undo = plan_->GetUndoPosition();
  SendCommand(kHatch);
  ASSERT_NE(Command(), nullptr);
  EXPECT_EQ(Prompt(), "Tarama için döşeme seçin veya tarama poligonunu belirleyin.");
  ClickAt(2, 2);
  EXPECT_EQ(Command(), nullptr);
  const std::vector<CDrawObject*> hatches = Hatches();
  ASSERT_EQ(hatches.size(), 1u);
  auto* hatch = static_cast<CHatch*>(hatches[0]);
  EXPECT_EQ(hatch->m_type, HATCH_TYPE_LINES);
  ASSERT_EQ(hatch->GetParentCount(), 1);
  EXPECT_EQ(hatch->GetParent(0), slab);
  EXPECT_EQ(hatch->m_notAllowedWorkingMode, slab->m_notAllowedWorkingMode);
  // The boundary is the slab's outline, as the slab has it now and after it moves.
  ASSERT_EQ(hatch->GetPointCount(), slab->GetPointCount());
  for (int32_t i = 0; i < slab->GetPointCount(); ++i) {
    EXPECT_EQ(hatch->m_x[static_cast<size_t>(i)], slab->m_x[static_cast<size_t>(i)]);
    EXPECT_EQ(hatch->m_y[static_cast<size_t>(i)], slab->m_y[static_cast<size_t>(i)]);
  }
  EXPECT_FALSE(hatch->GetFill().empty());
  slab->Move(1, 0, 0);
  hatch->FinishGeometry();
  EXPECT_EQ(hatch->m_x[0], slab->m_x[0]);
  EXPECT_EQ(plan_->GetUndoPosition(), undo + 1);
  plan_->Undo();
  EXPECT_TRUE(Hatches().empty());
}

TEST_F(HatchCommandTest, APolygonClosesOnAClickNearItsFirstCornerOnceItHasThreeCorners) {
  SendCommand(kHatchUser);
  ASSERT_NE(Command(), nullptr);
  EXPECT_EQ(Command()->GetHatchType(), HATCH_TYPE_PATTERN);
  ClickAt(0, 0);
  EXPECT_EQ(Prompt(), "Tarama poligonunu belirleyin.");
  ClickAt(4, 0);
  // Near the first corner with two corners only: a further corner.
  ClickAt(0.1, 0);
  ASSERT_NE(Command(), nullptr);
  ExpectCorners(Command()->GetHatchInHand(), {{0, 0}, {4, 0}, {0.1, 0}});
  LocalUndo();
  ClickAt(4, 3);
  MoveTo(1, 3);
  ClickAt(0, 3);
  EXPECT_TRUE(Hatches().empty());
  // Within the pick tolerance of the first corner (a pixel is 5 cm here).
  const double nearby = plan_->GetPickTolerance() * 0.8;
  ClickAt(nearby, 0);
  EXPECT_EQ(Command(), nullptr);
  const std::vector<CDrawObject*> hatches = Hatches();
  ASSERT_EQ(hatches.size(), 1u);
  ExpectCorners(hatches[0], {{0, 0}, {4, 0}, {4, 3}, {0, 3}});
  EXPECT_EQ(static_cast<CHatch*>(hatches[0])->m_type, HATCH_TYPE_PATTERN);
  EXPECT_EQ(plan_->GetUndoSize(), 1);
  plan_->Undo();
  EXPECT_TRUE(Hatches().empty());
}

TEST_F(HatchCommandTest, TheLocalUndoTakesBackCornersOneByOneAndTheHatchAfterTheFirst) {
  SendCommand(kHatchBitmap);
  EXPECT_EQ(Command()->GetHatchType(), HATCH_TYPE_BITMAP);
  ClickAt(1, 1);
  ClickAt(5, 1);
  ClickAt(5, 4);
  ExpectCorners(Command()->GetHatchInHand(), {{1, 1}, {5, 1}, {5, 4}});
  LocalUndo();
  ExpectCorners(Command()->GetHatchInHand(), {{1, 1}, {5, 1}});
  LocalUndo();
  ExpectCorners(Command()->GetHatchInHand(), {{1, 1}});
  LocalUndo();
  EXPECT_EQ(Command()->GetHatchInHand(), nullptr);
  EXPECT_EQ(Command()->m_pointCount, 0);
  // Nothing to take back now; the next click starts a new polygon.
  LocalUndo();
  ClickAt(2, 2);
  ExpectCorners(Command()->GetHatchInHand(), {{2, 2}});
  Char(kHatchCommandTestEscape);
  EXPECT_EQ(Command(), nullptr);
  EXPECT_TRUE(Hatches().empty());
  EXPECT_EQ(plan_->GetUndoSize(), 0);
}

}  // namespace
}  // namespace orv::testing
