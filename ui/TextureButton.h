// The texture button of the settings dialogs: shows the name of a surface texture of the "TEXTURES" folder.
#pragma once

#include <string>

#include "platform/framework.h"

// Takes over a button of a dialog template and keeps a texture name, shown as the button's text. Until textures can
// be chosen the button stays disabled, so the name the dialog set is the name it reads back.
class CTextureButton : public CButton {
 public:
  CTextureButton();
  ~CTextureButton() override;

  // Subclasses the item and disables it.
  BOOL Attach(CWnd* parent, int id);
  using CWnd::Attach;

  // Keeps the name (at most 63 characters; null empties it) and shows it.
  void SetTexture(LPCSTR name);
  // Copies the name into the buffer of at least 64 bytes.
  void GetTextureName(char* name) const;

 private:
  std::string m_textureName;
};
