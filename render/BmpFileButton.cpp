// A button that shows a BMP file scaled to fit: the sky bitmap of the render settings.
#include "render/BmpFileButton.h"

#include "drafting/Dib.h"
#include "foundation/FileUtils.h"
#include "model/ModelHelpers.h"

// Loads the picture once when the path is set, then draws that copy whenever the parent reflects a
// draw request, so painting does not read the file.
BEGIN_MESSAGE_MAP(CBmpFileButton, CButton)
ON_WM_DRAWITEM_REFLECT()
END_MESSAGE_MAP()

CBmpFileButton::CBmpFileButton() = default;

// Defined here, where CDib is complete, because the unique_ptr must be able to delete it.
CBmpFileButton::~CBmpFileButton() = default;

void CBmpFileButton::SetFile(LPCSTR path) {
  m_preview.reset();
  m_path = path ? path : "";
  if (!m_path.empty() && FileExists(m_path.c_str())) {
    auto dib = std::make_unique<CDib>();
    if (dib->Load(m_path.c_str())) m_preview = std::move(dib);
  }
  // The path may be set before the window exists.
  if (m_hWnd) Invalidate();
}

void CBmpFileButton::DrawItem(LPDRAWITEMSTRUCT item) {
  if (!item || !m_preview || !m_hWnd) return;
  HDC dc = item->hDC;
  const int saved = ::SaveDC(dc);
  ClipToClientRect(m_hWnd, dc);
  RECT client;
  ::GetClientRect(m_hWnd, &client);
  m_preview->DrawFit(dc, client.left, client.top, client.right - client.left, client.bottom - client.top);
  ::RestoreDC(dc, saved);
}
