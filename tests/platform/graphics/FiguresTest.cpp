// Filled figures: polygon fill modes and convention, ellipses and arcs, brushes and their origin, regions, blits.
#include <gtest/gtest.h>

#include "platform/graphics/Blit.h"
#include "tests/platform/graphics/TestSurface.h"

namespace {

// Selects a null pen and a black brush for fills without outline.
void FillOnly(HDC dc) {
  // A pen would also paint the right and bottom edges and so hide the fill convention under test.
  // Stock objects are not owned, so nothing has to be deleted.
  SelectObject(dc, GetStockObject(NULL_PEN));
  SelectObject(dc, GetStockObject(BLACK_BRUSH));
}

}  // namespace

TEST(Polygons, FillConventionKeepsRightAndBottomEdgesOut) {
  TestCanvas canvas(6, 6);
  FillOnly(canvas.dc);
  // The corners run from 1 to 4, yet only pixels 1 to 3 are filled in both directions.
  POINT square[] = {{1, 1}, {4, 1}, {4, 4}, {1, 4}};
  Polygon(canvas.dc, square, 4);
  EXPECT_EQ(canvas.Picture(),
            "......\n"
            ".###..\n"
            ".###..\n"
            ".###..\n"
            "......\n"
            "......\n");
}

TEST(Polygons, AlternateAndWindingDifferOnASelfOverlappingStar) {
  // The points skip round the star, so its edges cross and enclose the middle twice.
  POINT star[] = {{10, 0}, {16, 19}, {0, 7}, {20, 7}, {4, 19}};
  TestCanvas alternate(21, 21), winding(21, 21);
  FillOnly(alternate.dc);
  FillOnly(winding.dc);
  SetPolyFillMode(alternate.dc, ALTERNATE);
  // The setter returns the previous mode, which also shows that a new DC starts with ALTERNATE.
  EXPECT_EQ(SetPolyFillMode(winding.dc, WINDING), ALTERNATE);
  Polygon(alternate.dc, star, 5);
  Polygon(winding.dc, star, 5);
  // The pentagon in the middle is inside twice: a hole with ALTERNATE, filled with WINDING.
  EXPECT_FALSE(alternate.Lit(10, 10));
  EXPECT_TRUE(winding.Lit(10, 10));
  // A point of the star is filled either way.
  EXPECT_TRUE(alternate.Lit(10, 3));
  EXPECT_TRUE(winding.Lit(10, 3));
  // This point lies outside the star, between two of its arms, so neither mode may fill it.
  EXPECT_FALSE(alternate.Lit(1, 15));
  EXPECT_FALSE(winding.Lit(1, 15));
}

TEST(Polygons, OutlineOfAPolygonDrawnTwiceInXorVanishes) {
  TestCanvas canvas(20, 20);
  // XOR with white flips every colour bit, so a pixel hit twice returns to its old value. The null
  // brush leaves only the outline to draw.
  SetROP2(canvas.dc, R2_XORPEN);
  SelectObject(canvas.dc, GetStockObject(WHITE_PEN));
  SelectObject(canvas.dc, GetStockObject(NULL_BRUSH));
  POINT shape[] = {{2, 2}, {17, 4}, {9, 9}, {15, 18}, {1, 12}};
  Polygon(canvas.dc, shape, 5);
  // Makes sure that something was drawn; otherwise the final comparison would pass with an empty
  // drawing. 400 is 20 x 20 pixels.
  EXPECT_NE(canvas.Pixels(), std::vector<uint32_t>(400, 0x00FFFFFF));
  Polygon(canvas.dc, shape, 5);
  EXPECT_EQ(canvas.Pixels(), std::vector<uint32_t>(400, 0x00FFFFFF));
}

TEST(Figures, EllipseTouchesEveryEdgeOfItsBoxAndNoMore) {
  TestCanvas canvas(12, 10);
  // The right and bottom of the box are exclusive: the ellipse may use columns 1 to 10 and rows 1
  // to 7.
  Ellipse(canvas.dc, 1, 1, 11, 8);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 12; ++x)
      if (x < 1 || x >= 11 || y < 1 || y >= 8) {
        EXPECT_FALSE(canvas.Lit(x, y)) << x << "," << y;
      }
  // These four points are the extremes of the ellipse: columns 1 and 10 on the middle row 4, rows
  // 1 and 7 near the middle column.
  EXPECT_TRUE(canvas.Lit(1, 4));
  EXPECT_TRUE(canvas.Lit(10, 4));
  EXPECT_TRUE(canvas.Lit(5, 1));
  EXPECT_TRUE(canvas.Lit(5, 7));
  EXPECT_FALSE(canvas.Lit(1, 1));
  EXPECT_FALSE(canvas.Lit(5, 4));  // the white brush inside
}

TEST(Figures, FiguresDrawnTwiceInXorVanish) {
  TestCanvas canvas(30, 30);
  SetROP2(canvas.dc, R2_XORPEN);
  SelectObject(canvas.dc, GetStockObject(WHITE_PEN));
  SelectObject(canvas.dc, GetStockObject(NULL_BRUSH));
  HPEN wide = CreatePen(PS_SOLID, 3, RGB(255, 255, 255));
  // The second pass repeats the same calls with the same pens, so each figure must hit exactly the
  // same pixels again for the canvas to return to white.
  for (int pass = 0; pass < 2; ++pass) {
    Ellipse(canvas.dc, 2, 3, 27, 20);
    Arc(canvas.dc, 1, 1, 25, 25, 25, 12, 12, 0);
    Pie(canvas.dc, 4, 4, 26, 26, 26, 4, 4, 4);
    Chord(canvas.dc, 0, 5, 22, 28, 0, 5, 22, 28);
    RoundRect(canvas.dc, 3, 3, 24, 20, 8, 6);
    HGDIOBJ old = SelectObject(canvas.dc, wide);
    Ellipse(canvas.dc, 6, 6, 20, 18);
    Pie(canvas.dc, 2, 2, 28, 28, 28, 15, 15, 28);
    // Puts the thin pen back for the next pass and leaves the wide one unselected, so that it can
    // be deleted after the loop.
    SelectObject(canvas.dc, old);
    // Halfway through the canvas must differ from white, or the last check would prove nothing.
    if (pass == 0) {
      EXPECT_NE(canvas.Pixels(), std::vector<uint32_t>(900, 0x00FFFFFF));
    }
  }
  DeleteObject(wide);
  EXPECT_EQ(canvas.Pixels(), std::vector<uint32_t>(900, 0x00FFFFFF));
}

TEST(Figures, PieFillsOnlyItsSector) {
  TestCanvas canvas(21, 21);
  SelectObject(canvas.dc, GetStockObject(BLACK_BRUSH));
  // From the right (3 o'clock) counterclockwise to the top (12 o'clock): the upper right quarter.
  Pie(canvas.dc, 0, 0, 21, 21, 21, 10, 10, 0);
  EXPECT_TRUE(canvas.Lit(14, 6));
  EXPECT_FALSE(canvas.Lit(6, 6));
  EXPECT_FALSE(canvas.Lit(14, 14));
  EXPECT_FALSE(canvas.Lit(6, 14));
  // The same two radial points taken clockwise sweep the other three quarters, so the upper right
  // one is now left out.
  SetArcDirection(canvas.dc, AD_CLOCKWISE);
  // Removes the first pie, whose pixels would otherwise spoil the check at (14, 6).
  canvas.Clear(RGB(255, 255, 255));
  Pie(canvas.dc, 0, 0, 21, 21, 21, 10, 10, 0);
  EXPECT_FALSE(canvas.Lit(14, 6));
  EXPECT_TRUE(canvas.Lit(6, 6));
  EXPECT_TRUE(canvas.Lit(14, 14));
}

TEST(Brushes, PatternBrushTilesFromTheBrushOrigin) {
  TestCanvas canvas(8, 4);
  // A 2x2 monochrome pattern with its one black pixel at (0, 0): drawn in the text colour.
  HBITMAP bits = CreateBitmap(2, 2, 1, 1, nullptr);
  HDC mem = CreateCompatibleDC(nullptr);
  HGDIOBJ oldBitmap = SelectObject(mem, bits);
  // CreateBitmap was given no bits, so the contents are undefined until they are whitened here.
  PatBlt(mem, 0, 0, 2, 2, WHITENESS);
  SetPixel(mem, 0, 0, RGB(0, 0, 0));
  // The bitmap is taken out of the DC before the DC is deleted and before the brush is made from
  // it.
  SelectObject(mem, oldBitmap);
  DeleteDC(mem);
  HBRUSH brush = CreatePatternBrush(bits);
  DeleteObject(bits);  // the brush keeps its own copy
  SetTextColor(canvas.dc, RGB(255, 0, 0));
  RECT all{0, 0, 8, 4};
  FillRect(canvas.dc, &all, brush);
  EXPECT_EQ(canvas.At(0, 0), RGB(255, 0, 0));
  // The tile is 2 wide and 2 high, so (2, 2) repeats the black pixel at (0, 0), while (1, 0) is a
  // white one and takes the background colour.
  EXPECT_EQ(canvas.At(2, 2), RGB(255, 0, 0));
  EXPECT_EQ(canvas.At(1, 0), RGB(255, 255, 255));
  // With the origin at (1, 1) the tile's black pixel lands on odd coordinates, and (0, 0) now
  // shows the tile's pixel (1, 1), which is white.
  SetBrushOrgEx(canvas.dc, 1, 1, nullptr);
  FillRect(canvas.dc, &all, brush);
  EXPECT_EQ(canvas.At(1, 1), RGB(255, 0, 0));
  EXPECT_EQ(canvas.At(3, 3), RGB(255, 0, 0));
  EXPECT_EQ(canvas.At(0, 0), RGB(255, 255, 255));
  DeleteObject(brush);
}

TEST(Brushes, HatchBackgroundFollowsTheBackgroundMode) {
  HBRUSH hatch = CreateHatchBrush(HS_HORIZONTAL, RGB(0, 0, 255));
  for (int mode : {OPAQUE, TRANSPARENT}) {
    TestCanvas canvas(8, 8, RGB(0, 255, 0));
    SetBkMode(canvas.dc, mode);
    SetBkColor(canvas.dc, RGB(255, 0, 0));
    RECT all{0, 0, 8, 8};
    FillRect(canvas.dc, &all, hatch);
    // Row 4 carries the hatch line. Row 3 lies between lines: it takes the background colour in
    // OPAQUE mode and keeps the canvas's green in TRANSPARENT mode.
    EXPECT_EQ(canvas.At(3, 4), RGB(0, 0, 255));
    EXPECT_EQ(canvas.At(3, 3), mode == OPAQUE ? RGB(255, 0, 0) : RGB(0, 255, 0));
  }
  DeleteObject(hatch);
}

TEST(Brushes, HalftoneBrushIsACheckerInTextAndBackgroundColours) {
  TestCanvas canvas(4, 4);
  SetTextColor(canvas.dc, RGB(0, 0, 0));
  SetBkColor(canvas.dc, RGB(255, 255, 255));
  RECT all{0, 0, 4, 4};
  FillRect(canvas.dc, &all, GetHalftoneBrush());
  // The pixels where x + y is even take the text colour, the rest the background colour.
  EXPECT_EQ(canvas.Picture(), "#.#.\n.#.#\n#.#.\n.#.#\n");
}

TEST(Regions, CombiningRectanglesGivesTheExpectedShapes) {
  // r starts as an empty region because CombineRgn needs an existing handle for its result. a
  // covers 0 to 9 and b covers 5 to 14 in both directions, so they overlap in 5 to 9.
  HRGN a = CreateRectRgn(0, 0, 10, 10), b = CreateRectRgn(5, 5, 15, 15), r = CreateRectRgn(0, 0, 0, 0);
  struct Case {
    int mode, type;
    POINT in, out;
  } cases[] = {{RGN_AND, SIMPLEREGION, {6, 6}, {2, 2}},
               {RGN_OR, COMPLEXREGION, {12, 12}, {12, 2}},
               {RGN_XOR, COMPLEXREGION, {2, 2}, {6, 6}},
               {RGN_DIFF, COMPLEXREGION, {2, 8}, {6, 6}},
               {RGN_COPY, SIMPLEREGION, {9, 9}, {10, 10}}};
  for (const Case& c : cases) {
    // The returned type tells the shape: the overlap and the plain copy are single rectangles,
    // while union, difference and XOR need several.
    EXPECT_EQ(CombineRgn(r, a, b, c.mode), c.type) << c.mode;
    EXPECT_TRUE(PtInRegion(r, c.in.x, c.in.y)) << c.mode;
    EXPECT_FALSE(PtInRegion(r, c.out.x, c.out.y)) << c.mode;
  }
  // A region minus itself is empty, and this is reported as NULLREGION, not as an error.
  EXPECT_EQ(CombineRgn(r, a, a, RGN_DIFF), NULLREGION);
  CombineRgn(r, a, b, RGN_OR);
  RECT box;
  EXPECT_EQ(GetRgnBox(r, &box), COMPLEXREGION);
  EXPECT_EQ(box.right, 15);
  EXPECT_EQ(OffsetRgn(r, -5, 0), COMPLEXREGION);
  // One pixel, (-5, 0): the union's corner (0, 0) after the move by -5.
  RECT probe{-5, 0, -4, 1};
  EXPECT_TRUE(RectInRegion(r, &probe));
  // XOR then OR back gives the union again: the canonical form makes equal shapes equal.
  HRGN x = CreateRectRgn(0, 0, 0, 0), u = CreateRectRgn(0, 0, 0, 0), both = CreateRectRgn(0, 0, 0, 0);
  CombineRgn(x, a, b, RGN_XOR);
  CombineRgn(both, a, b, RGN_AND);
  // x is both a source and the destination. XOR leaves out the overlap and AND is exactly the
  // overlap, so together they make the union.
  CombineRgn(x, x, both, RGN_OR);
  CombineRgn(u, a, b, RGN_OR);
  EXPECT_TRUE(EqualRgn(x, u));
  for (HRGN h : {a, b, r, x, u, both}) DeleteObject(h);
}

TEST(Regions, PolygonRegionFollowsTheFillMode) {
  POINT star[] = {{10, 0}, {16, 19}, {0, 7}, {20, 7}, {4, 19}};
  HRGN alternate = CreatePolygonRgn(star, 5, ALTERNATE), winding = CreatePolygonRgn(star, 5, WINDING);
  EXPECT_FALSE(PtInRegion(alternate, 10, 10));
  EXPECT_TRUE(PtInRegion(winding, 10, 10));
  EXPECT_TRUE(PtInRegion(alternate, 10, 3));
  DeleteObject(alternate);
  DeleteObject(winding);
}

TEST(Regions, ClipRegionLimitsDrawingAndGetClipBoxReportsIt) {
  TestCanvas canvas(10, 10);
  HRGN clip = CreateRectRgn(2, 2, 6, 6);
  EXPECT_EQ(SelectClipRgn(canvas.dc, clip), SIMPLEREGION);
  DeleteObject(clip);  // the DC keeps its own copy
  RECT box;
  EXPECT_EQ(GetClipBox(canvas.dc, &box), SIMPLEREGION);
  EXPECT_EQ(box.left, 2);
  // The box's bottom is exclusive, so the last row that can be painted is 5, as the pixel checks
  // below confirm.
  EXPECT_EQ(box.bottom, 6);
  RECT all{0, 0, 10, 10};
  FillRect(canvas.dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_TRUE(canvas.Lit(2, 2));
  EXPECT_TRUE(canvas.Lit(5, 5));
  EXPECT_FALSE(canvas.Lit(6, 5));
  EXPECT_FALSE(canvas.Lit(1, 3));
  // Save, narrow, restore: the earlier clip returns.
  int saved = SaveDC(canvas.dc);
  // Takes columns 0 to 3 out of the clip, which leaves 4 and 5; this is why the box then starts at
  // 4.
  ExcludeClipRect(canvas.dc, 0, 0, 4, 10);
  GetClipBox(canvas.dc, &box);
  EXPECT_EQ(box.left, 4);
  RestoreDC(canvas.dc, saved);
  GetClipBox(canvas.dc, &box);
  EXPECT_EQ(box.left, 2);
  // A null region removes the clip, so the box is the whole 10-pixel canvas again.
  SelectClipRgn(canvas.dc, nullptr);
  GetClipBox(canvas.dc, &box);
  EXPECT_EQ(box.right, 10);
}

TEST(Blit, TernaryOperationsCombinePatternSourceAndDestination) {
  // Pattern 0xF0F0F0 (brush), source 0xCCCCCC, destination 0xAAAAAA: every byte of the result is the code itself.
  struct Case {
    // The expected colour is computed from the code itself, so another case needs nothing but its
    // code. The last three are given by number.
    DWORD rop;
  } cases[] = {{SRCCOPY},     {SRCPAINT},  {SRCAND},     {SRCINVERT},  {SRCERASE},   {NOTSRCCOPY},
               {NOTSRCERASE}, {MERGECOPY}, {MERGEPAINT}, {PATCOPY},    {PATPAINT},   {PATINVERT},
               {DSTINVERT},   {BLACKNESS}, {WHITENESS},  {0x00B8074A}, {0x00E20746}, {0x001D0000}};
  for (const Case& c : cases) {
    // All three channels of each colour are equal, so channel order cannot affect the result.
    TestCanvas dest(3, 3, 0xAAAAAA), source(3, 3, 0xCCCCCC);
    HBRUSH brush = CreateSolidBrush(0xF0F0F0);
    HGDIOBJ old = SelectObject(dest.dc, brush);
    EXPECT_TRUE(BitBlt(dest.dc, 1, 1, 1, 1, source.dc, 0, 0, c.rop));
    // Bits 16 to 23 of the code are its truth table over pattern, source and destination. For
    // SRCINVERT, 0xCC ^ 0xAA = 0x66, which is that byte of the code.
    uint8_t code = static_cast<uint8_t>(c.rop >> 16);
    EXPECT_EQ(dest.At(1, 1), RGB(code, code, code)) << std::hex << c.rop;
    // The blit covers the single pixel (1, 1), so its neighbour must keep the old colour.
    EXPECT_EQ(dest.At(0, 0), 0xAAAAAAu) << std::hex << c.rop;
    SelectObject(dest.dc, old);
    DeleteObject(brush);
  }
}

TEST(Blit, MonochromeSourceTakesTextAndBackgroundColours) {
  TestCanvas dest(2, 1);
  HDC mono = CreateCompatibleDC(nullptr);
  HBITMAP bits = CreateBitmap(2, 1, 1, 1, nullptr);
  HGDIOBJ old = SelectObject(mono, bits);
  SetPixel(mono, 0, 0, RGB(0, 0, 0));
  SetPixel(mono, 1, 0, RGB(255, 255, 255));
  SetTextColor(dest.dc, RGB(255, 0, 0));
  SetBkColor(dest.dc, RGB(0, 0, 255));
  // A 0 bit, set by the black pixel, becomes the destination's text colour, red; a 1 bit becomes
  // its background colour, blue.
  BitBlt(dest.dc, 0, 0, 2, 1, mono, 0, 0, SRCCOPY);
  EXPECT_EQ(dest.At(0, 0), RGB(255, 0, 0));
  EXPECT_EQ(dest.At(1, 0), RGB(0, 0, 255));
  // Colour to monochrome: the source's background colour becomes white, everything else black.
  TestCanvas colour(2, 1, RGB(10, 20, 30));
  SetPixel(colour.dc, 1, 0, RGB(192, 192, 192));
  // The background colour is set on the source DC, since that is the one compared with when
  // converting to monochrome.
  SetBkColor(colour.dc, RGB(192, 192, 192));
  BitBlt(mono, 0, 0, 2, 1, colour.dc, 0, 0, SRCCOPY);
  EXPECT_EQ(GetPixel(mono, 0, 0), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(mono, 1, 0), RGB(255, 255, 255));
  // The bitmap is deselected first, so that it can be deleted and the DC gets its original one
  // back.
  SelectObject(mono, old);
  DeleteObject(bits);
  DeleteDC(mono);
}

TEST(Blit, StretchBltScalesAndMirrors) {
  TestCanvas source(2, 1), dest(4, 2);
  SetPixel(source.dc, 0, 0, RGB(0, 0, 0));
  // Each source pixel becomes a block 2 wide and 2 high.
  StretchBlt(dest.dc, 0, 0, 4, 2, source.dc, 0, 0, 2, 1, SRCCOPY);
  EXPECT_EQ(dest.Picture(), "##..\n##..\n");
  // A width of -2 starting at column 1 reads column 1 and then column 0, which mirrors the
  // picture.
  StretchBlt(dest.dc, 0, 0, 4, 2, source.dc, 1, 0, -2, 1, SRCCOPY);
  EXPECT_EQ(dest.Picture(), "..##\n..##\n");
}

TEST(Blit, OverlappingCopyWithinOneSurfaceReadsTheOldPixels) {
  TestCanvas canvas(6, 1);
  SetPixel(canvas.dc, 0, 0, RGB(0, 0, 0));
  SetPixel(canvas.dc, 1, 0, RGB(0, 0, 0));
  // Copying left to right in place would read pixels just written and smear the black over the
  // whole row; the right result has three black pixels.
  BitBlt(canvas.dc, 1, 0, 5, 1, canvas.dc, 0, 0, SRCCOPY);
  EXPECT_EQ(canvas.Picture(), "###...\n");
  // Scrolling down by one row, and back up, through the generic path (a clip of two rectangles) and the plain one.
  for (bool split : {false, true}) {
    TestCanvas tall(2, 4);
    SetPixel(tall.dc, 0, 0, RGB(0, 0, 0));
    SetPixel(tall.dc, 1, 1, RGB(0, 0, 0));
    // Cutting out the bottom right pixel makes the clip more than one rectangle. That pixel is
    // white before and after both copies, so the same pictures are expected with and without the
    // split.
    if (split) ExcludeClipRect(tall.dc, 1, 3, 2, 4);
    BitBlt(tall.dc, 0, 1, 2, 3, tall.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(tall.Picture(), "#.\n#.\n.#\n..\n") << split;
    // Moves rows 1 to 3 up to rows 0 to 2; row 3 is not a target and keeps its white pixels.
    BitBlt(tall.dc, 0, 0, 2, 3, tall.dc, 0, 1, SRCCOPY);
    EXPECT_EQ(tall.Picture(), "#.\n.#\n..\n..\n") << split;
  }
}

TEST(DeviceContexts, SelectObjectReturnsThePreviousObject) {
  TestCanvas canvas(2, 2);
  HPEN pen = CreatePen(PS_DASH, 1, RGB(1, 2, 3));
  HGDIOBJ first = SelectObject(canvas.dc, pen);
  // The first SelectObject returns the pen that a new DC starts with.
  EXPECT_EQ(first, GetStockObject(BLACK_PEN));
  EXPECT_EQ(GetCurrentObject(canvas.dc, OBJ_PEN), pen);
  LOGPEN logPen;
  EXPECT_EQ(GetObjectA(pen, sizeof logPen, &logPen), static_cast<int>(sizeof logPen));
  EXPECT_EQ(logPen.lopnStyle, static_cast<UINT>(PS_DASH));
  EXPECT_EQ(logPen.lopnColor, RGB(1, 2, 3));
  // Deleting a selected pen defers until it is deselected; it draws until then.
  EXPECT_TRUE(DeleteObject(pen));
  MoveToEx(canvas.dc, 0, 0, nullptr);
  LineTo(canvas.dc, 2, 0);
  // The line starts with a dash, so its first pixel has the pen's colour although the pen is
  // already deleted.
  EXPECT_EQ(canvas.At(0, 0), RGB(1, 2, 3));
  // Deselecting the pen still returns its handle, and completes the deferred delete: on the next
  // line the handle has no type any more.
  EXPECT_EQ(SelectObject(canvas.dc, first), pen);
  EXPECT_EQ(GetObjectType(pen), 0u);
  BITMAP bm;
  ASSERT_EQ(GetObjectA(canvas.bitmap, sizeof bm, &bm), static_cast<int>(sizeof bm));
  EXPECT_EQ(bm.bmWidth, 2);
  EXPECT_EQ(bm.bmBitsPixel, 32);
  EXPECT_EQ(GetDeviceCaps(canvas.dc, LOGPIXELSX), 96);
  EXPECT_EQ(GetDeviceCaps(canvas.dc, HORZRES), GetSystemMetrics(SM_CXSCREEN));
}

TEST(DeviceContexts, ASurfaceDCDrawsAtItsOriginWithinItsSystemClip) {
  auto surface = std::make_shared<Surface>(20, 20);
  // The clip is in surface coordinates, pixels 5 to 14, while drawing is relative to the DC's
  // origin at (5, 5).
  Region visible(RECT{5, 5, 15, 15});
  HDC dc = CreateSurfaceDC(DcKind::Window, surface, POINT{5, 5}, &visible);
  // Far larger than the surface, so that only the system clip decides what is painted.
  RECT all{-100, -100, 100, 100};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  EXPECT_EQ(surface->Pixel(4, 4), 0u);
  EXPECT_EQ(surface->Pixel(5, 5), 0x00FFFFFFu);
  EXPECT_EQ(surface->Pixel(14, 14), 0x00FFFFFFu);
  EXPECT_EQ(surface->Pixel(15, 14), 0u);
  SetPixel(dc, 0, 0, RGB(255, 0, 0));
  // Surface pixels hold red in the high colour byte, whereas RGB puts it in the low one, so red
  // reads back as 0x00FF0000.
  EXPECT_EQ(surface->Pixel(5, 5), 0x00FF0000u);
  RECT box;
  GetClipBox(dc, &box);
  // The box is reported in DC coordinates: 5 - 5 = 0 and 15 - 5 = 10.
  EXPECT_EQ(box.left, 0);
  EXPECT_EQ(box.right, 10);
  DeleteDC(dc);
}

TEST(Figures, FiguresFarLargerThanTheSurfaceDrawOnlyTheirVisiblePart) {
  TestCanvas canvas(20, 20);
  SelectObject(canvas.dc, GetStockObject(BLACK_BRUSH));
  // A circle of radius ten million whose left edge passes through column 5: the canvas is all inside or outline.
  Ellipse(canvas.dc, 5, -10000000, 20000005, 10000000);
  // The centre is on row 0. Ten rows away a circle this large bends by 100 / 20000000 of a pixel,
  // so its edge is still in column 5.
  EXPECT_TRUE(canvas.Lit(5, 10));
  EXPECT_FALSE(canvas.Lit(4, 10));
  EXPECT_TRUE(canvas.Lit(15, 10));
  // From here on no pixels are checked: the calls only have to cope with such coordinates and
  // return.
  Pie(canvas.dc, -30000000, -30000000, 30000000, 30000000, 30000000, 0, 0, -30000000);
  RoundRect(canvas.dc, -50000000, -50000000, 50000000, 50000000, 1000, 1000);
  Arc(canvas.dc, -60000000, -60000000, 60000000, 60000000, 0, 0, 1, 1);
  Chord(canvas.dc, -20000000, -20000000, 20000000, 20000000, -20000000, 0, 20000000, 0);
  HPEN wide = CreatePen(PS_INSIDEFRAME, 7, RGB(0, 0, 255));
  HGDIOBJ old = SelectObject(canvas.dc, wide);
  // The width is 4000000000, more than a 32-bit int holds, so a plain right minus left would
  // overflow.
  Rectangle(canvas.dc, -2000000000, -2000000000, 2000000000, 2000000000);
  Ellipse(canvas.dc, -2000000000, -2000000000, 2000000000, 2000000000);  // beyond what the device addresses
  POINT far[] = {{-2000000000, -2000000000}, {2000000000, 5}, {7, 2000000000}};
  Polygon(canvas.dc, far, 3);
  MoveToEx(canvas.dc, -2000000000, 3, nullptr);
  LineTo(canvas.dc, 2000000000, 3);
  RECT focus{-2000000000, -2000000000, 2000000000, 2000000000};
  DrawFocusRect(canvas.dc, &focus);
  SelectObject(canvas.dc, old);
  DeleteObject(wide);
}

TEST(Edges, RaisedAndSunkenEdgesUseTheClassicColours) {
  // L light, D dark shadow, H highlight, S shadow, F face.
  struct Case {
    UINT edge;
    const char* rows;
  } cases[] = {
      {EDGE_RAISED,
       "LLLLD"
       "LHHSD"
       "LHFSD"
       "LSSSD"
       "DDDDD"},
      {EDGE_SUNKEN,
       "SSSSH"
       "SDDLH"
       "SDFLH"
       "SLLLH"
       "HHHHH"},
      {EDGE_ETCHED,
       "SSSSH"
       "SHHSH"
       "SHFSH"
       "SSSSH"
       "HHHHH"},
  };
  // Turns a pixel back into its letter. The first match wins, so the pictures can only match if
  // the system colours compared here differ from one another; ? marks any other colour.
  auto code = [](COLORREF c) {
    if (c == GetSysColor(COLOR_3DLIGHT)) return 'L';
    if (c == GetSysColor(COLOR_3DDKSHADOW)) return 'D';
    if (c == GetSysColor(COLOR_BTNHIGHLIGHT)) return 'H';
    if (c == GetSysColor(COLOR_BTNSHADOW)) return 'S';
    if (c == GetSysColor(COLOR_BTNFACE)) return 'F';
    return '?';
  };
  for (const Case& c : cases) {
    TestCanvas canvas(5, 5);
    RECT r{0, 0, 5, 5};
    // BF_ADJUST shrinks r by the two-pixel edge, from 0..5 to 2..3. BF_MIDDLE fills the one pixel
    // left inside, the F in the centre of each picture.
    EXPECT_TRUE(DrawEdge(canvas.dc, &r, c.edge, BF_RECT | BF_MIDDLE | BF_ADJUST));
    EXPECT_EQ(r.left, 2);
    EXPECT_EQ(r.right, 3);
    std::string seen;
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 5; ++x) seen += code(canvas.At(x, y));
    EXPECT_EQ(seen, c.rows) << c.edge;
  }
}

TEST(Rectangles, FrameInvertAndFocusRectangles) {
  TestCanvas canvas(6, 5);
  RECT r{1, 1, 5, 4};
  // The frame is one pixel thick and lies inside the rectangle: columns 1 to 4 and rows 1 to 3.
  FrameRect(canvas.dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(canvas.Picture(),
            "......\n"
            ".####.\n"
            ".#..#.\n"
            ".####.\n"
            "......\n");
  // Inverting turns the black frame white and the two white pixels inside it black; the second
  // call below undoes this.
  InvertRect(canvas.dc, &r);
  EXPECT_EQ(canvas.Picture(),
            "......\n"
            "......\n"
            "..##..\n"
            "......\n"
            "......\n");
  InvertRect(canvas.dc, &r);
  auto framed = canvas.Pixels();
  DrawFocusRect(canvas.dc, &r);
  EXPECT_NE(canvas.Pixels(), framed);
  // The focus rectangle is drawn with XOR, so drawing it again at the same place removes it.
  DrawFocusRect(canvas.dc, &r);
  EXPECT_EQ(canvas.Pixels(), framed);
}

TEST(Regions, RegionsTooTallToHoldAreRefused) {
  POINT tall[] = {{0, -2000000000}, {10, 2000000000}, {0, 2000000000}};
  // From top to bottom the shape spans 4000000000 rows, so no region is made and the result is
  // null.
  EXPECT_EQ(CreatePolygonRgn(tall, 3, ALTERNATE), nullptr);
  EXPECT_EQ(CreateEllipticRgn(0, -2000000000, 10, 2000000000), nullptr);
  // A small ellipse must still work, which shows that the refusal above comes from the size. Its
  // corner (0, 0) lies outside the curve.
  HRGN small = CreateEllipticRgn(0, 0, 11, 11);
  EXPECT_TRUE(PtInRegion(small, 5, 5));
  EXPECT_FALSE(PtInRegion(small, 0, 0));
  DeleteObject(small);
}

TEST(Blit, ShrinkingKeepsBlackLinesInTheDefaultStretchMode) {
  // A one-pixel black column in a white 4x1 source, shrunk to 2x1.
  TestCanvas source(4, 1), dest(2, 1);
  SetPixel(source.dc, 2, 0, RGB(0, 0, 0));
  struct Case {
    int mode;
    const char* picture;
  } cases[] = {{BLACKONWHITE, ".#\n"}, {WHITEONBLACK, "..\n"}, {COLORONCOLOR, "..\n"}};
  for (const Case& c : cases) {
    // The canvas is shared by the three cases, so the black left by one must not reach the next.
    dest.Clear(RGB(255, 255, 255));
    SetStretchBltMode(dest.dc, c.mode);
    // Two source columns fall on each result pixel, and the black column 2 goes with column 3 to
    // pixel 1. BLACKONWHITE ANDs them, giving black; WHITEONBLACK ORs them, giving white;
    // COLORONCOLOR drops one of them, here the black one.
    StretchBlt(dest.dc, 0, 0, 2, 1, source.dc, 0, 0, 4, 1, SRCCOPY);
    EXPECT_EQ(dest.Picture(), c.picture) << c.mode;
  }
}
