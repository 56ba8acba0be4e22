// As a user meets it: a camera in the storey plan, a render command chosen from the menu bar, the camera picked
// in the render settings sheet and the sheet closed with "&Render"; the result window is titled by the camera and
// its storey, shows the building from the camera and, for OpenGL, follows the model in idle time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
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
// at its new place, and nothing else of the picture changes: every pixel that changes lies where the column stood
// or stands now, as a pinhole projection from the camera places it.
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
  // Where a column standing at a point of the storey's plan shows, by a pinhole projection from the camera as the
  // OpenGL view sets it up: the eye at the camera, looking level along its plan angle, a vertical field of 45°
  // over the picture's height; the bounding box in pixels of the 40 × 40 column's eight corners, the storey's
  // 2.8 m high, and a pixel round it for the edges' anti-aliasing.
  const int width = window->m_bitmapWidth, height = window->m_bitmapHeight;
  const Point3D eye{r.m_cameraX, r.m_cameraY, r.m_cameraZ};
  const double angle = 60 * std::numbers::pi / 180;
  const Point3D forward{std::cos(angle), std::sin(angle), 0}, right{std::sin(angle), -std::cos(angle), 0};
  const double focal = 1 / std::tan(22.5 * std::numbers::pi / 180);
  const auto screenArea = [&](Point2D at) {
    RECT area{width, height, -1, -1};
    for (double dx : {-0.2, 0.2})
      for (double dy : {-0.2, 0.2})
        for (double z : {base->m_elevation, base->m_elevation + 2.8}) {
          const Point3D d{at.x + dx - eye.x, at.y + dy - eye.y, z - eye.z};
          const double depth = d.x * forward.x + d.y * forward.y;
          const double x = (d.x * right.x + d.y * right.y) / depth * focal * height / 2 + width / 2.0;
          const double y = height / 2.0 - d.z / depth * focal * height / 2;
          area.left = std::min<LONG>(area.left, static_cast<LONG>(std::floor(x)) - 1);
          area.right = std::max<LONG>(area.right, static_cast<LONG>(std::ceil(x)) + 1);
          area.top = std::min<LONG>(area.top, static_cast<LONG>(std::floor(y)) - 1);
          area.bottom = std::max<LONG>(area.bottom, static_cast<LONG>(std::ceil(y)) + 1);
        }
    return area;
  };
  const RECT old = screenArea({4, 4}), now = screenArea({5, 4});
  const auto inside = [](const RECT& area, int x, int y) {
    return x >= area.left && x <= area.right && y >= area.top && y <= area.bottom;
  };
  int changed = 0, elsewhere = 0, onlyOld = 0, onlyNew = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const size_t i = static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
      if (before[i] == after[i]) continue;
      ++changed;
      onlyOld += inside(old, x, y) && !inside(now, x, y) ? 1 : 0;
      onlyNew += inside(now, x, y) && !inside(old, x, y) ? 1 : 0;
      if (!inside(old, x, y) && !inside(now, x, y) && elsewhere++ == 0)
        ADD_FAILURE() << "the first pixel changed outside both columns' places: " << x << ", " << y;
    }
  EXPECT_EQ(elsewhere, 0) << changed << " pixels changed";
  // The column left the part of its old place it no longer covers and shows in the part of its new one.
  EXPECT_GT(onlyOld, 0);
  EXPECT_GT(onlyNew, 0);
}

}  // namespace
}  // namespace orv::testing
