// What the camera, light and section commands ask of the 3D view: the render window that follows a camera, new
// lights and cameras with their settings dialog.
#include "render/CameraRendering.h"

#include "model/3DScene.h"
#include "model/DrawObject.h"
#include "model/Project.h"
#include "render/Light.h"
#include "render/LightSettingsDlg.h"
#include "render/RayTracer.h"
#include "render/RenderFrame.h"
#include "render/SectionGenerator.h"
#include "render/SectionMarker.h"
#include "render/SectionSheet.h"
#include "resources/render.h"
#include "shell/DrawingWnd.h"
#include "ui/BaseDialog.h"

CDrawObject* CRenderCameraServices::CreateCamera(CDrawingWnd* window) {
  return new CLight(window, LIGHT_SUBTYPE_CAMERA);
}

// The window argument plays no part: the whole open project is traced.
CCameraView* CRenderCameraServices::RaytraceForCamera(CDrawingWnd*, CDrawObject* camera, LPCSTR title) {
  CProject* project = GetOpenProject();
  if (!project) return nullptr;
  C3DScene scene(RENDER_MODE_RAYTRACE, title);
  RaytraceWithProgress(scene, project);
  // Read only after the trace, and copied out of the scene because the scene is a local that ends
  // with this function, while the window is returned.
  CRenderFrame* window = scene.m_resultWindow;
  if (!window) return nullptr;
  // The link is set on both sides, so that the window knows its camera and the camera its window.
  // Without a camera the window is returned unlinked.
  if (camera) {
    window->m_camera = camera;
    camera->SetRenderWindow(window);
  }
  return window;
}

void CRenderCameraServices::DrawSectionProfile(CDrawingWnd* window, const CSectionDef& section) {
  CSectionMarker(window, section).DrawProfile();
}

INT_PTR CRenderCameraServices::RunSectionSheet(CWnd* parent) {
  CSectionSheet sheet(parent);
  return DoModalRefocus(sheet);
}

void CRenderCameraServices::GenerateSectionBlock(CDrawingWnd* window, const CSectionDef& section, int32_t mode) {
  // Tested before the generator is constructed, so any other mode leaves the drawing untouched.
  if (mode != SECTION_MODE_FORMWORK && mode != SECTION_MODE_FOUNDATION) return;
  CSectionGenerator generator(section, window, mode);
  generator.Run();
}

CDrawObject* CRenderCameraServices::CreateLight(CDrawingWnd* window, int32_t subtype) {
  // The subtypes are treated as one consecutive range with the camera at its upper end, so this
  // can make cameras too.
  if (subtype < LIGHT_SUBTYPE_POINT || subtype > LIGHT_SUBTYPE_CAMERA) return nullptr;
  return new CLight(window, subtype);
}

INT_PTR CRenderCameraServices::RunLightSettings(CDrawingWnd* window, int32_t subtype) {
  // Any subtype other than the camera's gets the light template; the subtype itself is still
  // passed on to the dialog.
  const bool camera = subtype == LIGHT_SUBTYPE_CAMERA;
  CLightSettingsDlg dialog(window, camera ? IDD_CAMERA_SETTINGS : IDD_LIGHT_SETTINGS, subtype, nullptr, nullptr);
  return DoModalRefocus(dialog);
}
