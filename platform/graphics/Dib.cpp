// Device-independent bitmaps in memory: reading a header and colour table, decoding and encoding pixel rows.
#include "platform/graphics/Dib.h"

#include <algorithm>
#include <bit>

namespace {

// Bounds the later size arithmetic: at 32 bits a row takes at most 65536 bytes and a whole image 1
// GiB, which fits even a 32-bit size_t.
constexpr int kMaxSide = 16384;

// Scales the masked channel to 0..255 with rounding, so a full channel becomes exactly 255. With
// mask 0x7C00 a channel value of 16 gives (16 * 255 + 15) / 31 = 132. The product is 64-bit
// because a wide mask would overflow 32 bits.
uint32_t ExpandMasked(uint32_t value, uint32_t mask) {
  if (mask == 0) return 0;
  int shift = std::countr_zero(mask);
  int bits = std::popcount(mask);
  uint32_t v = (value & mask) >> shift;
  uint32_t max = bits >= 32 ? 0xFFFFFFFFu : ((1u << bits) - 1);
  return static_cast<uint32_t>((static_cast<uint64_t>(v) * 255 + max / 2) / max);
}

}  // namespace

// Checks run before the values they guard are used, and f is filled along the way. After a false
// return f may be partly set, so callers may rely on it only after true.
bool ReadDibHeader(const uint8_t* data, size_t size, DibFormat& f, std::string& error) {
  f = DibFormat();
  if (size < 4) {
    error = "bitmap header truncated";
    return false;
  }
  uint32_t headerSize = ReadU32(data);
  // Wide enough that negating a height of -2^31 below cannot overflow.
  int64_t width, height;
  uint32_t planes, bitCount, compression = BI_RGB, colorsUsed = 0;
  // The 12-byte header has 16-bit fields, no compression or colour count, and three-byte colour
  // entries.
  bool core = headerSize == 12;
  if (core) {
    if (size < 12) {
      error = "bitmap header truncated";
      return false;
    }
    width = ReadU16(data + 4);
    height = static_cast<int16_t>(ReadU16(data + 6));
    planes = ReadU16(data + 8);
    bitCount = ReadU16(data + 10);
  } else if (headerSize == 40 || headerSize == 52 || headerSize == 56 || headerSize == 108 || headerSize == 124) {
    if (size < headerSize) {
      error = "bitmap header truncated";
      return false;
    }
    width = static_cast<int32_t>(ReadU32(data + 4));
    height = static_cast<int32_t>(ReadU32(data + 8));
    planes = ReadU16(data + 12);
    bitCount = ReadU16(data + 14);
    compression = ReadU32(data + 16);
    colorsUsed = ReadU32(data + 32);
  } else {
    error = "unknown bitmap header size " + std::to_string(headerSize);
    return false;
  }
  if (planes != 1) {
    error = "bitmap has " + std::to_string(planes) + " planes";
    return false;
  }
  if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 && bitCount != 32) {
    error = "unsupported bits per pixel " + std::to_string(bitCount);
    return false;
  }
  if (compression == BI_RLE4 || compression == BI_RLE8) {
    error = "run-length compressed bitmaps are not supported";
    return false;
  }
  if (compression != BI_RGB && !(compression == BI_BITFIELDS && (bitCount == 16 || bitCount == 32))) {
    error = "unsupported bitmap compression " + std::to_string(compression);
    return false;
  }
  // A negative height marks rows stored top first; the sign is kept in topDown and height itself
  // becomes positive.
  f.topDown = height < 0;
  if (height < 0) height = -height;
  // Must precede the narrowing casts and the stride computation, which count on both sides being
  // within 1..16384.
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
    error = "bitmap size " + std::to_string(width) + " x " + std::to_string(height) + " out of range";
    return false;
  }
  f.width = static_cast<int>(width);
  f.height = static_cast<int>(height);
  f.bitCount = static_cast<int>(bitCount);
  f.compression = compression;
  // Rounds the row up to whole 32-bit words: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 = 3
  // words, 12 bytes.
  f.stride = (static_cast<size_t>(f.width) * bitCount + 31) / 32 * 4;
  size_t offset = headerSize;
  if (compression == BI_BITFIELDS) {
    const uint8_t* masks = data + 40;
    // Masks lie at byte 40 either way. After a 40-byte header they are extra data that pushes the
    // colour table to byte 52; longer headers already contain them.
    if (headerSize == 40) {
      if (size < 52) {
        error = "bitmap colour masks truncated";
        return false;
      }
      offset = 52;
    }
    for (int i = 0; i < 3; ++i) f.masks[i] = ReadU32(masks + 4 * i);
    if (!f.masks[0] || !f.masks[1] || !f.masks[2]) {
      error = "bitmap colour mask is empty";
      return false;
    }
  } else if (bitCount == 16) {
    f.masks[0] = 0x7C00;
    f.masks[1] = 0x03E0;
    f.masks[2] = 0x001F;
  } else if (bitCount == 32) {
    f.masks[0] = 0x00FF0000;
    f.masks[1] = 0x0000FF00;
    f.masks[2] = 0x000000FF;
  }
  size_t entrySize = core ? 3 : 4;
  size_t maxColors = bitCount <= 8 ? (size_t{1} << bitCount) : 0;
  size_t colors = colorsUsed;
  if (bitCount <= 8) {
    // A count of zero means a full table, which is also how the 12-byte header, having no count,
    // gets its size: at 8 bits, 256 entries of 3 bytes make headerBytes 780.
    if (colors == 0) colors = maxColors;
    if (colors > maxColors) {
      error = "bitmap colour count " + std::to_string(colorsUsed) + " exceeds its bit count";
      return false;
    }
  } else if (colors > 256) {
    error = "bitmap colour count " + std::to_string(colorsUsed) + " out of range";
    return false;
  }
  // The first test keeps the unsigned subtraction from wrapping. Above 8 bits the table is not
  // read, but it must still be present because headerBytes skips it.
  if (size < offset || (size - offset) / entrySize < colors) {
    error = "bitmap colour table truncated";
    return false;
  }
  if (bitCount <= 8)
    for (size_t i = 0; i < colors; ++i) {
      const uint8_t* e = data + offset + i * entrySize;
      // Entries are stored blue, green, red; a fourth byte, if there is one, is ignored.
      f.palette.push_back((uint32_t{e[2]} << 16) | (uint32_t{e[1]} << 8) | e[0]);
    }
  f.headerBytes = offset + colors * entrySize;
  return true;
}

// Needs a format that ReadDibHeader accepted and a surface at least that large, since only the
// input size is checked here.
bool DecodeDibRows(const DibFormat& f, const uint8_t* bits, size_t size, Surface& out, std::string& error) {
  if (size < f.ImageBytes()) {
    error = "bitmap pixels truncated";
    return false;
  }
  for (int r = 0; r < f.height; ++r) {
    const uint8_t* row = bits + static_cast<size_t>(r) * f.stride;
    // Bottom-up data starts with the lowest row, so row 0 goes to surface row height - 1.
    uint32_t* dest = out.Row(f.topDown ? r : f.height - 1 - r);
    for (int x = 0; x < f.width; ++x) {
      uint32_t pixel = 0;
      switch (f.bitCount) {
        case 1:
        case 4:
        case 8: {
          size_t bit = static_cast<size_t>(x) * f.bitCount;
          // The leftmost pixel sits in the highest bits. At 4 bits, pixel 2 starts at bit 8 and is
          // shifted by 4 (high half of byte 1); pixel 3 starts at bit 12 and is shifted by 0.
          unsigned shift = 8 - f.bitCount - (bit % 8);
          unsigned index = (row[bit / 8] >> shift) & ((1u << f.bitCount) - 1);
          // An index past the colour table is black rather than memory past it.
          pixel = index < f.palette.size() ? f.palette[index] : 0;
          break;
        }
        case 16:
        case 32: {
          uint32_t v = f.bitCount == 16 ? ReadU16(row + 2 * x) : ReadU32(row + 4 * x);
          pixel =
              (ExpandMasked(v, f.masks[0]) << 16) | (ExpandMasked(v, f.masks[1]) << 8) | ExpandMasked(v, f.masks[2]);
          break;
        }
        case 24:
          pixel = (uint32_t{row[3 * x + 2]} << 16) | (uint32_t{row[3 * x + 1]} << 8) | row[3 * x];
          break;
      }
      dest[x] = out.IsMonochrome() ? MonochromeFromPixel(pixel) : pixel;
    }
  }
  return true;
}

namespace {

// Smallest squared RGB distance wins. The strict comparison gives ties and duplicate colours to
// the lowest index; an empty palette yields 0.
unsigned Nearest(const std::vector<uint32_t>& palette, uint32_t pixel) {
  unsigned best = 0;
  // Above the largest possible distance, 3 * 255 * 255 = 195075, so the first entry is always
  // taken.
  int bestDistance = 1 << 30;
  for (unsigned i = 0; i < palette.size(); ++i) {
    int dr = static_cast<int>((palette[i] >> 16) & 0xFF) - static_cast<int>((pixel >> 16) & 0xFF);
    int dg = static_cast<int>((palette[i] >> 8) & 0xFF) - static_cast<int>((pixel >> 8) & 0xFF);
    int db = static_cast<int>(palette[i] & 0xFF) - static_cast<int>(pixel & 0xFF);
    int d = dr * dr + dg * dg + db * db;
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
      if (d == 0) break;
    }
  }
  return best;
}

}  // namespace

std::vector<uint8_t> EncodeDibRows(const Surface& surface, int bitCount, const std::vector<uint32_t>& palette,
                                   bool topDown) {
  size_t stride = (static_cast<size_t>(surface.Width()) * bitCount + 31) / 32 * 4;
  // Zero filling matters: packed pixels are ORed in, and the padding at row ends is never written.
  std::vector<uint8_t> out(stride * static_cast<size_t>(surface.Height()), 0);
  for (int r = 0; r < surface.Height(); ++r) {
    const uint32_t* src = surface.Row(topDown ? r : surface.Height() - 1 - r);
    uint8_t* row = out.data() + static_cast<size_t>(r) * stride;
    for (int x = 0; x < surface.Width(); ++x) {
      uint32_t p = src[x];
      switch (bitCount) {
        case 1:
        case 4:
        case 8: {
          unsigned index = Nearest(palette, p);
          size_t bit = static_cast<size_t>(x) * bitCount;
          // The index is not masked, so the palette must have no more than 1 << bitCount entries
          // or its high bits would spill into the neighbouring pixel.
          row[bit / 8] |= static_cast<uint8_t>(index << (8 - bitCount - bit % 8));
          break;
        }
        case 16: {
          // Keeps the top five bits of each channel, without rounding: 0xFF8040 gives 31, 16 and
          // 8, packed as 0x7E08 and stored low byte first.
          uint16_t v =
              static_cast<uint16_t>((((p >> 19) & 0x1F) << 10) | (((p >> 11) & 0x1F) << 5) | ((p >> 3) & 0x1F));
          row[2 * x] = static_cast<uint8_t>(v);
          row[2 * x + 1] = static_cast<uint8_t>(v >> 8);
          break;
        }
        case 24:
          row[3 * x] = static_cast<uint8_t>(p);
          row[3 * x + 1] = static_cast<uint8_t>(p >> 8);
          row[3 * x + 2] = static_cast<uint8_t>(p >> 16);
          break;
        default:
          row[4 * x] = static_cast<uint8_t>(p);
          row[4 * x + 1] = static_cast<uint8_t>(p >> 8);
          row[4 * x + 2] = static_cast<uint8_t>(p >> 16);
          row[4 * x + 3] = 0;
          break;
      }
    }
  }
  return out;
}

std::vector<uint32_t> StandardPalette(int bitCount) {
  if (bitCount == 1) return {0x000000u, 0xFFFFFFu};
  // The 16 standard colours: black, the dark ones, the two greys, the bright ones, white.
  std::vector<uint32_t> p = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
                             0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
  if (bitCount == 4) return p;
  // Cube steps of 51 run from 0 to 255. With the 16 colours before it and the 24 greys after, the
  // table has 16 + 216 + 24 = 256 entries. Some cube colours repeat earlier ones; Nearest then
  // picks the earlier index.
  for (int r = 0; r < 6; ++r)
    for (int g = 0; g < 6; ++g)
      for (int b = 0; b < 6; ++b) p.push_back(static_cast<uint32_t>((r * 51) << 16 | (g * 51) << 8 | (b * 51)));
  // The multiplication copies one level into all three channels, giving greys from 10 to 240.
  for (int i = 1; i <= 24; ++i) p.push_back(static_cast<uint32_t>(i * 10) * 0x010101u);
  return p;
}
