// BMP files: reading every bit depth the format has (run-length compression refused) and writing them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/Dib.h"
#include "platform/graphics/Surface.h"

struct BmpImage {
  std::unique_ptr<Surface> pixels;  // top-down, colour
  int bitCount = 0;
  std::vector<uint32_t> palette;  // for 1, 4 and 8 bits
};

// A BMP file's bytes (withFileHeader), or a bitmap resource's (the same without the 14-byte file header).
bool DecodeBmp(const uint8_t* data, size_t size, bool withFileHeader, BmpImage& image, std::string& error);
bool ReadBmpFile(const std::string& path, BmpImage& image, std::string& error);

// A BMP file of bitCount bits (1, 4, 8, 16 with 5-5-5 bit fields, 24, 32). For 1, 4 and 8 bits the colour table is
// the image's own colours, which must fit. The file is written as every file is (FileReplacement).
bool EncodeBmp(const Surface& surface, int bitCount, std::vector<uint8_t>& bytes, std::string& error);
bool WriteBmpFile(const std::string& path, const Surface& surface, int bitCount, std::string& error);

// Whole-file helpers shared with the PNG files; the writer replaces the file whole (FileReplacement).
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& error);
bool WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error);
