// What the application keeps for the output devices: screen colours, print scale, printing flag, print option.
#include "model/OutputState.h"

#include <cmath>

#include "model/ObjectSettings.h"

namespace {

std::array<COLORREF, COLOUR_COUNT> PaletteColours() {
  std::array<COLORREF, COLOUR_COUNT> table{};
  BuildColourTable(table.data());
  return table;
}

}  // namespace

std::array<COLORREF, COLOUR_COUNT> g_screenColours = PaletteColours();
double g_printScale = 1.0;
BYTE g_printing = 0;

void ResetOutputState() {
  g_screenColours = PaletteColours();
  g_printScale = 1.0;
  g_printing = 0;
}

double PixelsPerMillimetre(HDC dc) {
  // One millimetre is 1 / 25.4 of an inch.
  return GetDeviceCaps(dc, LOGPIXELSX) * 0.03937007874015748;
}

bool FilledPrintFonts() { return !g_objectSettings || g_objectSettings->m_drafting.m_filledPrintFonts != 0; }

int32_t PrintPenWidth(double millimetres) { return static_cast<int32_t>(std::lround(millimetres * g_printScale)); }

COLORREF SwatchScreenColour(int32_t index) {
  if (index < 0 || index >= COLOUR_COUNT) index = 0;
  return g_screenColours[static_cast<size_t>(index)];
}
