// The texture button of the settings dialogs: shows the name of a surface texture of the "TEXTURES" folder.
#include "ui/TextureButton.h"

#include <cstring>

namespace {
constexpr size_t TEXTURE_NAME_SIZE = 64;
}  // namespace

CTextureButton::CTextureButton() = default;

CTextureButton::~CTextureButton() = default;

BOOL CTextureButton::Attach(CWnd* parent, int id) {
  const BOOL done = SubclassDlgItem(static_cast<UINT>(id), parent);
  if (done) ::EnableWindow(m_hWnd, FALSE);
  return done;
}

void CTextureButton::SetTexture(LPCSTR name) {
  m_textureName = name ? std::string(name, strnlen(name, TEXTURE_NAME_SIZE - 1)) : std::string();
  if (m_hWnd && ::IsWindow(m_hWnd)) ::SetWindowTextA(m_hWnd, m_textureName.c_str());
}

void CTextureButton::GetTextureName(char* name) const {
  if (!name) return;
  std::memcpy(name, m_textureName.c_str(), m_textureName.size() + 1);
}
