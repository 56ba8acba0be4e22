// The perspective wire view in a result window of the program's main frame: face colours against the background,
// and the cube's corners where a pinhole camera written here puts them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "model/3DScene.h"
#include "model/ObjectSettings.h"
#include "render/RenderFrame.h"
#include "render/RenderLayerServices.h"
#include "render/WireView.h"
#include "shell/MainFrame.h"
#include "tests/render/ResultWindowFixture.h"

namespace {

using orv::testing::PumpUntilIdle;

constexpr double kWireTestPi = 3.14159265358979323846;

class WireView : public orv::testing::ResultWindowTest {
 protected:
  void SetUp() override {
    ResultWindowTest::SetUp();
    CRenderSettings& s = g_objectSettings->m_render;
    s.m_cameraX = 4;
    s.m_cameraY = -5;
    s.m_cameraZ = 3;
    s.m_angleAboutX = -20;
    s.m_angleAboutY = 0;
    s.m_angleAboutZ = 35;
  }
};

void AddWireUnitCube(C3DScene& scene, BYTE r, BYTE g, BYTE b) {
  scene.BeginGroup();
  const double q[6][4][3] = {
      {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {{0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}},
      {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}}, {{0, 1, 0}, {1, 1, 0}, {1, 1, 1}, {0, 1, 1}},
      {{0, 0, 0}, {0, 1, 0}, {0, 1, 1}, {0, 0, 1}}, {{1, 0, 0}, {1, 1, 0}, {1, 1, 1}, {1, 0, 1}},
  };
  for (const auto& quad : q) {
    auto face = C3DFace::Create(4);
    for (int i = 0; i < 4; ++i) face->m_vertices[i] = Point3D{quad[i][0], quad[i][1], quad[i][2]};
    face->m_red = r;
    face->m_green = g;
    face->m_blue = b;
    scene.AddFace(std::move(face), nullptr, false);
  }
}

// The pinhole: world to camera by the inverse of the turns about x, then y, then z; the view plane 0.4 ahead.
POINT WirePinholePixel(const Point3D& p) {
  const double dx = p.x - 4, dy = p.y + 5, dz = p.z - 3;
  const double z = -35 * kWireTestPi / 180, x = 20 * kWireTestPi / 180;
  // Undo the turn about z, then the turn about x.
  const double ax = std::cos(z) * dx - std::sin(z) * dy, ay = std::sin(z) * dx + std::cos(z) * dy, az = dz;
  const double bx = ax, by = std::cos(x) * ay - std::sin(x) * az, bz = std::sin(x) * ay + std::cos(x) * az;
  const double pixel = std::max(0.3 / 150, 0.4 / 200);
  const double u = 0.4 * bx / by / pixel + 100, v = 75 - 0.4 * bz / by / pixel;
  return POINT{static_cast<LONG>(u), static_cast<LONG>(v)};
}

TEST_F(WireView, FacesTooCloseToTheBackgroundTakeTheOppositeColour) {
  struct Case {
    COLORREF background;
    BYTE r, g, b;
    COLORREF drawn;
  };
  const Case cases[] = {
      {RGB(0, 0, 0), 0, 0, 0, RGB(255, 255, 255)},
      {RGB(255, 255, 255), 255, 255, 255, RGB(0, 0, 0)},
      {RGB(0, 0, 0), 255, 0, 0, RGB(255, 0, 0)},
      {RGB(0, 0, 0), 3, 4, 2, RGB(252, 251, 253)},
  };
  for (const Case& c : cases) {
    C3DScene scene(1, "PERSPEKTİF");
    AddWireUnitCube(scene, c.r, c.g, c.b);
    CRenderFrame* window = EnsureResultWindow(scene);
    ASSERT_NE(window, nullptr);
    window->m_background = c.background;
    DrawWireFaces(scene);
    ASSERT_NE(window->m_bitmap, nullptr);
    const std::vector<COLORREF> pixels = Picture(window);
    int edge = 0, other = 0;
    for (COLORREF p : pixels) {
      if (p == c.drawn) ++edge;
      else if (p != c.background) ++other;
    }
    EXPECT_GT(edge, 100) << c.r;
    EXPECT_EQ(other, 0) << c.r;
    const C3DFace& face = *scene.GetGroups()[0]->m_faces[0];
    EXPECT_EQ(RGB(face.m_red, face.m_green, face.m_blue), c.drawn);
    window->m_askToSave = 0;
    window->SendMessage(WM_CLOSE);
    PumpUntilIdle();
  }
}

TEST_F(WireView, TheCubesCornersLieWhereThePinholePutsThem) {
  C3DScene scene(1, "PERSPEKTİF");
  AddWireUnitCube(scene, 255, 255, 0);
  CRenderFrame* window = EnsureResultWindow(scene);
  ASSERT_NE(window, nullptr);
  DrawWireFaces(scene);
  const std::vector<COLORREF> pixels = Picture(window);
  for (int corner = 0; corner < 8; ++corner) {
    const Point3D p{static_cast<double>(corner & 1), static_cast<double>((corner >> 1) & 1),
                    static_cast<double>((corner >> 2) & 1)};
    const POINT expected = WirePinholePixel(p);
    int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    ASSERT_TRUE(scene.ProjectSegment(p, Point3D{0.5, 0.5, 0.5}, x1, y1, x2, y2));
    EXPECT_EQ(x1, expected.x) << corner;
    EXPECT_EQ(y1, expected.y) << corner;
    // Every edge starts at its corner, so the corner's pixel is drawn.
    EXPECT_EQ(pixels[static_cast<size_t>(expected.y) * 200 + expected.x], RGB(255, 255, 0)) << corner;
  }
}

TEST_F(WireView, EdgesBehindTheEyeAndBeyondThePictureAreCut) {
  C3DScene scene(1, "PERSPEKTİF");
  const Point3D ahead = TransformDirection(Point3D{0, 1, 0}, scene.m_rotation);
  auto at = [&](double forward, double right) {
    const Point3D r = TransformDirection(Point3D{1, 0, 0}, scene.m_rotation);
    return Point3D{4 + forward * ahead.x + right * r.x, -5 + forward * ahead.y + right * r.y,
                   3 + forward * ahead.z + right * r.z};
  };
  int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  // Wholly behind the eye.
  EXPECT_FALSE(scene.ProjectSegment(at(-2, 0), at(-1, 0.5), x1, y1, x2, y2));
  // Across the eye's plane: from the visible end to where the segment meets the view plane.
  ASSERT_TRUE(scene.ProjectSegment(at(-1, 0.021), at(2, 0.021), x1, y1, x2, y2));
  const POINT front = WirePinholePixel(at(2, 0.021));
  EXPECT_EQ(x1, front.x);
  EXPECT_EQ(y1, front.y);
  // The view plane 0.4 ahead: the crossing lies 1/3 of the way along the segment at right offset 0.021.
  const double pixel = 0.4 / 200;
  EXPECT_EQ(x2, static_cast<int32_t>(0.021 / pixel + 100));
  EXPECT_EQ(y2, 75);
  // A long edge across the picture is cut at its border.
  ASSERT_TRUE(scene.ProjectSegment(at(2, -50), at(2, 50), x1, y1, x2, y2));
  EXPECT_EQ(std::min(x1, x2), 0);
  EXPECT_EQ(std::max(x1, x2), 200);
  // One beside it shows nothing.
  EXPECT_FALSE(scene.ProjectSegment(at(2, 50), at(2, 60), x1, y1, x2, y2));
}

}  // namespace
