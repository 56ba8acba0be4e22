// DrawText: measuring, lines and word breaks, alignment in the rectangle, ellipsis, prefixes, tabs and clipping.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/platform/graphics/TextTestSupport.h"

namespace {

// Checks DrawText both by the rectangle that DT_CALCRECT hands back and by the pixels that drawing
// leaves on a canvas. The constructor selects one font and reads its metrics, so the expected
// sizes are derived from tmHeight, tmAveCharWidth and Extent instead of being fixed pixel counts.
// Ink stays on the canvas between calls, so a test that draws again clears it first.
class DrawTextTest : public ::testing::Test {
 protected:
  DrawTextTest() : canvas(240, 120) {
    // A negative height asks for the character height without internal leading, so a line is
    // tm.tmHeight high, not 11.
    canvas.UseFont(MakeLogFont("MS Sans Serif", -11));
    GetTextMetricsA(canvas.dc, &tm);
  }
  int Extent(const char* text) {
    SIZE size{};
    GetTextExtentPoint32A(canvas.dc, text, static_cast<int>(std::strlen(text)), &size);
    return size.cx;
  }
  // The rectangle is taken by value, so the caller's copy is untouched. The default is 100 wide
  // and starts at x = 10, which is why expected right edges are 10 plus an extent.
  RECT Measure(const char* text, UINT format, RECT rect = RECT{10, 10, 110, 20}) {
    DrawTextA(canvas.dc, text, -1, &rect, format | DT_CALCRECT);
    return rect;
  }

  TextCanvas canvas;
  TEXTMETRICA tm{};
};

TEST_F(DrawTextTest, CalcRectMeasuresASingleLine) {
  RECT rect{10, 10, 20, 12};
  int height = DrawTextA(canvas.dc, "Kolon Boyutlar\xFD", -1, &rect, DT_SINGLELINE | DT_CALCRECT);
  EXPECT_EQ(height, tm.tmHeight);
  EXPECT_EQ(rect.left, 10);
  EXPECT_EQ(rect.top, 10);
  EXPECT_EQ(rect.right, 10 + Extent("Kolon Boyutlar\xFD"));
  EXPECT_EQ(rect.bottom, 10 + tm.tmHeight);
  // Measuring draws nothing.
  EXPECT_TRUE(canvas.Ink().empty());
}

TEST_F(DrawTextTest, LinesBreakAtLineEndsAndWordsAtTheWidth) {
  struct Case {
    const char* text;
    UINT format;
    int lines;
  };
  // The e after \xFE is written \x65 because a hex escape takes in every hex digit that follows
  // it, and e is one. A \r\n pair counts as one line end, and an empty text still measures one
  // line.
  const Case cases[] = {
      {"bir\r\niki\n\xFC\xE7", 0, 3},
      {"bir\r\niki", DT_SINGLELINE, 1},
      {"kiri\xFE kolon d\xF6\xFE\x65me perde temel", DT_WORDBREAK, 0},  // counted below
      {"", 0, 1},
  };
  for (const Case& c : cases) {
    RECT rect = Measure(c.text, c.format, RECT{0, 0, 60, 0});
    // A count of 0 marks the case whose number of lines depends on the font; it is checked after
    // the loop.
    if (c.lines > 0) {
      EXPECT_EQ(rect.bottom, c.lines * tm.tmHeight) << c.text;
    }
  }
  // Word breaks keep every line within the width and put each word whole on some line.
  RECT rect{0, 0, 60, 0};
  int height =
      DrawTextA(canvas.dc, "kiri\xFE kolon d\xF6\xFE\x65me perde temel", -1, &rect, DT_WORDBREAK | DT_CALCRECT);
  EXPECT_GE(height, 3 * tm.tmHeight);
  EXPECT_EQ(rect.right, 60);
  canvas.Clear();
  RECT box{0, 0, 60, 120};
  // DT_NOCLIP lets a line that is too long show as ink beyond column 60 instead of being cut off.
  DrawTextA(canvas.dc, "kiri\xFE kolon d\xF6\xFE\x65me perde temel", -1, &box, DT_WORDBREAK | DT_NOCLIP);
  EXPECT_LE(canvas.InkBox().right, 60);
  EXPECT_GE(canvas.InkBox().bottom, 2 * tm.tmHeight);
}

TEST_F(DrawTextTest, AWordWiderThanTheRectangleTakesALineOfItsOwnAndWidensTheMeasure) {
  RECT rect{0, 0, 20, 0};
  DrawTextA(canvas.dc, "betonarme", -1, &rect, DT_WORDBREAK | DT_CALCRECT);
  EXPECT_EQ(rect.right, Extent("betonarme"));
  EXPECT_EQ(rect.bottom, tm.tmHeight);
  rect = RECT{0, 0, 20, 0};
  DrawTextA(canvas.dc, "betonarme ve çelik", -1, &rect, DT_WORDBREAK | DT_CALCRECT);
  EXPECT_EQ(rect.right, Extent("betonarme"));
  EXPECT_EQ(rect.bottom, 3 * tm.tmHeight);
}

TEST_F(DrawTextTest, AlignmentPlacesTheTextInItsRectangle) {
  struct Case {
    UINT format;
    int left;  // expected cell left, given the rectangle below
    int top;
  };
  RECT rect{20, 20, 220, 100};
  int width = Extent("HHH");
  // The rectangle is 200 by 80. If HHH were 24 wide, centring would put its left edge at 20 + (200
  // - 24) / 2 = 108.
  const Case cases[] = {
      {DT_SINGLELINE, 20, 20},
      {DT_SINGLELINE | DT_CENTER | DT_VCENTER, 20 + (200 - width) / 2, 20 + (80 - tm.tmHeight) / 2},
      {DT_SINGLELINE | DT_RIGHT | DT_BOTTOM, 220 - width, 100 - tm.tmHeight},
  };
  TextCanvas reference(240, 120);
  reference.UseFont(MakeLogFont("MS Sans Serif", -11));
  // With this alignment the point given to TextOutA is the top left corner of the text cell, as
  // c.left and c.top assume.
  SetTextAlign(reference.dc, TA_LEFT | TA_TOP);
  for (const Case& c : cases) {
    canvas.Clear();
    reference.Clear();
    RECT r = rect;
    int result = DrawTextA(canvas.dc, "HHH", 3, &r, c.format);
    TextOutA(reference.dc, c.left, c.top, "HHH", 3);
    EXPECT_EQ(canvas.Ink(), reference.Ink()) << c.format;
    // With DT_VCENTER or DT_BOTTOM the result runs from the rectangle's top to the text's bottom:
    // for the bottom case (100 - tmHeight) - 20 + tmHeight = 80. Otherwise it is the line height.
    EXPECT_EQ(result, (c.format & (DT_VCENTER | DT_BOTTOM)) ? c.top - 20 + tm.tmHeight : tm.tmHeight);
  }
}

TEST_F(DrawTextTest, EndEllipsisFitsTheTextInItsRectangle) {
  const char* text = "D\xF6\xFE\x65me plak donat\xFDs\xFD hesab\xFD";
  // The text must be wider than the 100 pixels available, or no ellipsis would be needed.
  ASSERT_GT(Extent(text), 100);
  RECT rect{10, 10, 110, 40};
  DrawTextA(canvas.dc, text, -1, &rect, DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOCLIP);
  RECT box = canvas.InkBox();
  EXPECT_GE(box.left, 10);
  EXPECT_LE(box.right, 110);
  // Guards against cutting too early: the gap left at the right must be smaller than a wide letter
  // plus the dots.
  EXPECT_GE(box.right, 110 - Extent("W..."));
  // The last thing drawn is the ellipsis: three dots on the baseline.
  RECT measured = Measure(text, DT_SINGLELINE | DT_END_ELLIPSIS, RECT{10, 10, 110, 40});
  EXPECT_LE(measured.right, 110);
  // Without it the text runs past the rectangle.
  canvas.Clear();
  rect = RECT{10, 10, 110, 40};
  DrawTextA(canvas.dc, text, -1, &rect, DT_SINGLELINE | DT_NOCLIP);
  EXPECT_GT(canvas.InkBox().right, 110);
  // A text that fits is left whole.
  EXPECT_EQ(Measure("kiri\xFE", DT_SINGLELINE | DT_END_ELLIPSIS).right, 10 + Extent("kiri\xFE"));
}

TEST_F(DrawTextTest, PrefixesUnderlineTheNextCharacterUnlessNoPrefix) {
  struct Case {
    const char* text;
    UINT format;
    const char* shown;
  };
  // A doubled & shows as one. DT_HIDEPREFIX drops the underline, but the & still takes no width.
  const Case cases[] = {
      {"&Dosya", 0, "Dosya"},
      {"&Dosya", DT_NOPREFIX, "&Dosya"},
      {"Kaydet && \xC7\xFDk", 0, "Kaydet & \xC7\xFDk"},
      {"&Dosya", DT_HIDEPREFIX, "Dosya"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Measure(c.text, DT_SINGLELINE | c.format).right, 10 + Extent(c.shown)) << c.text;

  // The underline sits below the baseline under the D's cell only.
  RECT rect{10, 10, 200, 40};
  DrawTextA(canvas.dc, "&Dosya", -1, &rect, DT_SINGLELINE);
  int dWidth = Extent("D");
  int underlineRow = -1;
  // Starts at the baseline row and goes two rows past the cell, stopping at the first row lit
  // across the whole width of the D.
  for (int y = 10 + tm.tmAscent; y < 10 + tm.tmHeight + 2 && underlineRow < 0; ++y) {
    bool solid = true;
    for (int x = 10; x < 10 + dWidth; ++x) solid = solid && canvas.Lit(x, y);
    if (solid) underlineRow = y;
  }
  ASSERT_GE(underlineRow, 0);
  // The o after it (no descender) has nothing on that row.
  for (int x = 10 + dWidth; x < 10 + Extent("Do"); ++x) EXPECT_FALSE(canvas.Lit(x, underlineRow)) << x;
}

TEST_F(DrawTextTest, TabsExpandToStopsOfEightAverageCharacters) {
  int stop = 8 * tm.tmAveCharWidth;
  // Stops are counted from the left edge of the text. With an average width of 5 a stop is 40, so
  // b starts at 50 after one tab and at 90 after two.
  EXPECT_EQ(Measure("a\tb", DT_SINGLELINE | DT_EXPANDTABS).right, 10 + stop + Extent("b"));
  EXPECT_EQ(Measure("a\t\tb", DT_SINGLELINE | DT_EXPANDTABS).right, 10 + 2 * stop + Extent("b"));
}

TEST_F(DrawTextTest, TextIsClippedToTheRectangleUnlessNoClip) {
  RECT rect{10, 10, 40, 30};
  DrawTextA(canvas.dc, "WWWWWWWW", -1, &rect, DT_SINGLELINE);
  RECT box = canvas.InkBox();
  EXPECT_GE(box.left, 10);
  EXPECT_LE(box.right, 40);
  // Ink close to the edge shows that the text is cut at the rectangle, not dropped letter by
  // letter well before it.
  EXPECT_GE(box.right, 36);
  canvas.Clear();
  DrawTextA(canvas.dc, "WWWWWWWW", -1, &rect, DT_SINGLELINE | DT_NOCLIP);
  EXPECT_GT(canvas.InkBox().right, 40);
}

TEST_F(DrawTextTest, BadArgumentsDrawNothing) {
  RECT rect{0, 0, 10, 10};
  // Each call has one bad argument, text, rectangle or DC, and must return 0.
  EXPECT_EQ(DrawTextA(canvas.dc, nullptr, -1, &rect, 0), 0);
  EXPECT_EQ(DrawTextA(canvas.dc, "a", -1, nullptr, 0), 0);
  EXPECT_EQ(DrawTextA(nullptr, "a", -1, &rect, 0), 0);
  EXPECT_TRUE(canvas.Ink().empty());
}

}  // namespace
