// Choosing, setting and describing pixel formats on window and memory DCs.
#include "GLTest.h"

namespace {

using PixelFormat = GLTest;

TEST_F(PixelFormat, TheProgramsRequestGetsADoubleBufferedWindowFormatWithADepthBuffer) {
  HWND w = Popup(10, 10, 40, 30);
  HDC dc = GetDC(w);
  PIXELFORMATDESCRIPTOR want = ProgramFormatRequest();
  const int format = ChoosePixelFormat(dc, &want);
  ASSERT_NE(format, 0);
  PIXELFORMATDESCRIPTOR got{};
  // The return value is the highest format index the DC offers, whatever index is asked about, so
  // it serves below as the upper bound.
  const int count = DescribePixelFormat(dc, format, sizeof(got), &got);
  EXPECT_GE(count, format);
  EXPECT_EQ(got.nSize, 40);
  EXPECT_EQ(got.nVersion, 1);
  const DWORD needed = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
  EXPECT_EQ(got.dwFlags & needed, needed);
  EXPECT_EQ(got.iPixelType, PFD_TYPE_RGBA);
  EXPECT_GE(got.cColorBits, 24);
  // The request asks for 32 depth bits, but choosing gives the nearest format and not an exact
  // one, so 24 is enough here.
  EXPECT_GE(got.cDepthBits, 24);
  EXPECT_EQ(got.iLayerType, PFD_MAIN_PLANE);
  // Indexes run from 1 to count. Zero and count + 1 are the first values past either end, and both
  // must return 0.
  EXPECT_EQ(DescribePixelFormat(dc, 0, sizeof(got), &got), 0);
  EXPECT_EQ(DescribePixelFormat(dc, count + 1, sizeof(got), &got), 0);
  // A null descriptor of size 0 fills nothing in and only asks for the count.
  EXPECT_EQ(DescribePixelFormat(dc, 1, 0, nullptr), count);
  ReleaseDC(w, dc);
}

TEST_F(PixelFormat, RequestsAreMatchedByTheirFlags) {
  struct Case {
    DWORD flags;
    BYTE pixelType;
    bool found;
    // Flags the described format must have, all of them, and below it flags it must not have at
    // all. A zero mask passes with every format, so the row that leaves double buffering open sets
    // neither.
    DWORD mustHave;
    DWORD mustLack;
  };
  const Case cases[] = {
      {PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER, PFD_TYPE_RGBA, true, PFD_DOUBLEBUFFER, 0},
      {PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL, PFD_TYPE_RGBA, true, 0, PFD_DOUBLEBUFFER},
      {PFD_DRAW_TO_BITMAP | PFD_SUPPORT_OPENGL, PFD_TYPE_RGBA, true, PFD_DRAW_TO_BITMAP, PFD_DOUBLEBUFFER},
      {PFD_DRAW_TO_BITMAP | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER, PFD_TYPE_RGBA, true, PFD_DRAW_TO_BITMAP, 0},
      {PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER_DONTCARE, PFD_TYPE_RGBA, true, 0, 0},
      {PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL, PFD_TYPE_COLORINDEX, false, 0, 0},
      {PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_STEREO, PFD_TYPE_RGBA, false, 0, 0},
  };
  HWND w = Popup(10, 10, 40, 30);
  HDC dc = GetDC(w);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    PIXELFORMATDESCRIPTOR want{};
    want.nSize = sizeof(want);
    want.nVersion = 1;
    want.dwFlags = c.flags;
    want.iPixelType = c.pixelType;
    want.cColorBits = 24;
    const int format = ChoosePixelFormat(dc, &want);
    // The last two rows, colour index and stereo, must find nothing. Stopping here on a mismatch
    // keeps a wrong index from being described below.
    ASSERT_EQ(format != 0, c.found);
    if (!format) continue;
    PIXELFORMATDESCRIPTOR got{};
    ASSERT_NE(DescribePixelFormat(dc, format, sizeof(got), &got), 0);
    EXPECT_EQ(got.dwFlags & c.mustHave, c.mustHave);
    EXPECT_EQ(got.dwFlags & c.mustLack, 0u);
    EXPECT_TRUE(got.dwFlags & PFD_SUPPORT_OPENGL);
  }
  ReleaseDC(w, dc);
}

TEST_F(PixelFormat, AWindowKeepsItsFormatForLifeAndEveryDCOfItSeesIt) {
  HWND w = Popup(10, 10, 40, 30);
  // FormattedDC would set a format at once; this test needs the window before it has one, when the
  // index reads 0.
  HDC dc = GetDC(w);
  EXPECT_EQ(GetPixelFormat(dc), 0);
  PIXELFORMATDESCRIPTOR want = ProgramFormatRequest();
  const int format = ChoosePixelFormat(dc, &want);
  ASSERT_TRUE(SetPixelFormat(dc, format, &want));
  EXPECT_EQ(GetPixelFormat(dc), format);
  ReleaseDC(w, dc);

  // The program sets the format again at every drawing, on a new DC: the same format is accepted, another is not.
  dc = GetDC(w);
  // The format was set through a DC that has since been released, so reading it here shows that it
  // belongs to the window.
  EXPECT_EQ(GetPixelFormat(dc), format);
  EXPECT_TRUE(SetPixelFormat(dc, format, &want));
  // Any valid index but the current one will do: 2 if the format is 1, otherwise 1.
  const int other = format == 1 ? 2 : 1;
  EXPECT_FALSE(SetPixelFormat(dc, other, &want));
  // The error code is read straight after the refused call, before another call can replace it.
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PIXEL_FORMAT));
  EXPECT_FALSE(SetPixelFormat(dc, 99, &want));
  // Neither refused call may have disturbed the format set first.
  EXPECT_EQ(GetPixelFormat(dc), format);
  ReleaseDC(w, dc);
}

TEST_F(PixelFormat, ADestroyedWindowsFormatIsNotInheritedByTheNextWindowWithItsHandle) {
  HWND first = Popup(10, 10, 40, 30);
  HDC dc = GetDC(first);
  PIXELFORMATDESCRIPTOR want = ProgramFormatRequest();
  ASSERT_TRUE(SetPixelFormat(dc, ChoosePixelFormat(dc, &want), &want));
  ReleaseDC(first, dc);
  DestroyWindow(first);
  HWND second = Popup(10, 10, 40, 30);
  // The test proves something only if the handle really comes back. With a different handle, a
  // format of 0 would say nothing about what became of the first window's entry, so the test stops
  // here.
  ASSERT_EQ(second, first);  // handles are reused lowest first
  dc = GetDC(second);
  EXPECT_EQ(GetPixelFormat(dc), 0);
  ReleaseDC(second, dc);
}

TEST_F(PixelFormat, AMemoryDCTakesOnlyABitmapFormat) {
  HDC memory = CreateCompatibleDC(nullptr);
  PIXELFORMATDESCRIPTOR want = ProgramFormatRequest();
  // Choosing only matches the request and does not look at the kind of DC: a memory DC is given a
  // window format's index too. It is setting that format which must fail.
  const int windowFormat = ChoosePixelFormat(memory, &want);
  ASSERT_NE(windowFormat, 0);
  EXPECT_FALSE(SetPixelFormat(memory, windowFormat, &want));
  want.dwFlags = PFD_DRAW_TO_BITMAP | PFD_SUPPORT_OPENGL | PFD_SUPPORT_GDI;
  const int bitmapFormat = ChoosePixelFormat(memory, &want);
  // The refused attempt above must not count as the DC's one format, or this call would fail as
  // well.
  EXPECT_TRUE(SetPixelFormat(memory, bitmapFormat, &want));
  EXPECT_EQ(GetPixelFormat(memory), bitmapFormat);
  DeleteDC(memory);
}

TEST_F(PixelFormat, NoContextWithoutAFormatAndNoneOnADCOfAnotherFormat) {
  HWND a = Popup(10, 10, 40, 30);
  HWND b = Popup(60, 10, 40, 30);
  HDC dcA = GetDC(a);
  HDC dcB = GetDC(b);
  EXPECT_EQ(wglCreateContext(dcA), nullptr);
  PIXELFORMATDESCRIPTOR want = ProgramFormatRequest();
  ASSERT_TRUE(SetPixelFormat(dcA, ChoosePixelFormat(dcA, &want), &want));
  // Without the double buffer flag the second window gets a different format. The assertion after
  // it makes sure of that, because the refusal of wglMakeCurrent below rests on the two formats
  // being different.
  want.dwFlags &= ~PFD_DOUBLEBUFFER;
  ASSERT_TRUE(SetPixelFormat(dcB, ChoosePixelFormat(dcB, &want), &want));
  ASSERT_NE(GetPixelFormat(dcA), GetPixelFormat(dcB));
  HGLRC rc = wglCreateContext(dcA);
  ASSERT_NE(rc, nullptr);
  EXPECT_FALSE(wglMakeCurrent(dcB, rc));
  // Nothing was current before the refused call, and nothing may be current after it.
  EXPECT_EQ(wglGetCurrentContext(), nullptr);
  HDC screen = GetDC(nullptr);
  // No format was set on the screen's DC, so there are no buffers to swap.
  EXPECT_FALSE(SwapBuffers(screen));
  ReleaseDC(nullptr, screen);
  EXPECT_TRUE(wglDeleteContext(rc));
  // The handle is dead after the first deletion, and a second one must report failure.
  EXPECT_FALSE(wglDeleteContext(rc));
  ReleaseDC(a, dcA);
  ReleaseDC(b, dcB);
}

}  // namespace
