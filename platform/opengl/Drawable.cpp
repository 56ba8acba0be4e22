// Drawables of windows and memory DCs: finding them, sizing their images and copying an image onto the device.
#include "platform/opengl/Drawable.h"

#include <algorithm>
#include <cstdint>
#include <map>

#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/Gdi.h"
#include "platform/windowing/Paint.h"
#include "platform/windowing/Window.h"

namespace orv::platform {

namespace {

// A window carries its drawable's number as a property, so the drawable is forgotten when the window is destroyed
// even if a later window gets the same handle.
constexpr const char* kDrawableProperty = "orv.OpenGLDrawable";

struct DrawableTable {
  uint32_t nextId = 1;
  std::map<uint32_t, std::shared_ptr<GLDrawable>> drawables;
};

DrawableTable& Table() {
  static DrawableTable* table = new DrawableTable;  // never destroyed: contexts may outlive static destruction
  return *table;
}

bool Alive(const GLDrawable& d) {
  if (d.window) return reinterpret_cast<uintptr_t>(GetPropA(d.window, kDrawableProperty)) == d.id;
  return LookupDC(d.memoryDC) == d.memoryContext;
}

void ForgetDead() {
  auto& drawables = Table().drawables;
  for (auto it = drawables.begin(); it != drawables.end();) {
    if (Alive(*it->second))
      ++it;
    else
      it = drawables.erase(it);
  }
}

}  // namespace

bool GLDrawable::DoubleBuffered() const {
  const PIXELFORMATDESCRIPTOR* pfd = PixelFormatDescriptor(pixelFormat);
  return pfd && (pfd->dwFlags & PFD_DOUBLEBUFFER);
}

std::shared_ptr<GLDrawable> DrawableOf(HDC dc, bool create) {
  ForgetDead();
  auto& table = Table();
  if (HWND window = WindowFromDC(dc)) {
    const auto id = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(GetPropA(window, kDrawableProperty)));
    if (auto it = table.drawables.find(id); id && it != table.drawables.end()) return it->second;
    if (!create) return nullptr;
    auto d = std::make_shared<GLDrawable>();
    d->id = table.nextId++;
    d->window = window;
    if (!SetPropA(window, kDrawableProperty, reinterpret_cast<HANDLE>(static_cast<uintptr_t>(d->id)))) return nullptr;
    table.drawables[d->id] = d;
    return d;
  }
  const DeviceContext* context = LookupDC(dc);
  if (!context || context->kind != DcKind::Memory || !context->surface) return nullptr;
  for (auto& [id, d] : table.drawables)
    if (d->memoryDC == dc) return d;
  if (!create) return nullptr;
  auto d = std::make_shared<GLDrawable>();
  d->id = table.nextId++;
  d->memoryDC = dc;
  d->memoryContext = context;
  table.drawables[d->id] = d;
  return d;
}

bool FitDrawable(GLDrawable& d) {
  int width = 1, height = 1;
  if (d.window) {
    RECT client{};
    if (GetClientRect(d.window, &client)) width = client.right - client.left, height = client.bottom - client.top;
  } else if (const DeviceContext* context = LookupDC(d.memoryDC); context && context->surface) {
    width = context->surface->Width(), height = context->surface->Height();
  }
  width = std::max(width, 1), height = std::max(height, 1);
  if (d.front.pixels.empty()) d.front.Resize(width, height);  // black until the first swap
  if (width == d.back.width && height == d.back.height) return false;
  d.back.Resize(width, height);
  return true;
}

namespace {

void CopyOnto(DeviceContext& context, const GLImage& image) {
  Surface& surface = *context.surface;
  const POINT origin = context.origin;
  for (const RECT& clip : context.ClipRects()) {
    const int left = std::max<int>(clip.left, origin.x), right = std::min<int>(clip.right, origin.x + image.width);
    const int top = std::max<int>(clip.top, origin.y), bottom = std::min<int>(clip.bottom, origin.y + image.height);
    for (int y = top; y < bottom; ++y) {
      // OpenGL's rows run bottom-up, the surface's top-down; the alpha byte never reaches the surface.
      const uint32_t* from = image.pixels.data() + static_cast<size_t>(image.height - 1 - (y - origin.y)) * image.width;
      uint32_t* to = surface.Row(y);
      for (int x = left; x < right; ++x) {
        const uint32_t pixel = from[x - origin.x] & 0x00FFFFFFu;
        to[x] = surface.IsMonochrome() ? MonochromeFromPixel(pixel) : pixel;
      }
    }
  }
}

}  // namespace

void PresentImage(const GLDrawable& d, const GLImage& image) {
  if (image.pixels.empty()) return;
  if (d.window) {
    // A DC taken now follows the window wherever it moved since the program took its own; releasing it shows it.
    HDC dc = GetDC(d.window);
    if (DeviceContext* context = LookupDC(dc); context && context->surface) CopyOnto(*context, image);
    if (dc) ReleaseDC(d.window, dc);
  } else if (DeviceContext* context = LookupDC(d.memoryDC); context && context->surface) {
    CopyOnto(*context, image);
  }
}

void ForgetDrawables() {
  for (auto& [id, d] : Table().drawables)
    if (d->window && Alive(*d)) RemovePropA(d->window, kDrawableProperty);
  Table().drawables.clear();
}

}  // namespace orv::platform
