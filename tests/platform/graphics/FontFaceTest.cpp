// Face choice, metrics, advances and the byte-to-glyph mappings of realised fonts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/graphics/FontLibrary.h"
#include "platform/graphics/FontRealization.h"
#include "platform/graphics/MulDiv.h"
#include "platform/graphics/SymbolEncoding.h"
#include "tests/platform/graphics/TextTestSupport.h"

namespace {

// Checks which font file a LOGFONTA leads to and what the realised font then reports. The choice
// tests ask CFontLibrary and compare file names; the others go through CFontRealization::For and
// read metrics, advances, glyph indices or rendered bits. Several expectations come from outside
// the font under test, such as FreeType's own advances and character map or the stated average
// widths. The Liberation and DejaVu files have to be installed for the file names and widths to
// hold.
TEST(FontFace, WindowsFacesMapToTheirMetricCompatibleFaces) {
  struct Case {
    const char* face;
    BYTE charSet;
    const char* file;
  };
  // Names match without regard to case, and an unknown one falls back to Liberation Sans. Either
  // the face name or the character set is enough to ask for symbols: Arial with SYMBOL_CHARSET and
  // Symbol with ANSI_CHARSET both end at DejaVu Sans.
  const Case cases[] = {
      {"Times New Roman", TURKISH_CHARSET, "LiberationSerif-Regular.ttf"},
      {"Arial", ANSI_CHARSET, "LiberationSans-Regular.ttf"},
      {"arial", DEFAULT_CHARSET, "LiberationSans-Regular.ttf"},
      {"Courier New", TURKISH_CHARSET, "LiberationMono-Regular.ttf"},
      {"MS Sans Serif", ANSI_CHARSET, "LiberationSans-Regular.ttf"},
      {"MS Serif", ANSI_CHARSET, "LiberationSerif-Regular.ttf"},
      {"No Such Face", TURKISH_CHARSET, "LiberationSans-Regular.ttf"},
      {"", TURKISH_CHARSET, "LiberationSans-Regular.ttf"},
      {"Symbol", SYMBOL_CHARSET, "DejaVuSans.ttf"},
      {"Symbol", ANSI_CHARSET, "DejaVuSans.ttf"},
      {"Arial", SYMBOL_CHARSET, "DejaVuSans.ttf"},
  };
  for (const Case& c : cases) {
    LOGFONTA lf = MakeLogFont(c.face, -12);
    lf.lfCharSet = c.charSet;
    FontFaceChoice choice = CFontLibrary::Instance().Choose(lf);
    ASSERT_TRUE(choice.file) << c.face;
    EXPECT_EQ(FileNameOf(*choice.file), c.file) << c.face;
  }
}

TEST(FontFace, WeightAndItalicChooseTheFacesStyle) {
  LOGFONTA lf = MakeLogFont("Arial", -12);
  lf.lfWeight = FW_BOLD;
  lf.lfItalic = 1;
  FontFaceChoice choice = CFontLibrary::Instance().Choose(lf);
  ASSERT_TRUE(choice.file);
  EXPECT_EQ(FileNameOf(*choice.file), "LiberationSans-BoldItalic.ttf");
  // The chosen file is already bold and italic, so synthesis on top of it would thicken and slant
  // the letters twice.
  EXPECT_FALSE(choice.syntheticBold);
  EXPECT_FALSE(choice.syntheticItalic);
}

TEST(FontFace, MetricsArePositiveAndTheCellIsAscentPlusDescent) {
  for (const char* face : {"Arial", "Times New Roman", "Courier New", "Symbol", "MS Sans Serif"}) {
    for (LONG height : {-8, -11, -13, -26, -100, 10, 16, 40}) {
      auto font = CFontRealization::For(MakeLogFont(face, height));
      ASSERT_TRUE(font) << face;
      const TEXTMETRICA& tm = font->Metrics();
      EXPECT_GT(tm.tmAscent, 0) << face << " " << height;
      EXPECT_GT(tm.tmDescent, 0) << face << " " << height;
      EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight) << face << " " << height;
      EXPECT_GE(tm.tmInternalLeading, 0) << face << " " << height;
      EXPECT_GT(tm.tmAveCharWidth, 0) << face << " " << height;
      EXPECT_GE(tm.tmMaxCharWidth, tm.tmAveCharWidth) << face << " " << height;
      // The sign of the height decides what it measures. 16 asks for a cell of 16 pixels, so
      // tmHeight is 16; -13 asks for an em of 13 pixels, so tmHeight less the internal leading is
      // 13.
      if (height > 0) {
        EXPECT_EQ(tm.tmHeight, height) << face;
      } else {
        EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, -height) << face;
      }
    }
  }
}

TEST(FontFace, ExtentOfArialEightPointAgreesWithFreeTypesAdvances) {
  const int height = -MulDiv(8, 96, 72);
  // 8 * 96 / 72 is 10.67, rounded to 11. The reference sum below is taken at the same 11 pixels,
  // so both sizes have to change together.
  ASSERT_EQ(height, -11);
  auto font = CFontRealization::For(MakeLogFont("Arial", height));
  ASSERT_TRUE(font);
  // "orvSTATİK" with İ as U+0130: each advance straight from FreeType at 11 pixels an em.
  const char text[] = "orvSTAT\xDDK";
  // Matches text position by position; byte 0xDD is U+0130 in the Turkish code page. The 9 in the
  // next call is the length of this array.
  const char32_t unicode[] = {'o', 'r', 'v', 'S', 'T', 'A', 'T', 0x0130, 'K'};
  int sum = FreeTypeAdvanceSum("LiberationSans-Regular.ttf", 11, unicode, 9);
  int ours = 0;
  for (size_t i = 0; i < std::strlen(text); ++i) ours += font->Advance(static_cast<BYTE>(text[i]));
  // Two sums of zero would also be equal, so the reference must first show a plausible width.
  EXPECT_GT(sum, 30);
  EXPECT_EQ(ours, sum);
}

TEST(FontFace, SymbolFontShowsGreekAndTheDiameterSign) {
  EXPECT_EQ(SymbolToUnicode('F'), 0x03A6u);
  EXPECT_EQ(SymbolToUnicode('f'), 0x03C6u);
  EXPECT_EQ(SymbolToUnicode('a'), 0x03B1u);
  EXPECT_EQ(SymbolToUnicode(0xC6), 0x2205u);
  EXPECT_EQ(SymbolToUnicode(0xB0), 0x00B0u);
  EXPECT_EQ(SymbolToUnicode('1'), static_cast<char32_t>('1'));
  // Zero marks a byte without a character, and the loop below relies on it to skip such bytes.
  EXPECT_EQ(SymbolToUnicode(0x80), 0u);
  auto symbol = CFontRealization::For(MakeLogFont("Symbol", -20));
  ASSERT_TRUE(symbol);
  // Every defined byte has a glyph in the face that draws the Symbol font.
  for (int b = 0x20; b < 0x100; ++b) {
    if (SymbolToUnicode(static_cast<BYTE>(b)) != 0) {
      EXPECT_NE(symbol->GlyphOf(static_cast<BYTE>(b)), 0u) << std::hex << b;
    }
  }
}

TEST(FontFace, TurkishLettersFindTheirGlyphs) {
  auto font = CFontRealization::For(MakeLogFont("Times New Roman", -20));
  ASSERT_TRUE(font);
  const char* letters = "\xD0\xDD\xDE\xF0\xFD\xFE\x80";
  // One entry for each byte of letters, in the same order, since the loop runs to the string's
  // terminator. The last pair is byte 0x80 and the euro sign.
  const char32_t unicode[] = {0x011E, 0x0130, 0x015E, 0x011F, 0x0131, 0x015F, 0x20AC};
  for (int i = 0; letters[i] != 0; ++i) {
    EXPECT_EQ(font->CharOf(static_cast<BYTE>(letters[i])), unicode[i]);
    EXPECT_EQ(font->GlyphOf(static_cast<BYTE>(letters[i])), FT_Get_Char_Index(FaceOf(*font), unicode[i]));
    // Index 0 is the missing glyph. If the face lacked the letter, both sides of the comparison
    // above would be 0 and agree, so that case is ruled out here.
    EXPECT_NE(font->GlyphOf(static_cast<BYTE>(letters[i])), 0u);
  }
}

}  // namespace

namespace {

TEST(FontFace, AverageWidthIsTheWindowsFacesOwn) {
  // At 2048 pixels an em the average width is in the faces' units: Arial states 904, Times New Roman 821 and
  // Courier New 1229, which the metric-compatible faces reproduce from their advances.
  struct Case {
    const char* face;
    LONG units;
  };
  const Case cases[] = {{"Arial", 904}, {"Times New Roman", 821}, {"Courier New", 1229}};
  for (const Case& c : cases) {
    auto font = CFontRealization::For(MakeLogFont(c.face, -2048));
    ASSERT_TRUE(font);
    EXPECT_NEAR(font->Metrics().tmAveCharWidth, c.units, 3) << c.face;
  }
  auto small = CFontRealization::For(MakeLogFont("Arial", -11));
  ASSERT_TRUE(small);
  // 904 / 2048 * 11 is 4.86, which rounds to 5; cutting off the fraction would give 4.
  EXPECT_EQ(small->Metrics().tmAveCharWidth, 5);
}

}  // namespace

namespace {

TEST(FontFace, CarriageReturnIsABlankAsWideAsTheSpace) {
  for (const char* face : {"Arial", "Times New Roman", "Courier New"}) {
    auto font = CFontRealization::For(MakeLogFont(face, -20));
    ASSERT_TRUE(font);
    EXPECT_EQ(font->Advance('\r'), font->Advance(' ')) << face;
    GlyphBits bits;
    // Rendering a blank must succeed and yield an empty bitmap. The product is tested because
    // either dimension may be the one that is zero.
    ASSERT_TRUE(font->Render(font->GlyphOf('\r'), 0, 0, 0, &bits));
    EXPECT_EQ(bits.width * bits.height, 0) << face;
  }
}

}  // namespace
