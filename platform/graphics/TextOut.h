// Text output on a device context: TextOut, ExtTextOut, alignment, extents, and the font queries of a DC.
#pragma once

#include "platform/graphics/Font.h"
#include "platform/graphics/GdiTypes.h"
#include "platform/graphics/GlyphOutline.h"

// Text alignment, with the Windows values.
#define TA_NOUPDATECP 0
#define TA_UPDATECP 1
#define TA_LEFT 0
#define TA_RIGHT 2
#define TA_CENTER 6
#define TA_TOP 0
#define TA_BOTTOM 8
#define TA_BASELINE 24
#define TA_RTLREADING 256
#define TA_MASK (TA_BASELINE + TA_CENTER + TA_UPDATECP + TA_RTLREADING)

#define ETO_OPAQUE 0x0002
#define ETO_CLIPPED 0x0004
#define ETO_GLYPH_INDEX 0x0010
#define ETO_RTLREADING 0x0080
#define ETO_IGNORELANGUAGE 0x1000

// Draws the text at (x, y) as the DC's text alignment places it, in its font, text colour and (OPAQUE) background
// colour over the characters' cells; TA_UPDATECP draws at the current position and moves it past the text.
BOOL TextOutA(HDC dc, int x, int y, LPCSTR text, int count);
// As TextOut; ETO_OPAQUE fills `rect` with the background colour, ETO_CLIPPED clips the text to it, and `dx` gives
// the distance from each character to the next.
BOOL ExtTextOutA(HDC dc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count, const INT* dx);

UINT SetTextAlign(HDC dc, UINT align);  // the previous alignment, or GDI_ERROR
UINT GetTextAlign(HDC dc);
int SetTextCharacterExtra(HDC dc, int extra);
int GetTextCharacterExtra(HDC dc);

// The width and height of the text in the DC's font (the height is the cell height).
BOOL GetTextExtentPoint32A(HDC dc, LPCSTR text, int count, LPSIZE size);
BOOL GetTextExtentPointA(HDC dc, LPCSTR text, int count, LPSIZE size);
// How many characters fit in maxExtent, and the extent after each character.
BOOL GetTextExtentExPointA(HDC dc, LPCSTR text, int count, int maxExtent, LPINT fit, LPINT dx, LPSIZE size);

inline BOOL TextOut(HDC dc, int x, int y, LPCSTR text, int count) { return TextOutA(dc, x, y, text, count); }
inline BOOL ExtTextOut(HDC dc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count, const INT* dx) {
  return ExtTextOutA(dc, x, y, options, rect, text, count, dx);
}
inline BOOL GetTextExtentPoint32(HDC dc, LPCSTR text, int count, LPSIZE size) {
  return GetTextExtentPoint32A(dc, text, count, size);
}
inline BOOL GetTextExtentPoint(HDC dc, LPCSTR text, int count, LPSIZE size) {
  return GetTextExtentPointA(dc, text, count, size);
}
inline BOOL GetTextExtentExPoint(HDC dc, LPCSTR text, int count, int maxExtent, LPINT fit, LPINT dx, LPSIZE size) {
  return GetTextExtentExPointA(dc, text, count, maxExtent, fit, dx, size);
}
