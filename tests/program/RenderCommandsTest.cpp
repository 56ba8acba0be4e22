// The main frame's "Render" and "Perspektif" on an opened project of two storeys, and the live view of "DEFPATH",
// as the user meets them: each chosen from its item of the menu bar's "&3 Boyut" with the mouse.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "architecture/wall/Wall.h"
#include "commands/Command.h"
#include "foundation/ObjectSetWalk.h"
#include "model/DrawObject.h"
#include "model/DrawingWndHost.h"
#include "model/ObjectKinds.h"
#include "model/ObjectSettings.h"
#include "model/Project.h"
#include "model/Story.h"
#include "program/ProgramServices.h"
#include "platform/testing/ModalScript.h"
#include "render/Light.h"
#include "render/RenderFrame.h"
#include "resources/render.h"
#include "resources/shared.h"
#include "resources/shell.h"
#include "shell/DrawingWnd.h"
#include "shell/MainFrame.h"
#include "structure/Beam.h"
#include "structure/Column.h"
#include "structure/Slab.h"
#include "tests/drafting/DialogItems.h"
#include "tests/program/ProgramFixture.h"
#include "tests/render/ResultWindowFixture.h"

namespace {

using orv::testing::AddSquareColumn;
using orv::testing::PumpUntilIdle;

constexpr UINT kDefPathCommand = 13560;  // "DEFPATH"

class RenderCommands : public orv::testing::ResultWindowTest {
 protected:
  void SetUp() override {
    ResultWindowTest::SetUp();
    InstallProgramServices();
    CRenderSettings& s = g_objectSettings->m_render;
    s.m_imageWidth = 160;
    s.m_imageHeight = 120;
    s.m_shadows = 1;
    s.m_antiAlias = 1;
  }

  static void AddBeam(CDrawingWnd* plan, Point2D a, Point2D b) {
    auto* beam = new CBeam(plan, KIND_BEAM, BEAM_SUBTYPE_BEAM);
    beam->SetNodeXY(0, a.x, a.y);
    beam->SetNodeXY(1, b.x, b.y);
    beam->AssignHandle();
    beam->MakeLeftToRight();
    beam->AddToWindow(plan, 0);
  }
  static void AddSlab(CDrawingWnd* plan, std::initializer_list<Point2D> outline) {
    auto* slab = new CSlab(plan, SLAB_TYPE_FLOOR);
    slab->RemoveNodePoints(slab->GetPointCount());
    for (const Point2D& p : outline) slab->AppendNodePoint(p.x, p.y, 0);
    slab->AssignHandle();
    plan->GetObjectTable()->Add(slab);
    slab->RecomputeExtent();
  }
  static void AddWall(CDrawingWnd* plan, Point2D a, Point2D b) {
    auto* wall = new CWall(plan, KIND_WALL);
    wall->SetNodeXY(0, a.x, a.y);
    wall->SetNodeXY(1, b.x, b.y);
    wall->AssignHandle();
    wall->NormalizeDirection();
    wall->AddToWindow(plan, 0);
  }

  // Two storeys of 3 m: four columns, the beams between them, a slab and a wall on each; written to a file.
  std::string WriteTwoStoreys() {
    g_objectSettings->m_beam.m_thickness = 0.25;
    g_objectSettings->m_beam.m_delta = 0.125;
    g_objectSettings->m_beam.m_height = 0.5;
    g_objectSettings->m_wall.m_thickness = 0.2;
    g_objectSettings->m_wall.m_delta = 0.1;
    CProject project;
    project.InitNew("Bina");
    project.InsertStory(0, true);
    for (int32_t i = 0; i < 2; ++i) project.GetStory(i)->SetHeight(3);
    project.RecomputeElevations();
    for (int32_t s = 0; s < 2; ++s) {
      CDrawingWnd* plan = project.GetStory(s)->GetWindow();
      for (Point2D p : {Point2D{0, 0}, Point2D{5, 0}, Point2D{5, 4}, Point2D{0, 4}}) AddSquareColumn(plan, p);
      AddBeam(plan, {0, 0}, {5, 0});
      AddBeam(plan, {5, 0}, {5, 4});
      AddBeam(plan, {0, 4}, {5, 4});
      AddBeam(plan, {0, 0}, {0, 4});
      AddSlab(plan, {{0, 0}, {5, 0}, {5, 4}, {0, 4}});
      AddWall(plan, {0.2, 4}, {4.8, 4});
      plan->RegenerateAll();
    }
    // The camera the render settings sheet offers: in front of the building, looking down at it.
    CDrawingWnd* ground = project.GetStory(1)->GetWindow();
    auto* camera = new CLight(ground, LIGHT_SUBTYPE_CAMERA);
    camera->m_position = {-6, -9, 7};
    camera->m_planAngle = 52.3;
    camera->m_upwardLookAngle = -16;
    camera->m_number = 1;
    camera->AssignHandle();
    ground->GetObjectTable()->Add(camera);
    camera->RecomputeExtent();
    const std::string path = ProgramPath("bina.prj");
    EXPECT_TRUE(project.Write(path.c_str()));
    return path;
  }

  CRenderFrame* NewestResultWindow() const {
    CMainFrame* frame = app_->mainFrame;
    const int32_t count = frame->renderWindows.GetCount();
    if (count == 0) return nullptr;
    return dynamic_cast<CRenderFrame*>(static_cast<CCameraView*>(frame->renderWindows.GetAt(count - 1)));
  }
};

TEST_F(RenderCommands, RenderAndPerspectiveDrawTheOpenedProjectAndTheCameraPathFollowsItsCamera) {
  const std::string path = WriteTwoStoreys();
  CMainFrame* frame = app_->mainFrame;
  ASSERT_TRUE(frame->OpenProjectFile(path.c_str(), true));
  PumpUntilIdle();

  // The render settings sheet comes first; its "&Render" makes the picture from the camera it offers.
  orv::testing::ScriptModalDialog([](HWND sheet) { orv::testing::Press(sheet, IDC_RENDER_NOW); });
  ASSERT_TRUE(orv::testing::ChooseFromMenu(frame, ID_RENDER));
  CRenderFrame* traced = NewestResultWindow();
  ASSERT_NE(traced, nullptr);
  EXPECT_EQ(traced->m_mode, RENDER_MODE_RAYTRACE);
  EXPECT_EQ(traced->m_bitmapWidth, 160);
  EXPECT_TRUE(PictureMatches(traced, "program/render-command-two-storeys"));

  orv::testing::ScriptModalDialog([](HWND sheet) { orv::testing::Press(sheet, IDC_RENDER_NOW); });
  ASSERT_TRUE(orv::testing::ChooseFromMenu(frame, ID_PERSPECTIVE));
  CRenderFrame* wire = NewestResultWindow();
  ASSERT_NE(wire, nullptr);
  ASSERT_NE(wire, traced);
  EXPECT_EQ(wire->m_mode, RENDER_MODE_PERSPECTIVE);
  EXPECT_TRUE(PictureMatches(wire, "program/perspective-command-two-storeys"));

  // "DEFPATH" in the ground-floor plan: its live view is a ray trace that follows the path's camera.
  CProject* project = GetOpenProject();
  ASSERT_NE(project, nullptr);
  CDrawingWnd* plan = project->GetStory(project->GetStoryCount() - 1)->GetWindow();
  GetDrawingWndHost()->ShowFrame(plan, false);
  PumpUntilIdle();
  const int32_t before = frame->renderWindows.GetCount();
  ASSERT_TRUE(orv::testing::ChooseFromMenu(frame, kDefPathCommand));
  EXPECT_EQ(frame->renderWindows.GetCount(), before + 1);
  CRenderFrame* live = NewestResultWindow();
  ASSERT_NE(live, nullptr);
  EXPECT_EQ(live->m_mode, RENDER_MODE_RAYTRACE);
  ASSERT_NE(live->m_camera, nullptr);
  EXPECT_EQ(live->m_camera->GetSubtype(), LIGHT_SUBTYPE_CAMERA);
  EXPECT_EQ(live->m_camera->GetRenderWindow(), static_cast<CCameraView*>(live));
  ASSERT_NE(live->m_bitmap, nullptr);
  // Escape ends the command, which closes its view and deletes its camera.
  plan->SendMessage(WM_CHAR, VK_ESCAPE, 1);
  PumpUntilIdle();
  EXPECT_EQ(frame->renderWindows.GetCount(), before);
}

}  // namespace
