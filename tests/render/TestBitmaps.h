// BMP files written byte by byte for the texture tests, apart from the program's own writers, so that a reader and a
// writer that share a mistake cannot agree on it.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace orv::testing {

struct TestBitmap {
  int32_t width = 0;
  int32_t height = 0;
  int32_t bits = 24;  // 8 or 24 (other values to craft bad files)
  // 8 bits: one palette index per texel; 24 bits: red, green, blue per texel; rows bottom-up.
  std::vector<uint8_t> texels;
  // 8 bits: blue, green, red, 0 per entry.
  std::vector<uint8_t> palette;
  // Header fields as they are written; the defaults describe the file honestly.
  int32_t colourCount = 0;
  int64_t pixelOffset = -1;  // -1: right after the headers and the palette
};

inline void PutLe(std::string& out, uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// The bytes of the file: a 14-byte file header, a 40-byte information header, the palette, the padded rows.
inline std::string EncodeBitmap(const TestBitmap& b) {
  const int32_t rowSize = ((b.width * b.bits + 31) / 32) * 4;
  const int64_t headers = 14 + 40 + static_cast<int64_t>(b.palette.size());
  const int64_t offset = b.pixelOffset >= 0 ? b.pixelOffset : headers;
  std::string pixels;
  for (int32_t row = 0; row < b.height; ++row) {
    std::string line;
    for (int32_t column = 0; column < b.width; ++column) {
      const size_t t = static_cast<size_t>(row) * static_cast<size_t>(b.width) + static_cast<size_t>(column);
      if (b.bits == 8) {
        line.push_back(static_cast<char>(b.texels[t]));
      } else {
        line.push_back(static_cast<char>(b.texels[3 * t + 2]));
        line.push_back(static_cast<char>(b.texels[3 * t + 1]));
        line.push_back(static_cast<char>(b.texels[3 * t]));
      }
    }
    line.resize(static_cast<size_t>(rowSize), '\0');
    pixels += line;
  }
  std::string out = "BM";
  PutLe(out, static_cast<uint64_t>(headers + static_cast<int64_t>(pixels.size())), 4);
  PutLe(out, 0, 4);
  PutLe(out, static_cast<uint64_t>(offset), 4);
  PutLe(out, 40, 4);
  PutLe(out, static_cast<uint32_t>(b.width), 4);
  PutLe(out, static_cast<uint32_t>(b.height), 4);
  PutLe(out, 1, 2);
  PutLe(out, static_cast<uint32_t>(b.bits), 2);
  PutLe(out, 0, 4);
  PutLe(out, pixels.size(), 4);
  PutLe(out, 2835, 4);
  PutLe(out, 2835, 4);
  PutLe(out, static_cast<uint32_t>(b.colourCount), 4);
  PutLe(out, 0, 4);
  out.append(reinterpret_cast<const char*>(b.palette.data()), b.palette.size());
  if (static_cast<int64_t>(out.size()) < offset) out.resize(static_cast<size_t>(offset), '\0');
  out += pixels;
  return out;
}

// A 24-bit bitmap whose texel (c, r) is (c * 7 + r, 255 - c, r * 3) modulo 256.
inline TestBitmap PatternBitmap24(int32_t width, int32_t height) {
  TestBitmap b;
  b.width = width;
  b.height = height;
  b.bits = 24;
  for (int32_t r = 0; r < height; ++r)
    for (int32_t c = 0; c < width; ++c) {
      b.texels.push_back(static_cast<uint8_t>(c * 7 + r));
      b.texels.push_back(static_cast<uint8_t>(255 - c));
      b.texels.push_back(static_cast<uint8_t>(r * 3));
    }
  return b;
}

// An 8-bit bitmap with a full 256-entry palette (entry i is blue i, green 255 - i, red i / 2) whose texel (c, r) is
// the index (c + 5 r) modulo 256.
inline TestBitmap PatternBitmap8(int32_t width, int32_t height) {
  TestBitmap b;
  b.width = width;
  b.height = height;
  b.bits = 8;
  for (int i = 0; i < 256; ++i) {
    b.palette.push_back(static_cast<uint8_t>(i));
    b.palette.push_back(static_cast<uint8_t>(255 - i));
    b.palette.push_back(static_cast<uint8_t>(i / 2));
    b.palette.push_back(0);
  }
  for (int32_t r = 0; r < height; ++r)
    for (int32_t c = 0; c < width; ++c) b.texels.push_back(static_cast<uint8_t>(c + 5 * r));
  return b;
}

inline void WriteBitmapFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

// A 24-bit BMP file read field by field: the headers as written, and the pixels as 0xRRGGBB, top row first.
struct DecodedBitmap {
  bool ok = false;
  uint32_t fileSize = 0, reserved = 0, offset = 0, headerSize = 0, compression = 0, imageSize = 0;
  int32_t width = 0, height = 0;
  uint16_t planes = 0, bits = 0;
  uint32_t xResolution = 0, yResolution = 0, coloursUsed = 0, importantColours = 0;
  std::vector<uint32_t> pixels;
};

inline uint32_t GetLe(const std::string& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(b[at + i])) << (8 * i);
  return v;
}

inline DecodedBitmap DecodeBitmap24(const std::string& b) {
  DecodedBitmap d;
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return d;
  d.fileSize = GetLe(b, 2, 4);
  d.reserved = GetLe(b, 6, 4);
  d.offset = GetLe(b, 10, 4);
  d.headerSize = GetLe(b, 14, 4);
  d.width = static_cast<int32_t>(GetLe(b, 18, 4));
  d.height = static_cast<int32_t>(GetLe(b, 22, 4));
  d.planes = static_cast<uint16_t>(GetLe(b, 26, 2));
  d.bits = static_cast<uint16_t>(GetLe(b, 28, 2));
  d.compression = GetLe(b, 30, 4);
  d.imageSize = GetLe(b, 34, 4);
  d.xResolution = GetLe(b, 38, 4);
  d.yResolution = GetLe(b, 42, 4);
  d.coloursUsed = GetLe(b, 46, 4);
  d.importantColours = GetLe(b, 50, 4);
  const size_t row = (static_cast<size_t>(d.width) * 3 + 3) / 4 * 4;
  if (d.bits != 24 || d.width <= 0 || d.height <= 0 || b.size() < d.offset + row * d.height) return d;
  d.pixels.resize(static_cast<size_t>(d.width) * d.height);
  for (int32_t y = 0; y < d.height; ++y)
    for (int32_t x = 0; x < d.width; ++x) {
      const size_t at = d.offset + row * (d.height - 1 - y) + 3 * x;
      d.pixels[static_cast<size_t>(y) * d.width + x] =
          (static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 16) |
          (static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8) | static_cast<uint8_t>(b[at]);
    }
  d.ok = true;
  return d;
}


}  // namespace orv::testing
