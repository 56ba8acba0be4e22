// How a render scene finds the textures its faces name: its own list, the application's cache of OpenGL textures,
// or the "TEXTURES" folder.
#pragma once

#include <memory>

#include "model/3DScene.h"
#include "platform/framework.h"

class CTexture;

// An entry of the application's texture cache (COrvApp::bitmapCache): the full path of a texture bitmap and the
// texture loaded from it, shared by every OpenGL scene that uses it until the cache is cleared.
class CTextureCacheEntry : public CObject {
 public:
  CTextureCacheEntry(LPCSTR path, std::shared_ptr<CTexture> texture);
  ~CTextureCacheEntry() override;

  char m_path[256] = {};
  std::shared_ptr<CTexture> m_texture;
};

// The scene's texture of that name: null for an empty name, in the perspective wire view, and in an OpenGL scene
// unless OpenGL textures are on and it draws shaded; else the scene's own texture of that name, in an OpenGL scene
// the cached one of its file, else one loaded from the "TEXTURES" folder (cached for OpenGL scenes). A texture that
// cannot be loaded gives null.
CTexture* FindTexture(C3DScene& scene, LPCSTR name);

// The render layer's answers to the scene's texture questions.
class CRenderSceneTextures : public CSceneTextureServices {
 public:
  CTexture* FindTexture(C3DScene& scene, LPCSTR name) override;
  bool IsSeeThrough(const CTexture* texture) const override;
  void LoadBackgroundTextures(C3DScene& scene) override;
};
