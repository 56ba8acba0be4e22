// The render layer's part of the program's wiring: the textures of render scenes and the texture previews and
// dialog of the texture buttons.
#include "render/RenderLayerServices.h"

#include <cstdio>
#include <memory>

#include "drafting/Dib.h"
#include "foundation/TextUtils.h"
#include "model/3DScene.h"
#include "model/Project.h"
#include "render/RenderFrame.h"
#include "render/SceneTextures.h"
#include "render/TextureDlg.h"
#include "render/WireView.h"
#include "reports/ReportsLayerServices.h"
#include "resources/render.h"
#include "resources/shell.h"
#include "shell/FrameRenderServices.h"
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
  bool Provides(UINT command) override { return command == ID_LOAD_BITMAP || command == ID_PERSPECTIVE; }
  // The perspective wire view of the open project, with the render settings as they stand.
  void Render(CMainFrame*, UINT command) override {
    CProject* project = GetOpenProject();
    if (command != ID_PERSPECTIVE || !project) return;
    char title[RES_STRING_SIZE];
    CopyResString(title, sizeof title, IDS_PERSPECTIVE_TITLE);
    C3DScene scene(RENDER_MODE_PERSPECTIVE, title);
    DrawWirePerspective(scene, project, true);
  }
  void LoadBitmapWindow(CMainFrame* frame) override { OpenBitmapWindow(frame); }
};

CRenderLayerServices g_renderLayerServices;
CRenderFrameCommands g_renderFrameCommands;
CRenderSceneTextures g_renderSceneTextures;

}  // namespace

void RegisterRenderServices(bool on) {
  SetSceneTextureServices(on ? &g_renderSceneTextures : nullptr);
  SetTextureServices(on ? &g_renderLayerServices : nullptr);
  SetFrameRenderServices(on ? &g_renderFrameCommands : nullptr);
}

void InstallRenderLayerServices() {
  InstallReportsLayerServices();
  RegisterRenderServices(true);
}

void RemoveRenderLayerServices() {
  RegisterRenderServices(false);
  RemoveReportsLayerServices();
}
