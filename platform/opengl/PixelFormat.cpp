// The layer's pixel formats and the calls that choose, set and describe them.
#include "platform/opengl/PixelFormat.h"

#include <cstdlib>
#include <cstring>

#include "platform/graphics/DeviceContext.h"
#include "platform/opengl/Drawable.h"
#include "platform/system/LastError.h"
#include "platform/windowing/Paint.h"

namespace orv::platform {

namespace {

// Both formats are what the offscreen renderer gives: BGRA bytes (so red sits at bit 16 of a pixel and alpha at 24),
// a 24-bit depth and an 8-bit stencil buffer. Double buffering swaps by copying, so the back buffer keeps its image.
constexpr PIXELFORMATDESCRIPTOR Format(DWORD flags) {
  // The values are positional and follow the field order of PIXELFORMATDESCRIPTOR, so adding or
  // moving one shifts the meaning of those after it. After the flags come the pixel type, 32
  // colour bits (alpha's 8 counted in), then bits and shift for red, green, blue and alpha; the
  // five zeros that follow are the accumulation bits, and then come depth 24 and stencil 8.
  return PIXELFORMATDESCRIPTOR{sizeof(PIXELFORMATDESCRIPTOR),
                               1,
                               flags,
                               PFD_TYPE_RGBA,
                               32,
                               8,
                               16,
                               8,
                               8,
                               8,
                               0,
                               8,
                               24,
                               0,
                               0,
                               0,
                               0,
                               0,
                               24,
                               8,
                               0,
                               PFD_MAIN_PLANE,
                               0,
                               0,
                               0,
                               0};
}

// A format's public number is its index here plus one: 1 is double-buffered, 2 single-buffered.
// Drawables and contexts store these numbers, and the order also settles ties in
// ChoosePixelFormat.
constexpr PIXELFORMATDESCRIPTOR kFormats[] = {
    Format(PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER | PFD_SWAP_COPY),
    Format(PFD_DRAW_TO_WINDOW | PFD_DRAW_TO_BITMAP | PFD_SUPPORT_GDI | PFD_SUPPORT_OPENGL),
};
constexpr int kFormatCount = static_cast<int>(sizeof(kFormats) / sizeof(kFormats[0]));

bool IsWindowDC(HDC dc) { return WindowFromDC(dc) != nullptr; }

// A memory DC without a surface passes this test, but DrawableOf gives it no drawable, so
// SetPixelFormat still refuses it.
bool IsMemoryDC(HDC dc) {
  const DeviceContext* context = LookupDC(dc);
  return context && context->kind == DcKind::Memory;
}

// How far a format is from the one asked for; the buffers asked for but missing weigh most.
int Distance(const PIXELFORMATDESCRIPTOR& f, const PIXELFORMATDESCRIPTOR& want) {
  int distance = 0;
  // The XOR leaves the double-buffer bit set only where the two sides differ, so an unwanted
  // second buffer costs as much as a missing one.
  if (!(want.dwFlags & PFD_DOUBLEBUFFER_DONTCARE) && ((want.dwFlags ^ f.dwFlags) & PFD_DOUBLEBUFFER)) distance += 10000;
  if (!(want.dwFlags & PFD_DEPTH_DONTCARE)) {
    if (want.cDepthBits && !f.cDepthBits) distance += 5000;
    distance += std::abs(want.cDepthBits - f.cDepthBits);
  }
  if (want.cStencilBits && !f.cStencilBits) distance += 5000;
  if (want.cAlphaBits && !f.cAlphaBits) distance += 1000;
  if (want.cAccumBits && !f.cAccumBits) distance += 1000;
  // Asking for double buffering, 24 colour, 16 depth and 8 accumulation bits scores 8 + 1000 + 8 =
  // 1016 for format 1 and 11016 for format 2.
  distance += std::abs(want.cColorBits - f.cColorBits);
  return distance;
}

}  // namespace

// Zero yields null, which is why a drawable with no format set yet counts as single-buffered.
const PIXELFORMATDESCRIPTOR* PixelFormatDescriptor(int format) {
  return format >= 1 && format <= kFormatCount ? &kFormats[format - 1] : nullptr;
}

}  // namespace orv::platform

using namespace orv::platform;

int ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* wanted) {
  if (!wanted || (!IsWindowDC(dc) && !IsMemoryDC(dc))) {
    SetLastError(wanted ? ERROR_INVALID_HANDLE : ERROR_INVALID_PARAMETER);
    return 0;
  }
  // These flags must all be present, whatever the distance; double buffering is only weighed. A
  // request for PFD_DOUBLEBUFFER with PFD_DRAW_TO_BITMAP therefore gets format 2, and one for
  // PFD_STEREO gets none.
  const DWORD required =
      wanted->dwFlags & (PFD_DRAW_TO_WINDOW | PFD_DRAW_TO_BITMAP | PFD_SUPPORT_GDI | PFD_SUPPORT_OPENGL | PFD_STEREO);
  int best = 0, bestDistance = 0;
  for (int i = 0; i < kFormatCount; ++i) {
    const PIXELFORMATDESCRIPTOR& f = kFormats[i];
    if (f.iPixelType != wanted->iPixelType || (f.dwFlags & required) != required) continue;
    const int distance = Distance(f, *wanted);
    // The strict comparison keeps the lower number on a tie, so PFD_DOUBLEBUFFER_DONTCARE gives
    // format 1 when both qualify.
    if (!best || distance < bestDistance) best = i + 1, bestDistance = distance;
  }
  if (!best) SetLastError(ERROR_INVALID_PIXEL_FORMAT);
  return best;
}

BOOL SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR*) {
  const PIXELFORMATDESCRIPTOR* f = PixelFormatDescriptor(format);
  if (!f) {
    SetLastError(ERROR_INVALID_PIXEL_FORMAT);
    return FALSE;
  }
  const bool window = IsWindowDC(dc);
  // Checked before DrawableOf may create anything, so a refused format leaves no new drawable
  // behind.
  if ((window && !(f->dwFlags & PFD_DRAW_TO_WINDOW)) || (!window && !(f->dwFlags & PFD_DRAW_TO_BITMAP))) {
    SetLastError(ERROR_INVALID_PIXEL_FORMAT);
    return FALSE;
  }
  std::shared_ptr<GLDrawable> d = DrawableOf(dc, true);
  if (!d) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (d->pixelFormat && d->pixelFormat != format) {
    SetLastError(ERROR_INVALID_PIXEL_FORMAT);
    return FALSE;
  }
  if (!d->pixelFormat) {
    // Only now: once a context may render into the images, only a rebinding call may reallocate them.
    d->pixelFormat = format;
    FitDrawable(*d);
  }
  return TRUE;
}

// Passes create as false, so that asking never makes a drawable.
int GetPixelFormat(HDC dc) {
  std::shared_ptr<GLDrawable> d = DrawableOf(dc, false);
  if (!d || !d->pixelFormat) {
    SetLastError(ERROR_INVALID_PIXEL_FORMAT);
    return 0;
  }
  return d->pixelFormat;
}

int DescribePixelFormat(HDC dc, int format, UINT bytes, LPPIXELFORMATDESCRIPTOR descriptor) {
  if (!IsWindowDC(dc) && !IsMemoryDC(dc)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  if (!descriptor) return kFormatCount;
  const PIXELFORMATDESCRIPTOR* f = PixelFormatDescriptor(format);
  if (!f) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // A short buffer gets only the leading fields: 8 bytes hold nSize, nVersion and dwFlags, and
  // nSize still reads 40.
  std::memcpy(descriptor, f, bytes < sizeof(*f) ? bytes : sizeof(*f));
  return kFormatCount;
}
