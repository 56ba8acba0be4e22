// OpenGL rendering contexts on window and bitmap DCs, and SwapBuffers, as program code calls them.
#pragma once

#include "platform/opengl/PixelFormat.h"
#include "platform/system/WinTypes.h"  // HGLRC

// A context renders offscreen; SwapBuffers (or glFlush and glFinish for a single-buffered format) copies its image
// into the window's, or the memory DC's, surface. A window whose client size changed gets buffers of the new size at
// the next wglMakeCurrent or SwapBuffers. Two contexts current on one window do not share its buffers.
HGLRC wglCreateContext(HDC dc);
BOOL wglDeleteContext(HGLRC context);
BOOL wglMakeCurrent(HDC dc, HGLRC context);
HGLRC wglGetCurrentContext();
HDC wglGetCurrentDC();
// Works only while `target` has never been current: its display lists and textures are then shared with `source`.
BOOL wglShareLists(HGLRC source, HGLRC target);
BOOL SwapBuffers(HDC dc);

namespace orv::platform {
// Deletes every context and forgets every window's and bitmap's format and buffers (between tests).
void ResetOpenGL();
}  // namespace orv::platform
