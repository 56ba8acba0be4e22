// The OpenGL renderer: scenes of a few boxes read back through the platform and compared with golden images in the
// three draw modes, flat and smooth, nearest and linear, with and without fog, with a concave face and a face with a
// hole; a cube's outline against a pinhole camera written here and gluProject; and the cases: a black face drawn
// white, the texture sizes, the lights OpenGL can take, the quick preview (the flat untextured frame without fog),
// presenting directly, a refused pixel format, a red texture, and a result window beside the stair sheet's preview.
#include "render/OpenGLRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "architecture/StairGLPreview.h"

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
#include "tests/architecture/StairFlightFixture.h"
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
  // The boxes under a checked texture, lit by a lamp in front of them and to the left.
  static void AddTexturedLitBoxes(C3DScene& scene, const std::shared_ptr<CTexture>& texture) {
    AddBoxes(scene);
    scene.Textures().push_back(texture);
    for (const auto& group : scene.GetStoreys().back()->m_groups)
      for (const auto& face : group->m_faces) {
        face->m_texture = texture.get();
        face->m_textureOrigin = face->m_vertices[0];
        face->m_textureU =
            Point3D{face->m_vertices[1].x - face->m_vertices[0].x, face->m_vertices[1].y - face->m_vertices[0].y,
                    face->m_vertices[1].z - face->m_vertices[0].z};
      }
    auto lamp = std::make_unique<C3DLight>();
    lamp->m_position = Point3D{-4, -4, 3};
    lamp->m_reach = 6;
    lamp->m_cutOff = 20;
    lamp->m_red = 0.9;
    lamp->m_green = 0.8;
    lamp->m_blue = 0.6;
    scene.AddLight(std::move(lamp));
  }
  // An 8-bit texture of 4 x 4 texels in two colours, checked, half a metre each way.
  static std::shared_ptr<CTexture> CheckedTexture() {
    auto texture = std::make_shared<CTexture>();
    texture->m_width = texture->m_height = 4;
    texture->m_rowSize = 4;
    texture->m_rowCount = 4;
    texture->m_failed = 0;
    texture->m_surfaceWidth = texture->m_surfaceHeight = 0.5;
    texture->m_palette.assign(1024, 0);
    // Palette entries are blue, green, red: entry 0 a pale yellow, entry 1 a dark blue.
    texture->m_palette[0] = 120;
    texture->m_palette[1] = 230;
    texture->m_palette[2] = 240;
    texture->m_palette[4] = 150;
    texture->m_palette[5] = 40;
    texture->m_palette[6] = 30;
    texture->m_pixels.resize(16);
    for (int i = 0; i < 16; ++i) texture->m_pixels[static_cast<size_t>(i)] = static_cast<BYTE>(((i / 4) + i) % 2);
    return texture;
  }
  static int Differing(const std::vector<COLORREF>& a, const std::vector<COLORREF>& b) {
    int count = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) count += a[i] != b[i];
    return count;
  }
  // A context of the main frame's own, for what needs one outside a rendering.
  struct FrameContext {
    explicit FrameContext(CWnd* frame) : window(frame->m_hWnd), dc(::GetDC(window)) {
      if (ChoosePixelFormatGL(dc)) context = wglCreateContext(dc);
      current = context && wglMakeCurrent(dc, context);
    }
    ~FrameContext() {
      wglMakeCurrent(nullptr, nullptr);
      if (context) wglDeleteContext(context);
      ::ReleaseDC(window, dc);
    }
    HWND window;
    HDC dc;
    HGLRC context = nullptr;
    bool current = false;
  };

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
  AddPolygon(scene, {{0.5, -2}, {3, -2}, {3, 2}, {0.5, 2}}, 0, 40, 200, 40,
             {{{1.25, -0.75}, {2.25, -0.75}, {2.25, 0.75}, {1.25, 0.75}}});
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
  } cases[] = {{100, 60, 7, 32},
               {256, 256, 7, 128},
               {64, 64, 7, 64},
               {1000, 900, 12, 512},
               {5, 3, 7, 2},
               // A power stored below the least the settings take, or far above the most, is taken within them.
               {256, 256, -5, 8},
               {256, 256, INT32_MIN, 8},
               {100000, 100000, 40, 4096}};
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

// The quick preview of a textured, smoothly shaded and fogged scene is the frame drawn flat, untextured and without
// fog, pixel for pixel.
TEST_F(OpenGLRenderer, TheQuickPreviewIsTheFlatUntexturedFrame) {
  const auto picture = [&](int32_t shading, int32_t textureMode, int32_t fog, BYTE moving, int32_t quickMove) {
    CRenderSettings& r = g_objectSettings->m_render;
    r.m_openGLShading = shading;
    r.m_openGLTextureMode = textureMode;
    r.m_fog = fog;
    r.m_fogMin = 4;
    r.m_fogMax = 16;
    r.m_fogColor = 8;
    r.m_quickCameraMove = quickMove;
    app_->renderMode = moving;
    C3DScene scene(RENDER_MODE_OPENGL, "OPENGL");
    AddTexturedLitBoxes(scene, CheckedTexture());
    CRenderFrame* window = Render(scene);
    app_->renderMode = 0;
    std::vector<COLORREF> pixels = window && window->m_bitmap ? Picture(window) : std::vector<COLORREF>{};
    if (window) window->SendMessage(WM_CLOSE);
    PumpUntilIdle();
    return pixels;
  };
  const std::vector<COLORREF> flat = picture(0, 0, 0, 0, 1);
  const std::vector<COLORREF> whole = picture(1, 2, 1, 0, 1);
  const std::vector<COLORREF> quick = picture(1, 2, 1, 1, 1);
  ASSERT_EQ(flat.size(), 160u * 120u);
  ASSERT_EQ(quick.size(), flat.size());
  EXPECT_GT(Differing(whole, flat), 1000) << "texture, shading and fog show nothing";
  EXPECT_EQ(Differing(quick, flat), 0);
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

// The textured, lit scene: flat and smooth shading, nearest and linear filtering, with and without fog; each pair
// differs where it should.
TEST_F(OpenGLRenderer, TheTexturedLitBoxesMatchTheirGoldenImages) {
  const struct {
    int drawMode, shading, textureMode;
    bool fog;
    const char* name;
  } cases[] = {{0, 0, 2, true, "render/opengl-textured-wireframe-fog"},
               {1, 0, 2, true, "render/opengl-textured-hidden-line-fog"},
               {2, 0, 2, true, "render/opengl-textured-flat-fog"},
               {2, 0, 2, false, "render/opengl-textured-flat"},
               {2, 1, 2, false, "render/opengl-textured-smooth"},
               {2, 0, 1, false, "render/opengl-textured-nearest"}};
  std::vector<std::vector<COLORREF>> pictures;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CRenderSettings& r = g_objectSettings->m_render;
    r.m_openGLDrawMode = c.drawMode;
    r.m_openGLShading = c.shading;
    r.m_openGLTextureMode = c.textureMode;
    r.m_fog = c.fog ? 1 : 0;
    r.m_fogMin = 4;
    r.m_fogMax = 16;
    r.m_fogColor = 8;
    C3DScene scene(RENDER_MODE_OPENGL, "OPENGL");
    AddTexturedLitBoxes(scene, CheckedTexture());
    CRenderFrame* window = Render(scene);
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->m_bitmap, nullptr);
    EXPECT_TRUE(PictureMatches(window, c.name));
    pictures.push_back(Picture(window));
    window->SendMessage(WM_CLOSE);
    PumpUntilIdle();
  }
  // Fog against none, flat against smooth, linear against nearest.
  EXPECT_GT(Differing(pictures[2], pictures[3]), 1000);
  EXPECT_GT(Differing(pictures[3], pictures[4]), 100);
  EXPECT_GT(Differing(pictures[3], pictures[5]), 100);
}

// The camera of the render settings through OpenGL's 45-degree perspective: the cube covers exactly the convex hull
// of its corners as a pinhole camera written here puts them, and gluProject puts them there too.
TEST_F(OpenGLRenderer, ACubesOutlineIsWhereThePinholeAndGluProjectPutItsCorners) {
  constexpr int kWidth = 160, kHeight = 120;
  constexpr double kPi = 3.14159265358979323846;
  CRenderSettings& r = g_objectSettings->m_render;
  r.m_cameraX = -2.5;
  r.m_cameraY = -4;
  r.m_cameraZ = 2.2;
  r.m_angleAboutZ = -30;
  r.m_angleAboutX = -20;
  r.m_openGLNear = 0.2;
  r.m_openGLFar = 200;
  C3DScene scene(RENDER_MODE_OPENGL, "OPENGL");
  scene.BeginStorey();
  AddBox(scene, 0, 0, 1, 1, 0, 1, 2);
  CRenderFrame* window = Render(scene);
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->m_bitmapWidth, kWidth);
  ASSERT_EQ(window->m_bitmapHeight, kHeight);
  const std::vector<COLORREF> picture = Picture(window);

  // Camera space (x right, y ahead, z up) turned about x, then y, then z into the world.
  struct V {
    double x, y, z;
  };
  auto turn = [&](int axis, double degrees, V v) {
    const double a = degrees * kPi / 180, c = std::cos(a), s = std::sin(a);
    if (axis == 0) return V{v.x, c * v.y - s * v.z, s * v.y + c * v.z};
    if (axis == 1) return V{c * v.x + s * v.z, v.y, -s * v.x + c * v.z};
    return V{c * v.x - s * v.y, s * v.x + c * v.y, v.z};
  };
  auto world = [&](V v) { return turn(2, r.m_angleAboutZ, turn(1, r.m_angleAboutY, turn(0, r.m_angleAboutX, v))); };
  const V right = world({1, 0, 0}), ahead = world({0, 1, 0}), up = world({0, 0, 1});
  const double focal = kHeight / 2.0 / std::tan(22.5 * kPi / 180);

  FrameContext gl(frame_);
  ASSERT_TRUE(gl.current);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(-1, 1, -1, 1, 0, -1);
  gluPerspective(45, static_cast<double>(kWidth) / kHeight, r.m_openGLNear, r.m_openGLFar);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  gluLookAt(r.m_cameraX, r.m_cameraY, r.m_cameraZ, r.m_cameraX + ahead.x, r.m_cameraY + ahead.y, r.m_cameraZ + ahead.z,
            up.x, up.y, up.z);
  GLdouble model[16], projection[16];
  glGetDoublev(GL_MODELVIEW_MATRIX, model);
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  const GLint viewport[4] = {0, 0, kWidth, kHeight};

  // The corners in picture co-ordinates (x right, y down, pixel centres at halves).
  std::vector<Point2D> corners;
  for (int k = 0; k < 8; ++k) {
    const double px = k & 1, py = (k >> 1) & 1, pz = (k >> 2) & 1;
    const V d{px - r.m_cameraX, py - r.m_cameraY, pz - r.m_cameraZ};
    const double cx = d.x * right.x + d.y * right.y + d.z * right.z;
    const double cy = d.x * ahead.x + d.y * ahead.y + d.z * ahead.z;
    const double cz = d.x * up.x + d.y * up.y + d.z * up.z;
    const Point2D pin{kWidth / 2.0 + focal * cx / cy, kHeight / 2.0 - focal * cz / cy};
    GLdouble wx = 0, wy = 0, wz = 0;
    ASSERT_EQ(gluProject(px, py, pz, model, projection, viewport, &wx, &wy, &wz), GL_TRUE);
    // OpenGL keeps its matrices in single precision.
    EXPECT_NEAR(wx, pin.x, 1e-3) << k;
    EXPECT_NEAR(kHeight - wy, pin.y, 1e-3) << k;
    corners.push_back(pin);
  }
  // The convex hull of the corners, counter-clockwise in these co-ordinates' own sense.
  std::sort(corners.begin(), corners.end(),
            [](const Point2D& a, const Point2D& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  auto cross = [](const Point2D& o, const Point2D& a, const Point2D& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
  };
  std::vector<Point2D> hull;
  for (int pass = 0; pass < 2; ++pass) {
    const size_t start = hull.size();
    for (const Point2D& p : corners) {
      while (hull.size() >= start + 2 && cross(hull[hull.size() - 2], hull.back(), p) <= 0) hull.pop_back();
      hull.push_back(p);
    }
    hull.pop_back();
    std::reverse(corners.begin(), corners.end());
  }
  ASSERT_GE(hull.size(), 4u);
  // The signed distance of a point inside the hull to its nearest edge (negative outside).
  auto inside = [&](const Point2D& p) {
    double nearest = 1e300;
    for (size_t i = 0; i < hull.size(); ++i) {
      const Point2D& a = hull[i];
      const Point2D& b = hull[(i + 1) % hull.size()];
      const double length = std::hypot(b.x - a.x, b.y - a.y);
      nearest = std::min(nearest, cross(a, b, p) / length);
    }
    return nearest;
  };
  const COLORREF background = RGB(0, 0, 0);
  int covered = 0, wrongInside = 0, wrongOutside = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const bool drawn = picture[static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)] != background;
      const double depth = inside(Point2D{x + 0.5, y + 0.5});
      covered += drawn;
      if (depth > 0.75 && !drawn) ++wrongInside;
      if (depth < -0.75 && drawn) ++wrongOutside;
    }
  EXPECT_GT(covered, 500);
  EXPECT_EQ(wrongInside, 0);
  EXPECT_EQ(wrongOutside, 0);
}

// Every light up to OpenGL's most is set, the last one too; those beyond it change nothing.
TEST_F(OpenGLRenderer, LightsBeyondOpenGLsMostAreLeftOut) {
  GLint most = 0;
  {
    FrameContext gl(frame_);
    ASSERT_TRUE(gl.current);
    glGetIntegerv(GL_MAX_LIGHTS, &most);
  }
  ASSERT_GE(most, 8);
  ASSERT_LT(most, 12);
  CRenderSettings& r = g_objectSettings->m_render;
  r.m_openGLShading = 1;
  // At night there is no sun: the lamps are the whole light table.
  r.m_night = 1;
  r.m_cameraX = 0;
  r.m_cameraY = 0;
  r.m_cameraZ = 5;
  r.m_angleAboutZ = 0;
  r.m_angleAboutX = -90;
  auto picture = [&](int lights) {
    C3DScene scene(RENDER_MODE_OPENGL, "OPENGL");
    EXPECT_TRUE(scene.GetLights().empty());
    scene.BeginStorey();
    // Below the origin, so that its normal, turned towards the origin, faces the lamps.
    AddPolygon(scene, {{-1.5, -1.5}, {1.5, -1.5}, {1.5, 1.5}, {-1.5, 1.5}}, -1, 90, 90, 90);
    // Lamps low over the floor, each in its own colour, none bright enough to saturate the picture.
    for (int i = 0; i < lights; ++i) {
      auto lamp = std::make_unique<C3DLight>();
      lamp->m_position = Point3D{-1.2 + i * 0.2, (i % 3) * 1.0 - 1, 0};
      lamp->m_reach = 4;
      lamp->m_cutOff = 20;
      lamp->m_red = 0.1 + 0.1 * (i % 3);
      lamp->m_green = 0.1 + 0.1 * ((i + 1) % 3);
      lamp->m_blue = 0.1 + 0.1 * ((i + 2) % 3);
      scene.AddLight(std::move(lamp));
    }
    CRenderFrame* window = Render(scene);
    std::vector<COLORREF> pixels = window ? Picture(window) : std::vector<COLORREF>{};
    if (window) {
      window->SendMessage(WM_CLOSE);
      PumpUntilIdle();
    }
    return pixels;
  };
  const std::vector<COLORREF> fewer = picture(most - 1), full = picture(most), twelve = picture(12);
  ASSERT_FALSE(full.empty());
  EXPECT_GT(Differing(fewer, full), 0);
  EXPECT_EQ(Differing(full, twelve), 0);
}

// The stair sheet's preview and a result window open at once: drawing either leaves the other's picture alone.
TEST_F(OpenGLRenderer, AResultWindowAndTheStairPreviewEachKeepTheirOwnPicture) {
  C3DScene scene(RENDER_MODE_OPENGL, "OPENGL");
  AddBoxes(scene);
  CRenderFrame* window = Render(scene);
  ASSERT_NE(window, nullptr);
  const std::vector<COLORREF> result = Picture(window);
  auto onScreen = [&]() {
    std::vector<COLORREF> pixels;
    HDC dc = ::GetDC(window->m_hWnd);
    for (int y = 0; y < window->m_bitmapHeight; ++y)
      for (int x = 0; x < window->m_bitmapWidth; ++x) pixels.push_back(::GetPixel(dc, x, y));
    ::ReleaseDC(window->m_hWnd, dc);
    return pixels;
  };
  ASSERT_EQ(Differing(onScreen(), result), 0);

  // A straight flight of six risers in the sheet's owner-drawn item.
  CStairDefinition stair;
  CStairFlight& flight = stairtest::AddArea(stair, "F");
  stairtest::AddContour(stair, flight, {{0.0, 0.0}, {0.0, 3.0}}, true);
  stairtest::AddContour(stair, flight, {{1.2, 0.0}, {1.2, 3.0}}, true);
  stairtest::AddWalkLine(stair, flight, {{0.6, 0.0}, {0.6, 3.0}});
  flight.totalRise = std::make_unique<CStairExpression>(&stair, "1.5");
  flight.riserCount = 6;
  stair.RebuildFaces(true);
  CWnd host;
  ASSERT_TRUE(
      host.CreateEx(0, nullptr, "3D Görüntü", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 320, 300), nullptr, 0));
  ASSERT_NE(CreateWindowExA(0, "Button", "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 20, 20, 240, 180, host.m_hWnd,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(10180)), nullptr, nullptr),
            nullptr);
  auto preview = std::make_unique<CStairGLPreview>();
  ASSERT_TRUE(preview->SubclassDlgItem(10180, &host));
  preview->SetDefinition(&stair);
  preview->Redraw();
  const std::unique_ptr<Surface> stairPicture = CaptureWindow(preview->m_hWnd);

  // The result window drawn again, straight onto the screen: the preview keeps its stair.
  scene.m_presentDirectly = 1;
  RenderOpenGL(scene, nullptr, false);
  EXPECT_EQ(Differing(onScreen(), result), 0);
  EXPECT_EQ(Difference(*stairPicture, *CaptureWindow(preview->m_hWnd)).pixels, 0);
  // The preview drawn again: the result window keeps its boxes, on the screen and in its bitmap.
  preview->InvalidateList();
  preview->Redraw();
  EXPECT_EQ(Difference(*stairPicture, *CaptureWindow(preview->m_hWnd)).pixels, 0);
  EXPECT_EQ(Differing(onScreen(), result), 0);
  EXPECT_EQ(Differing(Picture(window), result), 0);
  preview->DestroyWindow();
  preview.reset();
  host.DestroyWindow();
}

}  // namespace
}  // namespace orv::testing
