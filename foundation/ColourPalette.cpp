// The fixed palette of colour numbers 0 to 500 and the light grey of objects on grey layers.
#include "foundation/ColourPalette.h"

#include <cmath>

namespace {

// A channel fraction as a byte, truncated; fractions below 0 (the greys above 236) keep the low eight bits of the
// negative integer, which is how those numbers have always looked.
BYTE ChannelByte(double fraction) { return static_cast<BYTE>(static_cast<int64_t>(255.0 * fraction) & 0xFF); }

void SetChannels(double r, double g, double b, BYTE& red, BYTE& green, BYTE& blue) {
  red = ChannelByte(r);
  green = ChannelByte(g);
  blue = ChannelByte(b);
}

// Numbers 10 to 229: the hue advances 1.5 degrees a number; the last digit picks the value (pairs 0-1, 2-3 ... 8-9
// from bright to dark) and the saturation (full for even digits, half for odd ones). The darker values are the
// single-precision constants the palette was defined with.
void HsvColour(int32_t number, BYTE& red, BYTE& green, BYTE& blue) {
  static const float kValues[5] = {1.0f, 0.65f, 0.5f, 0.3f, 0.15f};
  const int digit = number % 10;
  const double v = kValues[digit / 2];
  const double s = digit % 2 ? 0.5 : 1.0;
  const double h = (number - 10) * 0.1;
  const double g = h / 4;
  const int sector = static_cast<int>(g);
  const double f = g - sector;
  const double p = v * (1 - s);
  const double q = v * (1 - s * f);
  const double t = v * (1 - s * (1 - f));
  switch (sector) {
    case 0:
      SetChannels(v, t, p, red, green, blue);
      break;
    case 1:
      SetChannels(q, v, p, red, green, blue);
      break;
    case 2:
      SetChannels(p, v, t, red, green, blue);
      break;
    case 3:
      SetChannels(p, q, v, red, green, blue);
      break;
    case 4:
      SetChannels(t, p, v, red, green, blue);
      break;
    default:
      SetChannels(v, p, q, red, green, blue);
      break;
  }
}

}  // namespace

void ColorIndexToRGB(int32_t number, BYTE& red, BYTE& green, BYTE& blue) {
  // The order of the tests matters: 26 and 28 are greys although they lie in the hue range.
  if (number == 500) {
    SetChannels(0, 0, 0, red, green, blue);
  } else if (number == 28) {
    red = green = blue = 210;
  } else if (number == 26) {
    red = green = blue = 230;
  } else if (number >= 230) {
    const double c = 1.0 - (number - 227) / 9.0;
    SetChannels(c, c, c, red, green, blue);
  } else if (number >= 10) {
    HsvColour(number, red, green, blue);
  } else {
    // The eight basic colours, a dark grey and black again; numbers below 0 are none of them and stay black.
    static const float kBasic[10][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},          {0, 1, 1},
                                        {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0.3f, 0.3f, 0.3f}, {0, 0, 0}};
    const float* c = number >= 0 ? kBasic[number] : kBasic[0];
    SetChannels(c[0], c[1], c[2], red, green, blue);
  }
}

void BuildColourTable(COLORREF table[COLOUR_COUNT]) {
  for (int32_t number = 0; number < COLOUR_COUNT; ++number) {
    BYTE red, green, blue;
    ColorIndexToRGB(number, red, green, blue);
    table[number] = red + 256u * green + 65536u * blue;
  }
}

COLORREF GreyOfColor(BYTE red, BYTE green, BYTE blue) {
  double light = (red + green + blue) * 0.333 * 1.5;
  if (light > 215) {
    light = 215;
  } else if (light < 130) {
    light = 130;
  }
  const COLORREF k = static_cast<COLORREF>(light);
  return k + 256u * k + 65536u * k;
}
