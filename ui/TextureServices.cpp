// What this layer needs from the render layer: the texture previews of the texture buttons and the texture dialog
// they open, behind one interface installed at start-up.
#include "ui/TextureServices.h"

namespace {

CTextureServices g_defaultTextureServices;
CTextureServices* g_textureServices = nullptr;

}  // namespace

bool CTextureServices::CanPickTextures() const { return false; }

std::unique_ptr<CTexturePreview> CTextureServices::LoadTexturePreview(LPCSTR) { return nullptr; }

bool CTextureServices::RunTextureDialog(CWnd*, char*, size_t) { return false; }

CTextureServices& TextureServices() { return g_textureServices ? *g_textureServices : g_defaultTextureServices; }

void SetTextureServices(CTextureServices* services) { g_textureServices = services; }
