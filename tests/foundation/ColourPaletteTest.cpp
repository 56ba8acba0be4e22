// Colour numbers to colours at every boundary of the palette's rule, and the grey of grey layers.
#include <gtest/gtest.h>

#include "foundation/ColourPalette.h"
#include "foundation/ShellServices.h"

TEST(ColourPalette, NumbersGiveTheirColoursAtEveryBoundaryOfTheRule) {
  const struct {
    int32_t number;
    BYTE red, green, blue;
  } cases[] = {
      // The basic colours, the dark grey and black again.
      {0, 0, 0, 0},
      {1, 255, 0, 0},
      {2, 255, 255, 0},
      {3, 0, 255, 0},
      {4, 0, 255, 255},
      {5, 0, 0, 255},
      {6, 255, 0, 255},
      {7, 255, 255, 255},
      {8, 76, 76, 76},
      {9, 0, 0, 0},
      // The hues, at the start of each sector and with every value and saturation.
      {10, 255, 0, 0},
      {11, 255, 130, 127},
      {12, 165, 8, 0},
      {15, 127, 71, 63},
      {20, 255, 63, 0},
      {50, 255, 255, 0},
      {90, 0, 255, 0},
      {130, 0, 255, 255},
      {170, 0, 0, 255},
      {210, 255, 0, 255},
      {229, 38, 19, 29},
      // Greys inside the hue range, and their neighbours that are hues.
      {26, 230, 230, 230},
      {28, 210, 210, 210},
      {25, 127, 87, 63},
      {27, 76, 54, 38},
      // The grey ramp and, beyond black, the low eight bits.
      {230, 170, 170, 170},
      {231, 141, 141, 141},
      {235, 28, 28, 28},
      {236, 0, 0, 0},
      {237, 228, 228, 228},
      {240, 143, 143, 143},
      {255, 230, 230, 230},
      {499, 229, 229, 229},
      {500, 0, 0, 0},
  };
  for (const auto& c : cases) {
    BYTE red = 1, green = 2, blue = 3;
    ColorIndexToRGB(c.number, red, green, blue);
    EXPECT_EQ(red, c.red) << c.number;
    EXPECT_EQ(green, c.green) << c.number;
    EXPECT_EQ(blue, c.blue) << c.number;
  }
}

TEST(ColourPalette, NumbersOutsideThePaletteGiveDefinedColours) {
  for (const int32_t number : {-1, -500, INT32_MIN, 501, INT32_MAX}) {
    BYTE red = 1, green = 2, blue = 3;
    ColorIndexToRGB(number, red, green, blue);
    if (number < 0) {
      EXPECT_EQ(red + green + blue, 0) << number;
    } else {
      EXPECT_TRUE(red == green && green == blue) << number;
    }
  }
}

TEST(ColourPalette, TableHoldsEveryNumbersColourPacked) {
  COLORREF table[COLOUR_COUNT];
  BuildColourTable(table);
  EXPECT_EQ(table[0], 0u);
  EXPECT_EQ(table[1], 0x0000FFu);
  EXPECT_EQ(table[5], 0xFF0000u);
  EXPECT_EQ(table[11], 127u * 65536 + 130u * 256 + 255u);
  EXPECT_EQ(table[230], 0xAAAAAAu);
  EXPECT_EQ(table[500], 0u);
}

TEST(ColourPalette, GreyOfAColourIsALightGreyBetweenTwoBounds) {
  const struct {
    BYTE red, green, blue;
    COLORREF grey;
  } cases[] = {
      {255, 255, 255, 0xD7D7D7}, {0, 0, 0, 0x828282},       {255, 0, 0, 0x828282},
      {100, 100, 100, 0x959595}, {200, 100, 100, 0xC7C7C7}, {150, 150, 130, 0xD6D6D6},
  };
  for (const auto& c : cases) EXPECT_EQ(GreyOfColor(c.red, c.green, c.blue), c.grey) << int(c.red);
}

TEST(ColourPalette, TheApplicationsTableBeforeTheShellIsThePalette) {
  const COLORREF* table = ShellServices().ColourTable();
  ASSERT_NE(table, nullptr);
  COLORREF expected[COLOUR_COUNT];
  BuildColourTable(expected);
  for (int number = 0; number < COLOUR_COUNT; ++number) EXPECT_EQ(table[number], expected[number]) << number;
}
