// As a user meets it: a camera in the storey plan, a render command chosen from the menu bar, the camera picked
// in the render settings sheet and the sheet closed with "&Render"; the result window is titled by the camera and
// its storey, shows the building from the camera and, for OpenGL, follows the model in idle time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/ObjectSetWalk.h"
#include "model/ObjectKinds.h"
#include "model/ObjectSettings.h"
#include "model/Project.h"
#include "model/Story.h"
#include "platform/testing/Golden.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/WindowCapture.h"
#include "program/ProgramServices.h"
#include "render/Light.h"
#include "render/RenderFrame.h"
#include "resources/render.h"
#include "resources/shared.h"
#include "resources/shell.h"
#include "shell/MainFrame.h"
#include "structure/Column.h"
#include "tests/drafting/DialogItems.h"
#include "tests/program/ProgramFixture.h"
#include "tests/render/ResultWindowFixture.h"
#include "tests/shell/AppFixture.h"

namespace orv::testing {
namespace {

class RenderCameraScenario : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    InstallProgramServices();
    orv::platform::SetInitialShowCommand(SW_SHOWNORMAL);
    app_ = new COrvApp;
    app_->SetCurrentHandles();
    ASSERT_TRUE(app_->InitInstance());
    PumpUntilIdle();
    DismissSplash();
    frame_ = app_->mainFrame;
    ASSERT_NE(frame_, nullptr);
  }
  void TearDown() override {
    if (app_) {
      if (app_->mainFrame && ::IsWindow(app_->mainFrame->m_hWnd)) {
        for (int32_t i = 0; i < frame_->renderWindows.GetCount(); ++i)
          if (auto* w = dynamic_cast<CRenderFrame*>(static_cast<CCameraView*>(frame_->renderWindows.GetAt(i))))
            w->m_askToSave = 0;
        app_->mainFrame->DestroyWindow();
      }
      delete app_;
    }
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
    RemoveProgramServices();
    AppTest::TearDown();
  }

  COrvApp* app_ = nullptr;
  CMainFrame* frame_ = nullptr;
};

TEST_F(RenderCameraScenario, ACameraPickedInTheSheetTitlesAndAimsThePicture) {
  if (!GetOpenProject()) {
    frame_->SendMessage(WM_COMMAND, ID_NEW_PROJECT, 0);
    PumpUntilIdle();
  }
  CProject* project = GetOpenProject();
  ASSERT_NE(project, nullptr);
  CStory* storey = project->GetStory(0);
  ASSERT_NE(storey, nullptr);
  CDrawingWnd* plan = storey->GetWindow();
  ASSERT_NE(plan, nullptr);
  for (const Point2D& at : {Point2D{0, 0}, Point2D{4, 0}, Point2D{0, 4}, Point2D{4, 4}}) AddSquareColumn(plan, at);
  auto* camera = new CLight(plan, LIGHT_SUBTYPE_CAMERA);
  camera->m_position = {-3, -5, 1.6};
  camera->m_planAngle = 60;
  camera->m_number = 1;
  camera->AssignHandle();
  plan->GetObjectTable()->Add(camera);
  camera->RecomputeExtent();
  g_objectSettings->m_render.m_imageWidth = 160;
  g_objectSettings->m_render.m_imageHeight = 120;

  // The one camera is listed and selected; "&Render" takes it.
  ScriptModalDialog([](HWND sheet) { Press(sheet, IDC_RENDER_NOW); });
  ASSERT_TRUE(ChooseFromMenu(frame_, ID_PERSPECTIVE));
  EXPECT_EQ(PendingModalScripts(), 0u);
  ASSERT_EQ(frame_->renderWindows.GetCount(), 1);
  auto* window = dynamic_cast<CRenderFrame*>(static_cast<CCameraView*>(frame_->renderWindows.GetAt(0)));
  ASSERT_NE(window, nullptr);
  char title[256] = {};
  ::GetWindowTextA(window->m_hWnd, title, sizeof title);
  EXPECT_STREQ(title, "PERSPEKTİF, KAMERA 1, ZEMİN KAT");
  EXPECT_EQ(window->m_camera, camera);
  EXPECT_EQ(camera->GetRenderWindow(), static_cast<CCameraView*>(window));
  const CRenderSettings& r = g_objectSettings->m_render;
  EXPECT_EQ(r.m_cameraZ, 1.6 + storey->m_elevation);
  EXPECT_EQ(r.m_angleAboutZ, -30);
  ASSERT_NE(window->m_bitmap, nullptr);
  CClientDC client(window);
  HDC memory = ::CreateCompatibleDC(client.m_hDC);
  HGDIOBJ old = ::SelectObject(memory, window->m_bitmap->m_hObject);
  EXPECT_TRUE(MatchesGolden(memory, "program/render-camera-perspective"));
  ::SelectObject(memory, old);
  ::DeleteDC(memory);
}

}  // namespace
}  // namespace orv::testing

namespace orv::testing {
namespace {

// The OpenGL window of a two-storey project follows its camera: after a column moves, the next idle time shows it
// at its new place, and nothing else of the picture changes.
TEST_F(RenderCameraScenario, AnOpenGLWindowShowsAMovedColumnAfterTheNextIdleTime) {
  if (!GetOpenProject()) {
    frame_->SendMessage(WM_COMMAND, ID_NEW_PROJECT, 0);
    PumpUntilIdle();
  }
  CProject* project = GetOpenProject();
  ASSERT_NE(project, nullptr);
  CStory* upper = project->InsertStory(0, true);
  ASSERT_NE(upper, nullptr);
  upper->SetName("1. KAT");
  CStory* base = project->GetStory(1);
  ASSERT_NE(base, nullptr);
  CDrawingWnd* plan = base->GetWindow();
  ASSERT_NE(plan, nullptr);
  AddSquareColumn(plan, {0, 0});
  AddSquareColumn(plan, {4, 4});
  CLight* camera = orv::testing::AddCamera(plan, {-3, -5, 1.6}, 60, 2);
  CRenderSettings& r = g_objectSettings->m_render;
  r.m_imageWidth = 160;
  r.m_imageHeight = 120;
  r.m_openGLDrawMode = 2;
  r.m_fog = 0;

  ScriptModalDialog([](HWND sheet) { Press(sheet, IDC_RENDER_NOW); });
  ASSERT_TRUE(ChooseFromMenu(frame_, ID_OPENGL_RENDER));
  ASSERT_EQ(frame_->renderWindows.GetCount(), 1);
  auto* window = dynamic_cast<CRenderFrame*>(static_cast<CCameraView*>(frame_->renderWindows.GetAt(0)));
  ASSERT_NE(window, nullptr);
  ASSERT_NE(window->m_bitmap, nullptr);
  EXPECT_EQ(window->m_camera, camera);
  auto picture = [&]() {
    std::vector<COLORREF> pixels;
    CClientDC client(window);
    HDC memory = ::CreateCompatibleDC(client.m_hDC);
    HGDIOBJ old = ::SelectObject(memory, window->m_bitmap->m_hObject);
    for (int y = 0; y < window->m_bitmapHeight; ++y)
      for (int x = 0; x < window->m_bitmapWidth; ++x) pixels.push_back(::GetPixel(memory, x, y));
    ::SelectObject(memory, old);
    ::DeleteDC(memory);
    return pixels;
  };
  {
    CClientDC client(window);
    HDC memory = ::CreateCompatibleDC(client.m_hDC);
    HGDIOBJ old = ::SelectObject(memory, window->m_bitmap->m_hObject);
    EXPECT_TRUE(MatchesGolden(memory, "program/render-camera-opengl"));
    ::SelectObject(memory, old);
    ::DeleteDC(memory);
  }
  const std::vector<COLORREF> before = picture();

  // The column at (4, 4) moves one metre along x, as the move command leaves the model.
  CDrawObject* moved = nullptr;
  ForEach<CDrawObject>(plan->GetObjectTable(), [&](CDrawObject* object) {
    if (object->GetKind() == KIND_COLUMN && object->GetOrigin().x > 2) moved = object;
  });
  ASSERT_NE(moved, nullptr);
  moved->Move(1, 0, 0);
  static_cast<CColumn*>(moved)->m_anchor.x += 1;
  moved->RebuildGeometry();
  frame_->redrawPending = 1;
  PumpUntilIdle();
  // The application's idle time, as its message loop gives it when the queue is empty.
  app_->OnIdle(0);
  PumpUntilIdle();
  EXPECT_EQ(frame_->redrawPending, 0);
  const std::vector<COLORREF> after = picture();
  ASSERT_EQ(after.size(), before.size());
  const COLORREF background = before[0];
  int changed = 0, changedOnBackground = 0;
  for (size_t i = 0; i < before.size(); ++i) {
    if (before[i] == after[i]) continue;
    ++changed;
    // A change where neither picture shows anything but the background would be a change elsewhere.
    if (before[i] == background && after[i] == background) ++changedOnBackground;
  }
  EXPECT_GT(changed, 0);
  EXPECT_EQ(changedOnBackground, 0);
}

}  // namespace
}  // namespace orv::testing
