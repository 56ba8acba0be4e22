// A 32-bit pixel surface, top-down, that device contexts draw on and bitmaps and windows own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/graphics/GdiTypes.h"

// A pixel is 0x00RRGGBB in a uint32_t, that is the bytes blue, green, red, 0 in memory, as 32-bit DIB rows and BMP
// files hold them. The top byte stays zero: raster operations work on the 24 colour bits only.
// A monochrome surface holds only black (0) and white (0x00FFFFFF) pixels.
class Surface {
 public:
  // A surface owning its pixels, all black.
  Surface(int width, int height, bool monochrome = false);
  // A surface over pixels owned elsewhere (a DIB section's bits); stride in pixels, negative for bottom-up rows.
  Surface(int width, int height, uint32_t* pixels, ptrdiff_t stride);
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;
  Surface(Surface&&) = default;  // the pixel buffer moves with its vector, so m_origin stays valid
  Surface& operator=(Surface&&) = default;

  int Width() const { return m_width; }
  int Height() const { return m_height; }
  bool IsMonochrome() const { return m_monochrome; }
  RECT Bounds() const { return RECT{0, 0, m_width, m_height}; }

  uint32_t* Row(int y) { return m_origin + y * m_stride; }
  const uint32_t* Row(int y) const { return m_origin + y * m_stride; }
  ptrdiff_t Stride() const { return m_stride; }
  uint32_t Pixel(int x, int y) const { return Row(y)[x]; }
  void SetPixel(int x, int y, uint32_t pixel) { Row(y)[x] = pixel; }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }
  void Fill(uint32_t pixel);

 private:
  int m_width;
  int m_height;
  bool m_monochrome;
  std::vector<uint32_t> m_storage;
  uint32_t* m_origin;
  ptrdiff_t m_stride;
};

// Colour conversions between COLORREF (0x00BBGGRR, palette flags in the top byte) and pixels.
inline uint32_t PixelFromColor(COLORREF color) {
  return ((color & 0xFFu) << 16) | (color & 0xFF00u) | ((color >> 16) & 0xFFu);
}
inline COLORREF ColorFromPixel(uint32_t pixel) {
  return ((pixel & 0xFFu) << 16) | (pixel & 0xFF00u) | ((pixel >> 16) & 0xFFu);
}
// A colour drawn on a monochrome surface becomes the nearer of black and white.
inline uint32_t MonochromeFromPixel(uint32_t pixel) {
  unsigned sum = ((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF);
  return sum >= 384 ? 0x00FFFFFFu : 0u;
}
inline uint32_t PixelForSurface(const Surface& surface, COLORREF color) {
  uint32_t pixel = PixelFromColor(color);
  return surface.IsMonochrome() ? MonochromeFromPixel(pixel) : pixel;
}
