// CDC and its window contexts: creation, object selection, the handle map, and the framework's composite drawing.
#include "platform/framework/DC.h"

#include "platform/framework/HandleMap.h"
#include "platform/framework/Wnd.h"

// Ties CDC objects to device context handles and carries out the drawing that needs more than a
// plain forward. A handle enters through Attach, which records the object in a map shared by the
// process's CDC code, and leaves through Detach, which removes the entry and empties the object.
// FromHandle looks in the same map to turn a raw handle back into an object. The order on the way
// out matters: a context is detached first and then deleted, released or ended, so that the base
// destructor finds nothing left to delete.
IMPLEMENT_DYNCREATE(CDC, CObject)
IMPLEMENT_DYNAMIC(CPaintDC, CDC)
IMPLEMENT_DYNAMIC(CClientDC, CDC)
IMPLEMENT_DYNAMIC(CWindowDC, CDC)

namespace {

// Built on first use. The first function fills in the handles directly, since Attach would record
// the wrapper as the permanent owner. The second nulls them, so that deleting the wrapper does not
// make ~CDC delete a context it merely borrowed.
CHandleMap<HDC, CDC>& Map() {
  static CHandleMap<HDC, CDC> map(
      [](HDC h) {
        auto* dc = new CDC;
        dc->m_hDC = dc->m_hAttribDC = h;
        return dc;
      },
      [](CDC* dc) { dc->m_hDC = dc->m_hAttribDC = nullptr; });
  return map;
}

// Lets callers pass a null object, which becomes a null handle.
HGDIOBJ HandleOf(const CGdiObject* object) { return object ? object->m_hObject : nullptr; }

}  // namespace

CDC* AfxDCFromHandle(HDC hDC) { return CDC::FromHandle(hDC); }

CDC::~CDC() {
  // DeleteDC suits contexts that were created. The window contexts below give theirs back in their
  // own destructors, which run before this one and leave m_hDC null.
  if (m_hDC) ::DeleteDC(Detach());
}

CWnd* CDC::GetWindow() const { return CWnd::FromHandle(::WindowFromDC(m_hDC)); }

// Takes ownership of the handle. Call it on an empty object, since a handle already held is
// overwritten without being deleted. Refusing null lets the create methods pass their result
// straight in and return FALSE on failure.
BOOL CDC::Attach(HDC hDC) {
  if (!hDC) return FALSE;
  m_hDC = m_hAttribDC = hDC;
  Map().SetPermanent(hDC, this);
  return TRUE;
}

// Hands ownership to the caller, who must now delete or release the handle; null if none was held.
HDC CDC::Detach() {
  HDC h = m_hDC;
  if (h) Map().Remove(h, this);
  m_hDC = m_hAttribDC = nullptr;
  return h;
}

CDC* CDC::FromHandle(HDC hDC) { return Map().FromHandle(hDC); }
void CDC::DeleteTempMap() { Map().DeleteTemp(); }

BOOL CDC::CreateDC(LPCTSTR lpszDriverName, LPCTSTR lpszDeviceName, LPCTSTR lpszOutput, const void* lpInitData) {
  return Attach(::CreateDCA(lpszDriverName, lpszDeviceName, lpszOutput, lpInitData));
}

// A null pDC asks for a context compatible with the screen. A new memory context starts with a
// one-pixel monochrome bitmap, so select a real one before drawing.
BOOL CDC::CreateCompatibleDC(CDC* pDC) { return Attach(::CreateCompatibleDC(pDC ? pDC->m_hDC : nullptr)); }

BOOL CDC::DeleteDC() {
  if (!m_hDC) return FALSE;
  // Detach empties the object first, so neither a second call nor the destructor deletes the
  // handle again.
  return ::DeleteDC(Detach());
}

// Objects

CGdiObject* CDC::SelectGdiObject(HGDIOBJ hObject) {
  // A null object changes nothing in the context and yields null.
  if (!m_hDC || !hObject) return nullptr;
  return CGdiObject::FromHandle(::SelectObject(m_hDC, hObject));
}

// The unchecked cast holds because the system returns the replaced object of the same kind: a pen
// for a pen, and so on for the next three.
CPen* CDC::SelectObject(CPen* pPen) { return static_cast<CPen*>(SelectGdiObject(HandleOf(pPen))); }
CBrush* CDC::SelectObject(CBrush* pBrush) { return static_cast<CBrush*>(SelectGdiObject(HandleOf(pBrush))); }
CFont* CDC::SelectObject(CFont* pFont) { return static_cast<CFont*>(SelectGdiObject(HandleOf(pFont))); }
CBitmap* CDC::SelectObject(CBitmap* pBitmap) { return static_cast<CBitmap*>(SelectGdiObject(HandleOf(pBitmap))); }
CGdiObject* CDC::SelectObject(CGdiObject* pObject) { return SelectGdiObject(HandleOf(pObject)); }

int CDC::SelectObject(CRgn* pRgn) {
  // Selecting a region makes a copy of it the clip region; the result is the region's kind.
  return static_cast<int>(reinterpret_cast<intptr_t>(::SelectObject(m_hDC, HandleOf(pRgn))));
}

// The index decides the kind of object, hence the untyped result. The default palette has to go
// through SelectPalette.
CGdiObject* CDC::SelectStockObject(int nIndex) { return SelectGdiObject(::GetStockObject(nIndex)); }

CPalette* CDC::SelectPalette(CPalette* pPalette, BOOL bForceBackground) {
  HPALETTE h = pPalette ? static_cast<HPALETTE>(pPalette->m_hObject) : nullptr;
  return CPalette::FromHandle(::SelectPalette(m_hDC, h, bForceBackground));
}

CPen* CDC::GetCurrentPen() const {
  return static_cast<CPen*>(CGdiObject::FromHandle(::GetCurrentObject(m_hDC, OBJ_PEN)));
}
CBrush* CDC::GetCurrentBrush() const {
  return static_cast<CBrush*>(CGdiObject::FromHandle(::GetCurrentObject(m_hDC, OBJ_BRUSH)));
}
CFont* CDC::GetCurrentFont() const {
  return static_cast<CFont*>(CGdiObject::FromHandle(::GetCurrentObject(m_hDC, OBJ_FONT)));
}
CBitmap* CDC::GetCurrentBitmap() const {
  return static_cast<CBitmap*>(CGdiObject::FromHandle(::GetCurrentObject(m_hDC, OBJ_BITMAP)));
}

// Attributes and co-ordinates

CPoint CDC::GetBrushOrg() const {
  // Zeroed first, so a failed call yields (0, 0). The other origin methods follow the same
  // pattern.
  POINT p{0, 0};
  ::GetBrushOrgEx(m_hDC, &p);
  return p;
}
CPoint CDC::SetBrushOrg(int x, int y) {
  POINT p{0, 0};
  ::SetBrushOrgEx(m_hDC, x, y, &p);
  return p;
}
CPoint CDC::GetViewportOrg() const {
  POINT p{0, 0};
  ::GetViewportOrgEx(m_hDC, &p);
  return p;
}
CPoint CDC::SetViewportOrg(int x, int y) {
  POINT p{0, 0};
  ::SetViewportOrgEx(m_hDC, x, y, &p);
  return p;
}
// Returns the origin before the move: from (10, 5), an offset of (3, 4) returns (10, 5) and leaves
// (13, 9).
CPoint CDC::OffsetViewportOrg(int nWidth, int nHeight) {
  POINT p{0, 0};
  ::OffsetViewportOrgEx(m_hDC, nWidth, nHeight, &p);
  return p;
}
CPoint CDC::GetWindowOrg() const {
  POINT p{0, 0};
  ::GetWindowOrgEx(m_hDC, &p);
  return p;
}
CPoint CDC::SetWindowOrg(int x, int y) {
  POINT p{0, 0};
  ::SetWindowOrgEx(m_hDC, x, y, &p);
  return p;
}
CPoint CDC::OffsetWindowOrg(int nWidth, int nHeight) {
  POINT p{0, 0};
  ::OffsetWindowOrgEx(m_hDC, nWidth, nHeight, &p);
  return p;
}

// Sizes convert as the difference of two converted points, so origins drop out.
void CDC::LPtoDP(LPSIZE lpSize) const {
  // With a scale of 2 and an origin at 10, a width of 50 gives points 10 and 110, so 100. Where
  // the y axis points up, cy changes sign.
  POINT p[2] = {{0, 0}, {lpSize->cx, lpSize->cy}};
  ::LPtoDP(m_hDC, p, 2);
  lpSize->cx = p[1].x - p[0].x;
  lpSize->cy = p[1].y - p[0].y;
}
void CDC::DPtoLP(LPSIZE lpSize) const {
  POINT p[2] = {{0, 0}, {lpSize->cx, lpSize->cy}};
  ::DPtoLP(m_hDC, p, 2);
  lpSize->cx = p[1].x - p[0].x;
  lpSize->cy = p[1].y - p[0].y;
}

// A null region removes the clipping. The context keeps a copy, so the caller still owns pRgn.
int CDC::SelectClipRgn(CRgn* pRgn) { return ::SelectClipRgn(m_hDC, static_cast<HRGN>(HandleOf(pRgn))); }
int CDC::SelectClipRgn(CRgn* pRgn, int nMode) {
  return ::ExtSelectClipRgn(m_hDC, static_cast<HRGN>(HandleOf(pRgn)), nMode);
}

// Lines and figures

CPoint CDC::GetCurrentPosition() const {
  POINT p{0, 0};
  ::GetCurrentPositionEx(m_hDC, &p);
  return p;
}

CPoint CDC::MoveTo(int x, int y) {
  POINT p{0, 0};
  ::MoveToEx(m_hDC, x, y, &p);
  return p;
}

void CDC::FillRect(LPCRECT lpRect, CBrush* pBrush) { ::FillRect(m_hDC, lpRect, static_cast<HBRUSH>(HandleOf(pBrush))); }
void CDC::FrameRect(LPCRECT lpRect, CBrush* pBrush) {
  ::FrameRect(m_hDC, lpRect, static_cast<HBRUSH>(HandleOf(pBrush)));
}

// Text of no length with ETO_OPAQUE paints the rectangle in the background colour, which saves
// creating a brush.
void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr) {
  ::SetBkColor(m_hDC, clr);
  ::ExtTextOutA(m_hDC, 0, 0, ETO_OPAQUE, lpRect, nullptr, 0, nullptr);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr) {
  // Right and bottom are exclusive: x 10 and cx 5 cover pixels 10 to 14.
  const RECT r{x, y, x + cx, y + cy};
  FillSolidRect(&r, clr);
}

void CDC::Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight) {
  Draw3dRect(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, clrTopLeft,
             clrBottomRight);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight) {
  // Top and left edges in the first colour, leaving the top-right and bottom-left pixels to the second.
  FillSolidRect(x, y, cx - 1, 1, clrTopLeft);
  // For a 10 by 5 box at (0, 0), the first colour takes x 0 to 8 of the top row and y 0 to 3 of
  // the left column. The second then takes all of column 9 and row 4.
  FillSolidRect(x, y, 1, cy - 1, clrTopLeft);
  FillSolidRect(x + cx - 1, y, 1, cy, clrBottomRight);
  FillSolidRect(x, y + cy - 1, cx, 1, clrBottomRight);
}

BOOL CDC::FillRgn(CRgn* pRgn, CBrush* pBrush) {
  return ::FillRgn(m_hDC, static_cast<HRGN>(HandleOf(pRgn)), static_cast<HBRUSH>(HandleOf(pBrush)));
}
BOOL CDC::FrameRgn(CRgn* pRgn, CBrush* pBrush, int nWidth, int nHeight) {
  return ::FrameRgn(m_hDC, static_cast<HRGN>(HandleOf(pRgn)), static_cast<HBRUSH>(HandleOf(pBrush)), nWidth, nHeight);
}
BOOL CDC::InvertRgn(CRgn* pRgn) { return ::InvertRgn(m_hDC, static_cast<HRGN>(HandleOf(pRgn))); }
BOOL CDC::PaintRgn(CRgn* pRgn) { return ::PaintRgn(m_hDC, static_cast<HRGN>(HandleOf(pRgn))); }

// The source may be null for raster operations that read no source, such as PATCOPY.
BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop) {
  return ::BitBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC ? pSrcDC->m_hDC : nullptr, xSrc, ySrc, dwRop);
}

BOOL CDC::StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth,
                     int nSrcHeight, DWORD dwRop) {
  return ::StretchBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC ? pSrcDC->m_hDC : nullptr, xSrc, ySrc, nSrcWidth, nSrcHeight,
                      dwRop);
}

// Text

CSize CDC::GetTextExtent(LPCTSTR lpszString, int nCount) const {
  SIZE size{0, 0};
  ::GetTextExtentPoint32A(m_hDC, lpszString, nCount, &size);
  return size;
}

int CDC::GetTextFace(CString& rString) const {
  // Holds 31 characters and the terminator. Zero filling makes the result an empty string if the
  // call fails.
  char face[LF_FACESIZE] = {};
  const int n = ::GetTextFaceA(m_hDC, LF_FACESIZE, face);
  rString = face;
  return n;
}

// The window contexts

CPaintDC::CPaintDC(CWnd* pWnd) : m_hWnd(pWnd ? pWnd->m_hWnd : nullptr) { Attach(::BeginPaint(m_hWnd, &m_ps)); }

CPaintDC::~CPaintDC() {
  if (m_hDC) {
    // Must come before EndPaint and empties m_hDC; otherwise ~CDC would call DeleteDC on a context
    // that belongs to BeginPaint.
    Detach();
    ::EndPaint(m_hWnd, &m_ps);
  }
}

// A null window gives the context of the whole screen, and the destructor then releases it with
// the same null handle.
CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(pWnd ? pWnd->m_hWnd : nullptr) { Attach(::GetDC(m_hWnd)); }

CClientDC::~CClientDC() {
  // The argument Detach() runs before the release, so the map no longer knows the handle when the
  // system takes it back.
  if (m_hDC) ::ReleaseDC(m_hWnd, Detach());
}

CWindowDC::CWindowDC(CWnd* pWnd) : m_hWnd(pWnd ? pWnd->m_hWnd : nullptr) { Attach(::GetWindowDC(m_hWnd)); }

CWindowDC::~CWindowDC() {
  if (m_hDC) ::ReleaseDC(m_hWnd, Detach());
}
