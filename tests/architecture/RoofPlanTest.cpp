// The roof in a storey plan window: a golden picture of a hip roof over an L-shaped outline with an overhang, its
// eaves, hips, valley and ridges in the roof's colour.
#include <gtest/gtest.h>

#include <array>

#include "architecture/Roof.h"
#include "platform/testing/Golden.h"
#include "platform/testing/WindowCapture.h"
#include "tests/structure/AxisFixture.h"

namespace {

class RoofPlan : public orv::testing::AxisTest {
 protected:
  void SetUp() override {
    AxisTest::SetUp();
    CRoof::Register(true);
  }
  void TearDown() override {
    CRoof::Register(false);
    AxisTest::TearDown();
  }
};

}  // namespace

TEST_F(RoofPlan, AnLShapedRoofWithAnOverhangMatchesItsPicture) {
  g_objectSettings->m_roof.m_offset = 0.5;
  g_objectSettings->m_roof.m_color = 1;
  auto* roof = new CRoof(plan_);
  roof->AssignHandle();
  const std::array<Point2D, 6> outline = {{{0, 0}, {10, 0}, {10, 4}, {4, 4}, {4, 8}, {0, 8}}};
  for (size_t i = 0; i < outline.size(); ++i) {
    const Point2D& a = outline[i];
    const Point2D& b = outline[(i + 1) % outline.size()];
    roof->AddEdge(a.x, a.y, b.x, b.y, 30);
  }
  roof->UpdatePoints();
  plan_->GetObjectTable()->Add(roof);
  project_->m_workingMode = 0;
  project_->GetStory(0)->ShowPlanWindow(false);
  plan_->MoveWindow(0, 0, 480, 400);
  orv::testing::PumpUntilIdle();
  plan_->RegenerateAll();
  plan_->ZoomWindow({-1, -1, 11, 9});
  orv::testing::PumpUntilIdle();
  EXPECT_TRUE(orv::testing::WindowMatchesGolden(plan_->m_hWnd, "architecture/roof-l-plan"));
}
