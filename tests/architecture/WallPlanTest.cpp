// The wall in a storey plan window: golden pictures of L, T and X junctions with their hatch and plaster, and of a
// door in a wall with its symbol and label.
#include <gtest/gtest.h>

#include <array>

#include "architecture/DoorWindow.h"
#include "architecture/wall/Wall.h"
#include "platform/testing/Golden.h"
#include "platform/testing/WindowCapture.h"
#include "tests/architecture/DoorWindowTestSupport.h"
#include "tests/structure/AxisFixture.h"

namespace {

// Builds small wall arrangements in a storey plan, brings the window to a fixed size and view, and
// compares what it shows with a stored picture. The wall kind is registered for the length of a
// test, and new walls take their measures from the wall settings, so those are set before a wall
// is made. AddWall just places a wall; Matches then regenerates the plan and captures it, so all
// walls and openings have to be in place before it is called.
class WallPlan : public orv::testing::AxisTest {
 protected:
  void SetUp() override {
    AxisTest::SetUp();
    CWall::Register(true);
    // Half of the default thickness of 0.2, so the walls lie centred on their reference lines.
    g_objectSettings->m_wall.m_delta = 0.1;
  }
  void TearDown() override {
    CWall::Register(false);
    AxisTest::TearDown();
  }
  void AddWall(Point2D a, Point2D b) {
    auto* wall = new CWall(plan_, KIND_WALL);
    wall->SetNodeXY(0, a.x, a.y);
    wall->SetNodeXY(1, b.x, b.y);
    wall->AssignHandle();
    wall->NormalizeDirection();
    wall->AddToWindow(plan_, 0);
  }
  // The walls in the floor-plan view at two hundred pixels a metre, so that the plaster lines stand apart from the
  // outline.
  ::testing::AssertionResult Matches(const char* name, const std::array<double, 4>& view) {
    project_->m_workingMode = 0;
    project_->GetStory(0)->ShowPlanWindow(false);
    // The window size and the views go together: the door's view of 2.4 m by 2 m fills 480 by 400
    // at the same scale.
    plan_->MoveWindow(0, 0, 480, 400);
    orv::testing::PumpUntilIdle();
    plan_->RegenerateAll();
    plan_->ZoomWindow(view);
    // The repaint caused by the zoom has to be finished before the window is captured.
    orv::testing::PumpUntilIdle();
    return orv::testing::WindowMatchesGolden(plan_->m_hWnd, name);
  }
};

}  // namespace

TEST_F(WallPlan, TwoWallsInAnLMatchTheirPicture) {
  AddWall({0.5, 0.5}, {3.5, 0.5});
  AddWall({0.5, 0.5}, {0.5, 2.5});
  EXPECT_TRUE(Matches("architecture/wall-l-junction", {0, 0, 2, 2}));
}

TEST_F(WallPlan, ThreeWallsInATMatchTheirPicture) {
  AddWall({0.5, 0.5}, {2, 0.5});
  AddWall({2, 0.5}, {3.5, 0.5});
  AddWall({2, 0.5}, {2, 2.5});
  EXPECT_TRUE(Matches("architecture/wall-t-junction", {1, 0, 3, 2}));
}

TEST_F(WallPlan, FourWallsInAnXMatchTheirPicture) {
  // Two walls start at the centre and two end there, so the joint is worked out at both kinds of
  // end.
  const Point2D centre{2, 1.5};
  AddWall(centre, {3.5, 1.5});
  AddWall(centre, {2, 3});
  AddWall({0.5, 1.5}, centre);
  AddWall({2, 0}, centre);
  EXPECT_TRUE(Matches("architecture/wall-x-junction", {1, 0.5, 3, 2.5}));
}

TEST_F(WallPlan, ADoorInAPlasteredWallMatchesItsPicture) {
  g_objectSettings->m_wall.m_delta = 0.125;
  g_objectSettings->m_wall.m_thickness = 0.25;
  g_objectSettings->m_wall.m_plaster = 1;
  g_objectSettings->m_wall.m_plasterThickness = 0.02;
  CDoorWindow::Register(true);
  auto* wall = new CWall(plan_, KIND_WALL);
  wall->SetNodeXY(0, 0.5, 1);
  wall->SetNodeXY(1, 3.5, 1);
  wall->AssignHandle();
  wall->NormalizeDirection();
  wall->AddToWindow(plan_, 0);
  auto* door = new CDoorWindow(plan_);
  door->AssignHandle();
  door->SetEntityId("P3");
  door->m_definition = orv::testing::NewDoorDefinition();
  door->m_anchor = DOOR_ANCHOR_START;
  door->m_offset = 1;
  door->m_width = 0.9;
  door->m_height = 2.1;
  door->m_labelColor = 1;
  door->LinkParent(wall, true);
  plan_->GetObjectTable()->Add(door);
  EXPECT_TRUE(Matches("architecture/door-in-wall", {0.5, 0, 2.9, 2}));
  // The door kind is registered by this test alone and so is taken back here; EXPECT_TRUE does not
  // leave the test on a mismatch.
  CDoorWindow::Register(false);
}
