// Lines follow the Windows pixel rules: exact steps, last pixel out, clipping keeps the pixels, inversion undoes.
#include <gtest/gtest.h>

#include <climits>
#include <random>

#include "tests/platform/graphics/TestSurface.h"

// The cases cover both horizontal directions, a vertical, two diagonals, a shallow slope and a
// steep upward one. The current position still moves onto the unlit end, so a following LineTo
// starts there and lights it; joined lines then touch each joint once.
TEST(Lines, LineToLeavesItsEndPixelUnlit) {
  struct Case {
    int x0, y0, x1, y1;
  } cases[] = {{1, 1, 8, 1}, {8, 1, 1, 1}, {2, 0, 2, 9}, {0, 0, 9, 9}, {9, 0, 0, 9}, {1, 2, 8, 5}, {7, 9, 3, 0}};
  for (const Case& c : cases) {
    TestCanvas canvas(10, 10);
    MoveToEx(canvas.dc, c.x0, c.y0, nullptr);
    LineTo(canvas.dc, c.x1, c.y1);
    EXPECT_TRUE(canvas.Lit(c.x0, c.y0)) << c.x0 << "," << c.y0 << " -> " << c.x1 << "," << c.y1;
    EXPECT_FALSE(canvas.Lit(c.x1, c.y1)) << c.x0 << "," << c.y0 << " -> " << c.x1 << "," << c.y1;
    POINT p;
    GetCurrentPositionEx(canvas.dc, &p);
    EXPECT_EQ(p.x, c.x1);
    EXPECT_EQ(p.y, c.y1);
  }
}

TEST(Lines, APenAsWideAsAnIntHoldsCoversTheSurface) {
  // Pen widths come from files: the widest covers everything it reaches and stays within the int range.
  for (int width : {INT_MAX, INT_MAX - 1, 1 << 30}) {
    TestCanvas canvas(6, 4);
    // Even the smallest width, 1 << 30, has a radius of 2^29, whose square is 2^58, so stroke
    // geometry worked out in 32-bit ints would overflow. INT_MAX and INT_MAX - 1 add an odd and an
    // even width at the limit.
    HPEN pen = CreatePen(PS_SOLID, width, RGB(0, 0, 0));
    HGDIOBJ old = SelectObject(canvas.dc, pen);
    MoveToEx(canvas.dc, 1, 1, nullptr);
    LineTo(canvas.dc, 4, 2);
    SelectObject(canvas.dc, old);
    DeleteObject(pen);
    EXPECT_EQ(canvas.Picture(),
              "######\n"
              "######\n"
              "######\n"
              "######\n")
        << width;
  }
}

TEST(Lines, ShallowLineStepsOnceAcrossItsRun) {
  TestCanvas canvas(9, 3);
  MoveToEx(canvas.dc, 0, 0, nullptr);
  LineTo(canvas.dc, 8, 2);
  EXPECT_EQ(canvas.Picture(),
            "###......\n"
            "...####..\n"
            ".......#.\n");
}

TEST(Lines, DrawnTwiceWithAnInvertingOperationLeavesTheSurfaceAsItWas) {
  std::mt19937 random(7);
  // Coordinates run past the 40-pixel surface on both sides, so many lines are clipped by its
  // edges.
  std::uniform_int_distribution<int> coordinate(-10, 50);
  for (int rop : {R2_NOT, R2_XORPEN}) {
    for (int pen : {PS_SOLID, PS_DOT, PS_DASHDOT}) {
      TestCanvas canvas(40, 40);
      // Coloured pixels, one in each row since 7 and 40 share no factor, make the starting picture
      // uneven. A drawing that merely reset pixels to white would be caught.
      for (int i = 0; i < 40; ++i) SetPixel(canvas.dc, i, (i * 7) % 40, RGB(i * 5, 200, 30));
      auto before = canvas.Pixels();
      HPEN h = CreatePen(pen, 1, RGB(10, 200, 90));
      HGDIOBJ old = SelectObject(canvas.dc, h);
      SetROP2(canvas.dc, rop);
      POINT points[6];
      for (auto& p : points) p = POINT{coordinate(random), coordinate(random)};
      // A pixel touched n times in the first pass must be touched n times in the second, making 2n
      // inversions, which cancel. That holds only if clipping and the dash pattern come out the
      // same in both passes.
      for (int pass = 0; pass < 2; ++pass) {
        Polyline(canvas.dc, points, 6);
        // Polyline neither uses nor moves the current position, so the single line needs its own
        // start.
        MoveToEx(canvas.dc, points[0].x, points[0].y, nullptr);
        LineTo(canvas.dc, points[3].x, points[3].y);
        // The rectangle's inside goes through the raster operation too. It holds the coloured
        // pixel (7, 9), which a plain white fill would lose.
        Rectangle(canvas.dc, 3, 4, 20, 17);
      }
      SelectObject(canvas.dc, old);
      DeleteObject(h);
      EXPECT_EQ(canvas.Pixels(), before) << "rop " << rop << " pen " << pen;
    }
  }
}

TEST(Lines, AClippedLineLightsTheSamePixelsInsideTheClip) {
  std::mt19937 random(11);
  std::uniform_int_distribution<int> coordinate(-30, 70);
  for (int i = 0; i < 200; ++i) {
    int x0 = coordinate(random), y0 = coordinate(random), x1 = coordinate(random), y1 = coordinate(random);
    // Both canvases get the same line; the unclipped one serves as the reference, so the test
    // needs no line algorithm of its own.
    TestCanvas whole(40, 40), clipped(40, 40);
    MoveToEx(whole.dc, x0, y0, nullptr);
    LineTo(whole.dc, x1, y1);
    IntersectClipRect(clipped.dc, 7, 5, 29, 31);
    // The hole makes the clip more than one rectangle, so a line can leave it and come back. Its
    // steps must carry on across the gap; starting afresh at a clip edge would shift pixels.
    ExcludeClipRect(clipped.dc, 12, 12, 20, 16);
    MoveToEx(clipped.dc, x0, y0, nullptr);
    LineTo(clipped.dc, x1, y1);
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x) {
        // Right and bottom edges are exclusive: column 28 is inside and 29 is out, and the hole
        // takes columns 12 to 19 and rows 12 to 15.
        bool inside = x >= 7 && x < 29 && y >= 5 && y < 31 && !(x >= 12 && x < 20 && y >= 12 && y < 16);
        ASSERT_EQ(clipped.Lit(x, y), inside && whole.Lit(x, y))
            << x0 << "," << y0 << " -> " << x1 << "," << y1 << " at " << x << "," << y;
      }
  }
}

TEST(Lines, AllSixteenBinaryRasterOperations) {
  // Pen 0x0F0F0F (high nibble 0, low nibble 1) on destination 0x333333 (bits 0011 0011).
  struct Case {
    int rop;
    // The three channels are equal in each value, so the order of red and blue in a COLORREF has
    // no bearing here.
    COLORREF expected;
  } cases[] = {
      {R2_BLACK, 0x000000},      {R2_NOTMERGEPEN, 0xC0C0C0}, {R2_MASKNOTPEN, 0x303030}, {R2_NOTCOPYPEN, 0xF0F0F0},
      {R2_MASKPENNOT, 0x0C0C0C}, {R2_NOT, 0xCCCCCC},         {R2_XORPEN, 0x3C3C3C},     {R2_NOTMASKPEN, 0xFCFCFC},
      {R2_MASKPEN, 0x030303},    {R2_NOTXORPEN, 0xC3C3C3},   {R2_NOP, 0x333333},        {R2_MERGENOTPEN, 0xF3F3F3},
      {R2_COPYPEN, 0x0F0F0F},    {R2_MERGEPENNOT, 0xCFCFCF}, {R2_MERGEPEN, 0x3F3F3F},   {R2_WHITE, 0xFFFFFF},
  };
  for (const Case& c : cases) {
    // The pen byte 0000 1111 over 0011 0011 meets all four pairs of pen and destination bits.
    // R2_MASKPENNOT, pen AND NOT destination, gives 0000 1111 & 1100 1100 = 0000 1100, or 0x0C.
    TestCanvas canvas(4, 1, 0x333333);
    HPEN pen = CreatePen(PS_SOLID, 1, 0x0F0F0F);
    HGDIOBJ old = SelectObject(canvas.dc, pen);
    // SetROP2 returns the previous mode. A fresh canvas in each round is what makes that the
    // default, R2_COPYPEN.
    EXPECT_EQ(SetROP2(canvas.dc, c.rop), R2_COPYPEN);
    MoveToEx(canvas.dc, 0, 0, nullptr);
    LineTo(canvas.dc, 3, 0);
    EXPECT_EQ(canvas.At(1, 0), c.expected) << "rop " << c.rop;
    EXPECT_EQ(canvas.At(3, 0), 0x333333u) << "rop " << c.rop;
    SelectObject(canvas.dc, old);
    DeleteObject(pen);
  }
}

TEST(Lines, StyledPenDrawsGapsOnlyInOpaqueMode) {
  for (int mode : {OPAQUE, TRANSPARENT}) {
    TestCanvas canvas(12, 1, RGB(0, 255, 0));
    HPEN pen = CreatePen(PS_DOT, 1, RGB(0, 0, 0));
    HGDIOBJ old = SelectObject(canvas.dc, pen);
    SetBkMode(canvas.dc, mode);
    SetBkColor(canvas.dc, RGB(255, 0, 0));
    MoveToEx(canvas.dc, 0, 0, nullptr);
    LineTo(canvas.dc, 12, 0);
    for (int x = 0; x < 12; ++x) {
      // A dot is three pixels on and three off: x 0 to 2 take the pen, 3 to 5 the gap, 6 to 8 the
      // pen again. Gaps get the background colour in OPAQUE mode and keep the green surface in
      // TRANSPARENT mode.
      COLORREF expected = (x / 3) % 2 == 0 ? RGB(0, 0, 0) : (mode == OPAQUE ? RGB(255, 0, 0) : RGB(0, 255, 0));
      EXPECT_EQ(canvas.At(x, 0), expected) << "x " << x << " mode " << mode;
    }
    SelectObject(canvas.dc, old);
    DeleteObject(pen);
  }
}

// Five pixels of width around row 4 give rows 2 to 6. Unlike a one-pixel line, the stroke reaches
// past both ends by its radius of 2, from column 1 to column 10, and the round caps take a pixel
// off the corners.
TEST(Lines, WidePenHasRoundEndsAndExactThickness) {
  TestCanvas canvas(12, 9);
  HPEN pen = CreatePen(PS_SOLID, 5, RGB(0, 0, 0));
  HGDIOBJ old = SelectObject(canvas.dc, pen);
  MoveToEx(canvas.dc, 3, 4, nullptr);
  LineTo(canvas.dc, 8, 4);
  EXPECT_EQ(canvas.Picture(),
            "............\n"
            "............\n"
            "..########..\n"
            ".##########.\n"
            ".##########.\n"
            ".##########.\n"
            "..########..\n"
            "............\n"
            "............\n");
  SelectObject(canvas.dc, old);
  DeleteObject(pen);
}

TEST(Lines, RectangleLightsColumnsLeftToRightMinusOne) {
  TestCanvas canvas(6, 6);
  Rectangle(canvas.dc, 0, 0, 4, 4);
  EXPECT_EQ(canvas.Picture(),
            "####..\n"
            "#..#..\n"
            "#..#..\n"
            "####..\n"
            "......\n"
            "......\n");
  // Without a pen the fill leaves out the right and bottom border as well: from 1 to 5 it covers
  // columns and rows 1 to 3, not 4.
  SelectObject(canvas.dc, GetStockObject(NULL_PEN));
  SelectObject(canvas.dc, GetStockObject(BLACK_BRUSH));
  canvas.Clear(RGB(255, 255, 255));
  Rectangle(canvas.dc, 1, 1, 5, 5);
  EXPECT_EQ(canvas.Picture(),
            "......\n"
            ".###..\n"
            ".###..\n"
            ".###..\n"
            "......\n"
            "......\n");
}

TEST(Lines, WidePolylineDrawnTwiceInXorVanishesAndLightsItsJointsOnce) {
  TestCanvas canvas(30, 30);
  HPEN wide = CreatePen(PS_SOLID, 4, RGB(255, 255, 255));
  HGDIOBJ old = SelectObject(canvas.dc, wide);
  // White XOR white is black, so the first pass draws black. A joint inverted by both of its
  // strokes would turn white again.
  SetROP2(canvas.dc, R2_XORPEN);
  POINT path[] = {{3, 3}, {25, 5}, {10, 26}, {27, 27}};
  Polyline(canvas.dc, path, 4);
  // The joint is covered by two strokes but inverted once.
  EXPECT_EQ(canvas.At(25, 5), RGB(0, 0, 0));
  Polyline(canvas.dc, path, 4);
  EXPECT_EQ(canvas.Pixels(), std::vector<uint32_t>(900, 0x00FFFFFF));
  SelectObject(canvas.dc, old);
  DeleteObject(wide);
}

TEST(Lines, WindowAndViewportOriginsMoveWhatIsDrawn) {
  TestCanvas canvas(10, 10);
  // Device = logical - window origin + viewport origin: x = 100 lands on 100 - 100 + 2 = 2 and y
  // on 3. The line's end, 103, falls on the unlit column 5.
  SetWindowOrgEx(canvas.dc, 100, 100, nullptr);
  SetViewportOrgEx(canvas.dc, 2, 3, nullptr);
  MoveToEx(canvas.dc, 100, 100, nullptr);
  LineTo(canvas.dc, 103, 100);
  EXPECT_TRUE(canvas.Lit(2, 3));
  EXPECT_TRUE(canvas.Lit(4, 3));
  EXPECT_FALSE(canvas.Lit(5, 3));
  POINT p{100, 100};
  LPtoDP(canvas.dc, &p, 1);
  EXPECT_EQ(p.x, 2);
  EXPECT_EQ(p.y, 3);
  // Clip rectangles are given in logical coordinates and kept in device ones.
  IntersectClipRect(canvas.dc, 100, 100, 102, 102);
  RECT box;
  // The box comes back in logical units, so 100 to 102 is read again although the device columns
  // are 2 to 4.
  GetClipBox(canvas.dc, &box);
  EXPECT_EQ(box.left, 100);
  EXPECT_EQ(box.right, 102);
  // A return of 0 means the mode was refused, and MM_TEXT must stay in force.
  EXPECT_EQ(SetMapMode(canvas.dc, MM_ANISOTROPIC), 0);
  EXPECT_EQ(GetMapMode(canvas.dc), MM_TEXT);
}

TEST(Lines, RestoreDCBringsBackPenRopAndPosition) {
  TestCanvas canvas(4, 4);
  HPEN red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  // The state is saved before the red pen is selected, so restoring must bring back the stock pen.
  int saved = SaveDC(canvas.dc);
  SelectObject(canvas.dc, red);
  SetROP2(canvas.dc, R2_NOT);
  MoveToEx(canvas.dc, 3, 3, nullptr);
  DeleteObject(red);  // kept alive by the DC until restored away
  EXPECT_TRUE(RestoreDC(canvas.dc, saved));
  EXPECT_EQ(GetCurrentObject(canvas.dc, OBJ_PEN), GetStockObject(BLACK_PEN));
  EXPECT_EQ(GetROP2(canvas.dc), R2_COPYPEN);
  POINT p;
  GetCurrentPositionEx(canvas.dc, &p);
  EXPECT_EQ(p.x, 0);
  // Type 0 means the handle is dead: the deletion asked for earlier takes effect once RestoreDC
  // drops the pen.
  EXPECT_EQ(GetObjectType(red), 0u);
  // Restoring uses up the saved level, so the same number cannot be restored twice.
  EXPECT_FALSE(RestoreDC(canvas.dc, saved));
}
