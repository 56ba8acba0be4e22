// The sheet "Render" and the dialog "OpenGL Görüntüleme Ayarları", driven through the dialog script: the cameras
// listed and the one chosen, the title and the view it gives, the sheet without cameras, the perspective mode, the
// "&Render" button, the texture size and depth range of OpenGL windows, the sky bitmap, and the pages' pictures.
#include "render/RenderSettingsSheet.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/ObjectSettings.h"
#include "platform/testing/Golden.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/WindowCapture.h"
#include "render/Light.h"
#include "render/OpenGLSettingsDlg.h"
#include "render/RenderFrame.h"
#include "render/SceneTextures.h"
#include "resources/render.h"
#include "tests/drafting/DialogItems.h"
#include "tests/drafting/DraftingFixture.h"
#include "tests/shell/AppFixture.h"
#include "tests/shell/DrawingWindowsFixture.h"
#include "tests/shell/ProgramAppFixture.h"

namespace orv::testing {
namespace {

std::string Caption(HWND window) {
  char text[256] = {};
  ::GetWindowTextA(window, text, sizeof text);
  return text;
}

bool Enabled(HWND dialog, int item) { return ::IsWindowEnabled(::GetDlgItem(dialog, item)) != FALSE; }

class RenderSettingsSheetTest : public DrawingWindowsTest {
 protected:
  void SetUp() override {
    DrawingWindowsTest::SetUp();
    app_ = std::make_unique<ProgramApp>(frame_);
    CStory* base = project_->GetStory(0);
    base->SetName("ZEMİN KAT");
    base->m_elevation = 1.5;
  }
  void TearDown() override {
    // The project goes with the test's records; the application then finds none to delete.
    DrawingWindowsTest::TearDown();
    app_.reset();
  }
  CLight* AddCamera(CDrawingWnd* plan, int32_t number, Point3D at) {
    auto* camera = new CLight(plan, LIGHT_SUBTYPE_CAMERA);
    camera->m_number = number;
    camera->m_position = at;
    camera->AssignHandle();
    plan->GetObjectTable()->Add(camera);
    return camera;
  }
  // Runs the sheet with the script, which gets the sheet itself.
  INT_PTR Run(CRenderSettingsSheet& sheet, std::function<void(CRenderSettingsSheet&)> script) {
    ScriptModalDialog([&sheet, script](HWND) { script(sheet); });
    return sheet.DoModal();
  }

  std::unique_ptr<ProgramApp> app_;
};

// The camera chosen gives the title and the view: its place over the storey's base and its three angles.
TEST_F(RenderSettingsSheetTest, TheChosenCameraTitlesTheRenderAndGivesTheView) {
  CDrawingWnd* upper = AddStorey("1. KAT");
  AddCamera(upper, 1, {0, 0, 1});
  CLight* third = AddCamera(project_->GetStory(1)->GetWindow(), 3, {4, -2, 1.7});
  third->m_leanAngle = 5;
  third->m_upwardLookAngle = -10;
  third->m_planAngle = 120;
  g_objectSettings->m_render.m_cameraIndex = 0;
  char title[RENDER_TITLE_SIZE] = "";
  CRenderSettingsSheet sheet(frame_, RENDER_MODE_RAYTRACE, title, false);
  std::string listed, x;
  ASSERT_EQ(Run(sheet,
                [&](CRenderSettingsSheet& s) {
                  HWND general = s.m_general.m_hWnd;
                  HWND list = ::GetDlgItem(general, IDC_RENDER_CAMERAS);
                  char text[64] = {};
                  ::SendMessageA(list, LB_GETTEXT, 1, reinterpret_cast<LPARAM>(text));
                  listed = text;
                  // The second entry chosen as the user does it.
                  ::SendMessageA(list, LB_SETCURSEL, 1, 0);
                  ::SendMessageA(general, WM_COMMAND, MAKEWPARAM(IDC_RENDER_CAMERAS, LBN_SELCHANGE),
                                 reinterpret_cast<LPARAM>(list));
                  x = ItemText(general, IDC_RENDER_CAMERA_X);
                  Press(s.m_hWnd, IDC_RENDER_NOW);
                }),
            IDC_RENDER_NOW);
  EXPECT_EQ(listed, "3 - ZEMİN KAT");  // the storeys in project order: the new one is on top
  EXPECT_EQ(x, "4.000");
  EXPECT_STREQ(title, "RENDER, KAMERA 3, ZEMİN KAT");
  EXPECT_EQ(sheet.GetChosenCamera(), third);
  const CRenderSettings& r = g_objectSettings->m_render;
  EXPECT_EQ(r.m_cameraIndex, 1);
  EXPECT_EQ(r.m_cameraX, 4);
  EXPECT_EQ(r.m_cameraY, -2);
  EXPECT_DOUBLE_EQ(r.m_cameraZ, 3.2);
  EXPECT_EQ(r.m_angleAboutY, 5);
  EXPECT_EQ(r.m_angleAboutX, -10);
  EXPECT_EQ(r.m_angleAboutZ, 30);
}

TEST_F(RenderSettingsSheetTest, AStaleCameraIndexSelectsTheFirstCamera) {
  AddCamera(Plan(0), 2, {1, 1, 1});
  g_objectSettings->m_render.m_cameraIndex = 4;
  char title[RENDER_TITLE_SIZE] = "";
  CRenderSettingsSheet sheet(frame_, RENDER_MODE_PERSPECTIVE, title, false);
  LRESULT selected = -1;
  EXPECT_EQ(Run(sheet,
                [&](CRenderSettingsSheet& s) {
                  selected = ::SendDlgItemMessageA(s.m_general.m_hWnd, IDC_RENDER_CAMERAS, LB_GETCURSEL, 0, 0);
                  Press(s.m_hWnd, IDC_RENDER_NOW);
                }),
            IDC_RENDER_NOW);
  EXPECT_EQ(selected, 0);
  EXPECT_EQ(g_objectSettings->m_render.m_cameraIndex, 0);
  EXPECT_STREQ(title, "PERSPEKTİF, KAMERA 2, ZEMİN KAT");
}

TEST_F(RenderSettingsSheetTest, WithoutACameraTheSheetWarnsAndEndsWithCancel) {
  ExpectMessageBox(IDOK, "Perspektif görüntü almak için \n En az bir kamera tanımlamalısınız ! \n Menü : 3Boyut / Kamera Tanımla");
  char title[RENDER_TITLE_SIZE] = "";
  CRenderSettingsSheet sheet(frame_, RENDER_MODE_RAYTRACE, title, false);
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
  EXPECT_EQ(PendingMessageBoxAnswers(), 0u);
  EXPECT_STREQ(title, "");
  // A settings-only sheet needs no camera and has no "&Render".
  CRenderSettingsSheet settings(frame_, RENDER_MODE_RAYTRACE, nullptr, true);
  bool hasRender = true;
  ScriptModalDialog([&](HWND sheetWindow) {
    hasRender = ::GetDlgItem(sheetWindow, IDC_RENDER_NOW) != nullptr;
    Press(sheetWindow, IDOK);
  });
  EXPECT_EQ(settings.DoModal(), IDOK);
  EXPECT_FALSE(hasRender);
}

// The perspective wire view has no sun, night, shadows, fog or sky; "&Render" keeps both pages' settings.
TEST_F(RenderSettingsSheetTest, ThePerspectiveModeDisablesWhatItCannotShowAndRenderKeepsBothPages) {
  AddCamera(Plan(0), 1, {0, 0, 1});
  char title[RENDER_TITLE_SIZE] = "";
  CRenderSettingsSheet sheet(frame_, RENDER_MODE_PERSPECTIVE, title, false);
  std::vector<int> enabled;
  Run(sheet, [&](CRenderSettingsSheet& s) {
    HWND general = s.m_general.m_hWnd;
    HWND raytrace = s.m_raytrace.m_hWnd;
    for (int item : {IDC_RENDER_NIGHT, IDC_RENDER_SUN_AZIMUTH, IDC_RENDER_SUN_ELEVATION})
      if (Enabled(general, item)) enabled.push_back(item);
    for (int item : {IDC_RENDER_SHADOWS, IDC_RENDER_APPROXIMATE_SHADOWS, IDC_RENDER_ANTI_ALIAS, IDC_RENDER_FAST,
                     IDC_RENDER_FOG, IDC_RENDER_FOG_START, IDC_RENDER_FOG_END, IDC_RENDER_FOG_COLOR,
                     IDC_RENDER_SKY_PLAIN, IDC_RENDER_SKY_BITMAP, IDC_RENDER_SKY_CHOOSE, IDC_RENDER_SKY_PREVIEW})
      if (Enabled(raytrace, item)) enabled.push_back(item);
    EXPECT_TRUE(Enabled(general, IDC_RENDER_WIDTH));
    TypeInto(general, IDC_RENDER_WIDTH, "320");
    TypeInto(raytrace, IDC_RENDER_BRIGHTNESS, "0.5");
    Press(s.m_hWnd, IDC_RENDER_NOW);
  });
  EXPECT_TRUE(enabled.empty()) << enabled.front();
  EXPECT_EQ(g_objectSettings->m_render.m_imageWidth, 320);
  EXPECT_EQ(g_objectSettings->m_render.m_brightness, 0.5);
}

// Shadows and fog enable what depends on them; the ray-trace page's OK stores every field.
TEST_F(RenderSettingsSheetTest, TheRaytracePageKeepsItsSwitchesAndTheirDependents) {
  CRenderSettings& r = g_objectSettings->m_render;
  r.m_shadows = 1;
  r.m_fog = 0;
  bool approximate = false, fogStart = true, fogStartAfter = false;
  CRenderSettingsSheet sheet(frame_, RENDER_MODE_RAYTRACE, nullptr, true);
  EXPECT_EQ(Run(sheet,
                [&](CRenderSettingsSheet& s) {
                  HWND page = s.m_raytrace.m_hWnd;
                  approximate = Enabled(page, IDC_RENDER_APPROXIMATE_SHADOWS);
                  fogStart = Enabled(page, IDC_RENDER_FOG_START);
                  s.SetActivePage(1);
                  PumpUntilIdle();
                  Press(page, IDC_RENDER_FOG);
                  fogStartAfter = Enabled(page, IDC_RENDER_FOG_START);
                  Press(page, IDC_RENDER_SHADOWS);
                  TypeInto(page, IDC_RENDER_FOG_END, "40");
                  Press(page, IDC_RENDER_SKY_BITMAP);
                  Press(s.m_hWnd, IDOK);
                }),
            IDOK);
  EXPECT_TRUE(approximate);
  EXPECT_FALSE(fogStart);
  EXPECT_TRUE(fogStartAfter);
  EXPECT_EQ(r.m_fog, 1);
  EXPECT_EQ(r.m_shadows, 0);
  EXPECT_EQ(r.m_fogMax, 40);
  EXPECT_EQ(r.m_skyIsBitmap, 1);
}

// The sky bitmap is chosen in the file dialog and shown on its button; the three pages as they look.
TEST_F(RenderSettingsSheetTest, TheSkyBitmapIsChosenAndPreviewedAndThePagesMatchTheirGoldenImages) {
  AddCamera(Plan(0), 1, {0, 0, 1});
  const auto bmp = SolidBmp(40, 20, 40, 90, 200);
  WriteBytes(ProgramPath("gok.bmp"), std::string(bmp.begin(), bmp.end()));
  const std::string path = WindowsPathFromHost(ProgramPath("gok.bmp"));
  char title[RENDER_TITLE_SIZE] = "";
  CRenderSettingsSheet sheet(frame_, RENDER_MODE_RAYTRACE, title, false);
  Run(sheet, [&](CRenderSettingsSheet& s) {
    const char* names[] = {"render/render-sheet-general", "render/render-sheet-raytrace", "render/render-sheet-opengl"};
    for (int page = 0; page < 3; ++page) {
      s.SetActivePage(page);
      PumpUntilIdle();
      if (page == 1) {
        ScriptModalDialog([&](HWND dialog) {
          ::SetDlgItemTextA(dialog, 1152, path.c_str());
          ::SendMessageA(dialog, WM_COMMAND, IDOK, 0);
        });
        Press(s.m_raytrace.m_hWnd, IDC_RENDER_SKY_CHOOSE);
        PumpUntilIdle();
        ASSERT_NE(s.m_raytrace.SkyButton().GetPreview(), nullptr);
        EXPECT_EQ(s.m_raytrace.SkyButton().GetFile(), path);
        // The 40 x 20 picture fits the preview's width, centred: its middle shows the picture's colour.
        HWND preview = s.m_raytrace.SkyButton().m_hWnd;
        const auto shown = CaptureWindow(preview);
        ASSERT_NE(shown, nullptr);
        RECT client;
        ::GetClientRect(preview, &client);
        EXPECT_EQ(shown->Pixel(client.right / 2, client.bottom / 2) & 0xFFFFFF, 0x285AC8u);
      }
      const auto picture = CaptureWindow(s.m_hWnd);
      ASSERT_NE(picture, nullptr);
      EXPECT_TRUE(MatchesGolden(*picture, names[page]));
    }
    Press(s.m_hWnd, IDCANCEL);
  });
  EXPECT_STREQ(g_objectSettings->m_render.m_skyBitmapPath, path.c_str());
  EXPECT_EQ(std::string(title), "");
}

// The texture size shown and kept, held to 8 ... 4096 pixels.
TEST_F(RenderSettingsSheetTest, TheOpenGLTextureSizeIsHeldBetweenEightAnd4096Pixels) {
  const struct {
    const char* typed;
    const char* shown;
    int32_t stored;
  } cases[] = {{"15", "= 4096 x 4096 pixels", 12}, {"1", "= 8 x 8 pixels", 3}, {"9", "= 512 x 512 pixels", 9}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    g_objectSettings->m_render.m_largestTexturePower = 7;
    std::string initial, shown;
    ScriptModalDialog([&](HWND dialog) {
      initial = ItemText(dialog, IDC_OPENGL_TEXTURE_SIZE);
      TypeInto(dialog, IDC_OPENGL_TEXTURE_POWER, c.typed);
      shown = ItemText(dialog, IDC_OPENGL_TEXTURE_SIZE);
      Press(dialog, IDOK);
    });
    COpenGLSettingsDlg dialog(frame_);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(initial, "= 128 x 128 pixels");
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(g_objectSettings->m_render.m_largestTexturePower, c.stored);
  }
}

// A near plane closer to the far one than a third of it gives way to the defaults; a zero keeps the old value.
TEST_F(RenderSettingsSheetTest, TheOpenGLDepthRangeAndModesAreStored) {
  const struct {
    const char* nearTyped;
    const char* farTyped;
    double nearStored, farStored;
  } cases[] = {{"80", "200", 0.02, 200}, {"0.5", "200", 0.5, 200}, {"0", "90", 0.2, 90}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nearTyped);
    CRenderSettings& r = g_objectSettings->m_render;
    r.m_openGLNear = 0.2;
    r.m_openGLFar = 200;
    r.m_quickCameraMove = 1;
    ScriptModalDialog([&](HWND dialog) {
      TypeInto(dialog, IDC_OPENGL_NEAR, c.nearTyped);
      TypeInto(dialog, IDC_OPENGL_FAR, c.farTyped);
      Press(dialog, IDC_OPENGL_TEXTURE_NEAREST);
      Press(dialog, IDC_OPENGL_SMOOTH);
      Press(dialog, IDC_OPENGL_WIREFRAME);
      Press(dialog, IDC_OPENGL_QUICK_MOVE);
      Press(dialog, IDOK);
    });
    COpenGLSettingsDlg dialog(frame_);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(r.m_openGLNear, c.nearStored);
    EXPECT_EQ(r.m_openGLFar, c.farStored);
    EXPECT_EQ(r.m_openGLTextureMode, 1);
    EXPECT_EQ(r.m_openGLShading, 1);
    EXPECT_EQ(r.m_openGLDrawMode, 0);
    EXPECT_EQ(r.m_quickCameraMove, 0);
  }
}

// A new texture size clears the textures cached at the old one; the same size keeps them. The dialog opens from
// the sheet's OpenGL page.
TEST_F(RenderSettingsSheetTest, ANewTextureSizeClearsTheTextureCache) {
  COrvApp* app = app_->Get();
  for (const char* typed : {"7", "8"}) {
    SCOPED_TRACE(typed);
    app->bitmapCache->Append(new CTextureCacheEntry("kept.bmp", nullptr));
    g_objectSettings->m_render.m_largestTexturePower = 7;
    CRenderSettingsSheet sheet(frame_, RENDER_MODE_OPENGL, nullptr, true);
    Run(sheet, [&](CRenderSettingsSheet& s) {
      ScriptModalDialog([&](HWND dialog) {
        EXPECT_EQ(Caption(dialog), "OpenGL Görüntüleme Ayarları");
        TypeInto(dialog, IDC_OPENGL_TEXTURE_POWER, typed);
        Press(dialog, IDOK);
      });
      s.SetActivePage(2);
      PumpUntilIdle();
      Press(s.m_openGL.m_hWnd, IDC_RENDER_OPENGL_SETTINGS);
      Press(s.m_hWnd, IDOK);
    });
    EXPECT_EQ(app->bitmapCache->GetCount(), std::string(typed) == "7" ? 1 : 0);
    ClearBitmapCache();
  }
}

}  // namespace
}  // namespace orv::testing
