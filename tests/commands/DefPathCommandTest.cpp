// Tests of the command "DEFPATH" on the stand-in camera, path and render window, driven through the window's mouse
// and keys.
#include "commands/DefPathCommand.h"

#include <gtest/gtest.h>

#include <cmath>

#include "foundation/ObjectSetWalk.h"
#include "foundation/TextUtils.h"
#include "model/Story.h"
#include "tests/commands/CameraTestKinds.h"

#include "resources/commands.h"
namespace orv::testing {
namespace {

inline constexpr UINT kDefPath = 13560;

class DefPathCommandTest : public CameraCommandsTest {
 protected:
  CDefPathCommand* Command() const { return dynamic_cast<CDefPathCommand*>(Current()); }
  CTestCamera* Camera() const { return Command() ? static_cast<CTestCamera*>(Command()->GetCamera()) : nullptr; }
  std::vector<CTestCameraPath*> PathsInWindow() const {
    std::vector<CTestCameraPath*> paths;
    ForEach<CDrawObject>(plan_->GetObjectTable(), [&](CDrawObject* object) {
      if (object->GetKind() == KIND_CAMPATH) paths.push_back(static_cast<CTestCameraPath*>(object));
    });
    return paths;
  }
  void Start() {
    frame_->StartCommand(plan_, kDefPath);
    PumpUntilIdle();
  }
};

TEST_F(DefPathCommandTest, StartsACameraAtEyeHeightWithARaytracedViewFromIt) {
  project_->GetStory(0)->m_elevation = 3;
  g_objectSettings->m_render.m_cameraX = 77;
  Start();
  ASSERT_NE(Command(), nullptr);
  EXPECT_EQ(plan_->GetLastPrompt(), static_cast<UINT>(IDS_PROMPT_DEFPATH_POINTS));
  CTestCamera* camera = Camera();
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->subtype, 4);
  EXPECT_EQ(camera->position.x, 10);
  EXPECT_EQ(camera->position.y, -5);
  EXPECT_EQ(camera->position.z, 1.8);
  EXPECT_EQ(camera->m_planAngle, 90);
  // The camera is the command's alone.
  EXPECT_EQ(plan_->GetObjectTable()->Find(camera->GetHandle()), nullptr);
  // One scene, raytraced from the camera's eye over the storey's elevation, facing along its heading.
  EXPECT_EQ(services_.scenes, 1);
  EXPECT_EQ(services_.raytraces, 1);
  char title[SHORT_STRING_SIZE];
  LoadStringTo(IDS_DEFPATH_VIEW_TITLE, title);
  EXPECT_EQ(services_.title, title);
  ASSERT_EQ(services_.view.size(), 6u);
  EXPECT_EQ(services_.view[0], 10);
  EXPECT_EQ(services_.view[1], -5);
  EXPECT_DOUBLE_EQ(services_.view[2], 4.8);
  EXPECT_EQ(services_.view[5], 0);
  EXPECT_EQ(g_objectSettings->m_render.m_cameraX, 77);
  ASSERT_NE(camera->view, nullptr);
  EXPECT_EQ(camera->view->camera, camera);
}

TEST_F(DefPathCommandTest, EnterFinishesOnlyAfterFourKeyPointsAndTheSmoothPathHasWhatTheSamplerGives) {
  Start();
  CTestCamera* camera = Camera();
  ASSERT_NE(camera, nullptr);
  CTestCameraView* view = camera->view;
  const Point2D clicks[] = {World(0, 0), World(4, 0), World(4, 4), World(8, 4)};
  for (int i = 0; i < 3; ++i) ClickAt(clicks[i].x, clicks[i].y);
  // The camera went where the mouse took it, and its view was rendered again on the way, keeping the scene.
  EXPECT_NEAR(camera->position.x, clicks[2].x, 1e-9);
  EXPECT_NEAR(camera->position.y, clicks[2].y, 1e-9);
  EXPECT_GT(view->keptRenders, 0);
  EXPECT_EQ(view->freedRenders, 0);
  Char(13);
  ASSERT_NE(Command(), nullptr);
  EXPECT_TRUE(PathsInWindow().empty());

  ClickAt(clicks[3].x, clicks[3].y);
  const int32_t undoBefore = plan_->GetUndoSize();
  Char(13);
  EXPECT_EQ(Current(), Base());
  const std::vector<CTestCameraPath*> paths = PathsInWindow();
  ASSERT_EQ(paths.size(), 1u);
  const CTestCameraPath* path = paths[0];
  EXPECT_NE(path->GetHandle(), 0);
  ASSERT_EQ(path->keyframes.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(path->keyframes[i].x, clicks[i].x, 1e-9);
    EXPECT_NEAR(path->keyframes[i].y, clicks[i].y, 1e-9);
    EXPECT_EQ(path->keyframes[i].z, 1.8);
    EXPECT_EQ(path->keyframes[i].direction, 90);
  }
  // 5 x 4 = 20 asked: raised to a multiple of 4 it stays 20, six steps in each of the three spans, and the start.
  ASSERT_EQ(path->smooth.size(), 19u);
  EXPECT_NEAR(path->smooth.front().x, clicks[0].x, 1e-12);
  EXPECT_NEAR(path->smooth.front().y, clicks[0].y, 1e-12);
  EXPECT_NEAR(path->smooth.back().x, clicks[3].x, 1e-12);
  EXPECT_NEAR(path->smooth.back().y, clicks[3].y, 1e-12);
  // The temporary camera and its window are gone, and no undo step was made.
  EXPECT_EQ(g_camerasAlive, 0);
  EXPECT_TRUE(view->closed);
  EXPECT_EQ(plan_->GetUndoSize(), undoBefore);
}

TEST_F(DefPathCommandTest, HoldingAnArrowKeyTurnsFasterAfterFiveAndTenRepeats) {
  struct Case {
    UINT key;
    UINT repeat;
    double turn;    // of the plan angle
    double tilt;    // of the tilt
    double height;  // of the height
    double roll;
  };
  const Case cases[] = {
      {VK_LEFT, 1, 2, 0, 0, 0},    {VK_LEFT, 5, 2, 0, 0, 0},    {VK_LEFT, 6, 4, 0, 0, 0}, {VK_LEFT, 10, 4, 0, 0, 0},
      {VK_LEFT, 11, 6, 0, 0, 0},   {VK_RIGHT, 1, -2, 0, 0, 0},  {VK_UP, 11, 0, 6, 0, 0},  {VK_DOWN, 1, 0, -2, 0, 0},
      {VK_PRIOR, 6, 0, 0, 0.4, 0}, {VK_NEXT, 1, 0, 0, -0.2, 0}, {VK_HOME, 1, 0, 0, 0, 2}, {VK_END, 11, 0, 0, 0, -6},
  };
  Start();
  CTestCamera* camera = Camera();
  ASSERT_NE(camera, nullptr);
  for (const Case& c : cases) {
    const double plan = camera->m_planAngle, tilt = camera->tilt, z = camera->position.z, roll = camera->roll;
    const int renders = camera->view->keptRenders;
    KeyDown(c.key, c.repeat);
    // Angles stay in [0, 360): a step below 0 comes round from 360.
    const auto turned = [](double from, double by) { return std::fmod(from + by + 360, 360); };
    EXPECT_NEAR(camera->m_planAngle, turned(plan, c.turn), 1e-9) << c.key << " " << c.repeat;
    EXPECT_NEAR(camera->tilt, turned(tilt, c.tilt), 1e-9) << c.key << " " << c.repeat;
    EXPECT_NEAR(camera->roll, turned(roll, c.roll), 1e-9) << c.key << " " << c.repeat;
    EXPECT_NEAR(camera->position.z, z + c.height, 1e-9) << c.key << " " << c.repeat;
    EXPECT_EQ(camera->view->keptRenders, renders + 1);
  }
}

TEST_F(DefPathCommandTest, EscapeDiscardsEverything) {
  Start();
  ASSERT_NE(Camera(), nullptr);
  CTestCameraView* view = Camera()->view;
  ClickAt(0, 0);
  ClickAt(4, 0);
  const int32_t undoBefore = plan_->GetUndoSize();
  Char(27);
  EXPECT_EQ(Current(), Base());
  EXPECT_TRUE(PathsInWindow().empty());
  EXPECT_EQ(g_camerasAlive, 0);
  EXPECT_TRUE(view->closed);
  EXPECT_EQ(plan_->GetUndoSize(), undoBefore);
}

TEST_F(DefPathCommandTest, WithoutTheThreeDViewItEndsAtOnce) {
  SetRenderServices(nullptr);
  Start();
  EXPECT_EQ(Current(), Base());
  EXPECT_TRUE(PathsInWindow().empty());
  SetRenderServices(&services_);
}

}  // namespace
}  // namespace orv::testing
