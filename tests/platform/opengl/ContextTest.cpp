// Rendering contexts: drawing, the back and front buffers, swapping onto windows, GLU, several windows, resizing.
#include <cmath>

#include "GLTest.h"

namespace {

using Context = GLTest;

constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kWhite = 0xFFFFFF;

// A 2D projection where GL units are pixels of the client area, (0, 0) at its bottom left.
void PixelProjection(int width, int height) {
  glViewport(0, 0, width, height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, width, 0, height, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

void Quad(double x0, double y0, double x1, double y1, double z) {
  glBegin(GL_QUADS);
  glVertex3d(x0, y0, z);
  glVertex3d(x1, y0, z);
  glVertex3d(x1, y1, z);
  glVertex3d(x0, y1, z);
  glEnd();
}

int Channel(uint32_t pixel, int shift) { return static_cast<int>((pixel >> shift) & 0xFF); }

TEST_F(Context, ALitDepthTestedSceneIsReadFromTheBackBufferAndShownOnlyAfterTheSwap) {
  HWND w = Popup(50, 40, 64, 48);
  UpdateWindow(w);
  HDC dc = FormattedDC(w);
  CurrentContextOn(dc);
  GLint doubleBuffered = 0;
  glGetIntegerv(GL_DOUBLEBUFFER, &doubleBuffered);
  EXPECT_EQ(doubleBuffered, GL_TRUE);

  PixelProjection(64, 48);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glClearColor(1, 1, 1, 0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // Green near (glOrtho's z runs into the screen as -z), then red farther behind it over the left half.
  glColor3ub(0, 255, 0);
  Quad(8, 8, 24, 40, 0.5);
  glColor3ub(255, 0, 0);
  Quad(0, 0, 32, 48, -0.5);
  // Diffuse light only, straight along the view: a face turned 60 degrees away gets half of it.
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  const GLfloat none[] = {0, 0, 0, 1}, white[] = {1, 1, 1, 1}, towardsViewer[] = {0, 0, 1, 0};
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, none);
  glLightfv(GL_LIGHT0, GL_AMBIENT, none);
  glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
  glLightfv(GL_LIGHT0, GL_POSITION, towardsViewer);
  const GLfloat blue[] = {0, 0, 1, 1};
  glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, blue);
  glBegin(GL_TRIANGLES);
  glNormal3d(0, 0, 1);
  glVertex3d(36, 4, 0), glVertex3d(48, 4, 0), glVertex3d(36, 44, 0);
  glNormal3d(std::sin(M_PI / 3), 0, std::cos(M_PI / 3));
  glVertex3d(62, 44, 0), glVertex3d(50, 44, 0), glVertex3d(62, 4, 0);
  glEnd();
  glDisable(GL_LIGHTING);

  glReadBuffer(GL_BACK);
  EXPECT_EQ(Read(16, 24), kGreen);  // the near quad hides the far one
  EXPECT_EQ(Read(28, 24), kRed);
  EXPECT_EQ(Read(40, 10), kBlue);  // facing the light
  EXPECT_EQ(Read(60, 40) & 0xFFFF00, 0u);
  EXPECT_NEAR(Channel(Read(60, 40), 0), 128, 2);  // turned away by 60 degrees
  EXPECT_EQ(Read(63, 0), kWhite);
  // Nothing reaches the window before the swap.
  EXPECT_NE(Shown(w, 16, 47 - 24), kGreen);

  ASSERT_TRUE(SwapBuffers(dc));
  // GL's row y is the window's row height - 1 - y.
  EXPECT_EQ(Shown(w, 16, 47 - 24), kGreen);
  EXPECT_EQ(Shown(w, 28, 47 - 24), kRed);
  EXPECT_EQ(Shown(w, 40, 47 - 10), kBlue);
  EXPECT_NEAR(Channel(Shown(w, 60, 47 - 40), 0), 128, 2);
  EXPECT_EQ(Shown(w, 63, 47), kWhite);
  EXPECT_EQ(Shown(w, 0, 0), kRed);
}

TEST_F(Context, TheFrontBufferHoldsTheLastSwappedImageWhileTheBackOneIsDrawn) {
  HWND w = Popup(50, 40, 32, 32);
  HDC dc = FormattedDC(w);
  CurrentContextOn(dc);
  glClearColor(1, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  ASSERT_TRUE(SwapBuffers(dc));
  glClearColor(0, 0, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glReadBuffer(GL_FRONT);
  EXPECT_EQ(Read(5, 5), kRed);
  glReadBuffer(GL_BACK);
  EXPECT_EQ(Read(5, 5), kBlue);
  EXPECT_EQ(Shown(w, 5, 5), kRed);
  ASSERT_TRUE(SwapBuffers(dc));
  EXPECT_EQ(Shown(w, 5, 5), kBlue);
  glReadBuffer(GL_FRONT);
  EXPECT_EQ(Read(31, 31), kBlue);
}

TEST_F(Context, ReadingTheFrontBufferFollowsThePackState) {
  HWND w = Popup(50, 40, 8, 4);
  HDC dc = FormattedDC(w);
  CurrentContextOn(dc);
  PixelProjection(8, 4);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glColor3ub(10, 20, 30);
  Quad(2, 1, 3, 2, 0);  // the one pixel (2, 1)
  ASSERT_TRUE(SwapBuffers(dc));
  for (GLenum buffer : {GL_BACK, GL_FRONT}) {
    SCOPED_TRACE(buffer);
    glReadBuffer(buffer);
    // Rows of 3 RGB pixels padded to 12 bytes; the program reads its bitmaps this way.
    std::vector<uint8_t> rgb(24, 0xAA);
    glReadPixels(1, 0, 3, 2, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    EXPECT_EQ(rgb[12 + 3], 10);
    EXPECT_EQ(rgb[12 + 4], 20);
    EXPECT_EQ(rgb[12 + 5], 30);
    EXPECT_EQ(rgb[0], 0);
    EXPECT_EQ(rgb[9], 0xAA);  // padding untouched
    std::vector<uint8_t> bgra(8 * 4, 0xAA);
    glPixelStorei(GL_PACK_ROW_LENGTH, 4);
    glPixelStorei(GL_PACK_SKIP_PIXELS, 1);
    glReadPixels(2, 1, 1, 2, GL_BGRA, GL_UNSIGNED_BYTE, bgra.data());
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
    EXPECT_EQ(bgra[4], 30);
    EXPECT_EQ(bgra[5], 20);
    EXPECT_EQ(bgra[6], 10);
    EXPECT_EQ(bgra[7], 255);
    EXPECT_EQ(bgra[0], 0xAA);
    EXPECT_EQ(bgra[16 + 4], 0);
  }
}

TEST_F(Context, GluProjectsWhereTheSceneIsDrawn) {
  HWND w = Popup(50, 40, 64, 64);
  HDC dc = FormattedDC(w);
  CurrentContextOn(dc);
  glViewport(0, 0, 64, 64);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(90, 1, 1, 10);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  gluLookAt(0, 0, 4, 0, 0, 0, 0, 1, 0);
  GLdouble model[16], projection[16];
  GLint viewport[4];
  glGetDoublev(GL_MODELVIEW_MATRIX, model);
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  glGetIntegerv(GL_VIEWPORT, viewport);
  GLdouble x, y, z;
  // A 90 degree view 4 units away spans 8 units over 64 pixels.
  ASSERT_TRUE(gluProject(2, 1, 0, model, projection, viewport, &x, &y, &z));
  EXPECT_DOUBLE_EQ(x, 48);
  EXPECT_DOUBLE_EQ(y, 40);
  EXPECT_GT(z, 0);
  EXPECT_LT(z, 1);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glColor3ub(255, 255, 255);
  glBegin(GL_TRIANGLES);  // a small triangle round (2, 1)
  glVertex3d(1.5, 0.5, 0), glVertex3d(2.5, 0.5, 0), glVertex3d(2, 1.5, 0);
  glEnd();
  EXPECT_EQ(Read(48, 40), kWhite);
  EXPECT_EQ(Read(56, 40), 0u);
}

TEST_F(Context, GluScalesAnImageWithTheContextsPixelStore) {
  HWND w = Popup(50, 40, 8, 8);
  HDC dc = FormattedDC(w);
  CurrentContextOn(dc);
  // 6 by 2 RGB pixels of three 2 by 2 blocks, red, green and blue, in rows padded to 20 bytes.
  uint8_t in[40] = {};
  for (int row = 0; row < 2; ++row)
    for (int x = 0; x < 6; ++x) in[row * 20 + x * 3 + x / 2] = 255;
  uint8_t out[9] = {};
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  ASSERT_EQ(gluScaleImage(GL_RGB, 6, 2, GL_UNSIGNED_BYTE, in, 3, 1, GL_UNSIGNED_BYTE, out), 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  const uint8_t expected[9] = {255, 0, 0, 0, 255, 0, 0, 0, 255};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(out[i], expected[i]) << i;
}

// The tessellator's callbacks, as the program gives them.
void CALLBACK Begin(GLenum mode) { glBegin(mode); }
void CALLBACK Vertex(void* v) { glVertex3dv(static_cast<const GLdouble*>(v)); }
void CALLBACK End() { glEnd(); }

TEST_F(Context, TheTessellatorFillsAConcavePolygonAndNotItsNotch) {
  HWND w = Popup(50, 40, 64, 64);
  HDC dc = FormattedDC(w);
  CurrentContextOn(dc);
  PixelProjection(64, 64);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glColor3ub(255, 255, 255);
  // An L of 48 by 16 plus 16 by 32 pixels.
  GLdouble points[][3] = {{8, 8, 0}, {56, 8, 0}, {56, 24, 0}, {24, 24, 0}, {24, 56, 0}, {8, 56, 0}};
  GLUtesselator* tess = gluNewTess();
  gluTessCallback(tess, GLU_TESS_BEGIN, reinterpret_cast<_GLUfuncptr>(&Begin));
  gluTessCallback(tess, GLU_TESS_VERTEX, reinterpret_cast<_GLUfuncptr>(&Vertex));
  gluTessCallback(tess, GLU_TESS_END, reinterpret_cast<_GLUfuncptr>(&End));
  gluTessBeginPolygon(tess, nullptr);
  gluTessBeginContour(tess);
  for (auto& p : points) gluTessVertex(tess, p, p);
  gluTessEndContour(tess);
  gluTessEndPolygon(tess);
  gluDeleteTess(tess);
  glFlush();
  std::vector<uint8_t> rgba(64 * 64 * 4);
  glReadPixels(0, 0, 64, 64, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  int filled = 0;
  for (size_t i = 0; i < rgba.size(); i += 4) filled += rgba[i] == 255;
  EXPECT_EQ(filled, 48 * 16 + 16 * 32);
  EXPECT_EQ(Read(40, 40), 0u);  // the notch
  EXPECT_EQ(Read(50, 12), kWhite);
  EXPECT_EQ(Read(12, 50), kWhite);
}

TEST_F(Context, TwoWindowsWithTwoContextsKeepTheirOwnBuffers) {
  HWND a = Popup(10, 10, 40, 30);
  HWND b = Popup(100, 10, 40, 30);
  HDC dcA = FormattedDC(a);
  HDC dcB = FormattedDC(b);
  HGLRC rcA = CurrentContextOn(dcA);
  PixelProjection(40, 30);
  glEnable(GL_DEPTH_TEST);
  glClearColor(1, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glColor3ub(0, 255, 0);
  Quad(0, 0, 20, 30, 0.5);  // near, left half

  HGLRC rcB = CurrentContextOn(dcB);
  EXPECT_EQ(wglGetCurrentContext(), rcB);
  EXPECT_EQ(wglGetCurrentDC(), dcB);
  PixelProjection(40, 30);
  glClearColor(0, 0, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  ASSERT_TRUE(SwapBuffers(dcB));

  ASSERT_TRUE(wglMakeCurrent(dcA, rcA));
  EXPECT_EQ(Read(30, 15), kRed);
  // A's depth buffer still holds its near quad: a far quad over everything stays behind it.
  glColor3ub(255, 255, 255);
  Quad(0, 0, 40, 30, -0.5);
  EXPECT_EQ(Read(10, 15), kGreen);
  EXPECT_EQ(Read(30, 15), kWhite);
  ASSERT_TRUE(SwapBuffers(dcA));

  EXPECT_EQ(Shown(a, 10, 15), kGreen);
  EXPECT_EQ(Shown(a, 30, 15), kWhite);
  EXPECT_EQ(Shown(b, 10, 15), kBlue);
  EXPECT_EQ(Shown(b, 30, 15), kBlue);
  EXPECT_TRUE(wglMakeCurrent(nullptr, nullptr));
  EXPECT_EQ(wglGetCurrentContext(), nullptr);
  EXPECT_EQ(wglGetCurrentDC(), nullptr);
}

TEST_F(Context, AResizedWindowGetsBuffersOfItsNewSize) {
  HWND w = Popup(10, 10, 32, 32);
  HDC dc = FormattedDC(w);
  HGLRC rc = CurrentContextOn(dc);
  glClearColor(1, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  SetWindowPos(w, nullptr, 0, 0, 80, 48, SWP_NOMOVE | SWP_NOZORDER);
  // The frame drawn before the resize is shown at its own size; the next one is drawn at the new size.
  ASSERT_TRUE(SwapBuffers(dc));
  EXPECT_EQ(Shown(w, 0, 47 - 31 + 15), kRed);
  EXPECT_NE(Shown(w, 60, 40), kRed);
  glViewport(0, 0, 80, 48);
  glClearColor(0, 1, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  EXPECT_EQ(Read(79, 47), kGreen);
  ASSERT_TRUE(SwapBuffers(dc));
  EXPECT_EQ(Shown(w, 79, 0), kGreen);
  EXPECT_EQ(Shown(w, 0, 47), kGreen);

  // A resize while no context is current takes effect when one is made current again.
  ASSERT_TRUE(wglMakeCurrent(nullptr, nullptr));
  SetWindowPos(w, nullptr, 0, 0, 20, 100, SWP_NOMOVE | SWP_NOZORDER);
  ASSERT_TRUE(wglMakeCurrent(dc, rc));
  GLint readBuffer = 0;
  glGetIntegerv(GL_READ_BUFFER, &readBuffer);
  EXPECT_EQ(readBuffer, GL_BACK);
  glViewport(0, 0, 20, 100);
  glClearColor(0, 0, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  EXPECT_EQ(Read(19, 99), kBlue);
  ASSERT_TRUE(SwapBuffers(dc));
  EXPECT_EQ(Shown(w, 19, 0), kBlue);
  EXPECT_EQ(Shown(w, 0, 99), kBlue);
}

TEST_F(Context, AViewInsideAnotherWindowDrawsOnlyWithinItsOwnVisibleArea) {
  HWND frame = Popup(10, 10, 120, 80);
  UpdateWindow(frame);
  // A view partly outside its parent's client area, and a sibling in front of part of it.
  HWND view = ChildOf(frame, {80, 20, 160, 60}, WS_CLIPSIBLINGS);
  HWND front = ChildOf(frame, {70, 50, 100, 70}, WS_CLIPSIBLINGS);
  SetWindowPos(front, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  UpdateWindow(frame);
  std::unique_ptr<Surface> before = orv::testing::CaptureWindow(frame);
  HDC dc = FormattedDC(view);
  CurrentContextOn(dc);
  glClearColor(1, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  ASSERT_TRUE(SwapBuffers(dc));
  std::unique_ptr<Surface> after = orv::testing::CaptureWindow(frame);
  const RECT visible{80, 20, 120, 60};
  const RECT behind{80, 50, 100, 60};
  int red = 0;
  for (int y = 0; y < 80; ++y) {
    for (int x = 0; x < 120; ++x) {
      const bool inView = x >= visible.left && x < visible.right && y >= visible.top && y < visible.bottom &&
                          !(x >= behind.left && x < behind.right && y >= behind.top && y < behind.bottom);
      if (inView)
        red += after->Pixel(x, y) == kRed;
      else
        ASSERT_EQ(after->Pixel(x, y), before->Pixel(x, y)) << x << "," << y;
    }
  }
  EXPECT_EQ(red, 40 * 40 - 20 * 10);
}

TEST_F(Context, AViewThatMovedIsSwappedOntoItsNewPlaceThroughTheDCTakenBefore) {
  HWND frame = Popup(10, 10, 120, 80);
  HWND view = ChildOf(frame, {0, 0, 20, 20});
  UpdateWindow(frame);
  HDC dc = FormattedDC(view);
  CurrentContextOn(dc);
  glClearColor(1, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  MoveWindow(view, 60, 40, 20, 20, TRUE);
  UpdateWindow(frame);
  ASSERT_TRUE(SwapBuffers(dc));
  EXPECT_EQ(Shown(frame, 65, 45), kRed);
  EXPECT_NE(Shown(frame, 5, 5), kRed);
}

TEST_F(Context, ASingleBufferedBitmapShowsWhatIsDrawnWhenFlushed) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = 16;
  info.bmiHeader.biHeight = 8;  // bottom-up, as OpenGL's rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HDC memory = CreateCompatibleDC(nullptr);
  HBITMAP dib = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_NE(dib, nullptr);
  HGDIOBJ old = SelectObject(memory, dib);
  PIXELFORMATDESCRIPTOR want{};
  want.nSize = sizeof(want);
  want.nVersion = 1;
  want.dwFlags = PFD_DRAW_TO_BITMAP | PFD_SUPPORT_OPENGL | PFD_SUPPORT_GDI;
  want.cColorBits = 32;
  ASSERT_TRUE(SetPixelFormat(memory, ChoosePixelFormat(memory, &want), &want));
  HGLRC rc = CurrentContextOn(memory);
  GLint doubleBuffered = 1;
  glGetIntegerv(GL_DOUBLEBUFFER, &doubleBuffered);
  EXPECT_EQ(doubleBuffered, GL_FALSE);
  PixelProjection(16, 8);
  glClearColor(0, 0, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glColor3ub(255, 0, 0);
  Quad(0, 0, 1, 1, 0);  // the bottom left pixel
  glFlush();
  const auto* pixels = static_cast<const uint32_t*>(bits);
  EXPECT_EQ(pixels[0], kRed);  // the DIB's first row is its bottom row
  EXPECT_EQ(pixels[16 * 8 - 1], kBlue);
  EXPECT_TRUE(SwapBuffers(memory));
  wglMakeCurrent(nullptr, nullptr);
  wglDeleteContext(rc);
  SelectObject(memory, old);
  DeleteObject(dib);
  DeleteDC(memory);
}

// One drawing as the program's renderer makes it: a DC, its format set (again), a context for this drawing only, and
// the image either swapped onto the window or read back as 24-bit rows of a bitmap.
std::vector<uint8_t> RenderOnce(HWND window, bool presentDirectly, COLORREF colour) {
  std::vector<uint8_t> rows;
  HDC dc = GetDC(window);
  PIXELFORMATDESCRIPTOR pfd = ProgramFormatRequest();
  const int format = ChoosePixelFormat(dc, &pfd);
  if (!format || !SetPixelFormat(dc, format, &pfd)) {
    ReleaseDC(window, dc);
    return rows;
  }
  HGLRC rc = wglCreateContext(dc);
  wglMakeCurrent(dc, rc);
  RECT client;
  GetClientRect(window, &client);
  PixelProjection(client.right, client.bottom);
  glClearColor(GetRValue(colour) / 255.0f, GetGValue(colour) / 255.0f, GetBValue(colour) / 255.0f, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glColor3ub(0, 0, 0);
  Quad(0, 0, 1, 1, 0);  // the bottom left pixel black
  glFlush();
  if (presentDirectly) {
    SwapBuffers(wglGetCurrentDC());
  } else {
    glReadBuffer(GL_BACK);
    const size_t rowBytes = (client.right * 24 + 31) / 32 * 4;
    rows.resize(rowBytes * client.bottom);
    glReadPixels(0, 0, client.right, client.bottom, GL_RGB, GL_UNSIGNED_BYTE, rows.data());
  }
  wglMakeCurrent(nullptr, nullptr);
  wglDeleteContext(rc);
  ReleaseDC(window, dc);
  return rows;
}

TEST_F(Context, TheRenderersDrawingsSwapOrReadBackAgainAndAgain) {
  HWND w = Popup(10, 10, 30, 20);
  RenderOnce(w, true, RGB(255, 0, 0));
  EXPECT_EQ(Shown(w, 29, 0), kRed);
  EXPECT_EQ(Shown(w, 0, 19), 0u);
  RenderOnce(w, true, RGB(0, 0, 255));
  EXPECT_EQ(Shown(w, 29, 0), kBlue);
  const std::vector<uint8_t> rows = RenderOnce(w, false, RGB(0, 255, 0));
  ASSERT_EQ(rows.size(), 92u * 20u);  // 30 pixels of 3 bytes padded to 92
  EXPECT_EQ(rows[0] + rows[1] + rows[2], 0);
  EXPECT_EQ(rows[3], 0);
  EXPECT_EQ(rows[4], 255);
  EXPECT_EQ(rows[92 * 19 + 29 * 3 + 1], 255);  // the top right pixel
  EXPECT_EQ(Shown(w, 29, 0), kBlue);           // reading back leaves the window as it was
  EXPECT_EQ(wglGetCurrentContext(), nullptr);
}

TEST_F(Context, DeletingTheCurrentContextLeavesNoneCurrent) {
  HWND w = Popup(10, 10, 16, 16);
  HDC dc = FormattedDC(w);
  HGLRC rc = CurrentContextOn(dc);
  EXPECT_EQ(wglGetCurrentContext(), rc);
  EXPECT_TRUE(wglDeleteContext(rc));
  EXPECT_EQ(wglGetCurrentContext(), nullptr);
  EXPECT_EQ(wglGetCurrentDC(), nullptr);
  EXPECT_FALSE(wglMakeCurrent(dc, rc));
}

TEST_F(Context, SharedListsAreCalledInEitherContext) {
  HWND w = Popup(10, 10, 16, 16);
  HDC dc = FormattedDC(w);
  HGLRC first = CurrentContextOn(dc);
  glNewList(7, GL_COMPILE);
  glClearColor(0, 1, 0, 1);
  glEndList();
  HGLRC second = wglCreateContext(dc);
  ASSERT_TRUE(wglShareLists(first, second));
  ASSERT_TRUE(wglMakeCurrent(dc, second));
  EXPECT_TRUE(glIsList(7));
  glCallList(7);
  glClear(GL_COLOR_BUFFER_BIT);
  EXPECT_EQ(Read(0, 0), kGreen);
  // Too late once the target has been current.
  EXPECT_FALSE(wglShareLists(first, second));
}

}  // namespace
