// What OpenGL draws on: a window's or memory DC's format and offscreen images. The layer's internal side of Wgl.h.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/opengl/PixelFormat.h"
#include "platform/system/WinTypes.h"

class DeviceContext;

namespace orv::platform {

// An image as OpenGL leaves it: 32-bit pixels 0xAARRGGBB (the bytes blue, green, red, alpha), bottom row first.
struct GLImage {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;

  void Resize(int newWidth, int newHeight) {
    width = newWidth;
    height = newHeight;
    pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0u);
  }
};

// A window's drawable belongs to the window (every DC of it finds the same one) and dies with it; a memory DC's
// belongs to that DC. The back image is what the current context renders into; the front image is the last one
// swapped (double-buffered formats only).
struct GLDrawable {
  uint32_t id = 0;
  HWND window = nullptr;
  HDC memoryDC = nullptr;
  const DeviceContext* memoryContext = nullptr;  // tells a memory DC from a later one with the same handle
  int pixelFormat = 0;
  GLImage back;
  GLImage front;

  bool DoubleBuffered() const;
};

// The drawable of a window DC or memory DC; with `create`, a new one when it has none yet. Null for other DCs.
std::shared_ptr<GLDrawable> DrawableOf(HDC dc, bool create);
// Gives the back image the window's client size (the bitmap's size), at least 1 by 1; true when it changed.
bool FitDrawable(GLDrawable& drawable);
// Copies an image onto the window (within its visible part, then shown) or onto the memory DC's surface.
void PresentImage(const GLDrawable& drawable, const GLImage& image);
void ForgetDrawables();

// The drawable the current context renders into, or null when no context is current.
GLDrawable* CurrentDrawable();

}  // namespace orv::platform
