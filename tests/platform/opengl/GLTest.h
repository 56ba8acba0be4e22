// The fixture for OpenGL tests: windows of a plain class, the program's pixel format request, pixels read back.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/opengl/OpenGL.h"
#include "platform/testing/WindowCapture.h"
#include "platform/testing/WindowTest.h"
#include "platform/win32.h"

// What the program asks for: double-buffered RGBA for a window, 24 colour and 32 depth bits, the rest zero.
inline PIXELFORMATDESCRIPTOR ProgramFormatRequest() {
  PIXELFORMATDESCRIPTOR pfd{};
  pfd.nSize = sizeof(pfd);
  pfd.nVersion = 1;
  pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
  pfd.iPixelType = PFD_TYPE_RGBA;
  pfd.cColorBits = 24;
  pfd.cDepthBits = 32;
  return pfd;
}

class GLTest : public orv::testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = &DefWindowProcA;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = "GLView";
    ASSERT_NE(RegisterClassExA(&wc), 0);
  }
  void TearDown() override {
    for (auto& [window, dc] : dcs_) ReleaseDC(window, dc);
    orv::platform::ResetOpenGL();
    WindowTest::TearDown();
  }

  // A visible top-level popup whose client area is exactly width by height at (x, y) on the screen.
  HWND Popup(int x, int y, int width, int height) {
    return CreateWindowExA(0, "GLView", "GL", WS_POPUP | WS_VISIBLE, x, y, width, height, nullptr, nullptr, nullptr,
                           nullptr);
  }
  HWND ChildOf(HWND parent, RECT r, DWORD style = 0) {
    return CreateWindowExA(0, "GLView", "", WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.right - r.left,
                           r.bottom - r.top, parent, nullptr, nullptr, nullptr);
  }
  // The window's DC with the program's format set, kept until the test ends.
  HDC FormattedDC(HWND window) {
    HDC dc = GetDC(window);
    dcs_.emplace_back(window, dc);
    PIXELFORMATDESCRIPTOR pfd = ProgramFormatRequest();
    const int format = ChoosePixelFormat(dc, &pfd);
    EXPECT_NE(format, 0);
    EXPECT_TRUE(SetPixelFormat(dc, format, &pfd));
    return dc;
  }
  // A window's DC, current in a new context of its own.
  HGLRC CurrentContextOn(HDC dc) {
    HGLRC rc = wglCreateContext(dc);
    EXPECT_NE(rc, nullptr);
    EXPECT_TRUE(wglMakeCurrent(dc, rc));
    return rc;
  }

  // What the window shows at a client point, as 0x00RRGGBB.
  static uint32_t Shown(HWND window, int x, int y) {
    RECT wr;
    GetWindowRect(window, &wr);
    POINT p{x, y};
    ClientToScreen(window, &p);
    std::unique_ptr<Surface> s = orv::testing::CaptureWindow(window);
    return s ? s->Pixel(p.x - wr.left, p.y - wr.top) : 0xDEADBEEFu;
  }
  // One pixel of the current read buffer as 0x00RRGGBB (GL's y counts from the bottom).
  static uint32_t Read(int x, int y) {
    uint8_t rgba[4] = {};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return (uint32_t{rgba[0]} << 16) | (uint32_t{rgba[1]} << 8) | rgba[2];
  }

 private:
  std::vector<std::pair<HWND, HDC>> dcs_;
};
