// Scenarios of the light source command driven through the plan window's input, with the 3D view's services
// installed: a point light placed by one click, directed and spot lights and cameras by two, each looking at its
// second click unless Enter held its direction, the settings dialogs before placing, the counters of the settings,
// the cancel that leaves the plan's pixels as they were, and a plan without the 3D view that stays unchanged.
#include "placement/LightSourceCommand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "commands/RenderServices.h"
#include "model/UndoRecords.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/WindowCapture.h"
#include "render/Light.h"
#include "render/RenderLayerServices.h"
#include "resources/render.h"
#include "tests/drafting/DialogItems.h"
#include "tests/placement/PlacementFixture.h"

namespace orv::testing {
namespace {

constexpr UINT kPointLight = 13480;
constexpr UINT kDirectedLight = 13490;
constexpr UINT kSpotLight = 13500;
constexpr UINT kCamera = 13510;
constexpr UINT kLightSettings = 13540;
constexpr UINT kCameraSettings = 13550;
constexpr UINT kLightTestEnter = 13;
constexpr UINT kLightTestEscape = 27;

class LightSourceCommandTest : public RenderedPlacementTest {
 protected:
  CLightSourceCommand* Command() const { return dynamic_cast<CLightSourceCommand*>(Running()); }
  std::vector<CLight*> Lights() const {
    std::vector<CLight*> lights;
    for (CDrawObject* object : ObjectsOfKind(KIND_LS)) lights.push_back(dynamic_cast<CLight*>(object));
    return lights;
  }
  static double Degrees(double dy, double dx) { return std::atan2(dy, dx) * 180 / 3.14159265358979323846; }
};

TEST_F(LightSourceCommandTest, APointLightIsPlacedByOneClickWithTheNextNumber) {
  CLightSettings& lights = g_objectSettings->m_light1;
  lights.m_number = 7;
  lights.m_height = 2.75;
  const int32_t cameras = g_objectSettings->m_light2.m_number;
  SendCommand(kPointLight);
  ASSERT_NE(Command(), nullptr);
  EXPECT_EQ(Prompt(), "Işık kaynağının yerini belirleyin.");
  ClickAt(2, 3);
  EXPECT_EQ(Command(), nullptr);
  const std::vector<CLight*> placed = Lights();
  ASSERT_EQ(placed.size(), 1u);
  CLight* light = placed[0];
  ASSERT_NE(light, nullptr);
  EXPECT_EQ(light->m_subtype, LIGHT_SUBTYPE_POINT);
  EXPECT_EQ(light->m_position.x, 2);
  EXPECT_EQ(light->m_position.y, 3);
  EXPECT_EQ(light->m_position.z, 2.75);
  EXPECT_EQ(light->m_number, 7);
  EXPECT_STREQ(light->m_entityId, "IŞIK");
  EXPECT_NE(light->GetHandle(), 0);
  EXPECT_EQ(lights.m_number, 8);
  EXPECT_EQ(g_objectSettings->m_light2.m_number, cameras);
  ASSERT_EQ(plan_->GetUndoSize(), 1);
  plan_->Undo();
  EXPECT_TRUE(Lights().empty());
}

// Each subtype by its command, with its prompts; a light raises the light counter and a camera the camera counter.
TEST_F(LightSourceCommandTest, DirectedAndSpotLightsAndCamerasTakeASecondClick) {
  const struct {
    UINT command;
    int32_t subtype;
    const char* first;
    const char* second;
    const char* name;
  } cases[] = {
      {kDirectedLight, LIGHT_SUBTYPE_DIRECTED, "Işık kaynağının yerini belirleyin.",
       "Işık kaynağını son haline getirin.", "IŞIK"},
      {kSpotLight, LIGHT_SUBTYPE_SPOT, "Işık kaynağının yerini belirleyin.", "Işık kaynağını son haline getirin.",
       "IŞIK"},
      {kCamera, LIGHT_SUBTYPE_CAMERA, "Kameranın yerini belirleyin.", "Kamerayı son haline getirin.", "KAMERA"},
  };
  int32_t placed = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.subtype);
    const int32_t lights = g_objectSettings->m_light1.m_number;
    const int32_t cameras = g_objectSettings->m_light2.m_number;
    SendCommand(c.command);
    EXPECT_EQ(Prompt(), c.first);
    ClickAt(1, 1);
    ASSERT_NE(Command(), nullptr);
    EXPECT_EQ(Prompt(), c.second);
    EXPECT_EQ(Lights().size(), static_cast<size_t>(placed));
    ClickAt(3, 1);
    EXPECT_EQ(Command(), nullptr);
    ASSERT_EQ(Lights().size(), static_cast<size_t>(++placed));
    CLight* light = Lights().back();
    EXPECT_EQ(light->m_subtype, c.subtype);
    EXPECT_STREQ(light->m_entityId, c.name);
    const bool camera = c.subtype == LIGHT_SUBTYPE_CAMERA;
    EXPECT_EQ(g_objectSettings->m_light1.m_number, lights + (camera ? 0 : 1));
    EXPECT_EQ(g_objectSettings->m_light2.m_number, cameras + (camera ? 1 : 0));
  }
}

// The camera turns after the cursor and looks at the click that ends it; Enter holds the direction it has until
// Enter again. A click on the camera itself keeps its direction.
TEST_F(LightSourceCommandTest, ACameraLooksAtTheClickThatEndsItUnlessEnterHoldsItsDirection) {
  const struct {
    int enters;
    double clickX, clickY;
    double expected;
  } cases[] = {{0, 4, 5, Degrees(4, 3)},
               {1, 4, 5, Degrees(5, -3)},
               {2, 4, 5, Degrees(4, 3)},
               {0, 1, 1, Degrees(5, -3)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.enters);
    g_objectSettings->m_light2.m_direction = 30;
    SendCommand(kCamera);
    ClickAt(1, 1);
    ASSERT_NE(Command(), nullptr);
    EXPECT_TRUE(Command()->IsAiming());
    MoveTo(-2, 6);
    for (int i = 0; i < c.enters; ++i) Char(kLightTestEnter);
    EXPECT_EQ(Command()->IsAiming(), c.enters != 1);
    MoveTo(c.clickX, c.clickY);
    ClickAt(c.clickX, c.clickY);
    EXPECT_EQ(Command(), nullptr);
    CLight* camera = Lights().back();
    EXPECT_EQ(camera->m_position.x, 1);
    EXPECT_EQ(camera->m_position.y, 1);
    EXPECT_NEAR(camera->m_planAngle, c.expected, 1e-9);
  }
  // Without a move between the clicks, as a quick person clicks, the second click still aims.
  SendCommand(kCamera);
  ClickAt(1, 1);
  ClickAt(1, 4);
  EXPECT_NEAR(Lights().back()->m_planAngle, 90.0, 1e-9);
  SendCommand(kCamera);
  ClickAt(1, 1);
  ClickAt(-3, 1);
  EXPECT_NEAR(Lights().back()->m_planAngle, 180.0, 1e-9);
}

// "LS SETTINGS" shows the light settings first, and the light placed afterwards has what the dialog took; Enter in
// the idle command then repeats "LS POINT". "LS CSET" does the same with the camera settings.
TEST_F(LightSourceCommandTest, TheSettingsCommandsShowTheirDialogFirstAndPlaceWithItsValues) {
  const struct {
    UINT command;
    UINT repeated;
    const char* caption;
    int32_t subtype;
    int clicks;
  } cases[] = {
      {kLightSettings, kPointLight, "Noktasal Işık Kaynağı Ayarları", LIGHT_SUBTYPE_POINT, 1},
      {kCameraSettings, kCamera, "Kamera Ayarları", LIGHT_SUBTYPE_CAMERA, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption);
    std::string caption;
    ScriptModalDialog([&caption](HWND dialog) {
      char text[128] = {};
      ::GetWindowTextA(dialog, text, sizeof text);
      caption = text;
      TypeInto(dialog, IDC_LIGHT_HEIGHT, "4.5");
      Press(dialog, IDOK);
    });
    SendCommand(c.command);
    EXPECT_EQ(PendingModalScripts(), 0u);
    EXPECT_EQ(caption, c.caption);
    ASSERT_NE(Command(), nullptr);
    EXPECT_EQ(Command()->m_commandId, static_cast<int32_t>(c.repeated));
    EXPECT_EQ(plan_->m_lastCommandId, static_cast<int32_t>(c.repeated));
    EXPECT_EQ(Command()->GetLightSubtype(), c.subtype);
    ClickAt(2, 2);
    if (c.clicks == 2) ClickAt(3, 2);
    EXPECT_EQ(Command(), nullptr);
    CLight* light = Lights().back();
    EXPECT_EQ(light->m_subtype, c.subtype);
    EXPECT_EQ(light->m_position.z, 4.5);
  }
}

// Escape after the first click takes the preview away: no light, no undo record, the plan's pixels as before.
TEST_F(LightSourceCommandTest, EscapeAfterTheFirstClickLeavesThePlanAsItWas) {
  for (UINT command : {kSpotLight, kCamera}) {
    SCOPED_TRACE(command);
    const int32_t lights = g_objectSettings->m_light1.m_number;
    const int32_t cameras = g_objectSettings->m_light2.m_number;
    SendCommand(command);
    MoveTo(6, 6);
    const auto before = CaptureWindow(plan_->m_hWnd);
    ClickAt(5, 5);
    Char(kLightTestEnter);
    MoveTo(8, 2);
    const auto shown = CaptureWindow(plan_->m_hWnd);
    EXPECT_GT(Difference(*before, *shown).pixels, 0);
    Char(kLightTestEscape);
    EXPECT_EQ(Command(), nullptr);
    const auto after = CaptureWindow(plan_->m_hWnd);
    EXPECT_EQ(Difference(*before, *after).pixels, 0);
    EXPECT_TRUE(Lights().empty());
    EXPECT_EQ(plan_->GetUndoSize(), 0);
    EXPECT_EQ(g_objectSettings->m_light1.m_number, lights);
    EXPECT_EQ(g_objectSettings->m_light2.m_number, cameras);
  }
}

// Until the 3D view is there, the light commands end at once and the plan keeps its objects.
TEST_F(LightSourceCommandTest, WithoutTheThreeDimensionalViewNothingIsPlaced) {
  SetRenderServices(nullptr);
  for (UINT command : {kPointLight, kCamera, kLightSettings}) {
    SCOPED_TRACE(command);
    SendCommand(command);
    EXPECT_EQ(Command(), nullptr);
    ClickAt(2, 2);
    ClickAt(3, 2);
    EXPECT_TRUE(Lights().empty());
    EXPECT_EQ(plan_->GetUndoSize(), 0);
  }
}

}  // namespace
}  // namespace orv::testing
