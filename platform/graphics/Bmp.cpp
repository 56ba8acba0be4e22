// BMP files: reading every bit depth the format has (run-length compression refused) and writing them.
#include "platform/graphics/Bmp.h"

#include <cstdio>
#include <set>

#include "platform/system/FileReplacement.h"

// The file header is 14 bytes: "BM", file size (32), two reserved words, offset of the pixels (32).
bool DecodeBmp(const uint8_t* data, size_t size, bool withFileHeader, BmpImage& image, std::string& error) {
  // All three are offsets from data. end marks where the image stops, which can lie before size,
  // and the checks below keep headerAt and pixelsAt from passing it in a file, so that the
  // unsigned subtractions do not wrap.
  size_t headerAt = 0;
  size_t pixelsAt = 0;
  size_t end = size;
  if (withFileHeader) {
    if (size < 14 || data[0] != 'B' || data[1] != 'M') {
      error = "not a BMP file";
      return false;
    }
    uint32_t fileSize = ReadU32(data + 2);
    uint32_t offBits = ReadU32(data + 10);
    // Zero is accepted as "not filled in" and leaves end at the buffer's size. Any other value
    // must at least cover the 14 header bytes, or end - headerAt would wrap to a huge length.
    if (fileSize != 0 && fileSize < 14) {
      error = "BMP file size field too small";
      return false;
    }
    if (fileSize > size) {
      error = "BMP file shorter than its header says";
      return false;
    }
    // Bytes after the stated file size are ignored: with 1000 bytes read and a size field of 900,
    // the pixels must fit within the first 900.
    if (fileSize != 0) end = fileSize;
    headerAt = 14;
    pixelsAt = offBits;
  }
  DibFormat format;
  if (!ReadDibHeader(data + headerAt, end - headerAt, format, error)) return false;
  if (withFileHeader) {
    // The offset may leave a gap after the header and colour table, but it may not point into
    // them. Refusing offsets past end also keeps end - pixelsAt from wrapping below.
    if (pixelsAt < headerAt + format.headerBytes || pixelsAt > end) {
      error = "BMP pixel offset points into the header or past the end";
      return false;
    }
  } else {
    pixelsAt = headerAt + format.headerBytes;
  }
  // Checked before the surface is allocated, so a short input fails without reserving memory for
  // the size its header claims.
  if (end - pixelsAt < format.ImageBytes()) {
    error = "BMP pixels truncated";
    return false;
  }
  image.pixels = std::make_unique<Surface>(format.width, format.height);
  image.bitCount = format.bitCount;
  image.palette = format.palette;
  // The image's fields are already filled in at this point, so a caller must go by the returned
  // value and not by whether pixels is set.
  return DecodeDibRows(format, data + pixelsAt, end - pixelsAt, *image.pixels, error);
}

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& error) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    error = "cannot open " + path;
    return false;
  }
  bytes.clear();
  uint8_t buffer[65536];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
  // fread returns 0 both at the end of the file and on an error; only ferror tells them apart, and
  // it has to be asked before fclose. After a failure bytes keeps whatever was read so far.
  bool failed = std::ferror(f);
  std::fclose(f);
  if (failed) error = "cannot read " + path;
  return !failed;
}

bool WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error) {
  if (orv::platform::WriteFileAtomically(path,
                                         std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())))
    return true;
  error = "cannot write " + path;
  return false;
}

bool ReadBmpFile(const std::string& path, BmpImage& image, std::string& error) {
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(path, bytes, error)) return false;
  return DecodeBmp(bytes.data(), bytes.size(), true, image, error);
}

bool EncodeBmp(const Surface& surface, int bitCount, std::vector<uint8_t>& bytes, std::string& error) {
  if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 && bitCount != 32) {
    error = "unsupported bits per pixel " + std::to_string(bitCount);
    return false;
  }
  if (surface.Width() <= 0 || surface.Height() <= 0) {
    error = "empty image";
    return false;
  }
  std::vector<uint32_t> palette;
  if (bitCount <= 8) {
    std::set<uint32_t> colours;
    for (int y = 0; y < surface.Height(); ++y)
      for (int x = 0; x < surface.Width(); ++x) colours.insert(surface.Pixel(x, y) & 0x00FFFFFFu);
    // The limit is 2, 16 or 256 colours for 1, 4 or 8 bits. Nothing is reduced to fit: one colour
    // too many refuses the image, and bytes is still untouched then.
    if (colours.size() > (size_t{1} << bitCount)) {
      error = "image has more colours than " + std::to_string(bitCount) + " bits hold";
      return false;
    }
    // The set yields each colour once, in ascending order. The same vector goes to EncodeDibRows
    // and into the colour table, so indices and entries agree.
    palette.assign(colours.begin(), colours.end());
  }
  // The rows are encoded ahead of the headers because the file size and biSizeImage need their
  // length.
  std::vector<uint8_t> rows = EncodeDibRows(surface, bitCount, palette, false);
  uint32_t masksSize = bitCount == 16 ? 12 : 0;
  // Two colours at 1 bit give 14 + 40 + 0 + 8 = 62, 16 bits give 14 + 40 + 12 = 66, and 24 bits
  // give 54. This must match exactly what is written before the rows.
  uint32_t offBits = 14 + 40 + masksSize + static_cast<uint32_t>(palette.size()) * 4;
  bytes.clear();
  // File header.
  bytes.push_back('B');
  bytes.push_back('M');
  WriteU32(bytes, offBits + static_cast<uint32_t>(rows.size()));  // file size
  WriteU16(bytes, 0);                                             // reserved
  WriteU16(bytes, 0);                                             // reserved
  WriteU32(bytes, offBits);                                       // offset of the pixels
  // Info header.
  WriteU32(bytes, 40);                                       // biSize
  WriteU32(bytes, static_cast<uint32_t>(surface.Width()));   // biWidth
  WriteU32(bytes, static_cast<uint32_t>(surface.Height()));  // biHeight (bottom-up)
  WriteU16(bytes, 1);                                        // biPlanes
  WriteU16(bytes, static_cast<uint16_t>(bitCount));          // biBitCount
  WriteU32(bytes, bitCount == 16 ? BI_BITFIELDS : BI_RGB);   // biCompression
  WriteU32(bytes, static_cast<uint32_t>(rows.size()));       // biSizeImage
  WriteU32(bytes, 3780);                                     // biXPelsPerMeter (96 per inch)
  WriteU32(bytes, 3780);                                     // biYPelsPerMeter
  WriteU32(bytes, static_cast<uint32_t>(palette.size()));    // biClrUsed
  WriteU32(bytes, 0);                                        // biClrImportant
  // BI_BITFIELDS requires these three masks straight after the 40-byte header; they are the 12
  // bytes counted in masksSize.
  if (bitCount == 16) {
    WriteU32(bytes, 0x7C00);  // red mask
    WriteU32(bytes, 0x03E0);  // green mask
    WriteU32(bytes, 0x001F);  // blue mask
  }
  for (uint32_t c : palette) WriteU32(bytes, c);  // RGBQUAD: blue, green, red, 0
  bytes.insert(bytes.end(), rows.begin(), rows.end());
  return true;
}

bool WriteBmpFile(const std::string& path, const Surface& surface, int bitCount, std::string& error) {
  std::vector<uint8_t> bytes;
  if (!EncodeBmp(surface, bitCount, bytes, error)) return false;
  return WriteWholeFile(path, bytes, error);
}
