// CPoint, CSize and CRect: the system's rectangle rules.
#include <gtest/gtest.h>

#include "platform/framework.h"

// Exercises the point, size and rectangle classes on plain values, with no window or fixture.
// Points and sizes are combined first, then a rectangle's edges are read, changed and hit-tested,
// and last whole rectangles are intersected, joined, grown and cut. The tests share no state, so
// their order does not matter.
TEST(Geometry, PointAndSizeArithmetic) {
  CPoint p(3, 4);
  p += CSize(1, 1);
  EXPECT_TRUE(p == CPoint(4, 5));
  EXPECT_TRUE(p - CPoint(1, 2) == CSize(3, 3));
  EXPECT_TRUE(p + CSize(1, 0) == CPoint(5, 5));
  EXPECT_TRUE(-p == CPoint(-4, -5));
  // The low word is x and the high word y, both read as signed 16-bit numbers: 0xFFFD comes back
  // as -3.
  EXPECT_TRUE(CPoint(static_cast<DWORD>(MAKELONG(-3, 7))) == CPoint(-3, 7));
  EXPECT_TRUE(CSize(2, 3) + CSize(1, 1) == CSize(3, 4));
}

TEST(Geometry, RectangleMembers) {
  CRect r(10, 20, 30, 60);
  EXPECT_EQ(r.Width(), 20);
  EXPECT_EQ(r.Height(), 40);
  EXPECT_TRUE(r.CenterPoint() == CPoint(20, 40));
  EXPECT_TRUE(r.TopLeft() == CPoint(10, 20));
  EXPECT_TRUE(r.BottomRight() == CPoint(30, 60));
  r.TopLeft() = CPoint(0, 0);
  EXPECT_TRUE(r == CRect(0, 0, 30, 60));
  EXPECT_TRUE(r.PtInRect(CPoint(0, 0)));
  EXPECT_FALSE(r.PtInRect(CPoint(30, 10)));  // right and bottom edges are outside
  EXPECT_FALSE(r.PtInRect(CPoint(10, 60)));
  EXPECT_TRUE(CRect(5, 5, 5, 9).IsRectEmpty());
  EXPECT_FALSE(CRect(5, 5, 5, 9).IsRectNull());
  EXPECT_TRUE(CRect().IsRectNull());
  // Reversed edges give a width of 10 - 30 = -20, which counts as empty until NormalizeRect swaps
  // them.
  CRect n(30, 40, 10, 20);
  EXPECT_TRUE(n.IsRectEmpty());
  n.NormalizeRect();
  EXPECT_TRUE(n == CRect(10, 20, 30, 40));
}

TEST(Geometry, RectangleOperations) {
  struct Case {
    CRect actual;
    CRect expected;
  };
  CRect a(0, 0, 10, 10), b(5, 5, 20, 20), far(50, 50, 60, 60), empty(3, 3, 3, 3);
  CRect inflated = a, deflated = a, offset = a, inflated4 = a;
  inflated.InflateRect(2, 3);
  deflated.DeflateRect(1, 2);
  offset.OffsetRect(CPoint(4, -1));
  inflated4.InflateRect(1, 2, 3, 4);
  const Case cases[] = {
      {a & b, CRect(5, 5, 10, 10)},
      {a & far, CRect(0, 0, 0, 0)},
      {a | b, CRect(0, 0, 20, 20)},
      {a | empty, a},
      {inflated, CRect(-2, -3, 12, 13)},
      {deflated, CRect(1, 2, 9, 8)},
      {offset, CRect(4, -1, 14, 9)},
      {inflated4, CRect(-1, -2, 13, 14)},
      {a + CPoint(1, 1), CRect(1, 1, 11, 11)},
      {a - CSize(1, 1), CRect(-1, -1, 9, 9)},
  };
  for (const Case& c : cases) EXPECT_TRUE(c.actual == c.expected);
  CRect r;
  EXPECT_FALSE(r.IntersectRect(&a, &far));
  EXPECT_TRUE(r.IsRectNull());
  EXPECT_TRUE(r.UnionRect(&a, &far));
  EXPECT_TRUE(r == CRect(0, 0, 60, 60));
  // A cut happens only where the second rectangle spans the first fully in one direction: here it
  // covers y 0 to 10 from x 5 on, leaving x 0 to 5.
  EXPECT_TRUE(r.SubtractRect(CRect(0, 0, 10, 10), CRect(5, -5, 15, 15)));
  EXPECT_TRUE(r == CRect(0, 0, 5, 10));
}
