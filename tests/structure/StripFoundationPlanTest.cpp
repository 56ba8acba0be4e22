// The strip foundation in a storey plan window: a regeneration keeps its joints and adds the slope lines, and a
// golden picture of foundations joined in an L and a T.
#include <gtest/gtest.h>

#include "foundation/Clipping.h"
#include "foundation/LinkedList.h"
#include "platform/testing/Golden.h"
#include "platform/testing/WindowCapture.h"
#include "structure/StripFoundation.h"
#include "tests/structure/AxisFixture.h"

namespace {

class StripFoundationPlan : public orv::testing::AxisTest {
 protected:
  void SetUp() override {
    AxisTest::SetUp();
    CStripFoundation::Register();
  }
  void TearDown() override {
    CStripFoundation::Unregister();
    AxisTest::TearDown();
  }
  CStripFoundation* AddFoundation(Point2D a, Point2D b) {
    auto* foundation = new CStripFoundation(plan_, KIND_STRIP_FOUNDATION);
    foundation->SetNodeXY(0, a.x, a.y);
    foundation->SetNodeXY(1, b.x, b.y);
    foundation->AssignHandle();
    foundation->MakeLeftToRight();
    foundation->AddToWindow(plan_, 0);
    return foundation;
  }
  static int32_t CountSide(const CLinkedList* list, int32_t side) {
    int32_t n = 0;
    for (int32_t i = 0; i < list->GetCount(); ++i) n += static_cast<const TaggedSegment*>(list->GetAt(i))->tag == side;
    return n;
  }
};

}  // namespace

TEST_F(StripFoundationPlan, ARegenerationKeepsTheJointsAndAddsTheSlopeLines) {
  g_objectSettings->m_stripFoundation.m_upperH1 = 0.2;
  CStripFoundation* along = AddFoundation({0, 0}, {5, 0});
  AddFoundation({0, 0}, {0, 4});
  for (int pass = 0; pass < 2; ++pass) {
    plan_->RegenerateAll();
    // The end lines at the joint are gone and the inner stem face ends at the mitre.
    EXPECT_EQ(0, CountSide(along->m_outline, 0)) << pass;
    EXPECT_NEAR(0.3, along->m_stemLeft.p1.x, 1e-9) << pass;
    // The left flanges slope: one hip line at the joint, none square to the axis at the free end.
    EXPECT_EQ(1, CountSide(along->GetSecondOutline(), 0)) << pass;
    EXPECT_EQ(2, CountSide(along->GetSecondOutline(), 2)) << pass;
  }
}

TEST_F(StripFoundationPlan, FoundationsJoinedInAnLAndATMatchTheirPicture) {
  project_->m_workingMode = -1;
  project_->GetStory(0)->ShowPlanWindow(false);
  plan_->MoveWindow(0, 0, 480, 400);
  orv::testing::PumpUntilIdle();
  g_objectSettings->m_stripFoundation.m_upperH1 = 0.2;
  g_objectSettings->m_stripFoundation.m_underH1 = 0.2;
  // A frame of four foundations with one across the middle, which meets the bottom and the top in a T.
  const struct {
    Point2D a, b;
    int32_t number;
  } footings[] = {{{0, 0}, {3, 0}, 1}, {{3, 0}, {6, 0}, 1}, {{6, 0}, {6, 5}, 2}, {{0, 5}, {3, 5}, 3},
                  {{3, 5}, {6, 5}, 3}, {{0, 0}, {0, 5}, 4}, {{3, 0}, {3, 5}, 5}};
  for (const auto& f : footings) {
    plan_->m_nameCounters[COUNTER_STRIP_FOUNDATION] = f.number;
    AddFoundation(f.a, f.b);
  }
  plan_->RegenerateAll();
  plan_->ZoomWindow({-1.5, -1.5, 7.5, 6.5});
  orv::testing::PumpUntilIdle();
  EXPECT_TRUE(orv::testing::WindowMatchesGolden(plan_->m_hWnd, "structure/strip-foundations"));
}

TEST_F(StripFoundationPlan, ASplitAtAnInnerNodePushesItsEndEditRecord) {
  CStripFoundation* foundation = AddFoundation({0, 0}, {4, 0});
  plan_->RegenerateAll();
  CNode* middle = plan_->FindOrCreateNode(2, 0);
  CDrawObject* piece = foundation->SplitAt(middle, 1);
  ASSERT_NE(nullptr, piece);
  EXPECT_EQ(1, plan_->GetUndoSize());
  plan_->Undo();
  // The end goes back to its old node; the piece stays for the caller's own records to remove.
  EXPECT_NE(middle->GetId(), foundation->m_nodeIds[1]);
  double x = 0, y = 0;
  foundation->GetNodeXY(1, &x, &y);
  EXPECT_EQ(4.0, x);
}
