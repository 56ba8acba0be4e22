// A surface texture as the renderers sample it: the texels of a BMP file of the "TEXTURES" folder and its size on
// the surface from the texture table.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/win32.h"

// The folder of the texture bitmaps, below the program folder.
inline constexpr char TEXTURE_FOLDER[] = "\\TEXTURES\\";
// GetTexel's answer for texels without a palette index (24-bit and failed textures).
inline constexpr int32_t TEXEL_NO_INDEX = 1246;
// The largest width or height a texture bitmap may have.
inline constexpr int32_t TEXTURE_MAX_SIDE = 32768;

class CTexture {
 public:
  CTexture() = default;
  ~CTexture() = default;
  CTexture(const CTexture&) = delete;
  CTexture& operator=(const CTexture&) = delete;

  // Reads programFolder + folder + name and its width on the surface from the program folder's texture table; the
  // failed byte tells whether it worked.
  void LoadNamed(LPCSTR name, LPCSTR folder, LPCSTR programFolder);
  // Reads the bitmap at the path, 1 m by 1 m on the surface; the failed byte tells whether it worked.
  void LoadFile(LPCSTR path);
  // Reads an uncompressed 8-bit (palette) or 24-bit bottom-up BMP file. Every header field is checked against the
  // file before it is used: anything else (a top-down or compressed bitmap, sides above 32768, a palette or rows
  // that run past the end of the file) fails, with nothing held.
  bool ReadBmp(LPCSTR path);
  // The colour of the texel (column 0 reads as column 1); the palette index for 8-bit textures, TEXEL_NO_INDEX for
  // 24-bit and failed ones (black).
  int32_t GetTexel(int32_t column, int32_t row, BYTE& red, BYTE& green, BYTE& blue) const;
  // Frees the name, palette and pixels.
  void Free();

  int32_t m_width = 0;
  int32_t m_height = 0;
  // 1 after loading; the OpenGL preparation keeps the old width / height here when it scales the image.
  double m_aspect = 1.0;
  // 256 entries of blue, green, red, 0 for 8-bit textures, else empty.
  std::vector<BYTE> m_palette;
  // The rows bottom-up as in the file, each padded to a multiple of 4 bytes.
  std::vector<BYTE> m_pixels;
  BYTE m_is24Bit = 0;
  BYTE m_failed = 1;
  // Rays pass through its texels of palette index 3 (8-bit textures only).
  BYTE m_seeThrough = 0;
  int32_t m_rowCount = 0;
  int32_t m_rowSize = 0;
  std::string m_name;
  // The size on the surface in metres.
  double m_surfaceWidth = 1.0;
  double m_surfaceHeight = 1.0;
};
