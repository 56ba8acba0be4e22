// The sheet "Render" in front of every rendering: the camera, light and picture size, the ray tracer's effects, and
// the OpenGL display settings, on the global render settings.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "render/BmpFileButton.h"
#include "ui/BaseSheet.h"
#include "ui/ColorButton.h"
#include "ui/NumericEdit.h"
#include "ui/TextureButton.h"

class CLight;
class CRenderSettingsSheet;
class CStory;

// The size of the title buffer the sheet writes the render window's title into.
inline constexpr size_t RENDER_TITLE_SIZE = 256;

struct CRenderSettings;

// The title of a render window that shows the camera's view: "RENDER, KAMERA 3, ZEMİN KAT", or "PERSPEKTİF, ..."
// for a perspective wire view; at most RENDER_TITLE_SIZE - 1 characters.
std::string CameraViewTitle(bool perspective, const CLight& camera, const char* storeyName);
// The render settings' eye at the camera (its height above its storey's base elevation) and their angles those of
// the camera.
void AimAtCameraView(CRenderSettings& settings, const CLight& camera, double baseElevation);

// "Genel Ayarlar": the camera the picture is taken from, the sun, night, the picture size and the selection switch.
class CRenderGeneralPage : public COrvPropertyPage {
 public:
  explicit CRenderGeneralPage(CRenderSettingsSheet* sheet);

  BOOL OnInitDialog() override;
  BOOL OnKillActive() override;
  void OnOK() override;

  // A camera of the list with the storey whose plan holds it.
  struct CameraEntry {
    CLight* camera;
    CStory* storey;
  };
  const std::vector<CameraEntry>& GetCameras() const { return m_cameras; }

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  // The selected camera's position in the three labels.
  void ShowCameraPosition();

  CRenderSettingsSheet* m_sheet;
  // Grows with the project: every camera of every storey plan.
  std::vector<CameraEntry> m_cameras;
  CNumericEdit m_width;
  CNumericEdit m_height;
  CNumericEdit m_sunAzimuth;
  CNumericEdit m_sunElevation;
};

// "Raytrace": shadows, anti-aliasing, the fast mode, fog, brightness, the ground's texture and level, and the sky.
class CRaytracePage : public COrvPropertyPage {
 public:
  explicit CRaytracePage(CRenderSettingsSheet* sheet);

  BOOL OnInitDialog() override;
  void OnOK() override;

  CBmpFileButton& SkyButton() { return m_sky; }

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  // Approximate shadows only with shadows, the fog distances only with fog.
  void EnableDependents();
  void ChooseSky();

  CRenderSettingsSheet* m_sheet;
  CNumericEdit m_fogStart;
  CNumericEdit m_fogEnd;
  CColorButton m_fogColor;
  CTextureButton m_groundTexture;
  CBmpFileButton m_sky;
};

// "OpenGL": the way to the OpenGL display settings.
class COpenGLPage : public COrvPropertyPage {
 public:
  COpenGLPage();

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};

// Runs modally and ends with IDOK, IDCANCEL or IDC_RENDER_NOW ("&Render"); the render commands render only after
// IDC_RENDER_NOW, and the settings stay changed after it and after OK.
class CRenderSettingsSheet : public CBaseSheet {
 public:
  // Mode 0 ray trace, 1 perspective, 2 OpenGL. The title buffer (RENDER_TITLE_SIZE bytes, or null) takes the
  // render window's title when a camera is chosen. A settings-only sheet needs no camera and has no "&Render".
  CRenderSettingsSheet(CWnd* parent, int32_t mode, char* title, bool settingsOnly);
  ~CRenderSettingsSheet() override;

  BOOL OnInitDialog() override;

  int32_t GetMode() const { return m_mode; }
  bool IsSettingsOnly() const { return m_settingsOnly != 0; }
  char* GetTitleBuffer() const { return m_title; }
  // The camera of the last OK, or null.
  CLight* GetChosenCamera() const { return m_chosenCamera; }

  CRenderGeneralPage m_general;
  CRaytracePage m_raytrace;
  COpenGLPage m_openGL;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  friend class CRenderGeneralPage;

  int32_t m_mode;
  char* m_title;
  BYTE m_settingsOnly;
  CLight* m_chosenCamera = nullptr;
  // Set by the general page when there is no camera to render from: the sheet ends at once with Cancel.
  BYTE m_endWithCancel = 0;
};
