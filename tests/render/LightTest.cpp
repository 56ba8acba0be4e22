// Lights and cameras: the defaults a new one takes, its stored record, its symbols, the light it hands the render
// scene, the render window a camera keeps, and how it follows rotations, mirrors, scales and copies.
#include "render/Light.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "foundation/ColourPalette.h"
#include "model/3DScene.h"
#include "model/BinaryFile.h"
#include "model/CameraView.h"
#include "model/ObjectKinds.h"
#include "model/ObjectSettings.h"
#include "model/Project.h"
#include "model/Story.h"
#include "platform/testing/Golden.h"
#include "tests/drafting/DraftingFixture.h"
#include "tests/shell/AppFixture.h"

namespace {

constexpr double kDegree = 3.14159265358979323846 / 180;

class Light : public orv::testing::DraftingTest {
 protected:
  void SetUp() override {
    DraftingTest::SetUp();
    CLight::Register();
  }
  void TearDown() override {
    CLight::Unregister();
    DraftingTest::TearDown();
  }
  CLight* Add(int32_t subtype, double x, double y) {
    auto* light = new CLight(window.get(), subtype);
    light->m_position.x = x;
    light->m_position.y = y;
    light->AssignHandle();
    window->m_objects->Add(light);
    return light;
  }
};

TEST_F(Light, ANewPointLightTakesTheInitialDefaults) {
  std::unique_ptr<CDrawObject> made(CreateNewObject(KIND_LS, window.get()));
  auto* light = dynamic_cast<CLight*>(made.get());
  ASSERT_NE(light, nullptr);
  EXPECT_EQ(light->GetSubtype(), LIGHT_SUBTYPE_POINT);
  EXPECT_EQ(light->m_intensity, 7);
  EXPECT_EQ(light->m_position.z, 2.5);
  EXPECT_EQ(light->m_number, 1);
  EXPECT_EQ(light->m_lightColor, 7);
  EXPECT_EQ(light->m_drawingColor, 1);
  EXPECT_EQ(light->m_textColor, 235);
  // A point light takes neither the attenuation nor the cone of the record.
  EXPECT_EQ(light->m_attenuation, 1);
  EXPECT_EQ(light->m_coneOpening, 3);
  EXPECT_EQ(light->m_drawPass, 2);
  EXPECT_STREQ(light->m_entityId, "IŞIK");
  CLight camera(window.get(), LIGHT_SUBTYPE_CAMERA);
  EXPECT_STREQ(camera.m_entityId, "KAMERA");
  EXPECT_EQ(camera.m_planAngle, 90);  // the camera record's direction
}

// What each subtype takes from its record and gives back to it.
TEST_F(Light, EachSubtypeExchangesItsOwnFieldsWithItsRecord) {
  CLightSettings& lights = g_objectSettings->m_light1;
  CLightSettings& cameras = g_objectSettings->m_light2;
  lights.m_direction = 30;
  lights.m_upwardLookAngle = -20;
  lights.m_attenuation = 2;
  lights.m_coneOpening = 25;
  cameras.m_direction = 45;
  cameras.m_leanAngle = 5;
  cameras.m_upwardLookAngle = 10;
  const struct {
    int32_t subtype;
    double planAngle, upward, attenuation, cone, lean;
  } cases[] = {
      {LIGHT_SUBTYPE_POINT, 0, 0, 1, 3, 0},
      {LIGHT_SUBTYPE_DIRECTED, 30, -20, 2, 3, 0},
      {LIGHT_SUBTYPE_SPOT, 30, -20, 2, 25, 0},
      {LIGHT_SUBTYPE_CAMERA, 45, 10, 1, 3, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.subtype);
    CLight light(window.get(), c.subtype);
    EXPECT_EQ(light.m_planAngle, c.planAngle);
    EXPECT_EQ(light.m_upwardLookAngle, c.upward);
    EXPECT_EQ(light.m_attenuation, c.attenuation);
    EXPECT_EQ(light.m_coneOpening, c.cone);
    EXPECT_EQ(light.m_leanAngle, c.lean);
  }
  CLight spot(window.get(), LIGHT_SUBTYPE_SPOT);
  spot.m_coneOpening = 60;
  spot.m_intensity = 3;
  spot.StoreDefaults();
  EXPECT_EQ(lights.m_coneOpening, 60);
  EXPECT_EQ(lights.m_intensity, 3);
  EXPECT_EQ(cameras.m_intensity, 7);
}

// The base record, then the light's fields in their order, little-endian, read back into the same bytes.
TEST_F(Light, TheRecordRoundTripsByteForByte) {
  CLight light(window.get(), LIGHT_SUBTYPE_SPOT);
  light.m_position = {1.5, -2.25, 3};
  light.m_lightColor = 12;
  light.m_intensity = 4.5;
  light.m_upwardLookAngle = -30;
  light.m_attenuation = 2.5;
  light.m_coneOpening = 40;
  light.m_drawingColor = 6;
  light.m_activeByDay = 1;
  light.m_number = 9;
  light.m_leanAngle = 7.5;
  light.m_textColor = 200;
  const std::string folder = ProgramFolder();
  const std::string base = orv::testing::StreamBytes(folder, [&](CBinaryFile& s) { light.WriteBase(s); });
  const std::string whole = orv::testing::StreamBytes(folder, [&](CBinaryFile& s) { light.Write(&s, nullptr); });
  std::string expected = base;
  auto put = [&](const void* bytes, size_t n) { expected.append(static_cast<const char*>(bytes), n); };
  auto putInt = [&](int32_t v) {
    for (int i = 0; i < 4; ++i) expected += static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
  };
  auto putDouble = [&](double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, 8);
    unsigned char b[8];
    for (int i = 0; i < 8; ++i) b[i] = static_cast<unsigned char>(bits >> (8 * i));
    put(b, 8);
  };
  putInt(LIGHT_SUBTYPE_SPOT);
  putDouble(1.5);
  putDouble(-2.25);
  putDouble(3);
  putInt(12);
  putDouble(4.5);
  putDouble(-30);
  putDouble(2.5);
  putDouble(40);
  putInt(6);
  expected += '\x01';
  putInt(9);
  putDouble(7.5);
  putInt(200);
  EXPECT_EQ(whole, expected);

  // The read constructor takes exactly these fields, with no name and no defaults.
  const std::string path = ProgramPath("light.bin");
  {
    CBinaryFile out(WindowsPathFromHost(path).c_str(), ORV_FILE_WRITE, ORV_SETTINGS_FILE_HEADER, false);
    light.Write(&out, nullptr);
    out.Close();
  }
  g_objectSettings->m_light1.m_intensity = 99;
  CBinaryFile in(WindowsPathFromHost(path).c_str(), ORV_FILE_READ, ORV_SETTINGS_FILE_HEADER, false);
  std::unique_ptr<CDrawObject> read(CreateObjectOfKind(KIND_LS, window.get(), in));
  ASSERT_NE(read, nullptr);
  EXPECT_FALSE(in.HasReadFailed());
  auto* back = dynamic_cast<CLight*>(read.get());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->m_intensity, 4.5);
  EXPECT_EQ(back->GetRenderWindow(), nullptr);
  const std::string again = orv::testing::StreamBytes(folder, [&](CBinaryFile& s) { back->Write(&s, nullptr); });
  EXPECT_EQ(again, whole);
}

// Day and night, the selected-only switch, and the scene light's fields.
TEST_F(Light, TheSceneLightFollowsTheLight) {
  CLight* light = Add(LIGHT_SUBTYPE_SPOT, 2, 3);
  light->m_position.z = 2;
  light->m_intensity = 5;
  light->m_lightColor = 12;
  light->m_upwardLookAngle = -30;
  light->m_planAngle = 60;
  light->m_attenuation = 2;
  light->m_coneOpening = 20;
  g_objectSettings->m_render.m_night = 0;
  {
    C3DScene day(0);
    const size_t sun = day.GetLights().size();
    light->BuildRenderFaces(&day);
    EXPECT_EQ(day.GetLights().size(), sun);  // not active by day
    light->m_activeByDay = 1;
    light->BuildRenderFaces(&day);
    EXPECT_EQ(day.GetLights().size(), sun + 1);
  }
  light->m_activeByDay = 0;
  g_objectSettings->m_render.m_night = 1;
  C3DScene night(0);
  night.m_lift = 6;
  ASSERT_TRUE(night.GetLights().empty());
  light->BuildRenderFaces(&night);
  ASSERT_EQ(night.GetLights().size(), 1u);
  const C3DLight& l = *night.GetLights()[0];
  EXPECT_EQ(l.m_type, LIGHT_CONE);
  EXPECT_EQ(l.m_position.x, 2);
  EXPECT_EQ(l.m_position.y, 3);
  EXPECT_EQ(l.m_position.z, 8);
  EXPECT_EQ(l.m_reach, 5);
  EXPECT_EQ(l.m_cutOff, 9);
  BYTE r, g, b;
  ColorIndexToRGB(12, r, g, b);
  EXPECT_EQ(l.m_red, r / 255.0);
  EXPECT_EQ(l.m_green, g / 255.0);
  EXPECT_EQ(l.m_blue, b / 255.0);
  // Down 30 degrees, 60 degrees round from +x.
  EXPECT_NEAR(l.m_direction.x, std::sqrt(3) / 2 * 0.5, 1e-12);
  EXPECT_NEAR(l.m_direction.y, std::sqrt(3) / 2 * std::sqrt(3) / 2, 1e-12);
  EXPECT_NEAR(l.m_direction.z, -0.5, 1e-12);
  EXPECT_EQ(l.m_exponent, 2);
  EXPECT_NEAR(l.m_cosHalfAngle, std::cos(20 * kDegree), 1e-15);

  // Only selected objects: an unselected light stays out; a camera never comes in.
  night.m_selectedOnly = 1;
  light->BuildRenderFaces(&night);
  EXPECT_EQ(night.GetLights().size(), 1u);
  night.m_selectedOnly = 0;
  CLight* camera = Add(LIGHT_SUBTYPE_CAMERA, 0, 0);
  camera->m_activeByDay = 1;
  camera->BuildRenderFaces(&night);
  EXPECT_EQ(night.GetLights().size(), 1u);
  const struct {
    int32_t subtype;
    int32_t type;
  } types[] = {{LIGHT_SUBTYPE_POINT, LIGHT_POINT}, {LIGHT_SUBTYPE_DIRECTED, LIGHT_DIRECTED}};
  for (const auto& t : types) {
    Add(t.subtype, 0, 0)->BuildRenderFaces(&night);
    EXPECT_EQ(night.GetLights().back()->m_type, t.type);
  }
}

// Rotation turns the position about the centre and adds the angle; mirroring and scaling move it as they move the
// node point, and the mirror turns the direction over.
TEST_F(Light, TransformationsCarryThePositionAlong) {
  CLight* light = Add(LIGHT_SUBTYPE_DIRECTED, 3, 1);
  light->m_planAngle = 10;
  light->Rotate(90, {1, 1});
  EXPECT_NEAR(light->m_position.x, 1, 1e-9);
  EXPECT_NEAR(light->m_position.y, 3, 1e-9);
  EXPECT_NEAR(light->m_planAngle, 100, 1e-9);

  // Mirror about the line x = 5 (angle 90): as the command does it, the node first, then the element.
  CLight* source = Add(LIGHT_SUBTYPE_SPOT, 2, 1);
  source->Move(0.5, 0.5, 0);  // the node point is no longer at the origin
  source->m_planAngle = 30;
  std::unique_ptr<CDrawObject> mirrored(source->Clone());
  double nx, ny;
  source->GetNodeXY(0, &nx, &ny);
  mirrored->SetNodeXY(0, 10 - nx, ny);
  mirrored->MirrorElementFrom(*source, 90);
  auto* m = static_cast<CLight*>(mirrored.get());
  EXPECT_NEAR(m->m_position.x, 7.5, 1e-9);
  EXPECT_NEAR(m->m_position.y, 1.5, 1e-9);
  EXPECT_NEAR(m->m_planAngle, 150, 1e-9);

  // Scale by 2 about (1, 0).
  std::unique_ptr<CDrawObject> scaled(source->Clone());
  scaled->SetNodeXY(0, 1 + (nx - 1) * 2, ny * 2);
  scaled->ScaleElementFrom(*source, 2);
  auto* s = static_cast<CLight*>(scaled.get());
  EXPECT_NEAR(s->m_position.x, 4, 1e-9);
  EXPECT_NEAR(s->m_position.y, 3, 1e-9);
}

// Lights are duplicates only at the same place and of the same kind, so that a pasted copy elsewhere stays.
TEST_F(Light, DuplicatesShareSubtypeAndPosition) {
  CLight* first = Add(LIGHT_SUBTYPE_POINT, 1, 1);
  CLight* elsewhere = Add(LIGHT_SUBTYPE_POINT, 4, 1);
  EXPECT_EQ(elsewhere->FindDuplicate(window.get()), nullptr);
  CLight* camera = Add(LIGHT_SUBTYPE_CAMERA, 1, 1);
  EXPECT_EQ(camera->FindDuplicate(window.get()), nullptr);
  CLight* same = Add(LIGHT_SUBTYPE_POINT, 1 + 1e-9, 1);
  EXPECT_EQ(same->FindDuplicate(window.get()), first);
}

// A render window that follows a camera: the copy is not followed, and a deleted camera leaves the window free.
class CCountingView : public CCameraView {
 public:
  void RenderScene(bool) override {}
  void Close() override {}
};

TEST_F(Light, ACopyOfAFollowedCameraIsNotFollowed) {
  CLight* camera = Add(LIGHT_SUBTYPE_CAMERA, 0, 0);
  CCountingView view;
  camera->SetRenderWindow(&view);
  std::unique_ptr<CDrawObject> copy(camera->Clone());
  EXPECT_EQ(copy->GetRenderWindow(), nullptr);
  EXPECT_EQ(camera->GetRenderWindow(), &view);
  camera->Detach();
  EXPECT_EQ(camera->GetRenderWindow(), nullptr);
}

// The four symbols with their numbers, drawn through the GDI device in their colours.
TEST_F(Light, TheSymbolsMatchTheirGoldenImage) {
  const struct {
    int32_t subtype;
    double x, y, angle, upward;
    int32_t number;
  } lights[] = {{LIGHT_SUBTYPE_POINT, 0.8, 2.5, 0, 0, 1},
                {LIGHT_SUBTYPE_DIRECTED, 2.2, 2.5, 30, 20, 2},
                {LIGHT_SUBTYPE_SPOT, 3.8, 2.5, 150, 0, 3},
                {LIGHT_SUBTYPE_CAMERA, 4.8, 1.0, 60, 0, 4}};
  Painting painting(*window);
  for (const auto& l : lights) {
    CLight* light = Add(l.subtype, l.x, l.y);
    light->m_planAngle = l.angle;
    light->m_upwardLookAngle = l.upward;
    light->m_number = l.number;
    light->m_coneOpening = 25;
    light->m_drawingColor = 5;
    light->m_textColor = 1;
    light->Render(false);
  }
  EXPECT_TRUE(MatchesGolden(painting.canvas.dc(), "render/light-symbols"));
}

// Looking straight up, a directed light's arrow has no length: only its circle shows.
TEST_F(Light, ADirectedLightLookingStraightUpShowsOnlyItsCircle) {
  CLight* light = Add(LIGHT_SUBTYPE_DIRECTED, 2, 2);
  light->m_upwardLookAngle = 90;
  light->m_planAngle = 35;
  std::vector<COLORREF> symbol, circle;
  auto pixels = [](orv::testing::Canvas& canvas) {
    std::vector<COLORREF> out;
    for (int y = 100; y < 300; ++y)
      for (int x = 100; x < 300; ++x) out.push_back(::GetPixel(canvas.dc(), x, y));
    return out;
  };
  {
    Painting painting(*window);
    window->SetPen(1, 0, 1);
    light->DrawPreview();
    symbol = pixels(painting.canvas);
  }
  {
    Painting painting(*window);
    window->SetPen(1, 0, 1);
    painting.device.Circle(2, 2, 0.15);
    circle = pixels(painting.canvas);
  }
  EXPECT_EQ(symbol, circle);
}

}  // namespace
