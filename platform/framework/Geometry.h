// CPoint, CSize and CRect: the framework's geometry records with the system's rectangle rules.
#pragma once

#include <algorithm>

#include "platform/system/WinTypes.h"

// Adds constructors, arithmetic and rectangle operations to the plain POINT, SIZE and RECT
// structures. The classes add no fields or virtual functions, so they can be passed wherever the
// system structures are expected and can be laid over them. Points and sizes both serve as
// offsets, and a rectangle pointer on the right of CRect's + or - stands for four margins instead.
// Most compound operations reduce to a few basic ones: Offset, OffsetRect, InflateRect,
// IntersectRect and UnionRect. Values are not checked for overflow, and rectangle pointers must
// not be null.
class CSize;
class CRect;

class CPoint : public POINT {
 public:
  CPoint() : POINT{0, 0} {}
  CPoint(int initX, int initY) : POINT{initX, initY} {}
  // This and the constructors below are not explicit, so a POINT, a SIZE or a packed DWORD
  // converts to a CPoint unasked.
  CPoint(POINT initPt) : POINT(initPt) {}
  CPoint(SIZE initSize) : POINT{initSize.cx, initSize.cy} {}
  // Packed as a message parameter: signed x in the low word, signed y in the high word.
  CPoint(DWORD dwPoint) : POINT{static_cast<SHORT>(LOWORD(dwPoint)), static_cast<SHORT>(HIWORD(dwPoint))} {}

  void Offset(int xOffset, int yOffset) {
    x += xOffset;
    y += yOffset;
  }
  void Offset(POINT point) { Offset(point.x, point.y); }
  void Offset(SIZE size) { Offset(size.cx, size.cy); }

  BOOL operator==(POINT point) const { return x == point.x && y == point.y; }
  BOOL operator!=(POINT point) const { return !(*this == point); }
  void operator+=(SIZE size) { Offset(size); }
  void operator-=(SIZE size) { Offset(-size.cx, -size.cy); }
  void operator+=(POINT point) { Offset(point); }
  void operator-=(POINT point) { Offset(-point.x, -point.y); }

  CPoint operator+(SIZE size) const { return CPoint(x + size.cx, y + size.cy); }
  CPoint operator-(SIZE size) const { return CPoint(x - size.cx, y - size.cy); }
  CPoint operator-() const { return CPoint(-x, -y); }
  CPoint operator+(POINT point) const { return CPoint(x + point.x, y + point.y); }
  // The difference of two points is a distance, hence a CSize: (10, 8) - (4, 3) gives (6, 5). The
  // body comes after CSize and CRect are complete.
  inline CSize operator-(POINT point) const;
  inline CRect operator+(const RECT* lpRect) const;
  inline CRect operator-(const RECT* lpRect) const;
};

class CSize : public SIZE {
 public:
  CSize() : SIZE{0, 0} {}
  CSize(int initCX, int initCY) : SIZE{initCX, initCY} {}
  CSize(SIZE initSize) : SIZE(initSize) {}
  CSize(POINT initPt) : SIZE{initPt.x, initPt.y} {}
  // The casts to SHORT keep the sign: 0x0005FFFE gives cx = -2 and cy = 5, not cx = 65534.
  CSize(DWORD dwSize) : SIZE{static_cast<SHORT>(LOWORD(dwSize)), static_cast<SHORT>(HIWORD(dwSize))} {}

  BOOL operator==(SIZE size) const { return cx == size.cx && cy == size.cy; }
  BOOL operator!=(SIZE size) const { return !(*this == size); }
  void operator+=(SIZE size) {
    cx += size.cx;
    cy += size.cy;
  }
  void operator-=(SIZE size) {
    cx -= size.cx;
    cy -= size.cy;
  }
  CSize operator+(SIZE size) const { return CSize(cx + size.cx, cy + size.cy); }
  CSize operator-(SIZE size) const { return CSize(cx - size.cx, cy - size.cy); }
  CSize operator-() const { return CSize(-cx, -cy); }
  // Adding a point to a size gives a position, so the result is a CPoint.
  CPoint operator+(POINT point) const { return CPoint(cx + point.x, cy + point.y); }
  CPoint operator-(POINT point) const { return CPoint(cx - point.x, cy - point.y); }
  inline CRect operator+(const RECT* lpRect) const;
  inline CRect operator-(const RECT* lpRect) const;
};

// A rectangle holds the points with left <= x < right and top <= y < bottom; it is empty when either extent is
// zero or negative.
class CRect : public RECT {
 public:
  CRect() : RECT{0, 0, 0, 0} {}
  CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
  CRect(const RECT& srcRect) : RECT(srcRect) {}
  CRect(const RECT* lpSrcRect) : RECT(*lpSrcRect) {}
  // The far edges are exclusive, so the size is added without subtracting one: (10, 20) with size
  // (30, 40) gives right 40 and bottom 60.
  CRect(POINT point, SIZE size) : RECT{point.x, point.y, point.x + size.cx, point.y + size.cy} {}
  // The corners are stored as given; call NormalizeRect if they may be the wrong way round.
  CRect(POINT topLeft, POINT bottomRight) : RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y} {}

  // Attributes
  int Width() const { return right - left; }
  // Negative when the edges are reversed, and so is Width.
  int Height() const { return bottom - top; }
  CSize Size() const { return CSize(Width(), Height()); }
  // The corners share the rectangle's storage, so assigning through them moves the corner.
  CPoint& TopLeft() { return *reinterpret_cast<CPoint*>(&left); }
  // Relies on right and bottom lying next to each other in RECT in the same order as x and y in
  // POINT, as left and top do for TopLeft.
  CPoint& BottomRight() { return *reinterpret_cast<CPoint*>(&right); }
  const CPoint& TopLeft() const { return *reinterpret_cast<const CPoint*>(&left); }
  const CPoint& BottomRight() const { return *reinterpret_cast<const CPoint*>(&right); }
  // Integer division rounds toward zero: edges 0 and 5 give 2, and edges -5 and 0 give -2.
  CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }
  operator LPRECT() { return this; }
  operator LPCRECT() const { return this; }

  BOOL IsRectEmpty() const { return left >= right || top >= bottom; }
  // Stricter than IsRectEmpty: (5, 5, 5, 9) is empty but not null.
  BOOL IsRectNull() const { return left == 0 && right == 0 && top == 0 && bottom == 0; }
  // With (0, 0, 10, 10), the point (9, 9) is inside and (10, 10) is not. A rectangle with reversed
  // edges contains no point.
  BOOL PtInRect(POINT point) const { return point.x >= left && point.x < right && point.y >= top && point.y < bottom; }
  // Compares the edges themselves, so two empty rectangles at different places are not equal.
  BOOL EqualRect(const RECT* lpRect) const {
    return left == lpRect->left && top == lpRect->top && right == lpRect->right && bottom == lpRect->bottom;
  }

  // Operations
  void SetRect(int x1, int y1, int x2, int y2) {
    left = x1;
    top = y1;
    right = x2;
    bottom = y2;
  }
  void SetRect(POINT topLeft, POINT bottomRight) { SetRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y); }
  void SetRectEmpty() { SetRect(0, 0, 0, 0); }
  void CopyRect(const RECT* lpSrcRect) { *static_cast<RECT*>(this) = *lpSrcRect; }

  // Both sides move, so the width grows by 2 * x: (10, 10, 20, 20) inflated by 2 and 3 becomes (8,
  // 7, 22, 23).
  void InflateRect(int x, int y) {
    left -= x;
    top -= y;
    right += x;
    bottom += y;
  }
  void InflateRect(SIZE size) { InflateRect(size.cx, size.cy); }
  // The four fields are read as margins for each side, not as a position.
  void InflateRect(const RECT* lpRect) { InflateRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
  void InflateRect(int l, int t, int r, int b) {
    left -= l;
    top -= t;
    right += r;
    bottom += b;
  }
  // Deflating by more than half the width reverses the edges: a width of 4 deflated by 3 becomes
  // -2, which counts as empty.
  void DeflateRect(int x, int y) { InflateRect(-x, -y); }
  void DeflateRect(SIZE size) { InflateRect(-size.cx, -size.cy); }
  void DeflateRect(const RECT* lpRect) { DeflateRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
  void DeflateRect(int l, int t, int r, int b) { InflateRect(-l, -t, -r, -b); }

  void OffsetRect(int x, int y) {
    left += x;
    top += y;
    right += x;
    bottom += y;
  }
  void OffsetRect(POINT point) { OffsetRect(point.x, point.y); }
  void OffsetRect(SIZE size) { OffsetRect(size.cx, size.cy); }

  // Puts the edges in order, as needed for a rectangle dragged up or left: (20, 5, 10, 15) becomes
  // (10, 5, 20, 15).
  void NormalizeRect() {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
  }

  // The overlap of two rectangles; an empty result is stored as all zeros and gives FALSE.
  BOOL IntersectRect(const RECT* lpRect1, const RECT* lpRect2) {
    // Built in a local because either argument may be this rectangle, as in operator&=.
    CRect r(std::max(lpRect1->left, lpRect2->left), std::max(lpRect1->top, lpRect2->top),
            std::min(lpRect1->right, lpRect2->right), std::min(lpRect1->bottom, lpRect2->bottom));
    // Rectangles that only touch do not overlap: (0, 0, 10, 10) and (10, 0, 20, 10) give left 10
    // and right 10, which is empty.
    if (CRect(lpRect1).IsRectEmpty() || CRect(lpRect2).IsRectEmpty() || r.IsRectEmpty()) {
      SetRectEmpty();
      return FALSE;
    }
    *this = r;
    return TRUE;
  }
  // The smallest rectangle holding both; empty rectangles take no part.
  BOOL UnionRect(const RECT* lpRect1, const RECT* lpRect2) {
    // Copies are taken first, since operator|= passes this rectangle as an argument.
    CRect r1(lpRect1), r2(lpRect2);
    if (r1.IsRectEmpty() && r2.IsRectEmpty()) {
      SetRectEmpty();
      return FALSE;
    }
    // An empty rectangle still has coordinates; taking the minimum and maximum with one at (100,
    // 100, 100, 100) would stretch the result out to it.
    if (r1.IsRectEmpty()) {
      *this = r2;
    } else if (r2.IsRectEmpty()) {
      *this = r1;
    } else {
      // The result may cover area that is in neither source: (0, 0, 2, 2) and (5, 5, 6, 6) give
      // (0, 0, 6, 6).
      SetRect(std::min(r1.left, r2.left), std::min(r1.top, r2.top), std::max(r1.right, r2.right),
              std::max(r1.bottom, r2.bottom));
    }
    return TRUE;
  }
  // The first rectangle less the second, when the second covers it completely along one axis; else the first.
  BOOL SubtractRect(const RECT* lpRectSrc1, const RECT* lpRectSrc2) {
    CRect r(lpRectSrc1);
    CRect cut;
    if (r.IsRectEmpty()) {
      SetRectEmpty();
      return FALSE;
    }
    // cut is clipped to the first rectangle, so comparing edges for equality is enough to see what
    // it covers.
    if (cut.IntersectRect(lpRectSrc1, lpRectSrc2)) {
      // Full height is covered, so a side can be trimmed: (0, 0, 10, 10) less (6, -5, 20, 20) has
      // the cut (6, 0, 10, 10) and leaves (0, 0, 6, 10). A strip through the middle touches
      // neither side and changes nothing, because two pieces would remain.
      if (cut.top == r.top && cut.bottom == r.bottom) {
        if (cut.left == r.left)
          r.left = cut.right;
        else if (cut.right == r.right)
          r.right = cut.left;
      } else if (cut.left == r.left && cut.right == r.right) {
        // The same for full width: (0, 0, 10, 10) less (0, 0, 10, 4) leaves (0, 4, 10, 10).
        if (cut.top == r.top)
          r.top = cut.bottom;
        else if (cut.bottom == r.bottom)
          r.bottom = cut.top;
      }
    }
    // Reached with an empty r when the second rectangle covers all of the first: left was moved to
    // the cut's right edge.
    if (r.IsRectEmpty()) {
      SetRectEmpty();
      return FALSE;
    }
    *this = r;
    // TRUE means that something is left, not that something was removed.
    return TRUE;
  }

  // Operators
  BOOL operator==(const RECT& rect) const { return EqualRect(&rect); }
  BOOL operator!=(const RECT& rect) const { return !EqualRect(&rect); }
  void operator+=(POINT point) { OffsetRect(point); }
  void operator+=(SIZE size) { OffsetRect(size); }
  // With a rectangle pointer the edges move outward by its margins, while a point or size moves
  // the whole rectangle.
  void operator+=(const RECT* lpRect) { InflateRect(lpRect); }
  void operator-=(POINT point) { OffsetRect(-point.x, -point.y); }
  void operator-=(SIZE size) { OffsetRect(-size.cx, -size.cy); }
  void operator-=(const RECT* lpRect) { DeflateRect(lpRect); }
  void operator&=(const RECT& rect) { IntersectRect(this, &rect); }
  void operator|=(const RECT& rect) { UnionRect(this, &rect); }

  CRect operator+(POINT pt) const {
    CRect r(*this);
    r.OffsetRect(pt);
    return r;
  }
  CRect operator-(POINT pt) const {
    CRect r(*this);
    r.OffsetRect(-pt.x, -pt.y);
    return r;
  }
  CRect operator+(SIZE size) const {
    CRect r(*this);
    r.OffsetRect(size);
    return r;
  }
  CRect operator-(SIZE size) const {
    CRect r(*this);
    r.OffsetRect(-size.cx, -size.cy);
    return r;
  }
  CRect operator+(const RECT* lpRect) const {
    CRect r(*this);
    r.InflateRect(lpRect);
    return r;
  }
  CRect operator-(const RECT* lpRect) const {
    CRect r(*this);
    r.DeflateRect(lpRect);
    return r;
  }
  // Without an overlap the result is all zeros, and the FALSE from IntersectRect is dropped.
  CRect operator&(const RECT& rect2) const {
    CRect r;
    r.IntersectRect(this, &rect2);
    return r;
  }
  CRect operator|(const RECT& rect2) const {
    CRect r;
    r.UnionRect(this, &rect2);
    return r;
  }
};

inline CSize CPoint::operator-(POINT point) const { return CSize(x - point.x, y - point.y); }
inline CRect CPoint::operator+(const RECT* lpRect) const { return CRect(lpRect) + *this; }
// The rectangle is moved back by the point, despite the order of the operands: (2, 3) minus (10,
// 10, 20, 20) gives (8, 7, 18, 17).
inline CRect CPoint::operator-(const RECT* lpRect) const { return CRect(lpRect) - *this; }
inline CRect CSize::operator+(const RECT* lpRect) const { return CRect(lpRect) + *this; }
inline CRect CSize::operator-(const RECT* lpRect) const { return CRect(lpRect) - *this; }
