// Lines with the Windows pixel rules: exact integer steps, last pixel left out, clipping that keeps the pixels.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/graphics/Raster.h"

class DeviceContext;

// A one-pixel pen: its colour, and for a styled pen the dash pattern (bit i of onBits set: pixel i of each period
// is drawn in the pen colour) and whether the gaps are drawn in the background colour.
struct ThinPen {
  uint32_t color = 0;
  uint32_t gapColor = 0;
  bool styled = false;
  bool drawGaps = false;
  uint32_t onBits = 0;
  int period = 1;
};

// Draws from (x0, y0) towards (x1, y1), surface coordinates, leaving out the last pixel. phase counts the pixels
// of a styled pen's pattern already used and is advanced by the pixels of this line (clipped or not).
void DrawThinLine(const RasterTarget& target, const ThinPen& pen, int64_t x0, int64_t y0, int64_t x1, int64_t y1,
                  int& phase);

// Adds the pixels within width / 2 of the segment (a wide pen's stroke with round ends) to rows.
void AddWideSegment(SpanRows& rows, int x0, int y0, int x1, int y1, int width);

// The DC's pen resolved for drawing. kind is None for the null pen.
struct StrokePen {
  enum Kind { None, Thin, Wide } kind = None;
  ThinPen thin;
  Ink ink;
  int width = 1;
  bool insideFrame = false;
};
StrokePen ResolvePen(DeviceContext& dc);

// Strokes a path of surface points with the DC's pen; closed joins the last point back to the first.
void StrokePath(DeviceContext& dc, const StrokePen& pen, const std::vector<POINT>& points, bool closed);

// Adds the pixels of a one-pixel line within clip (same steps as DrawThinLine, end pixel included when asked) to
// rows, for figures whose outline pieces must each light a pixel once.
void AddThinLine(SpanRows& rows, const RECT& clip, int x0, int y0, int x1, int y1, bool includeLast);
