// Glyph outlines in the system's buffer layout: contours, curve records, metrics and bitmaps.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/graphics/GlyphOutline.h"
#include "tests/platform/graphics/TextTestSupport.h"

namespace {

// Checks glyph outlines in GDI's buffer formats, through GlyphOutlineOf on a realised font and
// through GetGlyphOutlineA on a device context. Data is fetched in two steps: a call with a null
// buffer returns the size, and a second one fills a buffer of that size, which NativeOutline
// wraps. ParseNative then reduces the bytes to counts per contour, to be compared with known
// letter shapes. FIXED puts the fraction first, so {0, 1} in this identity matrix is 1.0.
const MAT2 kIdentity = {{0, 1}, {0, 0}, {0, 0}, {0, 1}};

// lines and splines count curve records, not segments, while points adds up the points stored in
// the records plus the start point from the header.
struct ParsedContour {
  DWORD type;
  int lines = 0;
  int splines = 0;
  int points = 1;  // the start
};

// Walks a native outline buffer record by record, checking that every size adds up.
std::vector<ParsedContour> ParseNative(const std::vector<BYTE>& buffer) {
  std::vector<ParsedContour> contours;
  size_t at = 0;
  while (at < buffer.size()) {
    TTPOLYGONHEADER header;
    // The bytes are copied into a struct because a position within a byte buffer has no guaranteed
    // alignment for a direct cast.
    std::memcpy(&header, buffer.data() + at, sizeof header);
    EXPECT_GE(header.cb, sizeof header);
    EXPECT_LE(at + header.cb, buffer.size());
    ParsedContour contour;
    contour.type = header.dwType;
    size_t curve = at + sizeof header;
    while (curve < at + header.cb) {
      WORD type = 0;
      WORD count = 0;
      std::memcpy(&type, buffer.data() + curve, 2);
      std::memcpy(&count, buffer.data() + curve + 2, 2);
      EXPECT_GT(count, 0);
      if (type == TT_PRIM_LINE) ++contour.lines;
      if (type == TT_PRIM_QSPLINE) ++contour.splines;
      contour.points += count;
      // A curve record is two WORDs followed by count points of 8 bytes, two FIXED values each.
      // With 3 points it takes 4 + 24 = 28 bytes.
      curve += 4 + 8u * count;
    }
    // cb includes the header and the contour's curve records, so the last record must end exactly
    // where the next header begins.
    EXPECT_EQ(curve, at + header.cb);
    contours.push_back(contour);
    at += header.cb;
  }
  return contours;
}

std::vector<BYTE> NativeOutline(CFontRealization& font, BYTE ch, GLYPHMETRICS* gm, UINT format = GGO_NATIVE) {
  DWORD size = GlyphOutlineOf(font, ch, format, gm, 0, nullptr, &kIdentity);
  EXPECT_NE(size, GDI_ERROR);
  // GDI_ERROR is the largest DWORD; used as a size it would ask for almost 4 GB. The failure is
  // already recorded, and an empty buffer parses to no contours.
  if (size == GDI_ERROR) return {};
  std::vector<BYTE> buffer(size);
  EXPECT_EQ(GlyphOutlineOf(font, ch, format, gm, size, buffer.data(), &kIdentity), size);
  return buffer;
}

TEST(GlyphOutline, ContoursOfLettersWithHolesAndDots) {
  struct Case {
    const char* face;
    BYTE ch;
    size_t contours;
  };
  const Case cases[] = {
      {"Arial", 'O', 2},
      {"Arial", 0xDD, 2},
      {"Arial", 'I', 1},
      {"Arial", 'B', 3},
      {"Arial", 'i', 2},
      {"Times New Roman", 'O', 2},
      {"Times New Roman", 0xDD, 2},
      {"Symbol", 'O', 2},
  };
  for (const Case& c : cases) {
    auto font = CFontRealization::For(MakeLogFont(c.face, -100));
    ASSERT_TRUE(font);
    GLYPHMETRICS gm;
    std::vector<ParsedContour> contours = ParseNative(NativeOutline(*font, c.ch, &gm));
    EXPECT_EQ(contours.size(), c.contours) << c.face << " " << int(c.ch);
    for (const ParsedContour& contour : contours) EXPECT_EQ(contour.type, static_cast<DWORD>(TT_POLYGON_TYPE));
  }
}

TEST(GlyphOutline, RoundLettersAreQuadraticSplinesAndSquareOnesLines) {
  auto font = CFontRealization::For(MakeLogFont("Arial", -100));
  ASSERT_TRUE(font);
  GLYPHMETRICS gm;
  for (const ParsedContour& c : ParseNative(NativeOutline(*font, 'O', &gm))) EXPECT_GT(c.splines, 0);
  for (const ParsedContour& c : ParseNative(NativeOutline(*font, 'I', &gm))) {
    EXPECT_GT(c.lines, 0);
    EXPECT_EQ(c.splines, 0);
  }
}

TEST(GlyphOutline, MetricsMatchTheBitmapAndTheAdvance) {
  auto font = CFontRealization::For(MakeLogFont("Arial", -40));
  ASSERT_TRUE(font);
  GLYPHMETRICS gm;
  DWORD size = GlyphOutlineOf(*font, 'H', GGO_BITMAP, &gm, 0, nullptr, &kIdentity);
  ASSERT_NE(size, GDI_ERROR);
  // Bitmap rows are padded to 32 bits: a width of 29 gives 60 / 32 * 4 = 4 bytes, a width of 33
  // gives 64 / 32 * 4 = 8.
  EXPECT_EQ(size, (gm.gmBlackBoxX + 31) / 32 * 4 * gm.gmBlackBoxY);
  EXPECT_EQ(gm.gmCellIncX, font->Advance('H'));
  EXPECT_EQ(gm.gmCellIncY, 0);
  // An H stands on the baseline, as tall as the capitals.
  EXPECT_GT(gm.gmptGlyphOrigin.y, 0);
  // The origin's y is the top of the box above the baseline. It equals the height only if the
  // lowest row rests on the baseline.
  EXPECT_EQ(static_cast<LONG>(gm.gmBlackBoxY), gm.gmptGlyphOrigin.y);
  std::vector<BYTE> bits(size);
  ASSERT_EQ(GlyphOutlineOf(*font, 'H', GGO_BITMAP, &gm, size, bits.data(), &kIdentity), size);
  // The left stem fills the first column from top to bottom.
  DWORD pitch = (gm.gmBlackBoxX + 31) / 32 * 4;
  for (UINT y = 0; y < gm.gmBlackBoxY; ++y) EXPECT_TRUE(bits[y * pitch] & 0x80) << y;
  // Too small a buffer fails; the metrics alone succeed.
  EXPECT_EQ(GlyphOutlineOf(*font, 'H', GGO_BITMAP, &gm, size - 1, bits.data(), &kIdentity), GDI_ERROR);
  EXPECT_NE(GlyphOutlineOf(*font, 'H', GGO_METRICS, &gm, 0, nullptr, &kIdentity), GDI_ERROR);
}

TEST(GlyphOutline, MatrixTurnsTheOutline) {
  auto font = CFontRealization::For(MakeLogFont("Arial", -40));
  ASSERT_TRUE(font);
  GLYPHMETRICS upright;
  GLYPHMETRICS turned;
  ASSERT_NE(GlyphOutlineOf(*font, 'l', GGO_METRICS, &upright, 0, nullptr, &kIdentity), GDI_ERROR);
  // A quarter turn counter-clockwise: x' = -y, y' = x.
  MAT2 quarter = {{0, 0}, {0, 1}, {0, -1}, {0, 0}};
  ASSERT_NE(GlyphOutlineOf(*font, 'l', GGO_METRICS, &turned, 0, nullptr, &quarter), GDI_ERROR);
  // The l is much taller than wide, so an outline left unturned would fail here. The advance turns
  // with the glyph and moves from x to y.
  EXPECT_EQ(turned.gmBlackBoxX, upright.gmBlackBoxY);
  EXPECT_EQ(turned.gmBlackBoxY, upright.gmBlackBoxX);
  EXPECT_EQ(turned.gmCellIncX, 0);
  EXPECT_EQ(turned.gmCellIncY, upright.gmCellIncX);
}

TEST(GlyphOutline, SpaceHasNoOutlineButAnAdvance) {
  auto font = CFontRealization::For(MakeLogFont("Arial", -40));
  ASSERT_TRUE(font);
  GLYPHMETRICS gm;
  // 0 is a success with nothing to store, unlike GDI_ERROR, and the metrics are still filled in.
  EXPECT_EQ(GlyphOutlineOf(*font, ' ', GGO_NATIVE, &gm, 0, nullptr, &kIdentity), 0u);
  EXPECT_EQ(GlyphOutlineOf(*font, ' ', GGO_BITMAP, &gm, 0, nullptr, &kIdentity), 0u);
  EXPECT_EQ(gm.gmCellIncX, font->Advance(' '));
  EXPECT_GT(gm.gmCellIncX, 0);
}

TEST(GlyphOutline, BezierFormRaisesEveryQuadraticPieceToACubic) {
  auto font = CFontRealization::For(MakeLogFont("Arial", -100));
  ASSERT_TRUE(font);
  GLYPHMETRICS gm;
  std::vector<BYTE> buffer = NativeOutline(*font, 'O', &gm, GGO_BEZIER);
  size_t at = 0;
  int cubics = 0;
  while (at < buffer.size()) {
    TTPOLYGONHEADER header;
    std::memcpy(&header, buffer.data() + at, sizeof header);
    for (size_t curve = at + sizeof header; curve < at + header.cb;) {
      WORD type = 0;
      WORD count = 0;
      std::memcpy(&type, buffer.data() + curve, 2);
      std::memcpy(&count, buffer.data() + curve + 2, 2);
      EXPECT_NE(type, TT_PRIM_QSPLINE);
      if (type == TT_PRIM_CSPLINE) {
        // A cubic takes three stored points, two controls and an end, and starts where the
        // previous piece ended. Two cubics therefore make a count of 6.
        EXPECT_EQ(count % 3, 0);
        ++cubics;
      }
      curve += 4 + 8u * count;
    }
    at += header.cb;
  }
  EXPECT_GT(cubics, 0);
}

TEST(GlyphOutline, FixedPointKeepsFractionAndSign) {
  for (double v : {0.0, 1.0, -1.0, 0.5, -0.25, 123.75, -2.5}) EXPECT_DOUBLE_EQ(DoubleFromFixed(FixedFromDouble(v)), v);
  FIXED half = FixedFromDouble(-0.5);
  // The fraction is unsigned, so a negative number is stored as the next lower whole number plus a
  // positive part: -1 + 0x8000 / 65536 = -0.5.
  EXPECT_EQ(half.value, -1);
  EXPECT_EQ(half.fract, 0x8000);
}

}  // namespace

namespace {

TEST(GlyphOutline, ComesFromTheFontSelectedIntoTheDC) {
  TextCanvas canvas(4, 4);
  canvas.UseFont(MakeLogFont("Arial", -100));
  struct Case {
    UINT ch;
    size_t contours;
  };
  for (const Case& c : {Case{'O', 2}, Case{0xDD, 2}, Case{'l', 1}}) {
    GLYPHMETRICS gm;
    DWORD size = GetGlyphOutlineA(canvas.dc, c.ch, GGO_NATIVE, &gm, 0, nullptr, &kIdentity);
    ASSERT_NE(size, GDI_ERROR);
    std::vector<BYTE> buffer(size);
    ASSERT_EQ(GetGlyphOutlineA(canvas.dc, c.ch, GGO_NATIVE, &gm, size, buffer.data(), &kIdentity), size);
    EXPECT_EQ(ParseNative(buffer).size(), c.contours) << c.ch;
  }
  GLYPHMETRICS gm;
  EXPECT_EQ(GetGlyphOutlineA(canvas.dc, 'O', GGO_NATIVE, &gm, 0, nullptr, nullptr), GDI_ERROR);
  EXPECT_EQ(GetGlyphOutlineA(nullptr, 'O', GGO_NATIVE, &gm, 0, nullptr, &kIdentity), GDI_ERROR);
  // 0x130 is the code point of the dotted capital I, not its byte 0xDD. It does not fit in one
  // byte, so the call must fail instead of using the low byte.
  EXPECT_EQ(GetGlyphOutlineA(canvas.dc, 0x130, GGO_NATIVE, &gm, 0, nullptr, &kIdentity), GDI_ERROR);
}

}  // namespace
