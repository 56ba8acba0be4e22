// The texture button of the settings dialogs: shows a surface texture of the "TEXTURES" folder tiled in a raised
// frame and picks another in the texture dialog.
#pragma once

#include <memory>
#include <string>

#include "platform/framework.h"

class CTexturePreview;

// Takes over a button of a dialog template and keeps a texture name of at most 63 characters (the object records
// hold 64-byte names). With the render layer's services installed (ui/TextureServices.h) the button is drawn by its
// owner, shows the texture's bitmap and, while picking is on, opens the texture dialog when clicked; without them it
// stays a disabled button that shows the name as its text.
class CTextureButton : public CButton {
 public:
  CTextureButton();
  ~CTextureButton() override;

  // Subclasses the item of the owner dialog and remembers the owner.
  BOOL Attach(CWnd* owner, int id);
  using CWnd::Attach;

  // Keeps the name (a null name changes nothing), loads its bitmap as the preview when the file exists and repaints.
  void SetTexture(LPCSTR name);
  // No name, no preview.
  void ClearTexture();
  // Copies the name into the buffer of at least 64 bytes, whether or not its bitmap could be shown: a texture file
  // missing on this machine must not erase the name an object holds.
  void GetTextureName(char* name) const;
  const std::string& GetTextureName() const { return m_textureName; }
  // Whether a click opens the texture dialog (on by default; the dialog's own cells only tell their dialog).
  void SetPickEnabled(BYTE pick) { m_pick = pick; }
  // The bitmap shown, or null when there is none.
  const CTexturePreview* GetPreview() const { return m_preview.get(); }

  void DrawItem(LPDRAWITEMSTRUCT item) override;

 protected:
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  DECLARE_MESSAGE_MAP()

 private:
  void Repaint();

  std::unique_ptr<CTexturePreview> m_preview;
  CWnd* m_owner = nullptr;
  std::string m_textureName;
  BYTE m_pick = 1;
  // The render layer's services were there when the button was attached.
  bool m_picture = false;
};
