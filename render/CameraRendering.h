// What the camera commands ("DEFPATH", "MOVECAM") and the light and section commands ask of the 3D view: the render
// window that follows a camera, new lights and cameras with their settings dialog.
#pragma once

#include "commands/RenderServices.h"

// The render layer's answers to the camera, light and section commands.
class CRenderCameraServices : public CRenderServices {
 public:
  // A new camera (a light of the camera subtype) for the window, not added to it.
  CDrawObject* CreateCamera(CDrawingWnd* window) override;
  // The open project ray-traced from the render settings as they stand into a new result window titled so, which
  // follows the camera; the scene is deleted. Null without an open project or when no window could be made.
  CCameraView* RaytraceForCamera(CDrawingWnd* window, CDrawObject* camera, LPCSTR title) override;
  void DrawSectionProfile(CDrawingWnd* window, const CSectionDef& section) override;
  INT_PTR RunSectionSheet(CWnd* parent) override;
  // Modes other than 1 and 2 make nothing: a section drawing window is opened from the section list only.
  void GenerateSectionBlock(CDrawingWnd* window, const CSectionDef& section, int32_t mode) override;
  CDrawObject* CreateLight(CDrawingWnd* window, int32_t subtype) override;
  // "Işık Kaynağı Ayarları" for the lights, "Kamera Ayarları" for cameras, on the defaults.
  INT_PTR RunLightSettings(CDrawingWnd* window, int32_t subtype) override;
};
