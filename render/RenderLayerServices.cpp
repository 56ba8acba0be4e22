// The render layer's part of the program's wiring: the textures of render scenes and the texture previews and
// dialog of the texture buttons.
#include "render/RenderLayerServices.h"

#include <cstdio>
#include <memory>

#include "commands/CommandFactory.h"
#include "commands/DefPathCommand.h"
#include "commands/MoveCamCommand.h"
#include "commands/ObjectEditSheets.h"
#include "drafting/Dib.h"
#include "foundation/TextUtils.h"
#include "model/3DScene.h"
#include "model/ObjectKinds.h"
#include "model/Project.h"
#include "placement/PlacementLayerServices.h"
#include "render/CameraAnimDlg.h"
#include "render/CameraPath.h"
#include "render/CameraRendering.h"
#include "render/Light.h"
#include "render/LightSettingsDlg.h"
#include "render/OpenGLRenderer.h"
#include "render/RayTracer.h"
#include "render/RenderFrame.h"
#include "render/RenderSettingsSheet.h"
#include "render/SceneTextures.h"
#include "render/SectionListDlg.h"
#include "render/SectionMarker.h"
#include "render/SectionPerspectiveDlg.h"
#include "render/TextureDlg.h"
#include "render/WireView.h"
#include "reports/ReportsLayerServices.h"
#include "resources/render.h"
#include "resources/shared.h"
#include "shell/FrameRenderServices.h"
#include "shell/DrawingWnd.h"
#include "shell/MainFrame.h"
#include "ui/BaseDialog.h"
#include "ui/TextureServices.h"

namespace {

// A texture bitmap as the texture buttons show it.
class CDibTexturePreview : public CTexturePreview {
 public:
  bool Load(LPCSTR path) { return m_dib.Load(path); }
  int GetWidth() const override { return m_dib.GetWidth(); }
  int GetHeight() const override { return m_dib.GetHeight(); }
  void DrawTiled(HDC dc, int x, int y, int w, int h) const override { m_dib.DrawTiled(dc, x, y, w, h); }

 private:
  CDib m_dib;
};

class CRenderLayerServices : public CTextureServices {
 public:
  bool CanPickTextures() const override { return true; }

  std::unique_ptr<CTexturePreview> LoadTexturePreview(LPCSTR path) override {
    auto preview = std::make_unique<CDibTexturePreview>();
    if (!preview->Load(path)) return nullptr;
    return preview;
  }

  bool RunTextureDialog(CWnd* owner, char* name, size_t size) override {
    CTextureDlg dialog(owner, name);
    if (DoModalRefocus(dialog) != IDOK) return false;
    dialog.GetTextureName(name, size);
    return true;
  }
};

// The main frame's 3D commands that the render layer provides.
class CRenderFrameCommands : public CFrameRenderServices {
 public:
  bool Provides(UINT command) override {
    return command == ID_LOAD_BITMAP || command == ID_RENDER || command == ID_PERSPECTIVE ||
           command == ID_OPENGL_RENDER || command == ID_SECTION_RENDER || command == ID_SECTION_PERSPECTIVE;
  }
  // The render settings sheet first; only its "&Render" makes the picture, seen from the camera chosen there.
  void Render(CMainFrame* frame, UINT command) override {
    CProject* project = GetOpenProject();
    // The section views pick a section and a camera: ray traced for "Kesit Render", a wire frame for "Kesit
    // Perspektif".
    if ((command == ID_SECTION_RENDER || command == ID_SECTION_PERSPECTIVE) && project) {
      CSectionPerspectiveDlg dialog(frame, command == ID_SECTION_RENDER ? 0 : 1);
      DoModalRefocus(dialog);
      return;
    }
    if ((command != ID_RENDER && command != ID_PERSPECTIVE && command != ID_OPENGL_RENDER) || !project) return;
    const int32_t mode = command == ID_RENDER        ? RENDER_MODE_RAYTRACE
                         : command == ID_PERSPECTIVE ? RENDER_MODE_PERSPECTIVE
                                                     : RENDER_MODE_OPENGL;
    char title[RENDER_TITLE_SIZE] = "";
    CRenderSettingsSheet sheet(frame, mode, title, false);
    if (DoModalRefocus(sheet) != IDC_RENDER_NOW) return;
    C3DScene scene(mode, title);
    // A ray-traced picture is made once, behind the progress dialog, and cannot be rendered again.
    if (mode == RENDER_MODE_RAYTRACE) {
      RaytraceWithProgress(scene, project);
      return;
    }
    if (mode == RENDER_MODE_PERSPECTIVE)
      DrawWirePerspective(scene, project, true);
    else
      RenderOpenGL(scene, project, true);
    FollowCamera(scene.m_resultWindow, sheet.GetChosenCamera());
  }
  void LoadBitmapWindow(CMainFrame* frame) override { OpenBitmapWindow(frame); }
  void DrawSections(CDrawingWnd* window) override {
    CProject* project = GetOpenProject();
    if (!project || !window) return;
    for (const auto& section : project->m_sections) CSectionMarker(window, *section).Draw();
  }
};

// A light or camera is edited in its kind's dialog on the record of its subtype, which the object edit command has
// filled from the object.
class CLightEditSheet : public CObjectEditSheet {
 public:
  INT_PTR Run(CDrawingWnd* window, CDrawObject* object) override {
    const int32_t subtype = object ? object->GetSubtype() : LIGHT_SUBTYPE_POINT;
    CLightSettingsDlg dialog(window, subtype == LIGHT_SUBTYPE_CAMERA ? IDD_CAMERA_SETTINGS : IDD_LIGHT_SETTINGS,
                             subtype, nullptr, object);
    return DoModalRefocus(dialog);
  }
};

// The plan window's menu items the render layer adds to the placement layer's: the section list and the camera
// animation.
class CRenderWindowMenu : public CPlacementWindowMenu {
 public:
  bool Provides(UINT command) override {
    return command == ID_SECTION || command == ID_ANIMATION || CPlacementWindowMenu::Provides(command);
  }
  void RunSectionList(CDrawingWnd* window) override {
    CSectionListDlg dialog(window);
    DoModalRefocus(dialog);
  }
  void RunCameraAnimation(CDrawingWnd* window, CDrawObject* cameraPath) override {
    CCameraAnimDlg dialog(window, cameraPath);
    DoModalRefocus(dialog);
  }
};

CRenderLayerServices g_renderLayerServices;
CRenderWindowMenu g_renderWindowMenu;
// The window menu's services installed before the render layer's, put back when they go.
CWindowMenuServices* g_windowMenuBelow = nullptr;
CRenderCameraServices g_renderCameraServices;
CLightEditSheet g_lightEditSheet;
CRenderFrameCommands g_renderFrameCommands;
CRenderSceneTextures g_renderSceneTextures;

}  // namespace

void RegisterRenderServices(bool on) {
  SetSceneTextureServices(on ? &g_renderSceneTextures : nullptr);
  SetTextureServices(on ? &g_renderLayerServices : nullptr);
  SetFrameRenderServices(on ? &g_renderFrameCommands : nullptr);
  SetRenderServices(on ? &g_renderCameraServices : nullptr);
  if (on) {
    if (&WindowMenuServices() != &g_renderWindowMenu) g_windowMenuBelow = &WindowMenuServices();
    SetWindowMenuServices(&g_renderWindowMenu);
  } else {
    SetWindowMenuServices(g_windowMenuBelow);
    g_windowMenuBelow = nullptr;
  }
  // The camera commands steer the 3D view's cameras: the factory makes them once the view is there.
  if (on) {
    CLight::Register();
    CCameraPath::Register();
    RegisterObjectEditSheet(KIND_LS, &g_lightEditSheet);
    RegisterCommandClass("CDefPathCommand", MakeCommand<CDefPathCommand>);
    RegisterCommandClass("CMoveCamCommand", MakeCommand<CMoveCamCommand>);
  } else {
    UnregisterCommandClass("CMoveCamCommand");
    UnregisterCommandClass("CDefPathCommand");
    UnregisterObjectEditSheet(KIND_LS);
    CCameraPath::Unregister();
    CLight::Unregister();
  }
}

void InstallRenderLayerServices() {
  InstallReportsLayerServices();
  RegisterRenderServices(true);
}

void RemoveRenderLayerServices() {
  RegisterRenderServices(false);
  RemoveReportsLayerServices();
}
