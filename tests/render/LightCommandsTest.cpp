// Lights and cameras under the commands: "MOVECAM" moves a real camera and one undo puts it back; a project holding
// a light and a camera is saved and read back.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/ObjectKinds.h"
#include "model/ObjectSettings.h"
#include "render/Light.h"
#include "tests/commands/CameraTestKinds.h"
#include "tests/drafting/DraftingFixture.h"

namespace orv::testing {
namespace {

// Drives the camera move through a running command and sends a light and a camera through a saved
// project. The command fixture puts a camera straight into the plan's object table; its test then
// feeds clicks and keys to the command and compares the camera with its starting values after the
// undo. The project fixture keeps the light class registered for the length of its test, and the
// test walks the reopened plan's object list to find what came back.
inline constexpr UINT kMoveCam = 13520;

class LightCommands : public CameraCommandsTest {
 protected:
  // The angle 90, the height 2.5 and the upward look 10 set here are the values the undo has to
  // bring back, so the checks in the test must change with them.
  CLight* Place(double x, double y) {
    auto* camera = new CLight(plan_, LIGHT_SUBTYPE_CAMERA);
    camera->AssignHandle();
    camera->SetPlanAngle(90);
    camera->SetLightPosition(Point3D{x, y, 2.5}, 10, 0);
    plan_->GetObjectTable()->Add(camera);
    camera->RecomputeExtent();
    return camera;
  }
};

TEST_F(LightCommands, MoveCamMovesARealCameraAndOneUndoPutsItBack) {
  const Point2D at = World(2, 2);
  CLight* camera = Place(at.x, at.y);
  CTestCameraView view;
  camera->SetRenderWindow(&view);
  frame_->StartCommand(plan_, kMoveCam);
  PumpUntilIdle();
  // The first click lands on the camera's own position to pick it; the second one, at the new
  // point, puts it down.
  ClickAt(at.x, at.y);
  const Point2D to = World(5, 4);
  MoveTo(to.x, to.y);
  // The keys raise the camera and its look while it is still being moved. Their step sizes are not
  // fixed here: the checks ask only for more than 2.5 and more than 10.
  KeyDown(VK_PRIOR);
  KeyDown(VK_UP);
  ClickAt(to.x, to.y);
  EXPECT_NEAR(camera->m_position.x, to.x, 1e-9);
  EXPECT_NEAR(camera->m_position.y, to.y, 1e-9);
  EXPECT_GT(camera->m_position.z, 2.5);
  EXPECT_GT(camera->m_upwardLookAngle, 10);
  // The view is drawn again at every step, keeping its scene while the camera moves.
  EXPECT_GT(view.keptRenders, 0);
  EXPECT_EQ(view.freedRenders, 0);
  plan_->Undo();
  EXPECT_NEAR(camera->m_position.x, at.x, 1e-9);
  EXPECT_NEAR(camera->m_position.y, at.y, 1e-9);
  EXPECT_NEAR(camera->m_position.z, 2.5, 1e-9);
  EXPECT_NEAR(camera->m_upwardLookAngle, 10, 1e-9);
  EXPECT_NEAR(camera->m_planAngle, 90, 1e-9);
  // The view is a local, while the camera stays in the plan, so the pointer is cleared before the
  // view goes. The checks above are EXPECTs, so a failed one still reaches this line.
  camera->SetRenderWindow(nullptr);
}

class LightProject : public DraftingProjectTest {
 protected:
  void SetUp() override {
    DraftingProjectTest::SetUp();
    CLight::Register();
  }
  // Undoes SetUp in reverse, so the class is registered only while the base fixture is set up.
  void TearDown() override {
    CLight::Unregister();
    DraftingProjectTest::TearDown();
  }
};

TEST_F(LightProject, AProjectHoldingALightAndACameraSavesAndReopens) {
  CDrawingWnd* plan = Plan(*project);
  auto* light = new CLight(plan, LIGHT_SUBTYPE_DIRECTED);
  light->m_position = {1, 2, 3};
  light->m_intensity = 6;
  auto* camera = new CLight(plan, LIGHT_SUBTYPE_CAMERA);
  camera->m_position = {-4, 5, 1.7};
  camera->m_leanAngle = 3;
  for (CLight* l : {light, camera}) {
    l->AssignHandle();
    plan->GetObjectTable()->Add(l);
  }
  const std::unique_ptr<CProject> loaded = RoundTripProjectFile();
  ASSERT_NE(loaded, nullptr);
  CDrawingWnd* read = Plan(*loaded);
  ASSERT_NE(read, nullptr);
  int lights = 0;
  CLight* readCamera = nullptr;
  CObjectSet* objects = read->GetObjectTable();
  CObjectSetNode* node = objects->GetFirstNode();
  // Stops at the count or at the end of the list, whichever comes first; objects that are not
  // lights are passed over.
  for (int32_t i = 0; i < objects->GetCount() && node; ++i, node = node->next) {
    auto* l = dynamic_cast<CLight*>(static_cast<CDrawObject*>(node->item));
    if (!l) continue;
    ++lights;
    if (l->GetSubtype() == LIGHT_SUBTYPE_CAMERA) readCamera = l;
  }
  EXPECT_EQ(lights, 2);
  ASSERT_NE(readCamera, nullptr);
  // Exact comparison is right even for 1.7, because the record stores all eight bytes of each
  // double.
  EXPECT_EQ(readCamera->m_position.x, -4);
  EXPECT_EQ(readCamera->m_position.z, 1.7);
  EXPECT_EQ(readCamera->m_leanAngle, 3);
}

}  // namespace
}  // namespace orv::testing
