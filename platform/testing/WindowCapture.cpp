// Captures of windows from their top-level window's surface.
#include "platform/testing/WindowCapture.h"

#include "platform/graphics/Png.h"
#include "platform/windowing/WindowTable.h"
#include "platform/testing/Golden.h"

namespace orv::testing {

std::unique_ptr<Surface> CaptureWindow(HWND window) {
  using namespace orv::platform;
  WindowObject* w = LookupWindow(window);
  WindowObject* top = w ? TopLevelOf(w) : nullptr;
  if (!top || !top->surface) return nullptr;
  const RECT r = WindowRectOnSurface(w);
  const int cx = r.right - r.left, cy = r.bottom - r.top;
  auto out = std::make_unique<Surface>(cx > 0 ? cx : 1, cy > 0 ? cy : 1);
  for (int y = 0; y < cy; ++y) {
    for (int x = 0; x < cx; ++x) {
      if (top->surface->Contains(r.left + x, r.top + y)) out->SetPixel(x, y, top->surface->Pixel(r.left + x, r.top + y));
    }
  }
  return out;
}

uint32_t ClientPixelAt(HWND window, POINT client) {
  RECT wr;
  GetWindowRect(window, &wr);
  POINT p = client;
  ClientToScreen(window, &p);
  std::unique_ptr<Surface> s = CaptureWindow(window);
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
