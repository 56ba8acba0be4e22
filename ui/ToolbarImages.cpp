// The shared image strip of the command bars: appending toolbar bitmaps, and drawing images plain, embossed for
// disabled buttons and over a dithered background for checked ones, through monochrome masks made on the fly.
#include "ui/ToolbarImages.h"

#include <cstring>

#include "ui/GuiMetrics.h"

IMPLEMENT_DYNAMIC(CToolbarImages, CObject)

CToolbarImages g_toolbarImages;

namespace {

// Raster operations of the masked paints: the brush goes where the mask is black (0x00B8074A) or where it is white
// (0x00E20746); the destination stays elsewhere.
constexpr DWORD kBrushWhereMaskBlack = 0x00B8074Au;
constexpr DWORD kBrushWhereMaskWhite = 0x00E20746u;

// The memory contexts that hold the strip and the mask while drawing, and the checked background's brush, shared
// by every store; the first store makes them.
HBRUSH MakeDitherBrush();

// Made in the constructor, so the system's tables they live in outlive them at program end.
struct SharedObjects {
  HDC imageDC = nullptr;
  HDC maskDC = nullptr;
  HBRUSH ditherBrush = nullptr;

  SharedObjects()
      : imageDC(CreateCompatibleDC(nullptr)), maskDC(CreateCompatibleDC(nullptr)), ditherBrush(MakeDitherBrush()) {}
  ~SharedObjects() {
    if (imageDC) DeleteDC(imageDC);
    if (maskDC) DeleteDC(maskDC);
    if (ditherBrush) DeleteObject(ditherBrush);
  }
};

SharedObjects& Shared() {
  static SharedObjects shared;
  return shared;
}

// An 8 x 8 checkerboard of the face colour (bit 0) and the highlight colour (bit 1), rows alternating 0xAA and
// 0x55, as a pattern brush.
HBRUSH MakeDitherBrush() {
  BITMAPINFO info;
  std::memset(&info, 0, sizeof info);
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = 8;
  info.bmiHeader.biHeight = -8;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP pattern = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!pattern || !bits) {
    if (pattern) DeleteObject(pattern);
    return nullptr;
  }
  const COLORREF colours[2] = {GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_BTNHIGHLIGHT)};
  auto* pixels = static_cast<DWORD*>(bits);
  for (int y = 0; y < 8; ++y) {
    const int row = (y % 2 == 0) ? 0xAA : 0x55;
    for (int x = 0; x < 8; ++x) {
      const COLORREF c = colours[(row >> (7 - x)) & 1];
      pixels[y * 8 + x] = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);  // BGRA in memory
    }
  }
  HBRUSH brush = CreatePatternBrush(pattern);
  DeleteObject(pattern);
  return brush;
}

bool EnsureShared() {
  const SharedObjects& s = Shared();
  return s.imageDC && s.maskDC && s.ditherBrush;
}

}  // namespace

CToolbarImages::CToolbarImages() {
  // Without them no bar could draw a button.
  if (!EnsureShared()) AfxThrowResourceException();
}

CToolbarImages::~CToolbarImages() { RemoveAll(); }

void CToolbarImages::RemoveAll() {
  if (m_bitmap) DeleteObject(m_bitmap);
  m_bitmap = nullptr;
  m_count = 0;
}

int CToolbarImages::AddBitmap(HBITMAP bitmap) {
  BITMAP added;
  if (!bitmap || GetObjectA(bitmap, sizeof added, &added) == 0) return -1;
  BITMAP old{};
  if (m_bitmap && GetObjectA(m_bitmap, sizeof old, &old) == 0) return -1;
  const int width = m_bitmap ? old.bmWidth + added.bmWidth : added.bmWidth;
  const int height = m_bitmap ? old.bmHeight : added.bmHeight;

  HDC from = CreateCompatibleDC(nullptr);
  HDC to = CreateCompatibleDC(nullptr);
  HBITMAP strip = nullptr;
  bool ok = from && to;
  HGDIOBJ oldFrom = nullptr, oldTo = nullptr;
  if (ok) {
    oldFrom = SelectObject(from, m_bitmap ? m_bitmap : bitmap);
    ok = oldFrom != nullptr;
  }
  if (ok) {
    strip = CreateCompatibleBitmap(from, width, height);
    ok = strip != nullptr;
  }
  if (ok) {
    oldTo = SelectObject(to, strip);
    ok = oldTo != nullptr;
  }
  if (ok) {
    int x = 0;
    if (m_bitmap) {
      BitBlt(to, 0, 0, old.bmWidth, old.bmHeight, from, 0, 0, SRCCOPY);
      x = old.bmWidth;
      ok = SelectObject(from, bitmap) != nullptr;
    }
    if (ok) BitBlt(to, x, 0, added.bmWidth, added.bmHeight, from, 0, 0, SRCCOPY);
  }
  if (from && oldFrom) SelectObject(from, oldFrom);
  if (to && oldTo) SelectObject(to, oldTo);
  if (from) DeleteDC(from);
  if (to) DeleteDC(to);
  if (!ok) {
    if (strip) DeleteObject(strip);
    return -1;
  }
  if (m_bitmap) DeleteObject(m_bitmap);
  m_bitmap = strip;
  m_count = m_imageSize.cx > 0 ? width / m_imageSize.cx : 0;
  return m_count - 1;
}

BOOL CToolbarImages::PrepareDrawImage(CToolbarDrawState& state) {
  state = CToolbarDrawState{};
  if (!m_bitmap || !EnsureShared()) return FALSE;
  SharedObjects& s = Shared();
  state.oldImageBitmap = SelectObject(s.imageDC, m_bitmap);
  if (!state.oldImageBitmap) return FALSE;
  state.maskBitmap = CreateBitmap(m_buttonSize.cx - 2, m_buttonSize.cy - 2, 1, 1, nullptr);
  if (state.maskBitmap) state.oldMaskBitmap = SelectObject(s.maskDC, state.maskBitmap);
  if (!state.maskBitmap || !state.oldMaskBitmap) {
    if (state.maskBitmap) DeleteObject(state.maskBitmap);
    SelectObject(s.imageDC, state.oldImageBitmap);
    state = CToolbarDrawState{};
    return FALSE;
  }
  return TRUE;
}

void CToolbarImages::EndDrawImage(CToolbarDrawState& state) {
  SharedObjects& s = Shared();
  if (state.oldMaskBitmap) SelectObject(s.maskDC, state.oldMaskBitmap);
  if (state.maskBitmap) DeleteObject(state.maskBitmap);
  if (state.oldImageBitmap) SelectObject(s.imageDC, state.oldImageBitmap);
  state = CToolbarDrawState{};
}

void CToolbarImages::MakeMask(int image, int offsetX, int offsetY, BOOL faceAndHighlight, BOOL shadowOffset) {
  SharedObjects& s = Shared();
  PatBlt(s.maskDC, 0, 0, m_buttonSize.cx - 2, m_buttonSize.cy - 2, WHITENESS);
  // A colour source on a monochrome destination: pixels of the background colour become white, the rest black.
  const COLORREF oldBack = SetBkColor(s.imageDC, g_guiMetrics.clrBtnFace);
  BitBlt(s.maskDC, offsetX, offsetY, m_imageSize.cx, m_imageSize.cy, s.imageDC, image * m_imageSize.cx, 0, SRCCOPY);
  if (faceAndHighlight) {
    SetBkColor(s.imageDC, g_guiMetrics.clrBtnHighlight);
    BitBlt(s.maskDC, offsetX, offsetY, m_imageSize.cx, m_imageSize.cy, s.imageDC, image * m_imageSize.cx, 0, SRCPAINT);
  }
  SetBkColor(s.imageDC, oldBack);
  if (shadowOffset) BitBlt(s.maskDC, 1, 1, m_buttonSize.cx - 3, m_buttonSize.cy - 3, s.maskDC, 0, 0, SRCAND);
}

BOOL CToolbarImages::Draw(CDC* pDC, int x, int y, int offsetX, int offsetY, int image, BOOL checked, BOOL disabled,
                          BOOL indeterminate) {
  if (image < 0 || image >= m_count || !pDC) return FALSE;
  SharedObjects& s = Shared();
  const HDC dc = pDC->GetSafeHdc();
  if (!checked && !disabled) {
    BitBlt(dc, x + offsetX, y + offsetY, m_imageSize.cx, m_imageSize.cy, s.imageDC, image * m_imageSize.cx, 0, SRCCOPY);
    return TRUE;
  }
  const COLORREF oldText = SetTextColor(dc, RGB(0, 0, 0));
  const COLORREF oldBack = SetBkColor(dc, RGB(255, 255, 255));
  const int w = m_buttonSize.cx - 2, h = m_buttonSize.cy - 2;
  if (!checked || disabled || indeterminate) {
    MakeMask(image, offsetX, offsetY, TRUE, FALSE);
    if (disabled) {
      HGDIOBJ old = SelectObject(dc, g_guiMetrics.hbrHighlight);
      BitBlt(dc, x + 1, y + 1, w, h, s.maskDC, 0, 0, kBrushWhereMaskBlack);
      SelectObject(dc, old);
    }
    HGDIOBJ old = SelectObject(dc, g_guiMetrics.hbrShadow);
    BitBlt(dc, x, y, w, h, s.maskDC, 0, 0, kBrushWhereMaskBlack);
    SelectObject(dc, old);
  }
  if (checked || indeterminate) {
    const int b = g_guiMetrics.cxBorder;
    MakeMask(image, offsetX - b, offsetY - b, !indeterminate, disabled);
    HGDIOBJ old = SelectObject(dc, s.ditherBrush);
    BitBlt(dc, x + b, y + b, m_buttonSize.cx - 2 * b, m_buttonSize.cy - 2 * b, s.maskDC, 0, 0, kBrushWhereMaskWhite);
    SelectObject(dc, old);
  }
  SetTextColor(dc, oldText);
  SetBkColor(dc, oldBack);
  return TRUE;
}

void CToolbarImages::FillDitheredRect(CDC* pDC, const CRect& rect) {
  if (!pDC || !EnsureShared()) return;
  const HDC dc = pDC->GetSafeHdc();
  SetTextColor(dc, RGB(0, 0, 0));
  SetBkColor(dc, RGB(255, 255, 255));
  FillRect(dc, &rect, Shared().ditherBrush);
}
