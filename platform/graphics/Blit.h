// Block transfers with ternary raster operations, shared by BitBlt, StretchBlt, the DIB functions and icons.
#pragma once

#include <cstdint>

#include "platform/graphics/GdiTypes.h"
#include "platform/graphics/Surface.h"

class DeviceContext;

// The result of a ternary raster operation: bit (P * 4 + S * 2 + D) of the operation's code byte is the result for
// pattern bit P, source bit S and destination bit D. SRCCOPY's byte 0xCC is set exactly where S is.
uint32_t Rop3(uint8_t code, uint32_t pattern, uint32_t source, uint32_t dest);
inline uint8_t Rop3Code(DWORD rop) { return static_cast<uint8_t>((rop >> 16) & 0xFF); }
inline bool Rop3UsesSource(uint8_t code) { return ((code >> 2) ^ code) & 0x33; }
inline bool Rop3UsesPattern(uint8_t code) { return ((code >> 4) ^ code) & 0x0F; }

// Where source pixels come from: a surface, and (for a colour source going to a monochrome destination) the
// colour that becomes white.
struct BlitSource {
  const Surface* surface = nullptr;
  COLORREF bkColor = RGB(255, 255, 255);
};

// Transfers the source rectangle (sx, sy, sw, sh) of the source surface onto the destination rectangle (dx, dy, dw,
// dh) of the DC's surface, both in surface coordinates, stretching and mirroring (a negative extent on one side
// only) as needed, through the DC's clip, brush and the operation rop. source may be null when the operation does
// not use it. Monochrome sources are drawn in the DC's text (black) and background (white) colours.
void TransferBlock(DeviceContext& dest, int dx, int dy, int dw, int dh, const BlitSource* source, int sx, int sy,
                   int sw, int sh, DWORD rop);
