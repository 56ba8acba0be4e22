// What the two result windows paint alike: their texts' font, the colour scale at their right edge, and the colours
// of shown values.
#pragma once

#include "platform/win32.h"

// The grey both windows are filled with and write their read-outs on.
inline constexpr COLORREF RESULT_BACKGROUND = RGB(192, 192, 192);

// The program's default font at the height; the caller deletes it.
HFONT CreateResultFont(int height);
// Twelve boxes from full green (the largest value) through black to full red (the smallest), with "MAX", "0" and
// "MIN" beside them, at the right edge of a client `width` wide.
void DrawColourScale(HDC dc, int width);
// A text of the windows' own size in black at the point: over the picture (titles), or on the grey (read-outs, which
// cover the one written before them).
void DrawResultText(HDC dc, POINT at, const char* text, bool onBackground);
// A value's share of its scale as a colour channel: 0 to 255 (more is cut), and 0 when the scale is nothing.
int ColourChannel(double share);
