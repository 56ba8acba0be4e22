// Rendering contexts on OSMesa, each drawing into its drawable's back image; swapping copies it to front and window.
#include "platform/opengl/Wgl.h"

#include <GL/osmesa.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/opengl/Drawable.h"
#include "platform/system/LastError.h"

#ifndef ERROR_INVALID_OPERATION
#define ERROR_INVALID_OPERATION 4317L
#endif

namespace orv::platform {

namespace {

struct GLContext {
  OSMesaContext mesa = nullptr;
  int pixelFormat = 0;
  bool everCurrent = false;
  // The program's glReadBuffer and glDrawBuffer choice. OSMesa keeps it with the buffers it renders into, and new
  // buffers (after a resize) start with the front one, so the layer carries it over.
  GLint readBuffer = GL_BACK;
  GLint drawBuffer = GL_BACK;
};

struct WglState {
  std::vector<std::unique_ptr<GLContext>> contexts;  // a handle is its slot number plus one
  HGLRC current = nullptr;
  HDC currentDC = nullptr;
  std::shared_ptr<GLDrawable> currentDrawable;
};

WglState& S() {
  static WglState* state = new WglState;  // never destroyed: Mesa tears itself down at exit on its own
  return *state;
}

GLContext* Lookup(HGLRC handle) {
  const auto slot = reinterpret_cast<uintptr_t>(handle);
  auto& contexts = S().contexts;
  return slot >= 1 && slot <= contexts.size() ? contexts[slot - 1].get() : nullptr;
}

OSMesaContext CreateMesaContext(int pixelFormat, OSMesaContext share) {
  const PIXELFORMATDESCRIPTOR* f = PixelFormatDescriptor(pixelFormat);
  return OSMesaCreateContextExt(OSMESA_BGRA, f->cDepthBits, f->cStencilBits, f->cAccumBits, share);
}

void SaveBufferChoice(GLContext& context) {
  glGetIntegerv(GL_READ_BUFFER, &context.readBuffer);
  glGetIntegerv(GL_DRAW_BUFFER, &context.drawBuffer);
}

bool Bind(GLContext& context, GLDrawable& d) {
  if (!OSMesaMakeCurrent(context.mesa, d.back.pixels.data(), GL_UNSIGNED_BYTE, d.back.width, d.back.height))
    return false;
  if (!context.everCurrent) {
    context.everCurrent = true;
    // A double-buffered window draws into and reads from its back buffer unless the program says otherwise.
    const GLint buffer = d.DoubleBuffered() ? GL_BACK : GL_FRONT;
    context.readBuffer = context.drawBuffer = buffer;
  }
  glReadBuffer(static_cast<GLenum>(context.readBuffer));
  glDrawBuffer(static_cast<GLenum>(context.drawBuffer));
  return true;
}

// Lets the current context finish into its back image and shows a single-buffered drawable's image.
void FinishCurrent() {
  auto& s = S();
  if (!s.current) return;
  SaveBufferChoice(*Lookup(s.current));
  glFinish();
  if (!s.currentDrawable->DoubleBuffered()) PresentImage(*s.currentDrawable, s.currentDrawable->back);
}

void ReleaseCurrent() {
  auto& s = S();
  if (!s.current) return;
  FinishCurrent();
  OSMesaMakeCurrent(nullptr, nullptr, 0, 0, 0);
  s.current = nullptr;
  s.currentDC = nullptr;
  s.currentDrawable.reset();
}

}  // namespace

GLDrawable* CurrentDrawable() { return S().currentDrawable.get(); }

void ResetOpenGL() {
  ReleaseCurrent();
  for (auto& context : S().contexts)
    if (context) OSMesaDestroyContext(context->mesa);
  S().contexts.clear();
  ForgetDrawables();
}

}  // namespace orv::platform

using namespace orv::platform;

HGLRC wglCreateContext(HDC dc) {
  std::shared_ptr<GLDrawable> d = DrawableOf(dc, false);
  if (!d || !d->pixelFormat) {
    SetLastError(ERROR_INVALID_PIXEL_FORMAT);
    return nullptr;
  }
  auto context = std::make_unique<GLContext>();
  context->pixelFormat = d->pixelFormat;
  context->mesa = CreateMesaContext(d->pixelFormat, nullptr);
  if (!context->mesa) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  auto& contexts = S().contexts;
  // The lowest free slot, so that the same calls give the same handles on every run.
  size_t slot = 0;
  while (slot < contexts.size() && contexts[slot]) ++slot;
  if (slot == contexts.size()) contexts.emplace_back();
  contexts[slot] = std::move(context);
  return reinterpret_cast<HGLRC>(static_cast<uintptr_t>(slot + 1));
}

BOOL wglDeleteContext(HGLRC handle) {
  GLContext* context = Lookup(handle);
  if (!context) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (S().current == handle) ReleaseCurrent();
  OSMesaDestroyContext(context->mesa);
  S().contexts[reinterpret_cast<uintptr_t>(handle) - 1].reset();
  return TRUE;
}

BOOL wglMakeCurrent(HDC dc, HGLRC handle) {
  auto& s = S();
  if (!handle) {
    ReleaseCurrent();
    return TRUE;
  }
  GLContext* context = Lookup(handle);
  if (!context) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  std::shared_ptr<GLDrawable> d = DrawableOf(dc, false);
  if (!d || d->pixelFormat != context->pixelFormat) {
    SetLastError(ERROR_INVALID_PIXEL_FORMAT);
    return FALSE;
  }
  // The context that was current writes its last drawing into its own image before any image is reallocated.
  FinishCurrent();
  FitDrawable(*d);
  if (!Bind(*context, *d)) {
    OSMesaMakeCurrent(nullptr, nullptr, 0, 0, 0);
    s.current = nullptr, s.currentDC = nullptr, s.currentDrawable.reset();
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  s.current = handle;
  s.currentDC = dc;
  s.currentDrawable = d;
  return TRUE;
}

HGLRC wglGetCurrentContext() { return S().current; }

HDC wglGetCurrentDC() { return S().currentDC; }

BOOL wglShareLists(HGLRC source, HGLRC target) {
  GLContext* from = Lookup(source);
  GLContext* to = Lookup(target);
  if (!from || !to || to->everCurrent || from->pixelFormat != to->pixelFormat) {
    SetLastError(from && to ? ERROR_INVALID_OPERATION : ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // OSMesa shares objects only from a context's creation on, so the unused target is made anew.
  OSMesaContext shared = CreateMesaContext(to->pixelFormat, from->mesa);
  if (!shared) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return FALSE;
  }
  OSMesaDestroyContext(to->mesa);
  to->mesa = shared;
  return TRUE;
}

BOOL SwapBuffers(HDC dc) {
  auto& s = S();
  std::shared_ptr<GLDrawable> d = DrawableOf(dc, false);
  if (!d || !d->pixelFormat) {
    SetLastError(ERROR_INVALID_PIXEL_FORMAT);
    return FALSE;
  }
  const bool bound = s.current && s.currentDrawable == d;
  if (bound) glFinish();
  if (d->DoubleBuffered()) {
    d->front = d->back;
    PresentImage(*d, d->front);
  } else {
    PresentImage(*d, d->back);
  }
  // What was drawn at the old size is shown first; the next frame is drawn at the new size.
  if (FitDrawable(*d) && bound) {
    GLContext& context = *Lookup(s.current);
    SaveBufferChoice(context);
    Bind(context, *d);
  }
  return TRUE;
}
