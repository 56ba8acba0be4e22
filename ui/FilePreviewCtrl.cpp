// CFilePreviewCtrl: the file dialog's picture pane, showing a fitted bitmap file, a rendered project, or the cross.
#include "ui/FilePreviewCtrl.h"

#include <cstring>

#include "foundation/FileUtils.h"
#include "ui/DraftingServices.h"
#include "ui/ProjectPreview.h"

namespace {

// The extension's case is ignored: a name typed without its extension gets the file dialog's ".PRJ".
bool HasExtension(LPCSTR path, const char* extension) {
  char found[16] = {};
  if (!path) return false;
  GetFileExtension(path, found, sizeof found);
  return lstrcmpiA(found, extension) == 0;
}

}  // namespace

BEGIN_MESSAGE_MAP(CFilePreviewCtrl, CStatic)
ON_WM_PAINT()
END_MESSAGE_MAP()

CFilePreviewCtrl::CFilePreviewCtrl() { Picture(); }

CFilePreviewCtrl::~CFilePreviewCtrl() {
  if (m_picture) m_picture->Free();
}

CPreviewPicture* CFilePreviewCtrl::Picture() {
  if (!m_picture) m_picture = DraftingServices().MakePreviewPicture();
  return m_picture.get();
}

void CFilePreviewCtrl::FreePicture() {
  if (m_picture) m_picture->Free();
}

// Showing files

bool CFilePreviewCtrl::ShowBitmapFile(LPCSTR path) {
  if (!HasExtension(path, "bmp")) {
    DrawEmpty();
    return false;
  }
  CPreviewPicture* picture = Picture();
  if (picture) picture->LoadFile(path);
  m_fitMode = 1;
  Redraw();
  return true;
}

bool CFilePreviewCtrl::ShowProjectFile(LPCSTR path, ProjectPreviewRecord& record) {
  CPreviewPicture* picture = Picture();
  CRect client;
  if (m_hWnd) GetClientRect(&client);
  if (!picture || !HasExtension(path, "prj") || !RenderProjectPreview(path, record, client.Width(), client.Height())) {
    DrawEmpty();
    return false;
  }
  picture->Free();
  picture->Attach(record.picture);
  // The picture owns the block from now on, or refused it.
  if (!picture->HasBitmap()) GlobalFree(record.picture);
  record.picture = nullptr;
  m_fitMode = 0;
  Redraw();
  return true;
}

bool CFilePreviewCtrl::ShowBlockFile(LPCSTR path, HGLOBAL* picture) {
  if (picture) *picture = nullptr;
  CPreviewPicture* pane = Picture();
  CRect client;
  if (m_hWnd) GetClientRect(&client);
  HGLOBAL rendered = nullptr;
  if (!pane || !HasExtension(path, "blk") ||
      !RenderBlockFilePreview(path, &rendered, client.Width(), client.Height())) {
    DrawEmpty();
    return false;
  }
  pane->Free();
  pane->Attach(rendered);
  if (!pane->HasBitmap()) rendered = GlobalFree(rendered);
  if (picture) *picture = rendered;
  m_fitMode = 0;
  Redraw();
  return true;
}

// Painting

void CFilePreviewCtrl::DrawEmpty() { Paint(false); }

void CFilePreviewCtrl::Redraw() { Paint(HasPicture()); }

void CFilePreviewCtrl::Paint(bool show) {
  if (!m_hWnd) return;
  CClientDC dc(this);
  CRect client;
  GetClientRect(&client);
  CRect inside = client;
  inside.DeflateRect(1, 1);
  ::FillRect(dc.GetSafeHdc(), &inside, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  CRect area = client;
  area.DeflateRect(2, 2);
  if (area.IsRectEmpty()) return;
  if (!show) {
    dc.MoveTo(area.left, area.top);
    dc.LineTo(area.right, area.bottom);
    dc.MoveTo(area.right, area.top);
    dc.LineTo(area.left, area.bottom);
    return;
  }
  if (!m_picture) return;
  if (m_fitMode) {
    m_picture->DrawFit(dc.GetSafeHdc(), area.left, area.top, area.Width(), area.Height());
  } else {
    // The rendering was made at the client size: drawn from the client's origin, within the frame.
    const int saved = dc.SaveDC();
    dc.IntersectClipRect(&area);
    m_picture->Draw(dc.GetSafeHdc(), 0, 0);
    dc.RestoreDC(saved);
  }
}

void CFilePreviewCtrl::OnPaint() {
  Default();
  // The cross stays while there is no picture, also after the system repaints the pane.
  Redraw();
}
