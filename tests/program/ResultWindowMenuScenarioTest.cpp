// The 3D menu's commands of the result windows as a person meets them, each chosen from its item of "&3 Boyut" with
// the mouse: "Kamera Taşı" carries the camera an OpenGL window follows and the window goes with it, "BMP Yükle" opens
// a picture file in a window of its size, and "BMP Kaydet" writes the active window's picture back, byte for byte.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "model/ObjectSettings.h"
#include "model/Project.h"
#include "model/Story.h"
#include "platform/system/Paths.h"
#include "platform/testing/ModalScript.h"
#include "render/Light.h"
#include "render/RenderFrame.h"
#include "resources/render.h"
#include "resources/shared.h"
#include "resources/shell.h"
#include "shell/DrawingWnd.h"
#include "tests/drafting/DialogItems.h"
#include "tests/program/ProgramFixture.h"
#include "tests/render/ResultWindowFixture.h"

namespace orv::testing {
namespace {

constexpr UINT kMenuScenarioMoveCamera = 13520;  // "Kamera Ta&şı"
constexpr int kMenuScenarioFileBox = 0x480;      // the file dialog's name box

// A 24-bit BMP file of the picture, bottom row first, as the result window writes one.
std::string Bmp24(int32_t width, int32_t height, uint32_t (*colour)(int32_t x, int32_t y)) {
  const uint32_t row = (static_cast<uint32_t>(width) * 24 + 31) / 32 * 4;
  const uint32_t image = row * static_cast<uint32_t>(height);
  std::string bytes = "BM";
  auto put = [&bytes](uint32_t value, int count) {
    for (int i = 0; i < count; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  };
  put(image + 54, 4);
  put(0, 4);
  put(54, 4);
  put(40, 4);
  put(static_cast<uint32_t>(width), 4);
  put(static_cast<uint32_t>(height), 4);
  put(1, 2);
  put(24, 2);
  put(0, 4);
  put(image, 4);
  for (int field = 0; field < 4; ++field) put(0, 4);  // resolutions, colours used and important
  for (int32_t y = height - 1; y >= 0; --y) {
    for (int32_t x = 0; x < width; ++x) put(colour(x, y), 3);  // blue, green, red
    for (uint32_t pad = static_cast<uint32_t>(width) * 3; pad < row; ++pad) bytes.push_back(0);
  }
  return bytes;
}

uint32_t MenuScenarioColour(int32_t x, int32_t y) {
  return static_cast<uint32_t>((x * 40) | ((y * 60) << 8) | ((200 - x * 10 - y) << 16));
}

class ResultWindowMenuScenario : public ProgramTest {
 protected:
  static void ChooseFile(const std::string& windowsPath) {
    ScriptModalDialog([windowsPath](HWND dialog) {
      ::SetDlgItemTextA(dialog, kMenuScenarioFileBox, windowsPath.c_str());
      Press(dialog, IDOK);
    });
  }
  CRenderFrame* Newest() const {
    const int32_t count = frame_->renderWindows.GetCount();
    if (count == 0) return nullptr;
    return dynamic_cast<CRenderFrame*>(static_cast<CCameraView*>(frame_->renderWindows.GetAt(count - 1)));
  }
};

TEST_F(ResultWindowMenuScenario, TheCameraMovedFromTheMenuTakesItsOpenGLWindowAlongAndUndoBringsItBack) {
  frame_->SendMessage(WM_COMMAND, ID_NEW_PROJECT, 0);
  Pump();
  CProject* project = GetOpenProject();
  ASSERT_NE(project, nullptr);
  CStory* storey = project->GetStory(0);
  storey->ShowPlanWindow(false);
  CDrawingWnd* plan = storey->GetWindow();
  ASSERT_NE(plan, nullptr);
  frame_->MDIActivate(plan);
  plan->MoveWindow(0, 0, 520, 380);
  Pump();
  RECT client;
  plan->GetClientRect(&client);
  // One metre is 20 pixels from (-10, -10).
  plan->ZoomWindow({-10, -10, -10 + client.right / 20.0, -10 + client.bottom / 20.0});
  plan->m_gridSnap = 0;
  plan->m_ortho = 0;
  frame_->ShowControlBar(frame_->GetCoordBox(), FALSE, FALSE);
  for (const Point2D& at : {Point2D{0, 0}, Point2D{4, 0}, Point2D{0, 4}, Point2D{4, 4}}) AddSquareColumn(plan, at);
  CLight* camera = orv::testing::AddCamera(plan, {-3, -5, 1.6}, 60, 1);
  CRenderSettings& render = g_objectSettings->m_render;
  render.m_imageWidth = 80;
  render.m_imageHeight = 60;
  render.m_openGLDrawMode = 2;
  render.m_fog = 0;

  ScriptModalDialog([](HWND sheet) { Press(sheet, IDC_RENDER_NOW); });
  ASSERT_TRUE(ChooseFromMenu(ID_OPENGL_RENDER));
  CRenderFrame* window = Newest();
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->m_camera, camera);
  window->SetWindowPos(nullptr, 540, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  frame_->MDIActivate(plan);
  plan->SetFocus();
  Pump();
  auto device = [&](double x, double y) {
    double dx = 0, dy = 0;
    plan->WorldToDevice(x, y, &dx, &dy);
    return POINT{static_cast<LONG>(std::lround(dx)), static_cast<LONG>(std::lround(dy))};
  };

  ASSERT_TRUE(ChooseFromMenu(kMenuScenarioMoveCamera));
  AdvanceClock(1000);
  Click(plan->m_hWnd, device(-3, -5));
  Pump();
  for (const Point2D& at : {Point2D{-3.5, -4.5}, Point2D{-4, -4}, Point2D{-5, -3}}) {
    MoveMouse(plan->m_hWnd, device(at.x, at.y));
    Pump();
  }
  // The window already looks from where the camera is carried.
  EXPECT_NEAR(window->m_settings.m_cameraX, camera->m_position.x, 1e-9);
  EXPECT_NEAR(window->m_settings.m_cameraY, camera->m_position.y, 1e-9);
  AdvanceClock(1000);
  Click(plan->m_hWnd, device(-5, -3));
  Pump();
  EXPECT_NEAR(camera->m_position.x, -5, 0.05);
  EXPECT_NEAR(camera->m_position.y, -3, 0.05);
  EXPECT_EQ(camera->m_planAngle, 60);

  // "U&ndo" from the menu puts it back.
  ASSERT_TRUE(ChooseFromMenu(13600));
  EXPECT_NEAR(camera->m_position.x, -3, 1e-9);
  EXPECT_NEAR(camera->m_position.y, -5, 1e-9);
}

TEST_F(ResultWindowMenuScenario, APictureOpenedWithBmpYukleIsSavedBackByteForByteWithBmpKaydet) {
  const std::string original = Bmp24(5, 3, MenuScenarioColour);
  {
    std::ofstream out(ProgramPath("giris.bmp"), std::ios::binary);
    out << original;
  }
  // Without a project: "BMP Yükle" needs none.
  ASSERT_EQ(GetOpenProject(), nullptr);
  ChooseFile(WindowsPathFromHost(ProgramPath("giris.bmp")));
  ASSERT_TRUE(ChooseFromMenu(ID_LOAD_BITMAP));
  EXPECT_EQ(PendingModalScripts(), 0u);
  auto* window = dynamic_cast<CRenderFrame*>(frame_->MDIGetActive());
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->m_fromFile, 1);
  EXPECT_EQ(window->m_bitmapWidth, 5);
  EXPECT_EQ(window->m_bitmapHeight, 3);

  ChooseFile(WindowsPathFromHost(ProgramPath("cikis.bmp")));
  ASSERT_TRUE(ChooseFromMenu(ID_SAVE_BITMAP));
  EXPECT_EQ(PendingModalScripts(), 0u);
  std::ifstream in(ProgramPath("cikis.bmp"), std::ios::binary);
  const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(saved.size(), 54u + 16 * 3) << "rows of 15 bytes padded to 16";
  EXPECT_EQ(saved, original);
}

// Only a result window's picture can be saved: with a storey plan active the item is there but runs nothing.
TEST_F(ResultWindowMenuScenario, BmpKaydetDoesNothingWithoutAResultWindow) {
  frame_->SendMessage(WM_COMMAND, ID_NEW_PROJECT, 0);
  Pump();
  ASSERT_NE(frame_->activeDrawingWindow, nullptr);
  ASSERT_GE(MenuTitleOf(frame_, ID_SAVE_BITMAP), 0);
  const int32_t windows = frame_->renderWindows.GetCount();
  // A file dialog would fail the test: no script waits for one.
  ASSERT_TRUE(ChooseFromMenu(ID_SAVE_BITMAP));
  EXPECT_EQ(frame_->renderWindows.GetCount(), windows);
  EXPECT_EQ(frame_->MDIGetActive(), static_cast<CWnd*>(frame_->activeDrawingWindow));
}

}  // namespace
}  // namespace orv::testing
