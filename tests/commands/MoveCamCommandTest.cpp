// Tests of the command "MOVECAM" on the stand-in camera and render window, driven through the window's mouse and
// keys.
#include "commands/MoveCamCommand.h"

#include <gtest/gtest.h>

#include "shell/MainFrame.h"
#include "tests/commands/CameraTestKinds.h"

#include "resources/commands.h"
namespace orv::testing {
namespace {

// Drives the camera command with simulated clicks, moves and keys, and reads the camera's own
// fields after each step. The fixture puts cameras or lights into the active plan, optionally with
// a test view that counts redraws, and starts the command. A test then picks a camera, moves it,
// and either sets it down with a second click or cancels. Position, hidden status and undo size
// are compared with values noted before the final step.
inline constexpr UINT kMoveCam = 13520;

class MoveCamCommandTest : public CameraCommandsTest {
 protected:
  // A light or camera of the window at the point, 2.5 m up, facing +y, with a window following it when asked.
  CTestCamera* Place(double x, double y, int32_t subtype = 4, bool withView = true) {
    auto* camera = new CTestCamera(plan_, subtype);
    camera->AssignHandle();
    camera->SetPlanAngle(90);
    camera->SetLightPosition(Point3D{x, y, 2.5}, 10, 0);
    plan_->GetObjectTable()->Add(camera);
    camera->RecomputeExtent();
    if (withView) {
      // The fixture owns the view and the camera keeps only a plain pointer to it. Holding views
      // by unique_ptr keeps that pointer valid when the vector grows.
      views_.push_back(std::make_unique<CTestCameraView>());
      views_.back()->camera = camera;
      camera->view = views_.back().get();
    }
    return camera;
  }
  CMoveCamCommand* Command() const { return dynamic_cast<CMoveCamCommand*>(Current()); }
  void Start() {
    frame_->StartCommand(plan_, kMoveCam);
    PumpUntilIdle();
  }
  static void ExpectAt(const CTestCamera* camera, double x, double y, double z, double plan, double tilt) {
    EXPECT_NEAR(camera->position.x, x, 1e-9);
    EXPECT_NEAR(camera->position.y, y, 1e-9);
    EXPECT_NEAR(camera->position.z, z, 1e-9);
    EXPECT_NEAR(camera->m_planAngle, plan, 1e-9);
    EXPECT_NEAR(camera->tilt, tilt, 1e-9);
  }

  std::vector<std::unique_ptr<CTestCameraView>> views_;
};

TEST_F(MoveCamCommandTest, MovesAPickedCameraRaisesItByPageUpAndOneUndoPutsItBack) {
  const Point2D at = World(2, 2);
  CTestCamera* camera = Place(at.x, at.y);
  CTestCameraView* view = camera->view;
  Start();
  ASSERT_NE(Command(), nullptr);
  EXPECT_EQ(plan_->GetLastPrompt(), static_cast<UINT>(IDS_PROMPT_MOVECAM_PICK));
  ClickAt(at.x, at.y);
  ASSERT_EQ(Command()->GetCamera(), camera);
  EXPECT_TRUE(camera->HasStatus(OBJECT_HIDDEN));
  EXPECT_EQ(plan_->GetLastPrompt(), static_cast<UINT>(IDS_PROMPT_MOVECAM_TARGET));

  const Point2D to = World(5, 4);
  MoveTo(to.x, to.y);
  ExpectAt(camera, to.x, to.y, 2.5, 90, 10);
  // Each step draws the view again from the scene it keeps while the camera moves.
  EXPECT_GT(view->keptRenders, 0);
  // The mouse move may redraw more than once, so its count is only a base: the three key presses
  // must add exactly three.
  const int renders = view->keptRenders;
  KeyDown(VK_PRIOR);
  KeyDown(VK_PRIOR);
  KeyDown(VK_LEFT);
  // Each page-up press raises the camera by 0.2, so two take it from 2.5 to 2.9. The left arrow
  // turns the plan angle by 2, from 90 to 92.
  ExpectAt(camera, to.x, to.y, 2.9, 92, 10);
  EXPECT_EQ(view->keptRenders, renders + 3);
  EXPECT_EQ(view->freedRenders, 0);

  // Cleared so that the 1 expected below comes from the placing click and not from an earlier
  // step.
  if (CMainFrame* frame = GetProgramMainFrame()) frame->redrawPending = 0;
  const int32_t undoBefore = plan_->GetUndoSize();
  ClickAt(to.x, to.y);
  EXPECT_EQ(Current(), Base());
  EXPECT_FALSE(camera->HasStatus(OBJECT_HIDDEN));
  ExpectAt(camera, to.x, to.y, 2.9, 92, 10);
  EXPECT_EQ(plan_->GetUndoSize(), undoBefore + 1);
  if (CMainFrame* frame = GetProgramMainFrame()) {
    EXPECT_EQ(frame->redrawPending, 1);
  }

  plan_->Undo();
  ExpectAt(camera, at.x, at.y, 2.5, 90, 10);
  plan_->Redo();
  ExpectAt(camera, to.x, to.y, 2.9, 92, 10);
}

TEST_F(MoveCamCommandTest, ClicksBesideEveryCameraOrOnALightTakeNothing) {
  CTestCamera* light = Place(0, 0, 1);
  Start();
  ClickAt(-5, 5);
  EXPECT_EQ(Command()->GetCamera(), nullptr);
  ClickAt(0, 0);
  // A refused click must leave the command running, with no camera taken and no point counted.
  ASSERT_NE(Command(), nullptr);
  EXPECT_EQ(Command()->GetCamera(), nullptr);
  EXPECT_FALSE(light->HasStatus(OBJECT_HIDDEN));
  EXPECT_EQ(Command()->m_pointCount, 0);
}

TEST_F(MoveCamCommandTest, EscapePutsThePickedCameraBackWithoutAnUndoStep) {
  const Point2D at = World(2, 2);
  CTestCamera* camera = Place(at.x, at.y);
  Start();
  ClickAt(at.x, at.y);
  MoveTo(6, 6);
  KeyDown(VK_UP);
  KeyDown(VK_NEXT);
  // Read after the pick, the move and the keys, so the comparison below isolates what Escape
  // records.
  const int32_t undoBefore = plan_->GetUndoSize();
  Char(27);
  EXPECT_EQ(Current(), Base());
  ExpectAt(camera, at.x, at.y, 2.5, 90, 10);
  EXPECT_FALSE(camera->HasStatus(OBJECT_HIDDEN));
  EXPECT_EQ(plan_->GetUndoSize(), undoBefore);
}

TEST_F(MoveCamCommandTest, KeysAreLeftToTheWindowForACameraWithoutARenderWindow) {
  const Point2D at = World(2, 2);
  CTestCamera* camera = Place(at.x, at.y, 4, false);
  Start();
  ClickAt(at.x, at.y);
  ASSERT_EQ(Command()->GetCamera(), camera);
  // With no view attached, neither height nor angle may change, though the same keys move a camera
  // that has one.
  KeyDown(VK_PRIOR);
  KeyDown(VK_LEFT);
  ExpectAt(camera, at.x, at.y, 2.5, 90, 10);
}

}  // namespace
}  // namespace orv::testing
