// Text items: the box of a text by its alignments, the bubble centring of a short name, and the width against the
// font file's own advances.
#include "model/TextItem.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

TEST(TextItem, CentringSharesThreeHalvesOfTheHeightAndLowersTheBaseline) {
  struct Case {
    const char* text;
    int32_t length;
    double angle;
    double height, x, y;
  };
  // "12" at height 1: three halves over two characters; the baseline 1/2.15 of the new height below the centre.
  const Case cases[] = {
      {"12", -1, 0, 0.75, 0, -0.75 / 2.15},
      {"A", -1, 0, 1.5, 0, -1.5 / 2.15},
      {"ABC", 2, 0, 0.75, 0, -0.75 / 2.15},  // the length field counts, not the text
      {"12", -1, 90, 0.75, 0.375, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TextItem item;
    InitTextItem(item);
    item.text = c.text;
    item.length = c.length;
    item.angle = c.angle;
    item.height = 1;
    CenterTextItem(item);
    EXPECT_DOUBLE_EQ(item.height, c.height);
    EXPECT_EQ(item.horizontalAlign, TEXT_ALIGN_CENTRE);
    EXPECT_EQ(item.verticalAlign, TEXT_ALIGN_BASELINE);
    EXPECT_NEAR(item.x, c.x, 1e-9);
    EXPECT_NEAR(item.y, c.y, 1e-9);
  }
}

// The sum of the hinted advances of the characters in the font file at `ppem` pixels an em, taken from FreeType
// directly; -1 when the file cannot be opened.
int FreeTypeAdvanceSum(const std::string& path, int ppem, const char* text) {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) return -1;
  FT_Face face = nullptr;
  int sum = -1;
  if (FT_New_Face(library, path.c_str(), 0, &face) == 0) {
    FT_Set_Pixel_Sizes(face, 0, ppem);
    sum = 0;
    for (const char* c = text; *c; ++c) {
      const FT_UInt glyph = FT_Get_Char_Index(face, static_cast<unsigned char>(*c));
      FT_Load_Glyph(face, glyph, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_MONO);
      sum += static_cast<int>((face->glyph->advance.x + 32) >> 6);
    }
    FT_Done_Face(face);
  }
  FT_Done_FreeType(library);
  return sum;
}

TEST(TextItem, WidthIsTheFontFilesAdvancesAtAnEmOf133UnitsPerHundred) {
  // The default face, Times New Roman, is drawn by its metric twin Liberation Serif.
  const int advances =
      FreeTypeAdvanceSum("/usr/share/fonts/truetype/liberation/LiberationSerif-Regular.ttf", 133, "Kolon S12");
  ASSERT_GT(advances, 300);
  LOGFONT font;
  InitDefaultLogFont(font);
  EXPECT_DOUBLE_EQ(MeasureTextWidth("Kolon S12", -1, font, 1.0, 0), advances / 100.0);
  EXPECT_DOUBLE_EQ(MeasureTextWidth("Kolon S12", -1, font, 0.3, 0), advances * 0.3 / 100.0);
}

TEST(TextItem, CornersFollowTheAlignmentsAndTheAngle) {
  TextItem base;
  InitTextItem(base);
  base.text = "12";
  base.x = 2;
  base.y = 3;
  base.height = 1;
  base.offset = 5;  // never part of the box
  const double w = MeasureTextWidth("12", -1, base.font, 1, 0);
  ASSERT_GT(w, 0);
  struct Case {
    int32_t horizontal, vertical;
    double angle;
    // The corners by hand, in units of the width (along) and the height (across).
    Point2D expected[4];
  };
  const double h = 1;
  const Case cases[] = {
      {TEXT_ALIGN_LEFT, TEXT_ALIGN_BASELINE, 0, {{2, 3}, {2 + w, 3}, {2 + w, 3 + h}, {2, 3 + h}}},
      {TEXT_ALIGN_RIGHT, TEXT_ALIGN_BASELINE, 0, {{2 - w, 3}, {2, 3}, {2, 3 + h}, {2 - w, 3 + h}}},
      {TEXT_ALIGN_CENTRE, TEXT_ALIGN_BASELINE, 0,
       {{2 - w / 2, 3}, {2 + w / 2, 3}, {2 + w / 2, 3 + h}, {2 - w / 2, 3 + h}}},
      {TEXT_ALIGN_LEFT, TEXT_ALIGN_TOP, 0, {{2, 3 - h}, {2 + w, 3 - h}, {2 + w, 3}, {2, 3}}},
      {TEXT_ALIGN_RIGHT, TEXT_ALIGN_TOP, 0, {{2 - w, 3 - h}, {2, 3 - h}, {2, 3}, {2 - w, 3}}},
      {TEXT_ALIGN_CENTRE, TEXT_ALIGN_TOP, 0,
       {{2 - w / 2, 3 - h}, {2 + w / 2, 3 - h}, {2 + w / 2, 3}, {2 - w / 2, 3}}},
      // Bottom (8) is not top: the box stays on the baseline.
      {TEXT_ALIGN_LEFT, TEXT_ALIGN_BOTTOM, 0, {{2, 3}, {2 + w, 3}, {2 + w, 3 + h}, {2, 3 + h}}},
      // Upright: along is +y, across (up the glyphs) is -x.
      {TEXT_ALIGN_LEFT, TEXT_ALIGN_BASELINE, 90, {{2, 3}, {2, 3 + w}, {2 - h, 3 + w}, {2 - h, 3}}},
      {TEXT_ALIGN_RIGHT, TEXT_ALIGN_BASELINE, 90, {{2, 3 - w}, {2, 3}, {2 - h, 3}, {2 - h, 3 - w}}},
      {TEXT_ALIGN_CENTRE, TEXT_ALIGN_TOP, 90,
       {{2 + h, 3 - w / 2}, {2 + h, 3 + w / 2}, {2, 3 + w / 2}, {2, 3 - w / 2}}},
      // Upside down: along is -x, across is -y.
      {TEXT_ALIGN_CENTRE, TEXT_ALIGN_BASELINE, 180,
       {{2 + w / 2, 3}, {2 - w / 2, 3}, {2 - w / 2, 3 - h}, {2 + w / 2, 3 - h}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.horizontal << " " << c.vertical << " " << c.angle);
    TextItem item = base;
    item.horizontalAlign = c.horizontal;
    item.verticalAlign = c.vertical;
    item.angle = c.angle;
    // Turned texts measure in a turned font; their width along the baseline is the same.
    ASSERT_NEAR(MeasureTextWidth("12", -1, item.font, 1, c.angle), w, 1e-9);
    Point2D corners[4];
    GetTextItemCorners(item, corners);
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(corners[i].x, c.expected[i].x, 1e-9) << i;
      EXPECT_NEAR(corners[i].y, c.expected[i].y, 1e-9) << i;
    }
    EXPECT_EQ(item.x, 2);  // the item is left as it was
  }
}

TEST(TextItem, CentredBubbleTextBoxSitsOnTheLoweredBaseline) {
  // "12" at height 1 centred on (0, 0): height 0.75, the baseline 0.75/2.15 down, the box centred along it.
  TextItem item;
  InitTextItem(item);
  item.text = "12";
  item.height = 1;
  CenterTextItem(item);
  const double w = MeasureTextWidth("12", -1, item.font, 0.75, 0);
  const double base = -0.75 / 2.15;
  const Point2D expected[4] = {{-w / 2, base}, {w / 2, base}, {w / 2, base + 0.75}, {-w / 2, base + 0.75}};
  Point2D corners[4];
  GetTextItemCorners(item, corners);
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(corners[i].x, expected[i].x, 1e-9) << i;
    EXPECT_NEAR(corners[i].y, expected[i].y, 1e-9) << i;
  }
}

}  // namespace
