// How a render scene finds the textures its faces name: its own list, the application's cache of OpenGL textures,
// or the "TEXTURES" folder.
#include "render/SceneTextures.h"

#include <cstdio>
#include <string>

#include "foundation/LinkedList.h"
#include "foundation/ShellServices.h"
#include "model/ObjectSettings.h"
#include "render/Texture.h"
#include "render/TextureTable.h"
#include "shell/OrvApp.h"

namespace {

// The OpenGL renderer textures only shaded drawing.
constexpr int32_t OPENGL_DRAW_SHADED = 2;

// Walks the list from the front and compares whole paths, upper and lower case being distinct.
// Without an application or a cache it finds nothing, and FindTexture loads the file.
CTextureCacheEntry* FindCachedTexture(const std::string& path) {
  if (!g_app || !g_app->bitmapCache) return nullptr;
  CLinkedList* cache = g_app->bitmapCache;
  for (int32_t i = 0; i < cache->GetCount(); ++i) {
    auto* entry = dynamic_cast<CTextureCacheEntry*>(static_cast<CObject*>(cache->GetAt(i)));
    if (entry && path == entry->m_path) return entry;
  }
  return nullptr;
}

}  // namespace

CTextureCacheEntry::CTextureCacheEntry(LPCSTR path, std::shared_ptr<CTexture> texture) : m_texture(std::move(texture)) {
  std::snprintf(m_path, sizeof m_path, "%s", path ? path : "");
}

CTextureCacheEntry::~CTextureCacheEntry() = default;

// The scene's list shares ownership of the returned texture, so the plain pointer holds only as
// long as the texture stays in that list.
CTexture* FindTexture(C3DScene& scene, LPCSTR name) {
  if (!name || !*name) return nullptr;
  const int32_t mode = scene.GetMode();
  if (mode == 1) return nullptr;
  if (mode == 2 && (scene.m_openGLTextureMode == 0 || scene.m_openGLDrawMode != OPENGL_DRAW_SHADED)) return nullptr;
  for (const std::shared_ptr<CTexture>& texture : scene.Textures())
    if (texture && texture->m_name == name) return texture.get();
  const std::string programFolder = ShellServices().ProgramFolder();
  const std::string path = TextureFilePath(programFolder.c_str(), name);
  std::shared_ptr<CTexture> texture;
  if (mode == 2)
    if (CTextureCacheEntry* cached = FindCachedTexture(path)) texture = cached->m_texture;
  if (!texture) {
    texture = std::make_shared<CTexture>();
    texture->LoadNamed(name, TEXTURE_FOLDER, programFolder.c_str());
    // A failure is stored nowhere, so the next request for the same name tries the file again.
    if (texture->m_failed) return nullptr;
    if (mode == 2 && g_app && g_app->bitmapCache) {
      auto* entry = new CTextureCacheEntry(path.c_str(), texture);
      // Append returning 0 means the list did not take the entry, which must then be freed here;
      // the texture lives on through the local pointer.
      if (g_app->bitmapCache->Append(entry) == 0) delete entry;
    }
  }
  // Cached textures join the list too, so a later request ends in the loop above, and the scene
  // keeps its texture even if the cache is cleared.
  scene.Textures().push_back(texture);
  return texture.get();
}

// The leading :: is essential: without it the method would call itself without end.
CTexture* CRenderSceneTextures::FindTexture(C3DScene& scene, LPCSTR name) { return ::FindTexture(scene, name); }

bool CRenderSceneTextures::IsSeeThrough(const CTexture* texture) const { return texture && texture->m_seeThrough; }

void CRenderSceneTextures::LoadBackgroundTextures(C3DScene& scene) {
  if (scene.GetMode() != 0 || !g_objectSettings) return;
  const CRenderSettings& settings = g_objectSettings->m_render;
  if (settings.m_skyIsBitmap) {
    auto sky = std::make_shared<CTexture>();
    sky->LoadFile(settings.m_skyBitmapPath);
    // If the sky bitmap fails to load, the scene's sky texture is left as it was.
    if (!sky->m_failed) scene.m_skyTexture = sky;
  }
  scene.m_groundTexture = ::FindTexture(scene, settings.m_groundTexture);
}
