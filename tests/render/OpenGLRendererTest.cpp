// The OpenGL renderer: scenes of a few boxes read back through the platform and compared with golden images in the
// three draw modes, with fog, with a concave face and a face with a hole; the Part's cases: a black face drawn
// white, the texture sizes, the quick preview, presenting directly, a refused pixel format, a red texture.
#include "render/OpenGLRenderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/ColourPalette.h"
#include "model/3DScene.h"
#include "model/ObjectSettings.h"
#include "platform/opengl/OpenGL.h"
#include "platform/testing/Golden.h"
#include "platform/testing/WindowCapture.h"
#include "render/RenderFrame.h"
#include "render/RenderLayerServices.h"
#include "render/Texture.h"
#include "shell/MainFrame.h"
#include "tests/shell/AppFixture.h"

namespace orv::testing {
namespace {

class OpenGLRenderer : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    InstallRenderLayerServices();
    orv::platform::SetInitialShowCommand(SW_SHOWNORMAL);
    app_ = new COrvApp;
    app_->SetCurrentHandles();
    ASSERT_TRUE(app_->InitInstance());
    PumpUntilIdle();
    DismissSplash();
    frame_ = app_->mainFrame;
    ASSERT_NE(frame_, nullptr);
    CRenderSettings& r = g_objectSettings->m_render;
    r.m_imageWidth = 160;
    r.m_imageHeight = 120;
    // From (-6, -8, 3) towards the origin, a little downwards.
    r.m_cameraX = -6;
    r.m_cameraY = -8;
    r.m_cameraZ = 3;
    r.m_angleAboutZ = -36.87;
    r.m_angleAboutX = -12;
    r.m_angleAboutY = 0;
    r.m_night = 0;
    r.m_fog = 0;
    r.m_openGLDrawMode = 2;
    r.m_openGLShading = 0;
    r.m_openGLTextureMode = 2;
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
    RemoveRenderLayerServices();
    orv::platform::ResetOpenGL();
    AppTest::TearDown();
  }

  // A closed box of the palette colour over the rectangle, from z0 to z1.
  static void AddBox(C3DScene& scene, double x0, double y0, double x1, double y1, double z0, double z1, int color) {
    scene.BeginGroup();
    const Point2D corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    for (int i = 0; i < 4; ++i) C3DFace::MakeQuad(nullptr, corners[i], corners[(i + 1) % 4], z0, z1, &scene, color);
    for (double z : {z0, z1}) {
      auto face = C3DFace::Create(4);
      for (int i = 0; i < 4; ++i) face->m_vertices[static_cast<size_t>(i)] = Point3D{corners[i].x, corners[i].y, z};
      face->m_rectangular = 1;
      ColorIndexToRGB(color, face->m_red, face->m_green, face->m_blue);
      scene.AddFace(std::move(face), nullptr, false);
    }
  }
  // A flat polygon at the height, with holes, in the colour.
  static C3DFace* AddPolygon(C3DScene& scene, const std::vector<Point2D>& outline, double z, BYTE r, BYTE g, BYTE b,
                             const std::vector<std::vector<Point2D>>& holes = {}) {
    scene.BeginGroup();
    scene.GetCurrentGroup()->m_closed = 0;
    auto face = C3DFace::Create(static_cast<int32_t>(outline.size()));
    for (size_t i = 0; i < outline.size(); ++i) face->m_vertices[i] = Point3D{outline[i].x, outline[i].y, z};
    face->m_red = r;
    face->m_green = g;
    face->m_blue = b;
    for (const auto& h : holes) {
      auto hole = CreateFaceHole(static_cast<int32_t>(h.size()));
      for (size_t i = 0; i < h.size(); ++i) hole->m_vertices[i] = Point3D{h[i].x, h[i].y, z};
      AddFaceHole(std::move(hole), face.get());
    }
    return scene.AddFace(std::move(face), nullptr, false);
  }
  static void AddBoxes(C3DScene& scene) {
    scene.BeginStorey();
    AddBox(scene, -1, -1, 1, 1, 0, 2, 1);
    AddBox(scene, 2, -1, 3, 0, 0, 1, 3);
    AddBox(scene, -3, 1, -2, 3, 0, 3, 5);
  }
  CRenderFrame* Render(C3DScene& scene) {
    RenderOpenGL(scene, nullptr, true);
    PumpUntilIdle();
    if (scene.m_resultWindow) scene.m_resultWindow->m_askToSave = 0;
    return scene.m_resultWindow;
  }
  // The window's picture, row by row.
  static std::vector<COLORREF> Picture(CRenderFrame* window) {
    std::vector<COLORREF> pixels;
    CClientDC client(window);
    HDC memory = ::CreateCompatibleDC(client.m_hDC);
    HGDIOBJ old = ::SelectObject(memory, window->m_bitmap->m_hObject);
    for (int y = 0; y < window->m_bitmapHeight; ++y)
      for (int x = 0; x < window->m_bitmapWidth; ++x) pixels.push_back(::GetPixel(memory, x, y));
    ::SelectObject(memory, old);
    ::DeleteDC(memory);
    return pixels;
  }
  static ::testing::AssertionResult PictureMatches(CRenderFrame* window, const std::string& name) {
    CClientDC client(window);
    HDC memory = ::CreateCompatibleDC(client.m_hDC);
    HGDIOBJ old = ::SelectObject(memory, window->m_bitmap->m_hObject);
    ::testing::AssertionResult result = MatchesGolden(memory, name);
    ::SelectObject(memory, old);
    ::DeleteDC(memory);
    return result;
  }
  static COLORREF PixelOf(CRenderFrame* window, int x, int y) {
    CClientDC client(window);
    HDC memory = ::CreateCompatibleDC(client.m_hDC);
    HGDIOBJ old = ::SelectObject(memory, window->m_bitmap->m_hObject);
    const COLORREF colour = ::GetPixel(memory, x, y);
    ::SelectObject(memory, old);
    ::DeleteDC(memory);
    return colour;
  }

  COrvApp* app_ = nullptr;
  CMainFrame* frame_ = nullptr;
};

// The three draw modes, flat and smooth, with and without fog.
TEST_F(OpenGLRenderer, TheDrawModesMatchTheirGoldenImages) {
  const struct {
    int drawMode, shading;
    bool fog;
    const char* name;
  } cases[] = {{0, 0, false, "render/opengl-wireframe"},
               {1, 0, false, "render/opengl-hidden-line"},
               {2, 0, false, "render/opengl-solid-flat"},
               {2, 1, true, "render/opengl-solid-smooth-fog"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CRenderSettings& r = g_objectSettings->m_render;
    r.m_openGLDrawMode = c.drawMode;
    r.m_openGLShading = c.shading;
    r.m_fog = c.fog ? 1 : 0;
    r.m_fogMin = 5;
    r.m_fogMax = 20;
    r.m_fogColor = 8;
    C3DScene scene(RENDER_MODE_OPENGL, "OPENGL");
    AddBoxes(scene);
    CRenderFrame* window = Render(scene);
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->m_bitmap, nullptr);
    EXPECT_EQ(window->m_bitmapWidth, 160);
    EXPECT_TRUE(PictureMatches(window, c.name));
    // Without fog the background is black.
    if (!c.fog) {
      EXPECT_EQ(PixelOf(window, 1, 1), RGB(0, 0, 0));
    }
    window->SendMessage(WM_CLOSE);
    PumpUntilIdle();
  }
}

// A concave face and a face with a hole go through the tessellator: the hole shows the background.
TEST_F(OpenGLRenderer, ConcaveFacesAndHolesAreTessellated) {
  CRenderSettings& r = g_objectSettings->m_render;
  r.m_cameraX = 0;
  r.m_cameraY = 0;
  r.m_cameraZ = 10;
  r.m_angleAboutZ = 0;
  r.m_angleAboutX = -90;  // straight down
  C3DScene scene(RENDER_MODE_OPENGL, "OPENGL");
  scene.BeginStorey();
  AddPolygon(scene, {{-3, -2}, {-0.5, -2}, {-0.5, 2}, {-1.75, 0}, {-3, 2}}, 0, 200, 40, 40);
  AddPolygon(scene, {{0.5, -2}, {3, -2}, {3, 2}, {0.5, 2}}, 0, 40, 200, 40, {{{1.25, -0.75}, {2.25, -0.75}, {2.25, 0.75}, {1.25, 0.75}}});
  CRenderFrame* window = Render(scene);
  ASSERT_NE(window, nullptr);
  ASSERT_NE(window->m_bitmap, nullptr);
  EXPECT_TRUE(PictureMatches(window, "render/opengl-tessellated"));
}

// A face darker than 5 on every channel is drawn white; (4, 4, 200) keeps its colour.
TEST_F(OpenGLRenderer, ABlackFaceIsDrawnWhite) {
  const struct {
    BYTE r, g, b;
    BYTE expectedR, expectedG, expectedB;
  } cases[] = {{0, 0, 0, 255, 255, 255}, {4, 4, 4, 255, 255, 255}, {4, 4, 200, 4, 4, 200}};
  for (const auto& c : cases) {
    C3DScene scene(RENDER_MODE_OPENGL, "OPENGL");
    scene.BeginStorey();
    C3DFace* face = AddPolygon(scene, {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}, 0, c.r, c.g, c.b);
    g_objectSettings->m_render.m_openGLDrawMode = 0;
    CRenderFrame* window = Render(scene);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(face->m_red, c.expectedR);
    EXPECT_EQ(face->m_green, c.expectedG);
    EXPECT_EQ(face->m_blue, c.expectedB);
    window->SendMessage(WM_CLOSE);
    PumpUntilIdle();
  }
}

// The texture side: the largest power of two not above the smaller side, capped by the setting.
TEST_F(OpenGLRenderer, TexturesAreScaledToASquareOfAPowerOfTwo) {
  const struct {
    int32_t width, height, power, side;
  } cases[] = {{100, 60, 7, 32}, {256, 256, 7, 128}, {64, 64, 7, 64}, {1000, 900, 12, 512}, {5, 3, 7, 2}};
  for (const auto& c : cases) EXPECT_EQ(TextureSideGL(c.width, c.height, c.power), c.side) << c.width;
  // Scaling needs a context: the main frame's.
  HDC dc = ::GetDC(frame_->m_hWnd);
  ASSERT_TRUE(ChoosePixelFormatGL(dc));
  HGLRC context = wglCreateContext(dc);
  ASSERT_TRUE(wglMakeCurrent(dc, context));
  CTexture wide;
  wide.m_width = 100;
  wide.m_height = 60;
  wide.m_is24Bit = 1;
  wide.m_failed = 0;
  wide.m_rowSize = 300;
  wide.m_pixels.assign(300 * 60, 90);
  PrepareTextureGL(wide, 7);
  EXPECT_EQ(wide.m_width, 32);
  EXPECT_EQ(wide.m_height, 32);
  EXPECT_NEAR(wide.m_aspect, 100.0 / 60, 1e-12);
  EXPECT_EQ(wide.m_pixels[0], 90);
  CTexture square;
  square.m_width = square.m_height = 64;
  square.m_is24Bit = 1;
  square.m_failed = 0;
  square.m_rowSize = 192;
  square.m_pixels.assign(192 * 64, 7);
  PrepareTextureGL(square, 7);
  EXPECT_EQ(square.m_width, 64);
  EXPECT_EQ(square.m_aspect, 1);
  wglMakeCurrent(nullptr, nullptr);
  wglDeleteContext(context);
  ::ReleaseDC(frame_->m_hWnd, dc);
}

// A red 8-bit texture (its palette blue, green, red) shows red, as it does in the ray tracer.
TEST_F(OpenGLRenderer, ARedPaletteTextureRendersRed) {
  auto texture = std::make_shared<CTexture>();
  texture->m_width = texture->m_height = 8;
  texture->m_rowSize = 8;
  texture->m_rowCount = 8;
  texture->m_failed = 0;
  texture->m_palette.assign(1024, 0);
  texture->m_palette[4 * 1 + 2] = 255;  // entry 1: red
  texture->m_pixels.assign(64, 1);
  CRenderSettings& r = g_objectSettings->m_render;
  r.m_cameraX = 0;
  r.m_cameraY = 0;
  r.m_cameraZ = 5;
  r.m_angleAboutZ = 0;
  r.m_angleAboutX = -90;
  C3DScene scene(RENDER_MODE_OPENGL, "OPENGL");
  scene.Textures().push_back(texture);
  scene.BeginStorey();
  // A green face: only its texture can make it red.
  C3DFace* face = AddPolygon(scene, {{-2, -2}, {2, -2}, {2, 2}, {-2, 2}}, 0, 20, 200, 20);
  face->m_texture = texture.get();
  CRenderFrame* window = Render(scene);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(PictureMatches(window, "render/opengl-red-texture"));
  const COLORREF centre = PixelOf(window, 80, 60);
  EXPECT_GT(GetRValue(centre), 50);
  EXPECT_EQ(GetGValue(centre), 0);
  EXPECT_EQ(GetBValue(centre), 0);
}

// While the camera is steered with the quick move on: flat, without textures and without fog (a black background).
TEST_F(OpenGLRenderer, TheQuickPreviewDrawsWithoutFog) {
  CRenderSettings& r = g_objectSettings->m_render;
  r.m_fog = 1;
  r.m_fogMin = 1;
  r.m_fogMax = 30;
  r.m_fogColor = 7;
  r.m_quickCameraMove = 1;
  C3DScene foggy(RENDER_MODE_OPENGL, "OPENGL");
  AddBoxes(foggy);
  CRenderFrame* window = Render(foggy);
  ASSERT_NE(window, nullptr);
  EXPECT_NE(PixelOf(window, 1, 1), RGB(0, 0, 0));
  app_->renderMode = 1;
  C3DScene quick(RENDER_MODE_OPENGL, "OPENGL");
  AddBoxes(quick);
  CRenderFrame* moving = Render(quick);
  app_->renderMode = 0;
  ASSERT_NE(moving, nullptr);
  EXPECT_EQ(PixelOf(moving, 1, 1), RGB(0, 0, 0));
}

// Shown straight with SwapBuffers or read back into the bitmap: the same picture.
TEST_F(OpenGLRenderer, PresentingDirectlyShowsTheSamePictureAsReadingBack) {
  C3DScene scene(RENDER_MODE_OPENGL, "OPENGL");
  AddBoxes(scene);
  CRenderFrame* window = Render(scene);
  ASSERT_NE(window, nullptr);
  const std::vector<COLORREF> readBack = Picture(window);
  scene.m_presentDirectly = 1;
  RenderOpenGL(scene, nullptr, false);
  // What the swap put on the window, read before anything paints it again.
  int differing = 0;
  HDC dc = ::GetDC(window->m_hWnd);
  size_t i = 0;
  for (int y = 0; y < window->m_bitmapHeight; ++y)
    for (int x = 0; x < window->m_bitmapWidth; ++x)
      if (::GetPixel(dc, x, y) != readBack[i++]) ++differing;
  ::ReleaseDC(window->m_hWnd, dc);
  EXPECT_EQ(differing, 0);
}

// A window that already has the other pixel format: the message once, nothing drawn.
TEST_F(OpenGLRenderer, ARefusedPixelFormatIsSaidAndNothingIsDrawn) {
  C3DScene scene(RENDER_MODE_OPENGL, "OPENGL");
  AddBoxes(scene);
  CRenderFrame* window = EnsureResultWindow(scene);
  ASSERT_NE(window, nullptr);
  window->m_askToSave = 0;
  HDC dc = ::GetDC(window->m_hWnd);
  PIXELFORMATDESCRIPTOR single{};
  single.nSize = 40;
  single.nVersion = 1;
  single.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL;
  single.iPixelType = PFD_TYPE_RGBA;
  single.cColorBits = 24;
  single.cDepthBits = 24;
  const int format = ChoosePixelFormat(dc, &single);
  ASSERT_TRUE(SetPixelFormat(dc, format, &single));
  ::ReleaseDC(window->m_hWnd, dc);
  ExpectMessageBox(IDOK, "Opengl sistemi init edilirken hata-SetPixelFormat() !");
  RenderOpenGL(scene, nullptr, true);
  EXPECT_EQ(PendingMessageBoxAnswers(), 0u);
  EXPECT_EQ(window->m_bitmap, nullptr);
}

}  // namespace
}  // namespace orv::testing
