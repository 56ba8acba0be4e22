// A 32-bit pixel surface, top-down, that device contexts draw on and bitmaps and windows own.
#include "platform/graphics/Surface.h"

#include <algorithm>

Surface::Surface(int width, int height, bool monochrome)
    : m_width(std::max(width, 0)),
      m_height(std::max(height, 0)),
      m_monochrome(monochrome),
      m_storage(static_cast<size_t>(m_width) * static_cast<size_t>(m_height), 0u),
      m_origin(m_storage.data()),
      m_stride(m_width) {}

Surface::Surface(int width, int height, uint32_t* pixels, ptrdiff_t stride)
    : m_width(width), m_height(height), m_monochrome(false), m_origin(pixels), m_stride(stride) {}

void Surface::Fill(uint32_t pixel) {
  for (int y = 0; y < m_height; ++y) std::fill(Row(y), Row(y) + m_width, pixel);
}
