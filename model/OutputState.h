// What the application keeps for the output devices: the screen colour of every palette colour, the print scale and
// the printing flag the print renderer sets while it draws a window onto a page.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/ColourPalette.h"
#include "platform/win32.h"

// The 501 screen colours, red + 256·green + 65536·blue; the palette's own colours until the application changes
// them.
extern std::array<COLORREF, COLOUR_COUNT> g_screenColours;
// Device units per pen-width unit (the pen widths are millimetres, so the printer's pixels per millimetre).
extern double g_printScale;
// 1 while a window is drawn onto a printer page.
extern BYTE g_printing;

// The palette's colours, a print scale of 1, not printing, filled fonts.
void ResetOutputState();
// The screen colour of a palette colour as the colour swatches show it: a number outside the palette shows colour 0.
COLORREF SwatchScreenColour(int32_t index);
// Device pixels per millimetre across the device context (its horizontal pixels per inch / 25.4); 0 when the device
// context reports no resolution.
double PixelsPerMillimetre(HDC dc);
// The TrueType print option of the drafting settings: true prints texts filled, false as hollow glyph outlines;
// filled while there are no settings.
bool FilledPrintFonts();
// A pen width in millimetres in whole device units at the print scale, rounded half away from zero.
int32_t PrintPenWidth(double millimetres);
