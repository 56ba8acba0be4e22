// The texture button of the settings dialogs: shows a surface texture of the "TEXTURES" folder tiled in a raised
// frame and picks another in the texture dialog.
#include "ui/TextureButton.h"

#include <cstring>

#include "foundation/FileUtils.h"
#include "foundation/ShellServices.h"
#include "model/ModelHelpers.h"
#include "ui/TextureServices.h"
#include "ui/WindowUtilities.h"

namespace {
// Keeps a texture name and, where the file can be loaded, its preview, and paints that preview
// tiled over the button. Attach must come first: it decides whether the button is owner-drawn or
// disabled with the name as text, and Repaint and clicks follow that choice. A click passes the
// name through the texture dialog and back into SetTexture.
constexpr size_t TEXTURE_NAME_SIZE = 64;
}  // namespace

BEGIN_MESSAGE_MAP(CTextureButton, CButton)
ON_WM_LBUTTONDOWN()
ON_WM_DRAWITEM_REFLECT()
END_MESSAGE_MAP()

CTextureButton::CTextureButton() = default;

// Defined here because the header only declares CTexturePreview, and the unique_ptr needs the full
// type to delete it.
CTextureButton::~CTextureButton() = default;

BOOL CTextureButton::Attach(CWnd* owner, int id) {
  m_owner = owner;
  const BOOL done = SubclassDlgItem(static_cast<UINT>(id), owner);
  if (!done) return done;
  m_picture = TextureServices().CanPickTextures();
  if (m_picture) {
    // The button type is a single number within the style bits, so the old type is cleared before
    // the new one is set.
    ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW);
    ::SetWindowTextA(m_hWnd, "");
    ::EnableWindow(m_hWnd, TRUE);
  } else {
    ::EnableWindow(m_hWnd, FALSE);
  }
  return done;
}

void CTextureButton::SetTexture(LPCSTR name) {
  if (!name) return;
  // The length stops at 63 characters, so GetTextureName writes at most 64 bytes with the
  // terminator.
  m_textureName.assign(name, strnlen(name, TEXTURE_NAME_SIZE - 1));
  m_preview.reset();
  if (!m_textureName.empty()) {
    const std::string path = ShellServices().ProgramFolder() + "\\TEXTURES\\" + m_textureName;
    if (FileExists(path.c_str())) m_preview = TextureServices().LoadTexturePreview(path.c_str());
  }
  Repaint();
}

void CTextureButton::ClearTexture() {
  m_textureName.clear();
  m_preview.reset();
  Repaint();
}

void CTextureButton::GetTextureName(char* name) const {
  if (!name) return;
  std::memcpy(name, m_textureName.c_str(), m_textureName.size() + 1);
}

void CTextureButton::Repaint() {
  if (!m_hWnd || !::IsWindow(m_hWnd)) return;
  if (!m_picture) ::SetWindowTextA(m_hWnd, m_textureName.c_str());
  ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

// Painting

void CTextureButton::DrawItem(LPDRAWITEMSTRUCT item) {
  // Focus and selection changes alone are not drawn, as the picture looks the same in those
  // states.
  if (!item || !(item->itemAction & ODA_DRAWENTIRE) || !m_hWnd) return;
  HDC dc = item->hDC;
  const int saved = ::SaveDC(dc);
  ClipToClientRect(m_hWnd, dc);
  RECT client;
  ::GetClientRect(m_hWnd, &client);
  if (m_preview)
    m_preview->DrawTiled(dc, client.left, client.top, client.right - client.left, client.bottom - client.top);
  else
    ::FillRect(dc, &client, ::GetSysColorBrush(COLOR_BTNFACE));
  DrawEdgeFrame(dc, client, false, false);
  ::RestoreDC(dc, saved);
}

// Mouse

void CTextureButton::OnLButtonDown(UINT, CPoint) {
  // The button's own handling of the press runs before the dialog opens.
  Default();
  if (!m_pick || !m_picture) return;
  char name[TEXTURE_NAME_SIZE];
  GetTextureName(name);
  CWnd* owner = m_owner ? m_owner : GetParent();
  if (TextureServices().RunTextureDialog(owner, name, sizeof name)) SetTexture(name);
  // The owner is checked again because the dialog ran in between.
  if (owner && owner->m_hWnd && ::IsWindow(owner->m_hWnd)) {
    ::EnableWindow(owner->m_hWnd, TRUE);
    ::SetFocus(owner->m_hWnd);
  }
  Repaint();
}
