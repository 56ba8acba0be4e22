// Text on a device context: angles, alignment, colours and background, clipping, extents and font queries.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "tests/platform/graphics/TextTestSupport.h"

namespace {

// Draws short strings on a fresh TextCanvas and checks the pixels, extents and font data that come
// back. A typical drawing test selects a font with UseFont, sets what the reference point means
// with SetTextAlign, draws, then reads the bitmap through Ink, InkBox, At or Lit. Expected values
// come from the DC's own metrics and extents, from FreeType run directly on a font file, or from
// another drawing of the same text. Font, alignment and colours stay on the DC between calls, so a
// test that compares several drawings on one canvas clears it and sets again only what must
// differ.
TEST(TextOut, EscapementOf900RunsTheTextUpward) {
  TextCanvas canvas(120, 240);
  canvas.UseFont(MakeLogFont("Arial", -20, 900));
  SetTextAlign(canvas.dc, TA_LEFT | TA_BASELINE);
  const char* text = "HHHHHHHH";
  SIZE extent;
  ASSERT_TRUE(GetTextExtentPoint32A(canvas.dc, text, 8, &extent));
  ASSERT_TRUE(TextOutA(canvas.dc, 60, 220, text, 8));
  RECT box = canvas.InkBox();
  // Upward from the reference point, the letters' tops toward the left.
  EXPECT_GE(box.bottom, 218);
  EXPECT_LE(box.bottom, 221);
  // The extent is measured along the baseline whatever the escapement, so its cx becomes the
  // height of the turned text.
  EXPECT_NEAR(box.top, 220 - extent.cx, 3);
  // The baseline is now the column x = 60 and the ink lies to its left; right is exclusive, with
  // one pixel of slack.
  EXPECT_LE(box.right, 61);
  EXPECT_GE(box.left, 60 - 20);
  EXPECT_GT(box.bottom - box.top, 4 * (box.right - box.left));
}

TEST(TextOut, EscapementOf450RunsAlongTheDiagonal) {
  TextCanvas canvas(240, 240);
  canvas.UseFont(MakeLogFont("Arial", -16, 450));
  SetTextAlign(canvas.dc, TA_LEFT | TA_BASELINE);
  const char* text = "HHHHHHHHHHHH";
  ASSERT_TRUE(TextOutA(canvas.dc, 20, 220, text, 12));
  TEXTMETRICA tm;
  ASSERT_TRUE(GetTextMetricsA(canvas.dc, &tm));
  RECT box = canvas.InkBox();
  // A run of length L at 45 degrees covers L / sqrt(2) on both axes, so the ink box must be nearly
  // square.
  EXPECT_NEAR(box.right - box.left, box.bottom - box.top, 0.15 * (box.right - box.left));
  EXPECT_GT(box.right - box.left, 90);
  // Every pixel lies above the baseline through (20, 220) at 45 degrees, within the ascent of it.
  for (auto [x, y] : canvas.Ink()) {
    // Distances are taken from the pixel's centre, hence the 0.5, and y grows downward. Pixel (30,
    // 210) has offsets 10.5 and -9.5, giving along = 20 / 1.414 = 14.1 and above = -1 / 1.414 =
    // -0.7, which is on the baseline within the tolerance.
    double along = ((x + 0.5 - 20) - (y + 0.5 - 220)) / std::sqrt(2.0);
    double above = ((x + 0.5 - 20) + (y + 0.5 - 220)) / -std::sqrt(2.0);
    EXPECT_GE(along, -2);
    EXPECT_GE(above, -1.5) << x << "," << y;
    EXPECT_LE(above, tm.tmAscent + 1.5) << x << "," << y;
  }
}

TEST(TextOut, VerticalAlignmentPlacesBaselineTopOrBottomOnTheReference) {
  TextCanvas canvas(100, 100);
  canvas.UseFont(MakeLogFont("Arial", -30));
  TEXTMETRICA tm;
  ASSERT_TRUE(GetTextMetricsA(canvas.dc, &tm));
  struct Case {
    UINT align;
    int baseline;  // the row just below the H's feet
  };
  const int y = 50;
  // TA_TOP puts the top of the cell on the reference, so the baseline falls one ascent lower;
  // TA_BOTTOM puts the cell's bottom there, so it falls one descent higher.
  const Case cases[] = {
      {TA_BASELINE, y},
      {TA_TOP, y + tm.tmAscent},
      {TA_BOTTOM, y - tm.tmDescent},
  };
  for (const Case& c : cases) {
    canvas.Clear();
    SetTextAlign(canvas.dc, TA_LEFT | c.align);
    ASSERT_TRUE(TextOutA(canvas.dc, 10, y, "H", 1));
    // An H has no descender and the box's bottom is exclusive, so feet in row 49 give 50, the
    // baseline itself.
    EXPECT_EQ(canvas.InkBox().bottom, c.baseline) << c.align;
  }
}

TEST(TextOut, HorizontalAlignmentPutsTheTextBeforeAroundOrAfterTheReference) {
  TextCanvas canvas(200, 60);
  canvas.UseFont(MakeLogFont("Arial", -20));
  SIZE extent;
  ASSERT_TRUE(GetTextExtentPoint32A(canvas.dc, "HIH", 3, &extent));
  struct Case {
    UINT align;
    int start;
  };
  // Halving the extent rounds down: a width of 37 would start centred text at 100 - 18 = 82.
  const Case cases[] = {{TA_LEFT, 100}, {TA_CENTER, 100 - extent.cx / 2}, {TA_RIGHT, 100 - extent.cx}};
  for (const Case& c : cases) {
    canvas.Clear();
    SetTextAlign(canvas.dc, c.align | TA_TOP);
    ASSERT_TRUE(TextOutA(canvas.dc, 100, 10, "HIH", 3));
    RECT box = canvas.InkBox();
    // The H's side bearings keep the ink a pixel or two inside its cell.
    EXPECT_GE(box.left, c.start) << c.align;
    EXPECT_LE(box.left, c.start + 3) << c.align;
    EXPECT_LE(box.right, c.start + extent.cx) << c.align;
    EXPECT_GE(box.right, c.start + extent.cx - 3) << c.align;
  }
}

TEST(TextOut, SymbolFontDrawsTheGreekGlyphOfItsByte) {
  struct Case {
    BYTE byte;
    char32_t unicode;
  };
  // The Symbol character set has its own byte mapping: 'F' is capital phi, 0xC6 the empty set sign
  // and 'a' alpha.
  const Case cases[] = {{'F', 0x03A6}, {0xC6, 0x2205}, {'a', 0x03B1}};
  for (const Case& c : cases) {
    TextCanvas canvas(80, 80);
    canvas.UseFont(MakeLogFont("Symbol", -40));
    SetTextAlign(canvas.dc, TA_LEFT | TA_BASELINE);
    char text[2] = {static_cast<char>(c.byte), 0};
    ASSERT_TRUE(TextOutA(canvas.dc, 10, 60, text, 1));
    // Comparing whole pixel sets pins the byte mapping, the font file that stands behind Symbol,
    // the hinting and the glyph origin all at once.
    auto expected = FreeTypeGlyphPixels("DejaVuSans.ttf", 40, c.unicode, 10, 60);
    // The helper returns an empty set when the font cannot be opened or the glyph fails to render;
    // stopping here keeps a blank canvas from matching it.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(canvas.Ink(), expected) << int(c.byte);
  }
  // The same byte in a text font is the Latin letter, not the Greek one.
  TextCanvas latin(80, 80);
  latin.UseFont(MakeLogFont("Arial", -40));
  SetTextAlign(latin.dc, TA_LEFT | TA_BASELINE);
  ASSERT_TRUE(TextOutA(latin.dc, 10, 60, "F", 1));
  EXPECT_EQ(latin.Ink(), FreeTypeGlyphPixels("LiberationSans-Regular.ttf", 40, 'F', 10, 60));
}

TEST(TextOut, OpaqueBackgroundFillsTheCellsAndTransparentLeavesThem) {
  TextCanvas canvas(100, 50);
  canvas.UseFont(MakeLogFont("Arial", -16));
  SetTextColor(canvas.dc, RGB(0, 0, 255));
  SetBkColor(canvas.dc, RGB(255, 0, 0));
  SIZE extent;
  ASSERT_TRUE(GetTextExtentPoint32A(canvas.dc, "ab", 2, &extent));

  SetBkMode(canvas.dc, OPAQUE);
  ASSERT_TRUE(TextOutA(canvas.dc, 10, 10, "ab", 2));
  int red = 0;
  for (int y = 0; y < 50; ++y) {
    for (int x = 0; x < 100; ++x) {
      // No alignment is set, so the DC's default of left and top applies and (10, 10) is the
      // cell's upper left corner. The right and bottom edges are exclusive.
      bool inCell = x >= 10 && x < 10 + extent.cx && y >= 10 && y < 10 + extent.cy;
      COLORREF c = canvas.At(x, y);
      if (inCell) {
        // Glyphs are drawn in one colour without smoothing, so a blended edge pixel would fail
        // here.
        EXPECT_TRUE(c == RGB(255, 0, 0) || c == RGB(0, 0, 255)) << x << "," << y;
        red += c == RGB(255, 0, 0);
      } else {
        EXPECT_EQ(c, RGB(255, 255, 255)) << x << "," << y;
      }
    }
  }
  // The letters cover less than half of their cells, so a mostly red area shows that the
  // background was really filled.
  EXPECT_GT(red, extent.cx * extent.cy / 2);

  canvas.Clear();
  SetBkMode(canvas.dc, TRANSPARENT);
  ASSERT_TRUE(TextOutA(canvas.dc, 10, 10, "ab", 2));
  // The background colour is still red on the DC, so this also shows that transparent mode ignores
  // it.
  for (auto [x, y] : canvas.Ink()) EXPECT_EQ(canvas.At(x, y), RGB(0, 0, 255));
}

TEST(TextOut, ExtTextOutFillsAndClipsToItsRectangle) {
  TextCanvas canvas(100, 50);
  canvas.UseFont(MakeLogFont("Arial", -30));
  SetBkColor(canvas.dc, RGB(0, 255, 0));
  RECT rect{5, 5, 25, 45};
  // With no string and a count of zero, ETO_OPAQUE still fills the rectangle with the background
  // colour, leaving out column 25 and row 45.
  ASSERT_TRUE(ExtTextOutA(canvas.dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr));
  for (int y = 0; y < 50; ++y) {
    for (int x = 0; x < 100; ++x) {
      bool inside = x >= 5 && x < 25 && y >= 5 && y < 45;
      EXPECT_EQ(canvas.At(x, y), inside ? RGB(0, 255, 0) : RGB(255, 255, 255)) << x << "," << y;
    }
  }
  canvas.Clear();
  ASSERT_TRUE(ExtTextOutA(canvas.dc, 5, 5, ETO_CLIPPED, &rect, "WWWW", 4, nullptr));
  RECT box = canvas.InkBox();
  EXPECT_GE(box.left, 5);
  // Four W's at this size run far past column 25, so the ink must stop exactly at the rectangle's
  // exclusive right edge.
  EXPECT_EQ(box.right, 25);
  // Given advances place each character.
  canvas.Clear();
  const INT dx[] = {40, 40};
  ASSERT_TRUE(ExtTextOutA(canvas.dc, 0, 0, 0, nullptr, "II", 2, dx));
  int columns = 0;
  for (int x = 0; x < 100; ++x) {
    bool any = false;
    for (int y = 0; y < 50; ++y) any = any || canvas.Lit(x, y);
    // Counts runs of inked columns: a run starts where a column has ink and its left neighbour has
    // none. Ink in columns 3 to 5 and 43 to 45 would count as 2. Testing x == 0 first keeps Lit
    // from reading column -1.
    if (any && (x == 0 || ![&] {
          for (int y = 0; y < 50; ++y)
            if (canvas.Lit(x - 1, y)) return true;
          return false;
        }()))
      ++columns;
  }
  EXPECT_EQ(columns, 2);
  EXPECT_GE(canvas.InkBox().left + 40, 40);
  EXPECT_TRUE(canvas.Lit(canvas.InkBox().left + 40, 20));
}

TEST(TextOut, UpdateCpDrawsAtAndMovesTheCurrentPosition) {
  TextCanvas canvas(200, 50);
  canvas.UseFont(MakeLogFont("Arial", -16));
  SIZE extent;
  ASSERT_TRUE(GetTextExtentPoint32A(canvas.dc, "abc", 3, &extent));
  SetTextAlign(canvas.dc, TA_UPDATECP | TA_TOP);
  EXPECT_EQ(GetTextAlign(canvas.dc), static_cast<UINT>(TA_UPDATECP | TA_TOP));
  MoveToEx(canvas.dc, 30, 10, nullptr);
  // Under TA_UPDATECP the coordinates passed are ignored and the text starts at the current
  // position, (30, 10).
  ASSERT_TRUE(TextOutA(canvas.dc, 0, 0, "abc", 3));
  POINT position;
  GetCurrentPositionEx(canvas.dc, &position);
  // Drawing moves the position on by the text's full advance, while y stays as it was for
  // horizontal text.
  EXPECT_EQ(position.x, 30 + extent.cx);
  EXPECT_EQ(position.y, 10);
  EXPECT_GE(canvas.InkBox().left, 30);
}

TEST(TextOut, UnderlineAndStrikeOutDrawBarsAcrossTheText) {
  TextCanvas canvas(120, 60);
  LOGFONTA lf = MakeLogFont("Arial", -30);
  lf.lfUnderline = 1;
  canvas.UseFont(lf);
  SetTextAlign(canvas.dc, TA_BASELINE);
  SIZE extent;
  ASSERT_TRUE(GetTextExtentPoint32A(canvas.dc, "ooo", 3, &extent));
  // The gaps between the round letters keep a row of plain text from being solid across all three
  // cells, so a solid row can only be a bar.
  ASSERT_TRUE(TextOutA(canvas.dc, 10, 40, "ooo", 3));
  // Some row below the baseline is solid from the first cell's left to the last one's right.
  bool underlined = false;
  for (int y = 40; y < 60 && !underlined; ++y) {
    bool solid = true;
    for (int x = 10; x < 10 + extent.cx; ++x) solid = solid && canvas.Lit(x, y);
    underlined = solid;
  }
  EXPECT_TRUE(underlined);

  canvas.Clear();
  lf.lfUnderline = 0;
  lf.lfStrikeOut = 1;
  // A font keeps the attributes it was created with, so the changed lf takes effect only through a
  // new font.
  canvas.UseFont(lf);
  ASSERT_TRUE(TextOutA(canvas.dc, 10, 40, "ooo", 3));
  bool struck = false;
  // The search covers only rows above the baseline at 40, where an underline would not be found.
  for (int y = 20; y < 40 && !struck; ++y) {
    bool solid = true;
    for (int x = 10; x < 10 + extent.cx; ++x) solid = solid && canvas.Lit(x, y);
    struck = solid;
  }
  EXPECT_TRUE(struck);
}

TEST(TextOut, ExtentOfArialEightPointAgreesWithFreeTypeOnADC) {
  TextCanvas canvas(10, 10);
  // Eight points at 96 dpi are 10.67 pixels, which MulDiv rounds to 11, the size given to FreeType
  // below.
  canvas.UseFont(MakeLogFont("Arial", -MulDiv(8, 96, 72)));
  // MakeLogFont asks for the Turkish character set, in which byte 0xDD is the dotted capital I,
  // U+0130.
  const char32_t unicode[] = {'o', 'r', 'v', 'S', 'T', 'A', 'T', 0x0130, 'K'};
  SIZE extent;
  ASSERT_TRUE(GetTextExtentPoint32A(canvas.dc, "orvSTAT\xDDK", 9, &extent));
  EXPECT_EQ(extent.cx, FreeTypeAdvanceSum("LiberationSans-Regular.ttf", 11, unicode, 9));
  TEXTMETRICA tm;
  ASSERT_TRUE(GetTextMetricsA(canvas.dc, &tm));
  EXPECT_EQ(extent.cy, tm.tmHeight);
  SIZE older;
  ASSERT_TRUE(GetTextExtentPointA(canvas.dc, "orvSTAT\xDDK", 9, &older));
  EXPECT_EQ(older.cx, extent.cx);
  // Character widths sum to the same.
  INT widths[256];
  ASSERT_TRUE(GetCharWidth32A(canvas.dc, 0, 255, widths));
  int sum = 0;
  // Without the cast to BYTE, 0xDD in a signed char would be -35 and index before the array.
  for (const char* p = "orvSTAT\xDDK"; *p; ++p) sum += widths[static_cast<BYTE>(*p)];
  EXPECT_EQ(sum, extent.cx);
  ABC abc;
  ASSERT_TRUE(GetCharABCWidthsA(canvas.dc, 'H', 'H', &abc));
  // The A and C parts may be negative, so the unsigned abcB is made an int before the three are
  // added up to the advance.
  EXPECT_EQ(abc.abcA + static_cast<int>(abc.abcB) + abc.abcC, widths['H']);
  EXPECT_GT(abc.abcB, 0u);
}

TEST(TextOut, FontHandlesDescribeTheirLogicalFont) {
  LOGFONTA lf = MakeLogFont("Times New Roman", 26);
  lf.lfItalic = 1;
  HFONT font = CreateFontIndirectA(&lf);
  ASSERT_NE(font, nullptr);
  LOGFONTA back;
  EXPECT_EQ(GetObjectA(font, sizeof back, &back), static_cast<int>(sizeof(LOGFONTA)));
  // Comparing raw bytes works because MakeLogFont zeroes the whole structure first, including the
  // bytes after the face name.
  EXPECT_EQ(std::memcmp(&back, &lf, sizeof lf), 0);
  EXPECT_EQ(GetObjectType(font), static_cast<DWORD>(OBJ_FONT));
  EXPECT_TRUE(DeleteObject(font));

  HFONT made = CreateFontA(-13, 0, 900, 900, FW_BOLD, TRUE, FALSE, FALSE, SYMBOL_CHARSET, 0, 0, 0, 0, "Symbol");
  ASSERT_TRUE(GetObjectA(made, sizeof back, &back));
  EXPECT_EQ(back.lfHeight, -13);
  EXPECT_EQ(back.lfEscapement, 900);
  EXPECT_EQ(back.lfWeight, FW_BOLD);
  EXPECT_EQ(back.lfItalic, 1);
  EXPECT_EQ(back.lfCharSet, SYMBOL_CHARSET);
  EXPECT_STREQ(back.lfFaceName, "Symbol");
  DeleteObject(made);

  ASSERT_TRUE(GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof back, &back));
  EXPECT_STREQ(back.lfFaceName, "MS Sans Serif");
  EXPECT_LT(back.lfHeight, 0);
}

TEST(TextOut, TextFaceNamesTheFaceAsThePlatformKnowsIt) {
  struct Case {
    const char* asked;
    const char* reported;
  };
  // Face names match regardless of case, and the reported name has the platform's spelling, not
  // the caller's.
  const Case cases[] = {
      {"arial", "Arial"}, {"Symbol", "Symbol"}, {"Courier New", "Courier New"}, {"DejaVu Serif", "DejaVu Serif"}};
  for (const Case& c : cases) {
    TextCanvas canvas(4, 4);
    canvas.UseFont(MakeLogFont(c.asked, -12));
    char name[LF_FACESIZE];
    int copied = GetTextFaceA(canvas.dc, sizeof name, name);
    EXPECT_STREQ(name, c.reported);
    // The returned count includes the terminating null: "Arial" gives 6.
    EXPECT_EQ(copied, static_cast<int>(std::strlen(c.reported)) + 1);
  }
}

TEST(TextOut, DefaultFontOfANewDCDrawsText) {
  TextCanvas canvas(100, 40);
  TEXTMETRICA tm;
  ASSERT_TRUE(GetTextMetricsA(canvas.dc, &tm));
  // No font was selected, so these are the metrics of the font a new DC starts with.
  EXPECT_EQ(tm.tmHeight, 16);
  EXPECT_EQ(tm.tmWeight, FW_BOLD);
  ASSERT_TRUE(TextOutA(canvas.dc, 2, 2, "Sistem", 6));
  EXPECT_FALSE(canvas.Ink().empty());
}

TEST(TextOut, TextOutsideTheSurfaceOrHugeDrawsSafely) {
  TextCanvas canvas(50, 50);
  canvas.UseFont(MakeLogFont("Arial", -100000));
  ASSERT_TRUE(TextOutA(canvas.dc, -20, 40, "W", 1));
  canvas.UseFont(MakeLogFont("Arial", -20));
  ASSERT_TRUE(TextOutA(canvas.dc, 5000, -5000, "W", 1));
  canvas.Clear();
  // Both values lie within 648 of the ends of the 32-bit range, so conversion to a finer
  // fixed-point unit would overflow in 32 bits.
  for (int x : {2147483000, -2147483000}) {
    for (LONG angle : {0, 450}) {
      canvas.UseFont(MakeLogFont("Arial", -20, angle));
      SetTextAlign(canvas.dc, TA_CENTER | TA_BASELINE);
      ASSERT_TRUE(TextOutA(canvas.dc, x, x, "WWW", 3));
    }
  }
  // No coordinate may wrap round and leave ink on the surface.
  EXPECT_TRUE(canvas.Ink().empty());
  // Covers the smallest sizes, zero, which asks for a default height, and the largest magnitudes
  // of either sign; the width takes the same value.
  for (LONG height : {-1, 0, 1, 2, 0x7FFFFFFF, -0x7FFFFFFF}) {
    LOGFONTA lf = MakeLogFont("Times New Roman", height, 300);
    lf.lfWidth = height;
    canvas.UseFont(lf);
    ASSERT_TRUE(TextOutA(canvas.dc, 10, 10, "Wg", 2));
    TEXTMETRICA tm;
    ASSERT_TRUE(GetTextMetricsA(canvas.dc, &tm));
    EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
  }
  // A negative count and a null DC are reported as failure.
  EXPECT_FALSE(TextOutA(canvas.dc, 0, 0, "W", -1));
  EXPECT_FALSE(TextOutA(nullptr, 0, 0, "W", 1));
}

}  // namespace

namespace {

TEST(TextOut, QuarterTurnsDrawTheUprightPixelsTurned) {
  const char* text = "Aks 12";
  // The text is shorter than 100 pixels and starts at the centre, so no turn pushes any of it off
  // the surface.
  TextCanvas upright(200, 200);
  upright.UseFont(MakeLogFont("Arial", -20));
  SetTextAlign(upright.dc, TA_LEFT | TA_BASELINE);
  ASSERT_TRUE(TextOutA(upright.dc, 100, 100, text, 6));
  for (LONG angle : {900, 1800, 2700}) {
    TextCanvas turned(200, 200);
    turned.UseFont(MakeLogFont("Arial", -20, angle));
    SetTextAlign(turned.dc, TA_LEFT | TA_BASELINE);
    ASSERT_TRUE(TextOutA(turned.dc, 100, 100, text, 6));
    // Turning pixel (x, y) about the corner (100, 100) counter-clockwise by a quarter gives pixel (y', x') with
    // x' = 100 + (y - 100), y' = 100 - (x - 100) - 1.
    std::set<std::pair<int, int>> expected;
    for (auto [x, y] : upright.Ink()) {
      int px = x;
      int py = y;
      // Applies one quarter turn per 900 units. Pixel (110, 95) goes to (95, 89) after one and to
      // (89, 104) after two. Both new coordinates are computed before either old one is
      // overwritten.
      for (LONG a = 0; a < angle; a += 900) {
        int nx = 100 + (py - 100);
        int ny = 100 - (px - 100) - 1;
        px = nx;
        py = ny;
      }
      expected.insert({px, py});
    }
    EXPECT_EQ(turned.Ink(), expected) << angle;
  }
}

}  // namespace

namespace {

TEST(TextOut, CharacterExtraWidensEveryCharacterAndFitCountsWhatFits) {
  TextCanvas canvas(200, 40);
  canvas.UseFont(MakeLogFont("Courier New", -20));
  SIZE plain;
  ASSERT_TRUE(GetTextExtentPoint32A(canvas.dc, "kolon", 5, &plain));
  // The call returns the previous extra, which is 0 on a new DC.
  EXPECT_EQ(SetTextCharacterExtra(canvas.dc, 3), 0);
  SIZE wide;
  ASSERT_TRUE(GetTextExtentPoint32A(canvas.dc, "kolon", 5, &wide));
  // The extra follows the last character too: 5 * 3 = 15, not 12.
  EXPECT_EQ(wide.cx, plain.cx + 15);
  EXPECT_EQ(GetTextCharacterExtra(canvas.dc), 3);
  // The setting stays on the DC and would widen the measurements below.
  SetTextCharacterExtra(canvas.dc, 0);

  // A fixed-pitch face: every character is one advance, so the fit is plain arithmetic.
  int advance = plain.cx / 5;
  int fit = -1;
  INT partial[5];
  SIZE size;
  // The limit is one pixel more than three characters need: with an advance of 12 it is 37, where
  // three take 36 and a fourth would need 48.
  ASSERT_TRUE(GetTextExtentExPointA(canvas.dc, "kolon", 5, 3 * advance + 1, &fit, partial, &size));
  EXPECT_EQ(fit, 3);
  // The running widths are expected for all five characters, beyond the three that fit, and the
  // size is that of the whole string.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(partial[i], (i + 1) * advance);
  EXPECT_EQ(size.cx, plain.cx);
}

}  // namespace
