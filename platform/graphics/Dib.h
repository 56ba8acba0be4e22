// Device-independent bitmaps in memory: reading a header and colour table, decoding and encoding pixel rows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/GdiTypes.h"
#include "platform/graphics/Surface.h"

// A DIB's layout as read from its header, every field checked.
struct DibFormat {
  int width = 0;
  int height = 0;  // always positive; topDown tells the row order
  bool topDown = false;
  int bitCount = 0;
  uint32_t compression = BI_RGB;
  uint32_t masks[3] = {0, 0, 0};  // red, green, blue for 16 and 32 bits
  std::vector<uint32_t> palette;  // pixels (0x00RRGGBB) for 1, 4 and 8 bits
  size_t headerBytes = 0;         // header, masks and colour table
  size_t stride = 0;              // bytes per row, padded to 32 bits
  size_t ImageBytes() const { return stride * static_cast<size_t>(height); }
};

// Reads the header at data (size bytes available) and the colour table after it. Refuses what it cannot read
// faithfully, with the reason in error: unknown header sizes, planes other than 1, bit counts other than 1, 4, 8, 16,
// 24 and 32, run-length compression, images over 16384 pixels a side, colour counts beyond the bit count.
bool ReadDibHeader(const uint8_t* data, size_t size, DibFormat& format, std::string& error);

// Decodes the rows at bits (size bytes available) into a top-down surface of the format's size.
bool DecodeDibRows(const DibFormat& format, const uint8_t* bits, size_t size, Surface& out, std::string& error);

// Encodes a surface's rows as DIB rows of bitCount bits (bottom-up unless topDown), using palette for 1, 4 and 8
// bits (nearest colour) and 5-5-5 for 16 bits.
std::vector<uint8_t> EncodeDibRows(const Surface& surface, int bitCount, const std::vector<uint32_t>& palette,
                                   bool topDown);

// The palette GetDIBits reports for a bit count: black and white; the 16 standard colours; those 16, a 6x6x6 colour
// cube and 24 greys.
std::vector<uint32_t> StandardPalette(int bitCount);

// Little-endian field access, bounds checked by the caller.
inline uint16_t ReadU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline uint32_t ReadU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}
inline void WriteU16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
inline void WriteU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
