// Small drawing surfaces for the graphics tests: a memory DC over a bitmap, and pixel reading helpers.
#pragma once

#include <string>

#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/GdiObjects.h"
#include "platform/win32.h"

// A memory DC with a colour bitmap selected, filled white; released at the end of the scope.
class TestCanvas {
 public:
  TestCanvas(int width, int height, COLORREF background = RGB(255, 255, 255)) {
    dc = CreateCompatibleDC(nullptr);
    bitmap = CreateBitmapObject(width, height, 32);
    old = SelectObject(dc, bitmap);
    Clear(background);
  }
  ~TestCanvas() {
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
  }
  TestCanvas(const TestCanvas&) = delete;
  TestCanvas& operator=(const TestCanvas&) = delete;

  Surface& surface() { return *LookupDC(dc)->surface; }
  void Clear(COLORREF color) { surface().Fill(PixelFromColor(color)); }
  COLORREF At(int x, int y) { return ColorFromPixel(surface().Pixel(x, y)); }
  bool Lit(int x, int y) { return surface().Pixel(x, y) != 0x00FFFFFFu; }
  // The surface as rows of '#' (not white) and '.' (white), for readable expectations.
  std::string Picture() {
    std::string s;
    for (int y = 0; y < surface().Height(); ++y) {
      for (int x = 0; x < surface().Width(); ++x) s += Lit(x, y) ? '#' : '.';
      s += '\n';
    }
    return s;
  }
  std::vector<uint32_t> Pixels() {
    std::vector<uint32_t> out;
    for (int y = 0; y < surface().Height(); ++y)
      out.insert(out.end(), surface().Row(y), surface().Row(y) + surface().Width());
    return out;
  }

  HDC dc;
  HBITMAP bitmap;
  HGDIOBJ old;
};
