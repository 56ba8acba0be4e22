// The single footing in a storey plan window: it follows its turned column through a regeneration, draws its lines
// in their pens with its name and size, and matches its picture.
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/Clipping.h"
#include "foundation/LinkedList.h"
#include "platform/testing/Golden.h"
#include "platform/testing/WindowCapture.h"
#include "structure/SingleFooting.h"
#include "tests/structure/ColumnFixture.h"

namespace {

class SingleFootingPlan : public orv::testing::ColumnTest {
 protected:
  void SetUp() override {
    ColumnTest::SetUp();
    CSingleFooting::Register();
  }
  void TearDown() override {
    CSingleFooting::Unregister();
    ColumnTest::TearDown();
  }
  // A footing placed under the column as the footing command places it.
  CSingleFooting* AddFooting(CColumn* column, double width, double height) {
    auto* footing = new CSingleFooting(plan_);
    footing->AddNodePoints(3);
    footing->m_width = width;
    footing->m_height = height;
    footing->m_placement = 0;
    footing->AssignHandle();
    footing->LinkParent(column, false);
    footing->TakeColumnFrame(*column);
    footing->ApplyPlacement();
    plan_->GetObjectTable()->Add(footing);
    return footing;
  }
};

}  // namespace

TEST_F(SingleFootingPlan, ARegenerationMovesTheFootingWithItsColumn) {
  CColumn* column = AddRectangle({1, 1}, 0.3, 0.6, 0, 0);
  CSingleFooting* footing = AddFooting(column, 1.5, 1.5);
  plan_->RegenerateAll();
  EXPECT_NEAR(0.4, footing->m_x[0], 1e-9);
  column->SetPlanAngle(30);
  plan_->RegenerateAll();
  EXPECT_EQ(30, footing->m_planAngle);
  // The footing's centre stays on the column's centre, turned about the node.
  const double cx = (footing->m_x[0] + footing->m_x[2]) / 2, cy = (footing->m_y[0] + footing->m_y[2]) / 2;
  const double colX = (column->m_x[0] + column->m_x[2]) / 2, colY = (column->m_y[0] + column->m_y[2]) / 2;
  EXPECT_NEAR(colX, cx, 1e-9);
  EXPECT_NEAR(colY, cy, 1e-9);
  EXPECT_EQ(12, footing->m_outline->GetCount());
}

TEST_F(SingleFootingPlan, AFootingUnderATurnedColumnMatchesItsPicture) {
  project_->m_workingMode = -1;
  project_->GetStory(0)->ShowPlanWindow(false);
  plan_->MoveWindow(0, 0, 480, 400);
  orv::testing::PumpUntilIdle();
  CColumn* column = AddRectangle({2, 2}, 0.3, 0.6, 0.15, 0.3, 30);
  column->SetEntityId("S1");
  AddFooting(column, 1.8, 1.5)->SetEntityId("T1");
  plan_->RegenerateAll();
  plan_->ZoomWindow({0, 0, 4, 3.6});
  orv::testing::PumpUntilIdle();
  EXPECT_TRUE(orv::testing::WindowMatchesGolden(plan_->m_hWnd, "structure/single-footing"));
}
