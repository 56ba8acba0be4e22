// CGdiObject and its wrappers: creation, the handle map and its temporary wrappers.
#include "platform/framework/GdiObject.h"

#include <cstdlib>

#include "platform/framework/DC.h"
#include "platform/framework/HandleMap.h"

// Creates GDI objects and keeps the link between their handles and the C++ objects that wrap them.
// A creation method asks the system for a handle and passes the result straight to Attach, which
// records the wrapper as permanent in one map shared by every kind, so a failed system call ends
// as a null handle and a FALSE result. FromHandle reads the same map and falls back on a temporary
// wrapper. Release runs through DeleteObject and Detach, which drop the map entry before the
// handle is destroyed. Methods that work on an existing object pass its stored handle to the
// matching system call.
IMPLEMENT_DYNCREATE(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CPen, CGdiObject)
IMPLEMENT_DYNAMIC(CBrush, CGdiObject)
IMPLEMENT_DYNAMIC(CFont, CGdiObject)
IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)
IMPLEMENT_DYNAMIC(CPalette, CGdiObject)
IMPLEMENT_DYNAMIC(CRgn, CGdiObject)

namespace {

// A temporary wrapper is of the class the handle's kind calls for, so the typed FromHandle casts hold.
CGdiObject* MakeWrapper(HGDIOBJ h) {
  CGdiObject* o = nullptr;
  switch (::GetObjectType(h)) {
    case OBJ_PEN:
    // Both pen kinds share one wrapper class, so CPen::FromHandle can cast either.
    case OBJ_EXTPEN:
      o = new CPen;
      break;
    case OBJ_BRUSH:
      o = new CBrush;
      break;
    case OBJ_FONT:
      o = new CFont;
      break;
    case OBJ_BITMAP:
      o = new CBitmap;
      break;
    case OBJ_PAL:
      o = new CPalette;
      break;
    case OBJ_REGION:
      o = new CRgn;
      break;
    default:
      o = new CGdiObject;
      break;
  }
  // The field is set directly rather than through Attach, which would enter this wrapper as a
  // permanent owner and leave that entry dangling once the temporaries are deleted.
  o->m_hObject = h;
  return o;
}

CHandleMap<HGDIOBJ, CGdiObject>& GdiObjectMap() {
  // The map is built on the first call, so it is ready even for wrappers constructed during static
  // initialization. The second function nulls the handle of a temporary before its deletion; the
  // destructor then finds nothing to delete and the real GDI object survives.
  static CHandleMap<HGDIOBJ, CGdiObject> map(&MakeWrapper, [](CGdiObject* o) { o->m_hObject = nullptr; });
  return map;
}

}  // namespace

// A wrapper that is empty, detached or cleared by the map passes through here without touching any
// GDI object.
CGdiObject::~CGdiObject() { DeleteObject(); }

// Takes ownership of the handle. A null handle is refused and leaves the wrapper as it was, which
// is how the creation methods turn a failed system call into FALSE.
BOOL CGdiObject::Attach(HGDIOBJ hObject) {
  if (!hObject) return FALSE;
  m_hObject = hObject;
  // FromHandle looks at permanent entries first, so from here on it returns this object even if a
  // temporary wrapper for the handle already exists.
  GdiObjectMap().SetPermanent(hObject, this);
  return TRUE;
}

HGDIOBJ CGdiObject::Detach() {
  HGDIOBJ h = m_hObject;
  // Remove acts only on entries that point to this object, so another wrapper's entry for the same
  // handle stays. If this is a temporary wrapper, the map keeps it alive until DeleteTempMap.
  if (h) GdiObjectMap().Remove(h, this);
  m_hObject = nullptr;
  return h;
}

BOOL CGdiObject::DeleteObject() {
  if (!m_hObject) return FALSE;
  // Detach runs first, so the map no longer knows the handle when the system destroys it and may
  // reuse its value. The wrapper is empty afterwards even if the system call fails.
  return ::DeleteObject(Detach());
}

CGdiObject* CGdiObject::FromHandle(HGDIOBJ hObject) { return GdiObjectMap().FromHandle(hObject); }
void CGdiObject::DeleteTempMap() { GdiObjectMap().DeleteTemp(); }

int CGdiObject::GetObject(int nCount, LPVOID lpObject) const { return ::GetObjectA(m_hObject, nCount, lpObject); }
// Asks the system about the handle, so the answer does not depend on the class of the wrapper.
UINT CGdiObject::GetObjectType() const { return static_cast<UINT>(::GetObjectType(m_hObject)); }
BOOL CGdiObject::CreateStockObject(int nIndex) { return Attach(::GetStockObject(nIndex)); }

// Pens and brushes

CPen::CPen(int nPenStyle, int nWidth, COLORREF crColor) { CreatePen(nPenStyle, nWidth, crColor); }
BOOL CPen::CreatePen(int nPenStyle, int nWidth, COLORREF crColor) {
  return Attach(::CreatePen(nPenStyle, nWidth, crColor));
}
BOOL CPen::CreatePenIndirect(LPLOGPEN lpLogPen) { return Attach(::CreatePenIndirect(lpLogPen)); }

CBrush::CBrush(COLORREF crColor) { CreateSolidBrush(crColor); }
CBrush::CBrush(int nIndex, COLORREF crColor) { CreateHatchBrush(nIndex, crColor); }
CBrush::CBrush(CBitmap* pBitmap) { CreatePatternBrush(pBitmap); }
BOOL CBrush::CreateSolidBrush(COLORREF crColor) { return Attach(::CreateSolidBrush(crColor)); }
BOOL CBrush::CreateHatchBrush(int nIndex, COLORREF crColor) { return Attach(::CreateHatchBrush(nIndex, crColor)); }
BOOL CBrush::CreatePatternBrush(CBitmap* pBitmap) {
  // The bitmap's handle is only read here; its wrapper goes on owning it.
  return pBitmap && Attach(::CreatePatternBrush(static_cast<HBITMAP>(pBitmap->m_hObject)));
}
BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* lpLogBrush) { return Attach(::CreateBrushIndirect(lpLogBrush)); }
// A system colour's brush belongs to the system; a brush of the colour is made instead so deleting it is safe.
BOOL CBrush::CreateSysColorBrush(int nIndex) { return Attach(::CreateSolidBrush(::GetSysColor(nIndex))); }

// Fonts

BOOL CFont::CreateFontIndirect(const LOGFONT* lpLogFont) { return Attach(::CreateFontIndirectA(lpLogFont)); }

BOOL CFont::CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                       BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                       BYTE nQuality, BYTE nPitchAndFamily, LPCTSTR lpszFacename) {
  return Attach(::CreateFontA(nHeight, nWidth, nEscapement, nOrientation, nWeight, bItalic, bUnderline, cStrikeOut,
                              nCharSet, nOutPrecision, nClipPrecision, nQuality, nPitchAndFamily, lpszFacename));
}

BOOL CFont::CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, CDC* pDC) {
  // Zeroed fields leave width, weight and the rest at their defaults, and a null face name leaves
  // the name empty.
  LOGFONT logFont{};
  // Needed because the zero left by the initializer is itself a character set, ANSI_CHARSET.
  logFont.lfCharSet = DEFAULT_CHARSET;
  // Holds tenths of a point for now; CreatePointFontIndirect turns it into logical units.
  logFont.lfHeight = nPointSize;
  if (lpszFaceName) {
    size_t i = 0;
    // Stops one short of the array to leave room for the terminator: with 32 characters in
    // lfFaceName, a 40-character name keeps its first 31.
    for (; lpszFaceName[i] && i + 1 < sizeof(logFont.lfFaceName); ++i) logFont.lfFaceName[i] = lpszFaceName[i];
    logFont.lfFaceName[i] = '\0';
  }
  return CreatePointFontIndirect(&logFont, pDC);
}

BOOL CFont::CreatePointFontIndirect(const LOGFONT* lpLogFont, CDC* pDC) {
  if (!lpLogFont) return FALSE;
  // Without a DC the screen's is borrowed, and it must be given back below.
  HDC dc = pDC ? pDC->m_hDC : ::GetDC(nullptr);
  // Tenths of a point to device pixels, then to the DC's logical units measured from its origin.
  LOGFONT logFont = *lpLogFont;
  // 720 is 72 points to the inch times ten. A 12-point font is passed as 120, and at 96 pixels per
  // inch gives 96 * 120 / 720 = 16 pixels; fractions are cut off.
  POINT pt{0, ::GetDeviceCaps(dc, LOGPIXELSY) * logFont.lfHeight / 720};
  // DPtoLP also applies the DC's origin, so a height has to be the difference of two converted
  // points. With the viewport origin at y = 50 in MM_TEXT, 16 becomes -34 and 0 becomes -50, and
  // the difference is still 16.
  POINT origin{0, 0};
  ::DPtoLP(dc, &pt, 1);
  ::DPtoLP(dc, &origin, 1);
  // A negative height asks for character height rather than cell height. The absolute value covers
  // mapping modes whose y axis points up.
  logFont.lfHeight = -std::abs(pt.y - origin.y);
  if (!pDC) ::ReleaseDC(nullptr, dc);
  return CreateFontIndirect(&logFont);
}

// Bitmaps

BOOL CBitmap::LoadBitmap(LPCTSTR lpszResourceName) { return Attach(::LoadBitmapA(nullptr, lpszResourceName)); }
// The number travels in the name pointer, so both overloads use the same system call.
BOOL CBitmap::LoadBitmap(UINT nIDResource) { return Attach(::LoadBitmapA(nullptr, MAKEINTRESOURCE(nIDResource))); }
BOOL CBitmap::CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits) {
  return Attach(::CreateBitmap(nWidth, nHeight, nPlanes, nBitcount, lpBits));
}
BOOL CBitmap::CreateBitmapIndirect(LPBITMAP lpBitmap) {
  if (!lpBitmap) return FALSE;
  // bmWidthBytes is not passed on, so the rows at bmBits must have the padding CreateBitmap
  // expects.
  return CreateBitmap(lpBitmap->bmWidth, lpBitmap->bmHeight, lpBitmap->bmPlanes, lpBitmap->bmBitsPixel,
                      lpBitmap->bmBits);
}
BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight) {
  return Attach(::CreateCompatibleBitmap(pDC ? pDC->m_hDC : nullptr, nWidth, nHeight));
}
DWORD CBitmap::SetBitmapBits(DWORD dwCount, const void* lpBits) {
  return static_cast<DWORD>(::SetBitmapBits(static_cast<HBITMAP>(m_hObject), dwCount, lpBits));
}
DWORD CBitmap::GetBitmapBits(DWORD dwCount, LPVOID lpBits) const {
  return static_cast<DWORD>(::GetBitmapBits(static_cast<HBITMAP>(m_hObject), static_cast<LONG>(dwCount), lpBits));
}

// Palettes

BOOL CPalette::CreatePalette(LPLOGPALETTE lpLogPalette) { return Attach(::CreatePalette(lpLogPalette)); }
int CPalette::GetEntryCount() {
  WORD count = 0;
  // For a palette the system writes a WORD with the number of entries. A failed call returns zero
  // bytes and so gives a count of 0.
  return GetObject(sizeof(count), &count) ? count : 0;
}
UINT CPalette::GetPaletteEntries(UINT nStartIndex, UINT nNumEntries, PALETTEENTRY* lpPaletteColors) const {
  return ::GetPaletteEntries(static_cast<HPALETTE>(m_hObject), nStartIndex, nNumEntries, lpPaletteColors);
}
UINT CPalette::GetNearestPaletteIndex(COLORREF crColor) const {
  return ::GetNearestPaletteIndex(static_cast<HPALETTE>(m_hObject), crColor);
}

// Regions

BOOL CRgn::CreateRectRgn(int x1, int y1, int x2, int y2) { return Attach(::CreateRectRgn(x1, y1, x2, y2)); }
BOOL CRgn::CreateRectRgnIndirect(LPCRECT lpRect) { return Attach(::CreateRectRgnIndirect(lpRect)); }
BOOL CRgn::CreateEllipticRgn(int x1, int y1, int x2, int y2) { return Attach(::CreateEllipticRgn(x1, y1, x2, y2)); }
BOOL CRgn::CreateEllipticRgnIndirect(LPCRECT lpRect) {
  return lpRect && CreateEllipticRgn(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}
BOOL CRgn::CreatePolygonRgn(LPPOINT lpPoints, int nCount, int nMode) {
  return Attach(::CreatePolygonRgn(lpPoints, nCount, nMode));
}
// Reshapes the region already held and keeps its handle, so a region must have been created first.
void CRgn::SetRectRgn(int x1, int y1, int x2, int y2) { ::SetRectRgn(static_cast<HRGN>(m_hObject), x1, y1, x2, y2); }
void CRgn::SetRectRgn(LPCRECT lpRect) { SetRectRgn(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
// The result is written into the region this object already holds, so create one first, even an
// empty one. Returns the kind of region produced, or ERROR.
int CRgn::CombineRgn(const CRgn* pRgn1, const CRgn* pRgn2, int nCombineMode) {
  return ::CombineRgn(static_cast<HRGN>(m_hObject), pRgn1 ? static_cast<HRGN>(pRgn1->m_hObject) : nullptr,
                      pRgn2 ? static_cast<HRGN>(pRgn2->m_hObject) : nullptr, nCombineMode);
}
// RGN_COPY uses only the first source, so the second may be null.
int CRgn::CopyRgn(const CRgn* pRgnSrc) { return CombineRgn(pRgnSrc, nullptr, RGN_COPY); }
BOOL CRgn::EqualRgn(const CRgn* pRgn) const {
  return pRgn && ::EqualRgn(static_cast<HRGN>(m_hObject), static_cast<HRGN>(pRgn->m_hObject));
}
int CRgn::OffsetRgn(int x, int y) { return ::OffsetRgn(static_cast<HRGN>(m_hObject), x, y); }
int CRgn::OffsetRgn(POINT point) { return OffsetRgn(point.x, point.y); }
int CRgn::GetRgnBox(LPRECT lpRect) const { return ::GetRgnBox(static_cast<HRGN>(m_hObject), lpRect); }
BOOL CRgn::PtInRegion(int x, int y) const { return ::PtInRegion(static_cast<HRGN>(m_hObject), x, y); }
BOOL CRgn::PtInRegion(POINT point) const { return PtInRegion(point.x, point.y); }
BOOL CRgn::RectInRegion(LPCRECT lpRect) const { return ::RectInRegion(static_cast<HRGN>(m_hObject), lpRect); }
