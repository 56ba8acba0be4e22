// Glyph outlines and bitmaps of the selected font, in the system's buffer layout.
#pragma once

#include "platform/graphics/GdiTypes.h"

class CFontRealization;

#define GGO_METRICS 0
#define GGO_BITMAP 1
#define GGO_NATIVE 2
#define GGO_BEZIER 3
#define GGO_GLYPH_INDEX 0x0080
#define GGO_UNHINTED 0x0100

#define TT_POLYGON_TYPE 24
#define TT_PRIM_LINE 1
#define TT_PRIM_QSPLINE 2
#define TT_PRIM_CSPLINE 3

// A 16.16 fixed-point number: the fraction first, as the structure is laid out in memory.
struct FIXED {
  WORD fract;
  SHORT value;
};
static_assert(sizeof(FIXED) == 4, "a FIXED is one 32-bit number");

struct POINTFX {
  FIXED x;
  FIXED y;
};

// The transformation applied to a glyph: x' = eM11 x + eM21 y, y' = eM12 x + eM22 y.
struct MAT2 {
  FIXED eM11;
  FIXED eM12;
  FIXED eM21;
  FIXED eM22;
};
typedef MAT2* LPMAT2;

struct GLYPHMETRICS {
  UINT gmBlackBoxX;
  UINT gmBlackBoxY;
  POINT gmptGlyphOrigin;  // the black box's top-left corner, y upward from the baseline
  SHORT gmCellIncX;
  SHORT gmCellIncY;
};
typedef GLYPHMETRICS* LPGLYPHMETRICS;

// A closed contour in a native outline: `cb` bytes in all (this header and the curve records after it).
struct TTPOLYGONHEADER {
  DWORD cb;
  DWORD dwType;
  POINTFX pfxStart;
};

// A run of lines or of quadratic B-spline points; the record holds `cpfx` points.
struct TTPOLYCURVE {
  WORD wType;
  WORD cpfx;
  POINTFX apfx[1];
};
static_assert(sizeof(TTPOLYGONHEADER) == 16 && sizeof(TTPOLYCURVE) == 12,
              "outline records as the system lays them out");

// 16.16 conversions.
FIXED FixedFromDouble(double value);
double DoubleFromFixed(FIXED value);

// The metrics, bitmap (one bit a pixel, rows top-down, each padded to 32 bits) or native quadratic outline of a
// character of the DC's font; the buffer size needed when `buffer` is null or `size` is 0; GDI_ERROR on failure.
DWORD GetGlyphOutlineA(HDC dc, UINT ch, UINT format, LPGLYPHMETRICS metrics, DWORD size, LPVOID buffer,
                       const MAT2* matrix);
inline DWORD GetGlyphOutline(HDC dc, UINT ch, UINT format, LPGLYPHMETRICS metrics, DWORD size, LPVOID buffer,
                             const MAT2* matrix) {
  return GetGlyphOutlineA(dc, ch, format, metrics, size, buffer, matrix);
}

// The same for a realised font, without a device context.
DWORD GlyphOutlineOf(CFontRealization& font, UINT ch, UINT format, LPGLYPHMETRICS metrics, DWORD size, LPVOID buffer,
                     const MAT2* matrix);
