// The fixed palette of colour numbers 0 to 500 and the light grey of objects on grey layers.
#pragma once

#include <cstdint>

#include "platform/win32.h"

// Colour numbers 0 to 500 have a colour; 500 is black.
inline constexpr int COLOUR_COUNT = 501;

// The red, green and blue bytes of a colour number. Numbers below 0, which no colour has, give black.
void ColorIndexToRGB(int32_t number, BYTE& red, BYTE& green, BYTE& blue);
// The table of every colour number's colour as red + 256·green + 65536·blue, as the application keeps it.
void BuildColourTable(COLORREF table[COLOUR_COUNT]);
// The light grey, between 130 and 215 in every channel, in which an object of a grey layer draws.
COLORREF GreyOfColor(BYTE red, BYTE green, BYTE blue);
