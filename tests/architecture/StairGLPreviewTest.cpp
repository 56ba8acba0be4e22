// The stair sheet's 3D picture: orbiting over the bottom, the straight-down camera, zoom limits, baluster picks at
// the pixel a projection written here puts them, dragging a baluster, hiding a stringer, the camera kept by the
// application between two sheets, and a golden picture read back from the back buffer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "architecture/Profile.h"
#include "architecture/StairGLPreview.h"
#include "platform/framework.h"
#include "platform/opengl/OpenGL.h"
#include "platform/testing/Golden.h"
#include "platform/testing/Input.h"
#include "platform/testing/WindowCapture.h"
#include "platform/testing/WindowTest.h"
#include "tests/architecture/StairFlightFixture.h"
#include "tests/shell/ProgramAppFixture.h"

namespace {

constexpr int kStairPreviewWidth = 240, kStairPreviewHeight = 180;
constexpr double PI = 3.14159265358979323846;

struct Vec {
  double x, y, z;
};
Vec Sub(Vec a, Vec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
double Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec Cross(Vec a, Vec b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
Vec Unit(Vec a) {
  const double l = std::sqrt(Dot(a, a));
  return {a.x / l, a.y / l, a.z / l};
}

class StairGLPreviewTest : public orv::testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    ASSERT_TRUE(
        host_.CreateEx(0, nullptr, "3D Görüntü", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 320, 300), nullptr, 0));
    ASSERT_NE(CreateWindowExA(0, "Static", "", WS_CHILD | WS_VISIBLE, 20, 220, 120, 16, host_.m_hWnd,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(1040)), nullptr, nullptr),
              nullptr);
    app_ = std::make_unique<orv::testing::ProgramApp>(&host_);
    // A straight flight of separate treads 1.2 wide rising 1.5 over 3 m, its left railing with three balusters.
    flight_ = &stairtest::AddArea(d_, "F");
    stairtest::AddContour(d_, *flight_, {{0.0, 0.0}, {0.0, 3.0}}, true);
    stairtest::AddContour(d_, *flight_, {{1.2, 0.0}, {1.2, 3.0}}, true);
    stairtest::AddWalkLine(d_, *flight_, {{0.6, 0.0}, {0.6, 3.0}});
    flight_->totalRise = std::make_unique<CStairExpression>(&d_, "1.5");
    flight_->riserCount = 6;
    line_ = stairtest::AddRailing(d_, *flight_, "R", {{0.1, 0.0}, {0.1, 3.0}}).lines[0].get();
    d_.handrailProfile = std::make_unique<CProfile>();
    d_.handrailProfile->points = {{-0.025, 0.0}, {0.025, 0.0}, {0.025, 0.05}, {-0.025, 0.05}};
    d_.balusterProfile = std::make_unique<CProfile>();
    d_.balusterProfile->points = {{0.0, 0.0}, {0.02, 0.0}, {0.02, 1.0}, {0.0, 1.0}};
    d_.constructionMethod = 2;
    d_.d3 = 0.04;
    d_.RebuildFaces(true);
  }
  void TearDown() override {
    Close();
    if (other_.dc != nullptr) ::ReleaseDC(other_.window, other_.dc);
    host_.DestroyWindow();
    app_.reset();
    orv::platform::ResetOpenGL();
    WindowTest::TearDown();
  }

  // The sheet's 3D page: the owner-drawn item taken over by a new preview of the definition, drawn once.
  void Open() {
    Place();
    Attach();
  }
  HWND Place() {
    HWND item = CreateWindowExA(0, "Button", "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 20, 20, kStairPreviewWidth,
                                kStairPreviewHeight, host_.m_hWnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(10180)),
                                nullptr, nullptr);
    EXPECT_NE(item, nullptr);
    return item;
  }
  void Attach() {
    preview_ = std::make_unique<CStairGLPreview>();
    ASSERT_TRUE(preview_->SubclassDlgItem(10180, &host_));
    preview_->SetDefinition(&d_);
    preview_->Redraw();
  }
  void Close() {
    if (preview_ == nullptr) return;
    preview_->DestroyWindow();
    preview_.reset();
  }
  // Another OpenGL window of the program (another sheet's preview, a 3D view), its context current: its back buffer
  // cleared to red and a display list 1 of its own.
  void OpenOther() {
    other_.window = CreateWindowExA(0, "Static", "", WS_CHILD | WS_VISIBLE, 270, 20, 20, 20, host_.m_hWnd, nullptr,
                                    nullptr, nullptr);
    other_.dc = ::GetDC(other_.window);
    PIXELFORMATDESCRIPTOR pfd{};
    pfd.nSize = sizeof pfd;
    pfd.nVersion = 1;
    pfd.dwFlags = PFD_SUPPORT_OPENGL | PFD_DRAW_TO_WINDOW | PFD_DOUBLEBUFFER;
    pfd.cColorBits = 24;
    pfd.cDepthBits = 32;
    ASSERT_TRUE(SetPixelFormat(other_.dc, ChoosePixelFormat(other_.dc, &pfd), &pfd));
    other_.context = wglCreateContext(other_.dc);
    ASSERT_TRUE(wglMakeCurrent(other_.dc, other_.context));
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glNewList(1, GL_COMPILE);
    glColor3d(1.0, 0.0, 0.0);
    glEndList();
  }
  // Whether the other window's context still holds its red picture and its list.
  bool OtherIntact() {
    if (!wglMakeCurrent(other_.dc, other_.context)) return false;
    std::vector<uint8_t> rgba(20 * 20 * 4);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, 20, 20, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    for (size_t i = 0; i < rgba.size(); i += 4)
      if (rgba[i] != 255 || rgba[i + 1] != 0 || rgba[i + 2] != 0) return false;
    return glIsList(1) == GL_TRUE;
  }

  // The camera the next preview starts from.
  static void StartCamera(double distance, double azimuth, double polar) {
    g_app->stairPreviewCamera[0] = distance;
    g_app->stairPreviewCamera[1] = azimuth;
    g_app->stairPreviewCamera[2] = polar;
  }

  void Send(UINT message, int x, int y, WPARAM keys = 0) {
    ::SendMessageA(preview_->m_hWnd, message, keys, MAKELPARAM(x, y));
  }
  void Orbit(int x0, int y0, int x1, int y1) {
    Send(WM_LBUTTONDOWN, x0, y0, MK_LBUTTON);
    Send(WM_MOUSEMOVE, x1, y1, MK_LBUTTON);
    Send(WM_LBUTTONUP, x1, y1);
  }
  // The up direction of the current look-at, in world co-ordinates (the second row of the model-view).
  static Vec ViewUp() {
    GLdouble m[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    return {m[1], m[5], m[9]};
  }
  static double FarPlane() {
    GLdouble p[16];
    glGetDoublev(GL_PROJECTION_MATRIX, p);
    // GL keeps the matrix in single precision. gluPerspective: p[10] = (f + n) / (n - f) and p[14] = 2 f n / (n - f),
    // so f = p[14] / (p[10] + 1).
    return p[14] / (p[10] + 1.0);
  }

  // Where a point of the definition shows in the preview, worked out from the camera: the eye on its sphere round
  // the centre of the faces' box, looking at that centre with +z up, through a 40-degree perspective.
  POINT Projected(const Point3D& point) const {
    Vec low{1e300, 1e300, 1e300}, high{-1e300, -1e300, -1e300};
    for (const StairFace& face : d_.faces)
      for (const Point3D& p : face.points) {
        low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
      }
    const Vec target{(low.x + high.x) / 2, (low.y + high.y) / 2, (low.z + high.z) / 2};
    const double r = preview_->GetDistance(), a = preview_->GetAzimuth() * PI / 180,
                 p = preview_->GetPolar() * PI / 180;
    const Vec eye{target.x + r * std::sin(p) * std::cos(a), target.y + r * std::sin(p) * std::sin(a),
                  target.z + r * std::cos(p)};
    const Vec f = Unit(Sub(target, eye)), s = Unit(Cross(f, Vec{0, 0, 1})), u = Cross(s, f);
    const Vec v = Sub(Vec{point.x, point.y, point.z}, eye);
    const double c = 1 / std::tan(20 * PI / 180), depth = Dot(f, v);
    const double nx = c / (static_cast<double>(kStairPreviewWidth) / kStairPreviewHeight) * Dot(s, v) / depth,
                 ny = c * Dot(u, v) / depth;
    return POINT{static_cast<LONG>(std::lround(kStairPreviewWidth / 2.0 * (1 + nx))),
                 static_cast<LONG>(std::lround(kStairPreviewHeight / 2.0 * (1 - ny)))};
  }
  const StairPickPoint& Baluster(int32_t index) const {
    for (const StairPickPoint& pick : d_.pickPoints)
      if (pick.owner == line_ && pick.value == index) return pick;
    ADD_FAILURE() << "no baluster " << index;
    return d_.pickPoints.front();
  }

  CWnd host_;
  std::unique_ptr<orv::testing::ProgramApp> app_;
  CStairDefinition d_;
  CStairFlight* flight_ = nullptr;
  CStairRailingLine* line_ = nullptr;
  std::unique_ptr<CStairGLPreview> preview_;
  struct {
    HWND window = nullptr;
    HDC dc = nullptr;
    HGLRC context = nullptr;
  } other_;
};

}  // namespace

TEST_F(StairGLPreviewTest, OrbitingPastTheBottomTurnsTheUpVectorOverAndTheAzimuthRound) {
  StartCamera(10.0, 0.0, 170.0);
  Open();
  EXPECT_GT(ViewUp().z, 0.0);
  // A move to the right turns the azimuth back while the camera is above its lowest point.
  Orbit(100, 100, 110, 100);
  EXPECT_DOUBLE_EQ(preview_->GetAzimuth(), -10.0);
  // Up by 20 pixels: the polar angle grows past the bottom, and the picture is drawn head down.
  Orbit(100, 100, 100, 80);
  EXPECT_DOUBLE_EQ(preview_->GetPolar(), 190.0);
  EXPECT_LT(ViewUp().z, 0.0);
  Orbit(100, 100, 110, 100);
  EXPECT_DOUBLE_EQ(preview_->GetAzimuth(), 0.0);
  // At the turning point itself a move to the right turns the azimuth the other way.
  for (const auto& [polar, turn] : {std::pair{179.9999818, -10.0}, std::pair{179.9999819, 10.0}}) {
    Close();
    StartCamera(10.0, 0.0, polar);
    Open();
    Orbit(100, 100, 110, 100);
    EXPECT_DOUBLE_EQ(preview_->GetAzimuth(), turn) << polar;
  }
}

TEST_F(StairGLPreviewTest, AStraightDownCameraLeansByADegreeAndKeepsThePolarAngleAs359) {
  StartCamera(10.0, -90.0, 0.0);
  Open();
  EXPECT_DOUBLE_EQ(preview_->GetPolar(), 359.0);
  // The eye stands a degree off the target's vertical, on the far side of the azimuth: sin(-1) sin(-90) = sin(1).
  GLdouble m[16];
  glGetDoublev(GL_MODELVIEW_MATRIX, m);
  // The eye in world co-ordinates is -R^T t.
  const Vec eye{-(m[0] * m[12] + m[1] * m[13] + m[2] * m[14]), -(m[4] * m[12] + m[5] * m[13] + m[6] * m[14]),
                -(m[8] * m[12] + m[9] * m[13] + m[10] * m[14])};
  const Point3D& t = preview_->GetTarget();
  // GLU builds the look-at in single precision.
  EXPECT_NEAR(eye.z - t.z, 10.0 * std::cos(PI / 180), 1e-4);
  EXPECT_NEAR(eye.y - t.y, 10.0 * std::sin(PI / 180), 1e-4);
  EXPECT_NEAR(eye.x - t.x, 0.0, 1e-4);
}

TEST_F(StairGLPreviewTest, ZoomingStopsAtOneMetreAndTheFarPlaneAtFifty) {
  StartCamera(3.0, -90.0, 70.0);
  Open();
  EXPECT_NEAR(FarPlane(), 50.0, 1e-3);
  Send(WM_RBUTTONDOWN, 100, 100, MK_RBUTTON);
  Send(WM_MOUSEMOVE, 100, 70, MK_RBUTTON);  // 30 pixels up: 1 m nearer
  EXPECT_DOUBLE_EQ(preview_->GetDistance(), 2.0);
  Send(WM_MOUSEMOVE, 100, 10, MK_RBUTTON);  // 2 m more, but never below 1
  EXPECT_DOUBLE_EQ(preview_->GetDistance(), 1.0);
  EXPECT_NEAR(FarPlane(), 50.0, 1e-3);
  Send(WM_MOUSEMOVE, 100, 910, MK_RBUTTON);  // 30 m out: the far plane follows at twice the distance
  EXPECT_DOUBLE_EQ(preview_->GetDistance(), 31.0);
  EXPECT_NEAR(FarPlane(), 62.0, 1e-3);
  // With Ctrl the look-at point rises instead.
  Send(WM_MOUSEMOVE, 100, 950, MK_RBUTTON | MK_CONTROL);
  EXPECT_DOUBLE_EQ(preview_->GetDistance(), 31.0);
  EXPECT_DOUBLE_EQ(preview_->GetPan().z, 1.0);
  // The release is taken before dispatch; after it the mouse zooms no more.
  MSG up{preview_->m_hWnd, WM_RBUTTONUP, 0, MAKELPARAM(100, 950), 0, {}};
  EXPECT_TRUE(preview_->PreTranslateMessage(&up));
  Send(WM_MOUSEMOVE, 100, 10);
  EXPECT_DOUBLE_EQ(preview_->GetDistance(), 31.0);
}

TEST_F(StairGLPreviewTest, ABalusterIsPickedWhereItsProjectionFallsAndAMissLeavesEverythingAsItWas) {
  Open();
  ASSERT_EQ(preview_->GetMode(), STAIR_PREVIEW_VIEW);
  const POINT top = Projected(Baluster(1).point);
  ASSERT_TRUE(top.x > 10 && top.x < kStairPreviewWidth - 10 && top.y > 10 && top.y < kStairPreviewHeight - 10)
      << top.x << "," << top.y;
  // Fifteen pixels beside it there is no baluster: back to viewing, nothing changed.
  const std::vector<StairFace> faces = d_.faces;
  preview_->BeginRailingMove();
  EXPECT_EQ(preview_->GetMode(), STAIR_PREVIEW_PICK_BALUSTER);
  Send(WM_LBUTTONDOWN, top.x + 15, top.y, MK_LBUTTON);
  EXPECT_EQ(preview_->GetMode(), STAIR_PREVIEW_VIEW);
  Send(WM_MOUSEMOVE, top.x + 15, top.y + 50, MK_LBUTTON);
  Send(WM_LBUTTONUP, top.x + 15, top.y + 50);
  EXPECT_EQ(line_->balusterShifts, (std::vector<double>{0.0, 0.0, 0.0}));
  EXPECT_EQ(d_.faces.size(), faces.size());
  EXPECT_DOUBLE_EQ(preview_->GetAzimuth(), -90.0);  // the click did not orbit either
  // On the top of the baluster it is picked and dragged.
  preview_->BeginRailingMove();
  Send(WM_LBUTTONDOWN, top.x, top.y, MK_LBUTTON);
  EXPECT_EQ(preview_->GetMode(), STAIR_PREVIEW_DRAG_BALUSTER);
}

TEST_F(StairGLPreviewTest, DraggingABalusterAHundredPixelsDownShiftsItAMetreAlongItsLine) {
  Open();
  const Point3D before = Baluster(1).point;
  const POINT top = Projected(before);
  preview_->BeginRailingMove();
  Send(WM_LBUTTONDOWN, top.x, top.y, MK_LBUTTON);
  for (int step = 1; step <= 4; ++step) Send(WM_MOUSEMOVE, top.x, top.y + 25 * step, MK_LBUTTON);
  Send(WM_LBUTTONUP, top.x, top.y + 100);
  EXPECT_EQ(preview_->GetMode(), STAIR_PREVIEW_VIEW);
  EXPECT_NEAR(line_->balusterShifts[1], 1.0, 1e-12);
  EXPECT_EQ(line_->balusterShifts[0], 0.0);
  char shown[32] = {};
  ::GetDlgItemTextA(host_.m_hWnd, 1040, shown, sizeof shown);
  EXPECT_STREQ(shown, "1");
  // The rebuilt baluster stands a metre further up the line, on the walking surface rising 0.5 m per metre.
  const Point3D after = Baluster(1).point;
  EXPECT_NEAR(after.x, before.x, 1e-9);
  EXPECT_NEAR(after.y - before.y, 1.0, 1e-9);
}

TEST_F(StairGLPreviewTest, AClickOnAStringerHidesItAndRebuildsTheFaces) {
  Open();
  // The nearest stringer edge to the camera on the south: the lowest edge of the first outer stringer face.
  ASSERT_FALSE(d_.stringerEntries.empty());
  const CStairStringerEntry entry = d_.stringerEntries.front();
  const std::vector<Point3D> points = d_.faces[entry.face].points;
  const POINT a = Projected(points[0]), b = Projected(points[1]);
  const size_t before = d_.faces.size();
  preview_->BeginStringerHide();
  EXPECT_EQ(preview_->GetMode(), STAIR_PREVIEW_PICK_STRINGER);
  Send(WM_LBUTTONDOWN, (a.x + b.x) / 2, (a.y + b.y) / 2, MK_LBUTTON);
  EXPECT_EQ(preview_->GetMode(), STAIR_PREVIEW_VIEW);
  EXPECT_LT(d_.faces.size(), before);
  int hidden = 0;
  for (BYTE shown : flight_->stringerShown) hidden += shown == 0 ? 1 : 0;
  EXPECT_EQ(hidden, 1);
}

TEST_F(StairGLPreviewTest, ClosingAndOpeningAgainKeepsTheCamera) {
  Open();
  Orbit(100, 100, 130, 90);
  Send(WM_RBUTTONDOWN, 100, 100, MK_RBUTTON);
  Send(WM_MOUSEMOVE, 100, 160, MK_RBUTTON);
  MSG up{preview_->m_hWnd, WM_RBUTTONUP, 0, MAKELPARAM(100, 160), 0, {}};
  preview_->PreTranslateMessage(&up);
  const double camera[3] = {preview_->GetDistance(), preview_->GetAzimuth(), preview_->GetPolar()};
  EXPECT_DOUBLE_EQ(camera[0], 12.0);
  EXPECT_DOUBLE_EQ(camera[1], -120.0);
  EXPECT_DOUBLE_EQ(camera[2], 80.0);
  Close();
  Open();
  EXPECT_DOUBLE_EQ(preview_->GetDistance(), camera[0]);
  EXPECT_DOUBLE_EQ(preview_->GetAzimuth(), camera[1]);
  EXPECT_DOUBLE_EQ(preview_->GetPolar(), camera[2]);
}

TEST_F(StairGLPreviewTest, TheStairMatchesItsPictureInTheBackBuffer) {
  Open();
  std::vector<uint8_t> rgba(static_cast<size_t>(kStairPreviewWidth) * kStairPreviewHeight * 4);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, kStairPreviewWidth, kStairPreviewHeight, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  Surface picture(kStairPreviewWidth, kStairPreviewHeight);
  for (int y = 0; y < kStairPreviewHeight; ++y)
    for (int x = 0; x < kStairPreviewWidth; ++x) {
      const uint8_t* p = &rgba[(static_cast<size_t>(y) * kStairPreviewWidth + x) * 4];
      picture.SetPixel(x, kStairPreviewHeight - 1 - y, (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2]);
    }
  EXPECT_TRUE(MatchesGolden(picture, "architecture/stair-gl-preview"));
}

TEST_F(StairGLPreviewTest, ThePreviewDrawsPicksAndDropsItsListInItsOwnContextWhileAnotherIsCurrent) {
  Open();
  const std::unique_ptr<Surface> first = orv::testing::CaptureWindow(preview_->m_hWnd);
  OpenOther();
  // Orbiting redraws the preview in its own window; the other window's picture stays as it was.
  Orbit(100, 100, 140, 100);
  EXPECT_GT(orv::testing::Difference(*first, *orv::testing::CaptureWindow(preview_->m_hWnd)).pixels, 0);
  EXPECT_TRUE(OtherIntact());
  // The preview's list 1 goes; the other context's list 1 stays.
  preview_->InvalidateList();
  EXPECT_TRUE(OtherIntact());
  // A pick projects through the preview's own matrices, whatever context was current.
  const POINT top = Projected(Baluster(1).point);
  preview_->BeginRailingMove();
  Send(WM_LBUTTONDOWN, top.x, top.y, MK_LBUTTON);
  EXPECT_EQ(preview_->GetMode(), STAIR_PREVIEW_DRAG_BALUSTER);
  Send(WM_LBUTTONUP, top.x, top.y);
}

TEST_F(StairGLPreviewTest, AContextThatCannotBeMadeCurrentDrawsNothingIntoTheCurrentOne) {
  Open();
  const HGLRC own = wglGetCurrentContext();
  ASSERT_NE(own, nullptr);
  OpenOther();
  // The preview's context is lost from under it: making it current fails from now on.
  ASSERT_TRUE(wglDeleteContext(own));
  const std::unique_ptr<Surface> before = orv::testing::CaptureWindow(preview_->m_hWnd);
  Orbit(100, 100, 140, 100);
  preview_->InvalidateList();
  preview_->Redraw();
  EXPECT_EQ(wglGetCurrentContext(), other_.context);
  EXPECT_TRUE(OtherIntact());
  EXPECT_EQ(orv::testing::Difference(*before, *orv::testing::CaptureWindow(preview_->m_hWnd)).pixels, 0);
  // Without its projection no baluster can be picked: back to viewing, nothing moved.
  const POINT top = Projected(Baluster(1).point);
  preview_->BeginRailingMove();
  Send(WM_LBUTTONDOWN, top.x, top.y, MK_LBUTTON);
  EXPECT_EQ(preview_->GetMode(), STAIR_PREVIEW_VIEW);
  EXPECT_EQ(line_->balusterShifts, (std::vector<double>{0.0, 0.0, 0.0}));
}

TEST_F(StairGLPreviewTest, AWindowThatRefusesThePixelFormatSaysSoOnceAndStaysUndrawn) {
  HWND item = Place();
  // The item already has a single-buffered format, which a window keeps for life.
  HDC dc = ::GetDC(item);
  PIXELFORMATDESCRIPTOR pfd{};
  int single = 0;
  for (int format = 1; format <= DescribePixelFormat(dc, 1, 0, nullptr) && single == 0; ++format)
    if (DescribePixelFormat(dc, format, sizeof pfd, &pfd) != 0 && (pfd.dwFlags & PFD_DOUBLEBUFFER) == 0)
      single = format;
  ASSERT_NE(single, 0);
  ASSERT_TRUE(SetPixelFormat(dc, single, &pfd));
  ::ReleaseDC(item, dc);
  OpenOther();
  orv::testing::ExpectMessageBox(IDOK, "SetPixelFormat failed");
  Attach();
  // Painting, redrawing and orbiting again neither ask again nor draw.
  ::InvalidateRect(item, nullptr, TRUE);
  orv::testing::PumpUntilIdle();
  preview_->Redraw();
  Orbit(100, 100, 140, 100);
  ASSERT_EQ(orv::testing::MessageBoxes().size(), 1u);
  EXPECT_EQ(orv::testing::MessageBoxes()[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONINFORMATION));
  EXPECT_EQ(wglGetCurrentContext(), other_.context);
  EXPECT_TRUE(OtherIntact());
  preview_->BeginRailingMove();
  Send(WM_LBUTTONDOWN, 100, 100, MK_LBUTTON);
  EXPECT_EQ(preview_->GetMode(), STAIR_PREVIEW_VIEW);
}
