// Captures of windows from their top-level window's surface.
#include "platform/testing/WindowCapture.h"

#include <algorithm>

#include "platform/graphics/Png.h"
#include "platform/testing/Golden.h"
#include "platform/windowing/Caret.h"
#include "platform/windowing/WindowTable.h"

namespace orv::testing {

// Copies a window's rectangle out of its top-level window's surface, and builds the pixel, PNG and
// golden-image helpers on that copy. A child has no separate path: its rectangle on the shared
// surface picks out its part. The copy is at least 1 by 1, and points outside the surface are not
// written. Difference stands apart and works on any two surfaces.
std::unique_ptr<Surface> CaptureWindow(HWND window, bool withCaret) {
  using namespace orv::platform;
  WindowObject* w = LookupWindow(window);
  WindowObject* top = w ? TopLevelOf(w) : nullptr;
  if (!top || !top->surface) return nullptr;
  const RECT r = WindowRectOnSurface(w);
  const int cx = r.right - r.left, cy = r.bottom - r.top;
  auto out = std::make_unique<Surface>(cx > 0 ? cx : 1, cy > 0 ? cy : 1);
  for (int y = 0; y < cy; ++y) {
    for (int x = 0; x < cx; ++x) {
      if (top->surface->Contains(r.left + x, r.top + y))
        out->SetPixel(x, y, top->surface->Pixel(r.left + x, r.top + y));
    }
  }
  // The caret's pixels are inverted back: a picture never depends on the blink.
  const CaretInfo caret = CurrentCaret();
  // Only a caret drawn on this same top-level surface can be in the copy. Its rectangles are in
  // surface co-ordinates, hence the subtraction of r's corner, and inverting the colour bits a
  // second time restores them: 0xFFFFFF drawn as 0x000000 becomes 0xFFFFFF again.
  if (!withCaret && caret.drawn && caret.top == top->handle) {
    for (const RECT& d : caret.drawnOnSurface) {
      for (int y = d.top; y < d.bottom; ++y) {
        for (int x = d.left; x < d.right; ++x) {
          if (out->Contains(x - r.left, y - r.top))
            out->SetPixel(x - r.left, y - r.top, out->Pixel(x - r.left, y - r.top) ^ 0x00FFFFFFu);
        }
      }
    }
  }
  return out;
}

PictureDifference Difference(const Surface& a, const Surface& b) {
  PictureDifference d;
  for (int y = 0; y < std::min(a.Height(), b.Height()); ++y) {
    for (int x = 0; x < std::min(a.Width(), b.Width()); ++x) {
      const uint32_t pa = a.Pixel(x, y) & 0xFFFFFFu, pb = b.Pixel(x, y) & 0xFFFFFFu;
      if (pa == pb) continue;
      // The first difference starts the box, as the empty box at 0,0 would otherwise pull it to
      // the corner. Right and bottom are exclusive: differences at (3,2) and (5,2) give left 3,
      // top 2, right 6, bottom 3.
      if (d.pixels++ == 0) d.box = RECT{x, y, x + 1, y + 1};
      d.box = RECT{std::min<LONG>(d.box.left, x), std::min<LONG>(d.box.top, y), std::max<LONG>(d.box.right, x + 1),
                   std::max<LONG>(d.box.bottom, y + 1)};
      if ((pa ^ 0xFFFFFFu) != pb) d.inverted = false;
    }
  }
  return d;
}

uint32_t ClientPixelAt(HWND window, POINT client) {
  RECT wr;
  GetWindowRect(window, &wr);
  POINT p = client;
  ClientToScreen(window, &p);
  std::unique_ptr<Surface> s = CaptureWindow(window);
  // The picture starts at the window's corner, frame included: with the window at (100,50) and the
  // client point at screen (104,70), this reads pixel (4,20).
  return s->Pixel(p.x - wr.left, p.y - wr.top);
}

bool SaveWindowPng(HWND window, const std::string& path) {
  std::unique_ptr<Surface> s = CaptureWindow(window);
  if (!s) return false;
  std::string error;
  return WritePngFile(path, *s, error);
}

::testing::AssertionResult WindowMatchesGolden(HWND window, const std::string& name) {
  std::unique_ptr<Surface> s = CaptureWindow(window);
  if (!s) return ::testing::AssertionFailure() << "no such window to capture";
  return MatchesGolden(*s, name);
}

}  // namespace orv::testing
