// A surface texture as the renderers sample it: the texels of a BMP file of the "TEXTURES" folder and its size on
// the surface from the texture table.
#include "render/Texture.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "platform/win32.h"
#include "render/TextureTable.h"

namespace {

// Loads BMP files into memory and answers colour queries texel by texel. LoadNamed and LoadFile
// both go through ReadBmp, then add the name, the see-through flag and the size on the surface.
// ReadBmp checks the header against the file's length before it allocates, and sets the dimensions
// only once all pixels are in. GetTexel depends on the row size, row count and palette matching
// the pixels, and answers black while there are none.
constexpr int32_t BMP_FILE_HEADER = 14;
constexpr int32_t BMP_INFO_HEADER = 40;
constexpr uint16_t BMP_MAGIC = 19778;  // "BM"
constexpr int32_t BMP_PALETTE_ENTRIES = 256;

// BMP numbers are stored low byte first. The bytes 66 and 77 give 66 + 77 * 256 = 19778, the magic
// number.
uint16_t TextureReadU16(const BYTE* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// Each byte is widened before the shift, since a top byte of 128 or more shifted by 24 would not
// fit a signed int.
uint32_t TextureReadU32(const BYTE* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

// Reads exactly count bytes at the offset.
bool TextureReadAt(FILE* file, int64_t offset, BYTE* into, size_t count) {
  if (std::fseek(file, static_cast<long>(offset), SEEK_SET) != 0) return false;
  return std::fread(into, 1, count, file) == count;
}

// Owns the open file and closes it on each of ReadBmp's many ways out. It cannot be copied, as two
// owners would close the file twice.
class TextureFileCloser {
 public:
  explicit TextureFileCloser(FILE* file) : m_file(file) {}
  ~TextureFileCloser() {
    if (m_file) std::fclose(m_file);
  }
  TextureFileCloser(const TextureFileCloser&) = delete;
  TextureFileCloser& operator=(const TextureFileCloser&) = delete;

 private:
  FILE* m_file;
};

}  // namespace

void CTexture::LoadNamed(LPCSTR name, LPCSTR folder, LPCSTR programFolder) {
  m_name = name ? name : "";
  m_failed = 0;
  m_seeThrough = 0;
  const std::string path = std::string(programFolder ? programFolder : "") + (folder ? folder : "") + m_name;
  // On failure the surface size keeps its previous values; only the name and the two flags are
  // set.
  if (!ReadBmp(path.c_str())) {
    m_failed = 1;
    return;
  }
  const std::string value = ReadTextureTableValue(programFolder, m_name.c_str());
  bool seeThrough = false;
  m_surfaceWidth = TextureWidthOfValue(value.c_str(), seeThrough);
  m_seeThrough = seeThrough ? 1 : 0;
  // Keeps the picture's proportions: 512 by 256 texels at a surface width of 2 give a height of 1.
  // The division is sound because a successful ReadBmp guarantees a positive width.
  m_surfaceHeight = static_cast<double>(m_height) / m_width * m_surfaceWidth;
}

void CTexture::LoadFile(LPCSTR path) {
  m_name = path ? path : "";
  m_seeThrough = 0;
  m_failed = ReadBmp(path) ? 0 : 1;
  m_surfaceWidth = 1.0;
  m_surfaceHeight = 1.0;
}

bool CTexture::ReadBmp(LPCSTR path) {
  // Failure is reported by the return value alone; the two Load methods turn it into the failed
  // byte.
  m_failed = 0;
  m_palette.clear();
  m_pixels.clear();
  m_width = m_height = m_rowCount = m_rowSize = 0;
  if (!path || !*path) return false;
  FILE* file = OpenStdioFile(path, "rb");
  if (!file) return false;
  TextureFileCloser closer(file);
  if (std::fseek(file, 0, SEEK_END) != 0) return false;
  const int64_t fileSize = std::ftell(file);
  BYTE header[BMP_FILE_HEADER + BMP_INFO_HEADER];
  if (fileSize < static_cast<int64_t>(sizeof header) || !TextureReadAt(file, 0, header, sizeof header)) return false;
  const BYTE* info = header + BMP_FILE_HEADER;
  const int64_t pixelOffset = TextureReadU32(header + 10);
  const int64_t infoSize = TextureReadU32(info);
  const int32_t width = static_cast<int32_t>(TextureReadU32(info + 4));
  const int32_t height = static_cast<int32_t>(TextureReadU32(info + 8));
  const int32_t bits = TextureReadU16(info + 14);
  const uint32_t compression = TextureReadU32(info + 16);
  const uint32_t colours = TextureReadU32(info + 32);
  if (TextureReadU16(header) != BMP_MAGIC || (bits != 8 && bits != 24)) return false;
  // A top-down bitmap (negative height) would be read upside down, a compressed one as garbage.
  if (infoSize < BMP_INFO_HEADER || compression != 0) return false;
  if (width <= 0 || height <= 0 || width > TEXTURE_MAX_SIDE || height > TEXTURE_MAX_SIDE) return false;
  // The palette follows the info header at its declared size, which may exceed 40. With 40 it
  // starts at byte 54.
  const int64_t paletteStart = BMP_FILE_HEADER + infoSize;
  int64_t paletteEnd = paletteStart;
  int32_t paletteEntries = 0;
  if (bits == 8) {
    if (colours > BMP_PALETTE_ENTRIES) return false;
    // In a BMP, zero colours stands for the full 256.
    paletteEntries = colours == 0 ? BMP_PALETTE_ENTRIES : static_cast<int32_t>(colours);
    paletteEnd = paletteStart + 4 * static_cast<int64_t>(paletteEntries);
  }
  // Rounds each row up to whole groups of 32 bits: 5 texels of 24 bits are 120 bits, (120 + 31) /
  // 32 = 4 groups, so 16 bytes.
  const int64_t rowSize = (static_cast<int64_t>(width) * bits + 31) / 32 * 4;
  // Needs 64 bits: the largest 24-bit picture takes 98304 * 32768 = 3221225472 bytes.
  const int64_t pixelBytes = rowSize * height;
  if (paletteEnd > fileSize || pixelOffset < paletteEnd || pixelOffset > fileSize ||
      pixelBytes > fileSize - pixelOffset)
    return false;
  try {
    if (bits == 8) {
      // Always 256 zeroed entries, even if the file has fewer, so that any index byte GetTexel
      // meets stays inside the palette; the missing ones read as black.
      m_palette.assign(4 * BMP_PALETTE_ENTRIES, 0);
      if (!TextureReadAt(file, paletteStart, m_palette.data(), 4 * static_cast<size_t>(paletteEntries))) {
        m_palette.clear();
        return false;
      }
    }
    m_pixels.resize(static_cast<size_t>(pixelBytes));
  } catch (const std::bad_alloc&) {
    m_palette.clear();
    m_pixels.clear();
    return false;
  }
  if (!TextureReadAt(file, pixelOffset, m_pixels.data(), m_pixels.size())) {
    m_palette.clear();
    m_pixels.clear();
    return false;
  }
  m_width = width;
  m_height = height;
  m_rowCount = height;
  m_rowSize = static_cast<int32_t>(rowSize);
  m_aspect = 1.0;
  m_is24Bit = bits == 24 ? 1 : 0;
  return true;
}

int32_t CTexture::GetTexel(int32_t column, int32_t row, BYTE& red, BYTE& green, BYTE& blue) const {
  red = green = blue = 0;
  if (m_failed || m_pixels.empty()) return TEXEL_NO_INDEX;
  // This must come before the upper limit: in a texture one texel wide, column 0 becomes 1 here
  // and then 0 again.
  if (column < 1) column = 1;
  // The callers wrap their columns and rows into the texture; a stray one reads the nearest edge.
  if (column >= m_width) column = m_width - 1;
  if (row < 0) row = 0;
  if (row >= m_rowCount) row = m_rowCount - 1;
  const size_t rowStart = static_cast<size_t>(row) * static_cast<size_t>(m_rowSize);
  if (!m_is24Bit) {
    const BYTE index = m_pixels[rowStart + static_cast<size_t>(column)];
    const BYTE* entry = m_palette.data() + 4 * static_cast<size_t>(index);
    red = entry[2];
    green = entry[1];
    blue = entry[0];
    return index;
  }
  const BYTE* texel = m_pixels.data() + rowStart + 3 * static_cast<size_t>(column);
  blue = texel[0];
  green = texel[1];
  red = texel[2];
  return TEXEL_NO_INDEX;
}

// The dimensions and flags stay as they were; GetTexel recognises a freed texture by its empty
// pixels.
void CTexture::Free() {
  m_name.clear();
  m_name.shrink_to_fit();
  m_palette.clear();
  m_palette.shrink_to_fit();
  m_pixels.clear();
  m_pixels.shrink_to_fit();
}
