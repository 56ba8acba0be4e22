// What this layer needs from the render layer: the texture previews of the texture buttons and the texture dialog
// they open, behind one interface installed at start-up.
#pragma once

#include <cstddef>
#include <memory>

#include "platform/framework.h"

// A picture of a texture bitmap as a texture button shows it.
class CTexturePreview {
 public:
  virtual ~CTexturePreview() = default;
  // The bitmap's size in pixels.
  virtual int GetWidth() const = 0;
  virtual int GetHeight() const = 0;
  // Fills the rectangle with copies of the picture at its proportions: as wide as the rectangle one below the other,
  // or as high as it side by side.
  virtual void DrawTiled(HDC dc, int x, int y, int w, int h) const = 0;
};

// The render layer installs its implementation (render/RenderLayerServices.h) with the program's other services and
// removes it at shut-down; tests install it, or fakes. Until one is installed, and in programs that install none, the
// defaults answer: textures cannot be picked, so texture buttons stay disabled and show their texture's name, no
// preview can be read and no texture dialog opens.
class CTextureServices {
 public:
  virtual ~CTextureServices() = default;

  // Whether texture buttons show previews and open the texture dialog.
  virtual bool CanPickTextures() const;
  // The picture of the bitmap at the path; null when it cannot be read.
  virtual std::unique_ptr<CTexturePreview> LoadTexturePreview(LPCSTR path);
  // Runs the texture dialog "Yüzey Dokuları" modally over `owner`, starting at the texture `name`; on OK copies the
  // chosen name into `name` (at most size - 1 characters) and returns true.
  virtual bool RunTextureDialog(CWnd* owner, char* name, size_t size);
};

// The installed services, or the defaults.
CTextureServices& TextureServices();
// Installs the render layer's services (not owned); null puts the defaults back.
void SetTextureServices(CTextureServices* services);
