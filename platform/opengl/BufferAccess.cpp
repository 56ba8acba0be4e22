// The GL calls that see the layer's front image: reading pixels, the double-buffer query, flushing.
#include "platform/opengl/OpenGL.h"

#include <cstdint>
#include <cstring>

#include "platform/opengl/Drawable.h"

// Below, the names mean Mesa's own functions.
#undef glReadPixels
#undef glGetIntegerv
#undef glFlush
#undef glFinish

namespace {

using orv::platform::CurrentDrawable;
using orv::platform::GLImage;

bool ReadsFront() {
  GLint buffer = 0;
  glGetIntegerv(GL_READ_BUFFER, &buffer);
  return buffer == GL_FRONT || buffer == GL_FRONT_LEFT || buffer == GL_LEFT;
}

// Reads unsigned-byte colours from a front image as glReadPixels would from a framebuffer, honouring the pack state;
// pixels outside the image are left as they are. False for the formats this does not do.
bool ReadImage(const GLImage& image, GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type,
               GLvoid* pixels) {
  int components = 0;
  bool bgr = false;
  switch (format) {
    case GL_RGB:
      components = 3;
      break;
    case GL_RGBA:
      components = 4;
      break;
    case GL_BGR:
      components = 3, bgr = true;
      break;
    case GL_BGRA:
      components = 4, bgr = true;
      break;
    default:
      return false;
  }
  GLint packBuffer = 0;
  glGetIntegerv(GL_PIXEL_PACK_BUFFER_BINDING, &packBuffer);
  if (type != GL_UNSIGNED_BYTE || packBuffer != 0) return false;
  if (!pixels || width <= 0 || height <= 0) return true;
  GLint alignment = 4, rowLength = 0, skipPixels = 0, skipRows = 0;
  glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
  glGetIntegerv(GL_PACK_ROW_LENGTH, &rowLength);
  glGetIntegerv(GL_PACK_SKIP_PIXELS, &skipPixels);
  glGetIntegerv(GL_PACK_SKIP_ROWS, &skipRows);
  const size_t rowPixels = rowLength > 0 ? static_cast<size_t>(rowLength) : static_cast<size_t>(width);
  const size_t rowBytes = (rowPixels * components + alignment - 1) / alignment * alignment;
  auto* out = static_cast<uint8_t*>(pixels) + static_cast<size_t>(skipRows) * rowBytes +
              static_cast<size_t>(skipPixels) * components;
  for (GLsizei row = 0; row < height; ++row) {
    const int64_t sy = static_cast<int64_t>(y) + row;
    if (sy < 0 || sy >= image.height) continue;
    uint8_t* to = out + static_cast<size_t>(row) * rowBytes;
    const uint32_t* from = image.pixels.data() + static_cast<size_t>(sy) * image.width;
    for (GLsizei col = 0; col < width; ++col) {
      const int64_t sx = static_cast<int64_t>(x) + col;
      if (sx < 0 || sx >= image.width) continue;
      const uint32_t p = from[sx];
      const uint8_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF, a = (p >> 24) & 0xFF;
      uint8_t* q = to + static_cast<size_t>(col) * components;
      q[0] = bgr ? b : r;
      q[1] = g;
      q[2] = bgr ? r : b;
      if (components == 4) q[3] = a;
    }
  }
  return true;
}

}  // namespace

void orvglReadPixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type, GLvoid* pixels) {
  const orv::platform::GLDrawable* d = CurrentDrawable();
  if (d && d->DoubleBuffered() && ReadsFront() && ReadImage(d->front, x, y, width, height, format, type, pixels))
    return;
  glReadPixels(x, y, width, height, format, type, pixels);
}

void orvglGetIntegerv(GLenum name, GLint* values) {
  const orv::platform::GLDrawable* d = CurrentDrawable();
  if (name == GL_DOUBLEBUFFER && d && values) {
    *values = d->DoubleBuffered() ? GL_TRUE : GL_FALSE;
    return;
  }
  glGetIntegerv(name, values);
}

void orvglFlush() {
  const orv::platform::GLDrawable* d = CurrentDrawable();
  if (d && !d->DoubleBuffered()) {
    // A single-buffered window shows what is drawn: the image must be complete before it is copied.
    glFinish();
    orv::platform::PresentImage(*d, d->back);
    return;
  }
  glFlush();
}

void orvglFinish() {
  glFinish();
  const orv::platform::GLDrawable* d = CurrentDrawable();
  if (d && !d->DoubleBuffered()) orv::platform::PresentImage(*d, d->back);
}
