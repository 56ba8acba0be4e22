// A ray trace in its result window of the program's main frame: Escape and its question, the warning for a display
// of few colours, and a small textured, shadowed and fogged scene against its golden image.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "foundation/ShellServices.h"
#include "model/3DScene.h"
#include "model/ObjectSettings.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/testing/Input.h"
#include "platform/testing/PlatformTest.h"
#include "render/RayTracer.h"
#include "render/RenderFrame.h"
#include "render/TextureTable.h"
#include "tests/render/ResultWindowFixture.h"
#include "tests/render/TestBitmaps.h"

namespace {

using orv::testing::PumpUntilIdle;

// A message that presses Escape when its window gets it: posted before a trace, it arrives while the trace hands
// out the messages waiting before its first row.
constexpr UINT kPressEscape = WM_APP + 17;

LRESULT CALLBACK EscapeWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kPressEscape) {
    orv::testing::KeyDown(VK_ESCAPE);
    return 0;
  }
  return ::DefWindowProcA(window, message, wParam, lParam);
}

class Raytrace : public orv::testing::ResultWindowTest {
 protected:
  void SetUp() override {
    ResultWindowTest::SetUp();
    CRenderSettings& s = g_objectSettings->m_render;
    s.m_imageWidth = 96;
    s.m_imageHeight = 72;
    s.m_cameraX = 3.2;
    s.m_cameraY = -3.5;
    s.m_cameraZ = 2.6;
    s.m_angleAboutX = -18;
    s.m_angleAboutY = 0;
    s.m_angleAboutZ = 40;
    s.m_shadows = 0;
    s.m_antiAlias = 0;
    s.m_fog = 0;
  }
  void TearDown() override {
    ::SetDisplayColorBits(32);
    if (escapeWindow_) ::DestroyWindow(escapeWindow_);
    ResultWindowTest::TearDown();
  }

  // Escape goes down once the trace has begun.
  void PressEscapeDuringTheTrace() {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = EscapeWindowProc;
    windowClass.hInstance = ::GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "RaytraceEscape";
    ::RegisterClassA(&windowClass);
    escapeWindow_ = ::CreateWindowA("RaytraceEscape", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(escapeWindow_, nullptr);
    ::PostMessageA(escapeWindow_, kPressEscape, 0, 0);
  }

  HWND escapeWindow_ = nullptr;
};

void AddBox(C3DScene& scene, double x, double y, double z, double side, double height, BYTE r, BYTE g, BYTE b,
            LPCSTR texture = nullptr) {
  scene.BeginGroup();
  const double X = x + side, Y = y + side, Z = z + height;
  const Point3D faces[6][4] = {
      {{x, y, z}, {X, y, z}, {X, Y, z}, {x, Y, z}}, {{x, y, Z}, {X, y, Z}, {X, Y, Z}, {x, Y, Z}},
      {{x, y, z}, {X, y, z}, {X, y, Z}, {x, y, Z}}, {{x, Y, z}, {X, Y, z}, {X, Y, Z}, {x, Y, Z}},
      {{x, y, z}, {x, Y, z}, {x, Y, Z}, {x, y, Z}}, {{X, y, z}, {X, Y, z}, {X, Y, Z}, {X, y, Z}},
  };
  for (const auto& quad : faces) {
    auto face = C3DFace::Create(4);
    for (int i = 0; i < 4; ++i) face->m_vertices[i] = quad[i];
    face->m_red = r;
    face->m_green = g;
    face->m_blue = b;
    scene.AddFace(std::move(face), texture, false);
  }
}

TEST_F(Raytrace, EscapeAsksWhetherToStopAndYesKeepsTheRowsDone) {
  struct Case {
    int answer;
    bool stopped;
  };
  for (const Case& c : {Case{IDNO, false}, Case{IDYES, true}}) {
    C3DScene scene(0, "RENDER");
    AddBox(scene, 0, 0, 0.5, 1, 1, 200, 120, 60);
    PressEscapeDuringTheTrace();
    orv::testing::ExpectMessageBox(c.answer, "Vazge");
    ::Raytrace(scene);
    orv::testing::KeyUp(VK_ESCAPE);
    EXPECT_EQ(orv::testing::PendingMessageBoxAnswers(), 0u);
    EXPECT_EQ(scene.m_abort, c.stopped ? 1 : 0);
    CRenderFrame* window = scene.m_resultWindow;
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->m_bitmap, nullptr);
    const std::vector<COLORREF> pixels = Picture(window);
    // The first row is the sky; the last is the ground unless the trace stopped after the first.
    EXPECT_NE(pixels[0], window->m_background);
    // The image's last pixel (the window may be wider than the image).
    const COLORREF last = pixels[static_cast<size_t>(scene.m_height - 1) * window->m_bitmapWidth + scene.m_width - 1];
    EXPECT_EQ(last == window->m_background, c.stopped);
    window->m_askToSave = 0;
    window->SendMessage(WM_CLOSE);
    PumpUntilIdle();
    ::DestroyWindow(escapeWindow_);
    escapeWindow_ = nullptr;
    ::UnregisterClassA("RaytraceEscape", ::GetModuleHandleA(nullptr));
  }
}

// An Escape pressed before the trace (one that closed the render sheet, say) asks nothing, whether the trace starts
// at once or after the scene is built behind the progress dialog.
TEST_F(Raytrace, AnEscapePressedBeforeTheTraceAsksNothing) {
  for (bool built : {false, true}) {
    SCOPED_TRACE(built ? "behind the progress dialog" : "at once");
    C3DScene scene(0, "RENDER");
    AddBox(scene, 0, 0, 0.5, 1, 1, 200, 120, 60);
    orv::testing::KeyDown(VK_ESCAPE);
    orv::testing::KeyUp(VK_ESCAPE);
    if (built)
      RaytraceWithProgress(scene, nullptr);
    else
      ::Raytrace(scene);
    EXPECT_TRUE(orv::testing::MessageBoxes().empty());
    EXPECT_EQ(scene.m_abort, 0);
    ASSERT_NE(scene.m_resultWindow, nullptr);
    scene.m_resultWindow->m_askToSave = 0;
    scene.m_resultWindow->SendMessage(WM_CLOSE);
    PumpUntilIdle();
  }
}

TEST_F(Raytrace, ADisplayOfFewerThan16BitsIsWarnedAbout) {
  for (int bits : {15, 16}) {
    ::SetDisplayColorBits(bits);
    C3DScene scene(0, "RENDER");
    const size_t before = orv::testing::MessageBoxes().size();
    if (bits < 16) orv::testing::ExpectMessageBox(IDOK, "65535");
    ::Raytrace(scene);
    EXPECT_EQ(orv::testing::PendingMessageBoxAnswers(), 0u);
    EXPECT_EQ(orv::testing::MessageBoxes().size() - before, bits < 16 ? 1u : 0u) << bits;
    EXPECT_EQ(scene.m_abort, 0);
    ASSERT_NE(scene.m_resultWindow, nullptr);
    scene.m_resultWindow->m_askToSave = 0;
    scene.m_resultWindow->SendMessage(WM_CLOSE);
    PumpUntilIdle();
  }
}

TEST_F(Raytrace, ATexturedShadowedFoggedSceneMatchesItsPicture) {
  std::filesystem::create_directory(ProgramPath("TEXTURES"));
  orv::testing::WriteBitmapFile(ProgramPath("TEXTURES/kare.bmp"),
                                orv::testing::EncodeBitmap(orv::testing::PatternBitmap24(8, 8)));
  WritePrivateProfileStringA(TEXTURE_TABLE_SECTION, "kare.bmp", "Kare,0.5",
                             TextureTablePath(ShellServices().ProgramFolder().c_str()).c_str());
  CRenderSettings& s = g_objectSettings->m_render;
  s.m_shadows = 1;
  s.m_fog = 1;
  s.m_fogMin = 4;
  s.m_fogMax = 16;
  s.m_antiAlias = 1;
  C3DScene scene(0, "RENDER");
  AddBox(scene, 0, 0, 0, 1, 1.5, 200, 120, 60, "kare.bmp");
  AddBox(scene, -1.5, 1.5, 0, 0.8, 0.8, 60, 90, 200);
  AddBox(scene, 1.5, 3, 0, 1, 2.5, 180, 180, 180);
  ::Raytrace(scene);
  ASSERT_NE(scene.m_resultWindow, nullptr);
  EXPECT_TRUE(PictureMatches(scene.m_resultWindow, "render/raytrace-textured-shadowed-fogged"));
}

}  // namespace
