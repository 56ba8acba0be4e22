// CDC and the device contexts of a window's painting, client area and whole window: the framework's wrappers of
// the graphics functions.
#pragma once

#include "platform/framework/GdiObject.h"
#include "platform/framework/Geometry.h"
#include "platform/framework/Object.h"
#include "platform/framework/String.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Gdi.h"
#include "platform/graphics/TextDraw.h"
#include "platform/graphics/TextOut.h"
#include "platform/windowing/Paint.h"

// Puts an object around a device context, so that drawing, mapping, clipping and text calls go to
// the graphics functions with the handle filled in. Most methods forward straight to the function
// of the same name, and overloads taking a point, rectangle or string unpack it and call the basic
// form. Drawing state such as colours, modes and selected objects stays in the context, not in the
// object. CDC deletes the context it holds, while the three derived classes acquire a window's
// context in the constructor and return it in the destructor, so their scope sets how long it is
// held.
class CWnd;

class CDC : public CObject {
  DECLARE_DYNCREATE(CDC)

 public:
  // Null while the object is empty. The forwarding methods pass it on without a test, so a call on
  // an empty object simply gets the system function's failure value.
  HDC m_hDC = nullptr;
  HDC m_hAttribDC = nullptr;  // the same context: output and attributes are never split here
  // Reported by IsPrinting; no method of this class changes it or draws differently because of it.
  BOOL m_bPrinting = FALSE;

  CDC() = default;
  // Deletes a context it still holds; Detach first to keep it.
  ~CDC() override;

  // Lets the object stand where a raw handle is expected. Ownership stays here, so the receiver
  // must not delete it.
  operator HDC() const { return m_hDC; }
  HDC GetSafeHdc() const { return m_hDC; }
  CWnd* GetWindow() const;
  BOOL IsPrinting() const { return m_bPrinting; }

  BOOL Attach(HDC hDC);
  HDC Detach();
  // The object wrapping the handle: the one attached to it, else a temporary one that lives until the application
  // next goes idle.
  static CDC* PASCAL FromHandle(HDC hDC);
  // Pointers that FromHandle made for unattached handles are dead after this, so do not store
  // them.
  static void PASCAL DeleteTempMap();

  BOOL CreateDC(LPCTSTR lpszDriverName, LPCTSTR lpszDeviceName, LPCTSTR lpszOutput, const void* lpInitData);
  BOOL CreateCompatibleDC(CDC* pDC);
  BOOL DeleteDC();
  int SaveDC() { return ::SaveDC(m_hDC); }
  // Takes a level returned by SaveDC, or -1 for the latest. Going back to level 1 when 1 and 2 are
  // saved discards both.
  BOOL RestoreDC(int nSavedDC) { return ::RestoreDC(m_hDC, nSavedDC); }
  int GetDeviceCaps(int nIndex) const { return ::GetDeviceCaps(m_hDC, nIndex); }

  // Objects. Each returns the object it replaced (a temporary wrapper unless one owns the handle), or null.
  CPen* SelectObject(CPen* pPen);
  // The context uses the object itself, not a copy. Keep it alive while selected and select the
  // old one back before deleting it.
  CBrush* SelectObject(CBrush* pBrush);
  CFont* SelectObject(CFont* pFont);
  CBitmap* SelectObject(CBitmap* pBitmap);
  // Has its own path because the system returns a number here, not a handle that could be wrapped.
  int SelectObject(CRgn* pRgn);  // the clip region's kind (SIMPLEREGION …)
  CGdiObject* SelectObject(CGdiObject* pObject);
  // Works on raw handles and makes no wrapper, which suits code that keeps the old handle to
  // select back.
  HGDIOBJ SelectObject(HGDIOBJ hObject) { return ::SelectObject(m_hDC, hObject); }
  CGdiObject* SelectStockObject(int nIndex);
  CPalette* SelectPalette(CPalette* pPalette, BOOL bForceBackground);
  // Needed after SelectPalette: until then the selected palette is not mapped to the device's
  // colours.
  UINT RealizePalette() { return ::RealizePalette(m_hDC); }
  CPen* GetCurrentPen() const;
  CBrush* GetCurrentBrush() const;
  CFont* GetCurrentFont() const;
  CBitmap* GetCurrentBitmap() const;

  // Attributes
  COLORREF GetBkColor() const { return ::GetBkColor(m_hDC); }
  // Returns the old colour, which is worth keeping around a FillSolidRect or Draw3dRect call, as
  // these overwrite it.
  COLORREF SetBkColor(COLORREF crColor) { return ::SetBkColor(m_hDC, crColor); }
  int GetBkMode() const { return ::GetBkMode(m_hDC); }
  int SetBkMode(int nBkMode) { return ::SetBkMode(m_hDC, nBkMode); }
  COLORREF GetTextColor() const { return ::GetTextColor(m_hDC); }
  COLORREF SetTextColor(COLORREF crColor) { return ::SetTextColor(m_hDC, crColor); }
  int GetROP2() const { return ::GetROP2(m_hDC); }
  // Applies to pens and to filled interiors. With R2_NOT or R2_XORPEN, drawing the same line twice
  // restores the pixels.
  int SetROP2(int nDrawMode) { return ::SetROP2(m_hDC, nDrawMode); }
  int GetPolyFillMode() const { return ::GetPolyFillMode(m_hDC); }
  // Decides which parts of a self-crossing Polygon or PolyPolygon count as inside.
  int SetPolyFillMode(int nPolyFillMode) { return ::SetPolyFillMode(m_hDC, nPolyFillMode); }
  int GetStretchBltMode() const { return ::GetStretchBltMode(m_hDC); }
  // Governs StretchBlt into this context. After choosing HALFTONE, set the brush origin again with
  // SetBrushOrg or patterns may be misaligned.
  int SetStretchBltMode(int nStretchMode) { return ::SetStretchBltMode(m_hDC, nStretchMode); }
  int GetArcDirection() const { return ::GetArcDirection(m_hDC); }
  int SetArcDirection(int nArcDirection) { return ::SetArcDirection(m_hDC, nArcDirection); }
  UINT GetTextAlign() const { return ::GetTextAlign(m_hDC); }
  // With TA_UPDATECP, text output ignores its x and y and starts from the current position, which
  // it then advances.
  UINT SetTextAlign(UINT nFlags) { return ::SetTextAlign(m_hDC, nFlags); }
  int GetTextCharacterExtra() const { return ::GetTextCharacterExtra(m_hDC); }
  // The extra space also counts in GetTextExtent: 2 units over 5 characters widen the result by
  // 10.
  int SetTextCharacterExtra(int nCharExtra) { return ::SetTextCharacterExtra(m_hDC, nCharExtra); }
  CPoint GetBrushOrg() const;
  CPoint SetBrushOrg(int x, int y);
  CPoint SetBrushOrg(POINT point) { return SetBrushOrg(point.x, point.y); }

  // Co-ordinates
  int GetMapMode() const { return ::GetMapMode(m_hDC); }
  // Virtual, like the viewport origin methods, so a derived context can step in. The window origin
  // methods are not, and calls to them cannot be intercepted that way.
  virtual int SetMapMode(int nMapMode) { return ::SetMapMode(m_hDC, nMapMode); }
  CPoint GetViewportOrg() const;
  virtual CPoint SetViewportOrg(int x, int y);
  // Goes through the virtual form, so overriding that one covers both.
  CPoint SetViewportOrg(POINT point) { return SetViewportOrg(point.x, point.y); }
  virtual CPoint OffsetViewportOrg(int nWidth, int nHeight);
  CPoint GetWindowOrg() const;
  CPoint SetWindowOrg(int x, int y);
  CPoint SetWindowOrg(POINT point) { return SetWindowOrg(point.x, point.y); }
  CPoint OffsetWindowOrg(int nWidth, int nHeight);
  void LPtoDP(LPPOINT lpPoints, int nCount = 1) const { ::LPtoDP(m_hDC, lpPoints, nCount); }
  // Treats the rectangle as two points, (left, top) and (right, bottom), converted in place. Where
  // an axis is reversed, top can end up greater than bottom.
  void LPtoDP(LPRECT lpRect) const { ::LPtoDP(m_hDC, reinterpret_cast<LPPOINT>(lpRect), 2); }
  void LPtoDP(LPSIZE lpSize) const;
  void DPtoLP(LPPOINT lpPoints, int nCount = 1) const { ::DPtoLP(m_hDC, lpPoints, nCount); }
  void DPtoLP(LPRECT lpRect) const { ::DPtoLP(m_hDC, reinterpret_cast<LPPOINT>(lpRect), 2); }
  void DPtoLP(LPSIZE lpSize) const;

  // Clipping
  int SelectClipRgn(CRgn* pRgn);
  int SelectClipRgn(CRgn* pRgn, int nMode);
  // Takes logical co-ordinates, whereas the region given to SelectClipRgn is in device units. The
  // two agree only while the mapping leaves co-ordinates unchanged.
  int ExcludeClipRect(int x1, int y1, int x2, int y2) { return ::ExcludeClipRect(m_hDC, x1, y1, x2, y2); }
  int ExcludeClipRect(LPCRECT lpRect) {
    return ExcludeClipRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
  }
  // Can only shrink the clip area. To widen it again, use RestoreDC or SelectClipRgn with null.
  int IntersectClipRect(int x1, int y1, int x2, int y2) { return ::IntersectClipRect(m_hDC, x1, y1, x2, y2); }
  int IntersectClipRect(LPCRECT lpRect) {
    return IntersectClipRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
  }
  int OffsetClipRgn(int x, int y) { return ::OffsetClipRgn(m_hDC, x, y); }
  int GetClipBox(LPRECT lpRect) const { return ::GetClipBox(m_hDC, lpRect); }
  BOOL PtVisible(int x, int y) const { return ::PtVisible(m_hDC, x, y); }
  BOOL PtVisible(POINT point) const { return PtVisible(point.x, point.y); }
  BOOL RectVisible(LPCRECT lpRect) const { return ::RectVisible(m_hDC, lpRect); }

  // Lines
  CPoint GetCurrentPosition() const;
  CPoint MoveTo(int x, int y);
  CPoint MoveTo(POINT point) { return MoveTo(point.x, point.y); }
  // The end point is not drawn: a thin line from (0, 0) to (5, 0) covers x 0 to 4. The current
  // position still becomes (5, 0).
  BOOL LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
  BOOL LineTo(POINT point) { return LineTo(point.x, point.y); }
  BOOL Polyline(const POINT* lpPoints, int nCount) { return ::Polyline(m_hDC, lpPoints, nCount); }
  // Starts at the current position and moves it to the last point; Polyline does neither. The
  // count must not be negative, as the cast would make it huge.
  BOOL PolylineTo(const POINT* lpPoints, int nCount) {
    return ::PolylineTo(m_hDC, lpPoints, static_cast<DWORD>(nCount));
  }
  // The last two points need not lie on the curve; they give directions from the centre of the
  // bounding rectangle, where the arc starts and ends.
  BOOL Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    return ::Arc(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4);
  }
  BOOL Arc(LPCRECT lpRect, POINT ptStart, POINT ptEnd) {
    return Arc(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom, ptStart.x, ptStart.y, ptEnd.x, ptEnd.y);
  }
  // Unlike Arc, first draws a line from the current position to the start of the arc and leaves
  // the position at its end.
  BOOL ArcTo(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    return ::ArcTo(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4);
  }

  // Figures
  BOOL Rectangle(int x1, int y1, int x2, int y2) { return ::Rectangle(m_hDC, x1, y1, x2, y2); }
  // Outlines with the current pen and fills with the current brush, so select a null brush for an
  // outline alone.
  BOOL Rectangle(LPCRECT lpRect) { return Rectangle(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
  // Here x3 and y3 are the width and height of the corner ellipse, not a position.
  BOOL RoundRect(int x1, int y1, int x2, int y2, int x3, int y3) { return ::RoundRect(m_hDC, x1, y1, x2, y2, x3, y3); }
  BOOL RoundRect(LPCRECT lpRect, POINT point) {
    return RoundRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom, point.x, point.y);
  }
  BOOL Ellipse(int x1, int y1, int x2, int y2) { return ::Ellipse(m_hDC, x1, y1, x2, y2); }
  BOOL Ellipse(LPCRECT lpRect) { return Ellipse(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
  BOOL Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    return ::Pie(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4);
  }
  BOOL Pie(LPCRECT lpRect, POINT ptStart, POINT ptEnd) {
    return Pie(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom, ptStart.x, ptStart.y, ptEnd.x, ptEnd.y);
  }
  BOOL Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    return ::Chord(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4);
  }
  BOOL Polygon(const POINT* lpPoints, int nCount) { return ::Polygon(m_hDC, lpPoints, nCount); }
  // nCount is the number of polygons, not points: counts {4, 3} with nCount 2 read points 0 to 3,
  // then 4 to 6.
  BOOL PolyPolygon(const POINT* lpPoints, const INT* lpPolyCounts, int nCount) {
    return ::PolyPolygon(m_hDC, lpPoints, lpPolyCounts, nCount);
  }
  void FillRect(LPCRECT lpRect, CBrush* pBrush);
  void FrameRect(LPCRECT lpRect, CBrush* pBrush);
  void InvertRect(LPCRECT lpRect) { ::InvertRect(m_hDC, lpRect); }
  // Drawn by exclusive or, so a second call with the same rectangle erases it.
  void DrawFocusRect(LPCRECT lpRect) { ::DrawFocusRect(m_hDC, lpRect); }
  // Both leave the colour as the DC's background colour, as the framework's do.
  void FillSolidRect(LPCRECT lpRect, COLORREF clr);
  void FillSolidRect(int x, int y, int cx, int cy, COLORREF clr);
  void Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight);
  void Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight);
  // The rectangle is writable because BF_ADJUST shrinks it to the area inside the edge.
  BOOL DrawEdge(LPRECT lpRect, UINT nEdge, UINT nFlags) { return ::DrawEdge(m_hDC, lpRect, nEdge, nFlags); }
  BOOL DrawFrameControl(LPRECT lpRect, UINT nType, UINT nState) {
    return ::DrawFrameControl(m_hDC, lpRect, nType, nState);
  }
  BOOL FillRgn(CRgn* pRgn, CBrush* pBrush);
  BOOL FrameRgn(CRgn* pRgn, CBrush* pBrush, int nWidth, int nHeight);
  BOOL InvertRgn(CRgn* pRgn);
  BOOL PaintRgn(CRgn* pRgn);
  BOOL DrawIcon(int x, int y, HICON hIcon) { return ::DrawIcon(m_hDC, x, y, hIcon); }
  BOOL DrawIcon(POINT point, HICON hIcon) { return DrawIcon(point.x, point.y, hIcon); }

  // Pixels and blocks
  COLORREF SetPixel(int x, int y, COLORREF crColor) { return ::SetPixel(m_hDC, x, y, crColor); }
  COLORREF SetPixel(POINT point, COLORREF crColor) { return SetPixel(point.x, point.y, crColor); }
  BOOL SetPixelV(int x, int y, COLORREF crColor) { return ::SetPixelV(m_hDC, x, y, crColor); }
  // Gives CLR_INVALID for a point outside the clip area, so test for it before using the result as
  // a colour.
  COLORREF GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
  COLORREF GetPixel(POINT point) const { return GetPixel(point.x, point.y); }
  // Paints with the current brush; the raster operation must be one that needs no source.
  BOOL PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop) {
    return ::PatBlt(m_hDC, x, y, nWidth, nHeight, dwRop);
  }
  BOOL BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop);
  BOOL StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth, int nSrcHeight,
                  DWORD dwRop);

  // Text
  BOOL TextOut(int x, int y, LPCTSTR lpszString, int nCount) { return ::TextOutA(m_hDC, x, y, lpszString, nCount); }
  BOOL TextOut(int x, int y, const CString& str) { return TextOut(x, y, str, str.GetLength()); }
  // lpDxWidths holds one advance for each character, or is null to use the font's own spacing.
  BOOL ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, LPCTSTR lpszString, UINT nCount, LPINT lpDxWidths) {
    return ::ExtTextOutA(m_hDC, x, y, nOptions, lpRect, lpszString, nCount, lpDxWidths);
  }
  BOOL ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, const CString& str, LPINT lpDxWidths) {
    return ExtTextOut(x, y, nOptions, lpRect, str, static_cast<UINT>(str.GetLength()), lpDxWidths);
  }
  // A count of -1 means the string ends at its terminator. With DT_CALCRECT nothing is drawn and
  // lpRect receives the size needed.
  int DrawText(LPCTSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat) {
    return ::DrawTextA(m_hDC, lpszString, nCount, lpRect, nFormat);
  }
  int DrawText(const CString& str, LPRECT lpRect, UINT nFormat) {
    return DrawText(str, str.GetLength(), lpRect, nFormat);
  }
  CSize GetTextExtent(LPCTSTR lpszString, int nCount) const;
  CSize GetTextExtent(const CString& str) const { return GetTextExtent(str, str.GetLength()); }
  // Same as the plain form, because output and attributes share one context here.
  CSize GetOutputTextExtent(LPCTSTR lpszString, int nCount) const { return GetTextExtent(lpszString, nCount); }
  CSize GetOutputTextExtent(const CString& str) const { return GetTextExtent(str); }
  BOOL GetTextMetrics(LPTEXTMETRIC lpMetrics) const { return ::GetTextMetricsA(m_hDC, lpMetrics); }
  BOOL GetOutputTextMetrics(LPTEXTMETRIC lpMetrics) const { return GetTextMetrics(lpMetrics); }
  int GetTextFace(int nCount, LPTSTR lpszFacename) const { return ::GetTextFaceA(m_hDC, nCount, lpszFacename); }
  int GetTextFace(CString& rString) const;
  // The buffer needs nLastChar - nFirstChar + 1 entries: 95 for characters 32 to 126.
  BOOL GetCharWidth(UINT nFirstChar, UINT nLastChar, LPINT lpBuffer) const {
    return ::GetCharWidthA(m_hDC, nFirstChar, nLastChar, lpBuffer);
  }

 protected:
  // The common path of the typed overloads, which cast its result back to their own kind.
  CGdiObject* SelectGdiObject(HGDIOBJ hObject);
};

// The context of WM_PAINT: BeginPaint in the constructor, EndPaint in the destructor.
class CPaintDC : public CDC {
  DECLARE_DYNAMIC(CPaintDC)

 public:
  // Meant for a WM_PAINT handler: BeginPaint also marks the window's update region as painted, so
  // creating one elsewhere can lose a pending repaint.
  explicit CPaintDC(CWnd* pWnd);
  ~CPaintDC() override;

  // Leave it unchanged while the object lives, since the destructor hands it to EndPaint. Its
  // rcPaint tells which part needs drawing.
  PAINTSTRUCT m_ps{};

 protected:
  // Keeps the handle rather than the CWnd pointer, so the destructor does not depend on that
  // object still existing.
  HWND m_hWnd = nullptr;
};

// The client area's context (GetDC), given back in the destructor.
class CClientDC : public CDC {
  DECLARE_DYNAMIC(CClientDC)

 public:
  explicit CClientDC(CWnd* pWnd);
  ~CClientDC() override;

 protected:
  // The release must name the window the context came from.
  HWND m_hWnd = nullptr;
};

// The whole window's context, frame included (GetWindowDC), given back in the destructor.
class CWindowDC : public CDC {
  DECLARE_DYNAMIC(CWindowDC)

 public:
  // The origin is the window's top left corner, not the client area's, so client co-ordinates do
  // not apply.
  explicit CWindowDC(CWnd* pWnd);
  ~CWindowDC() override;

 protected:
  HWND m_hWnd = nullptr;
};
