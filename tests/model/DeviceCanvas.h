// A memory bitmap the size of the test window's client area, a drawing window that maps a metre to 100 pixels
// onto it, and colour look-ups for checking what the GDI devices drew.
#pragma once

#include <gtest/gtest.h>

#include "foundation/ColourPalette.h"
#include "model/OutputState.h"
#include "model/Project.h"
#include "platform/win32.h"
#include "tests/model/ModelTestWindow.h"

namespace orv::testing {

inline COLORREF Palette(int32_t color) {
  BYTE r = 0, g = 0, b = 0;
  ColorIndexToRGB(color, r, g, b);
  return RGB(r, g, b);
}

// 600 x 400 pixels, white, with its own bitmap selected.
class Canvas {
 public:
  Canvas(int width = 600, int height = 400) {
    HDC screen = GetDC(nullptr);
    m_dc = CreateCompatibleDC(screen);
    m_bitmap = CreateCompatibleBitmap(screen, width, height);
    ReleaseDC(nullptr, screen);
    m_previous = SelectObject(m_dc, m_bitmap);
    PatBlt(m_dc, 0, 0, width, height, WHITENESS);
  }
  ~Canvas() {
    SelectObject(m_dc, m_previous);
    DeleteObject(m_bitmap);
    DeleteDC(m_dc);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  HDC dc() const { return m_dc; }
  COLORREF At(int x, int y) const { return GetPixel(m_dc, x, y) & 0xFFFFFF; }
  // Pixels of the colour in the rectangle [x0, x1) x [y0, y1).
  int Count(COLORREF colour, int x0, int y0, int x1, int y1) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += At(x, y) == colour;
    return n;
  }
  // Pixels that are not white in the rectangle.
  int Inked(int x0, int y0, int x1, int y1) const {
    return (x1 - x0) * (y1 - y0) - Count(RGB(255, 255, 255), x0, y0, x1, y1);
  }

 private:
  HDC m_dc;
  HBITMAP m_bitmap;
  HGDIOBJ m_previous;
};

// The application's output state back to its defaults around each test.
class OutputStateGuard {
 public:
  OutputStateGuard() {
    ResetOutputState();
    g_penWidths.fill(0.5);
  }
  ~OutputStateGuard() {
    ResetOutputState();
    g_penWidths.fill(0.5);
  }
  OutputStateGuard(const OutputStateGuard&) = delete;
  OutputStateGuard& operator=(const OutputStateGuard&) = delete;
};

}  // namespace orv::testing
