// The record every drawn text is described by, its default font, and the measuring and alignment of a text.
#pragma once

#include <cstdint>

#include "foundation/GeometryRecords.h"
#include "platform/win32.h"

// Horizontal alignments (the text-alignment flags of the device context) and the vertical ones in use.
inline constexpr int32_t TEXT_ALIGN_LEFT = 0;
inline constexpr int32_t TEXT_ALIGN_RIGHT = 2;
inline constexpr int32_t TEXT_ALIGN_CENTRE = 6;
inline constexpr int32_t TEXT_ALIGN_TOP = 0;
inline constexpr int32_t TEXT_ALIGN_BOTTOM = 8;
inline constexpr int32_t TEXT_ALIGN_BASELINE = 24;

// A text as it is handed to a graphics device; filled on the stack, drawn or measured, dropped. Lengths are drawing
// units (metres in plans), angles degrees counterclockwise from +x.
struct TextItem {
  double x;  // reference point
  double y;
  LOGFONT font;      // face, weight, italic, underline, strike-out and character set; the size and angle are set on use
  int32_t color;     // palette index
  const char* text;  // not owned
  double angle;
  int32_t horizontalAlign;  // which point of the baseline the reference point is
  int32_t verticalAlign;    // baseline: the reference point is on it; any other: one height above it
  int32_t length;           // characters to draw; -1 up to the NUL
  double height;
  double offset;  // distance of the text from its reference line, across the angle
};

// Height 26, weight 400, Turkish character set, "Times New Roman".
void InitDefaultLogFont(LOGFONT& font);
// The default font, colour 7, no text, angle 0, left and baseline aligned, the whole text, height 0.2, no offset.
void InitTextItem(TextItem& item);
// The width in drawing units of the first `length` characters (all for -1) at the given height, or 0 (a height of
// about 0, no text, or an empty extent).
double MeasureTextWidth(const char* text, int32_t length, LOGFONT font, double height, double angle);
// The left end of the baseline: the reference point moved back along the angle by the (half) width for a right
// (centred) text.
void AlignTextHorizontal(const TextItem& item, double& x, double& y);
// The baseline point: the reference point itself for a baseline text, else one height down across the angle.
void AlignTextVertical(const TextItem& item, double& x, double& y);
// The corners of the item's box in drawing order (baseline start, baseline end, then the two at the top), placed by
// its alignments; the offset is left out.
void GetTextItemCorners(const TextItem& item, Point2D corners[4]);
// Makes the item's text sit centred on its reference point inside a bubble whose size is the item's height: the
// height shared by the characters (three halves of it over their count), centred, and the point moved to the body.
void CenterTextItem(TextItem& item);
