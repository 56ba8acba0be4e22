// Painting: clips of window DCs, the frame in the classic look, repeatable pixels, scrolling, and the clipboard.
#include <gtest/gtest.h>

#include <cstring>

#include "Recorder.h"
#include "platform/testing/WindowCapture.h"

namespace {

using namespace orv::testing;

// Each recording window paints its client area in a colour of its own, kept in its first window-data slot.
void PaintInOwnColour() {
  Recorder::Get().handlers[WM_PAINT] = [](HWND h, WPARAM, LPARAM) -> LRESULT {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    // The colour is read at each paint, so a test can set it after creating the window, as long as
    // it does so before pumping.
    HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(GetWindowLongA(h, 0)));
    RECT r;
    GetClientRect(h, &r);
    FillRect(dc, &r, brush);
    // The brush is made anew for every paint and has to be deleted each time, or GDI objects would
    // pile up.
    DeleteObject(brush);
    EndPaint(h, &ps);
    return 0;
  };
}

TEST_F(WindowsTest, AParentWithClipChildrenDoesNotPaintOverItsChildren) {
  PaintInOwnColour();
  // The same steps run without and with WS_CLIPCHILDREN, so the style alone explains the different
  // result.
  for (DWORD clip : {0u, static_cast<unsigned>(WS_CLIPCHILDREN)}) {
    HWND frame = Frame("F", WS_OVERLAPPEDWINDOW | WS_VISIBLE | clip);
    SetWindowLongA(frame, 0, static_cast<LONG>(RGB(255, 0, 0)));
    HWND child = Child(frame, 1, {10, 10, 60, 60});
    SetWindowLongA(child, 0, static_cast<LONG>(RGB(0, 0, 255)));
    PumpUntilIdle();
    // ClientPixelAt gives red in the high byte, while RGB() puts it in the low one: RGB(0, 0, 255)
    // is 0xFF0000 and reads back as 0x0000FF.
    EXPECT_EQ(ClientPixelAt(child, POINT{5, 5}), 0x0000FFu);
    EXPECT_EQ(ClientPixelAt(frame, POINT{100, 100}), 0xFF0000u);
    // The parent alone repaints; its children stay as they are only when it clips them.
    InvalidateRect(frame, nullptr, FALSE);
    RedrawWindow(frame, nullptr, nullptr, RDW_VALIDATE | RDW_ALLCHILDREN | RDW_NOFRAME);
    InvalidateRect(frame, nullptr, FALSE);
    // Without WS_CLIPCHILDREN, invalidating the frame reaches the child too. It would then paint
    // itself blue again and hide what the frame did.
    ValidateRect(child, nullptr);
    UpdateWindow(frame);
    // The point lies at 15, 15 in the frame: the child's blue survives when clipped, and the
    // frame's red covers it when not.
    EXPECT_EQ(ClientPixelAt(child, POINT{5, 5}), clip ? 0x0000FFu : 0xFF0000u);
    DestroyWindow(frame);
  }
}

TEST_F(WindowsTest, SiblingsWithClipSiblingsDoNotPaintOverTheOnesInFront) {
  PaintInOwnColour();
  HWND frame = Frame("F", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN);
  HWND front = Child(frame, 1, {10, 10, 60, 60}, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS);
  // The child created first stands in front. The two overlap from 40 to 60 both ways, so 45, 45
  // lies in both and 80, 80 in this one alone.
  HWND back = Child(frame, 2, {40, 40, 90, 90}, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS);
  SetWindowLongA(front, 0, static_cast<LONG>(RGB(0, 255, 0)));
  SetWindowLongA(back, 0, static_cast<LONG>(RGB(0, 0, 255)));
  PumpUntilIdle();
  // The window behind paints last and by itself, so without its clip its blue would cover the
  // green.
  InvalidateRect(back, nullptr, TRUE);
  UpdateWindow(back);
  EXPECT_EQ(ClientPixelAt(frame, POINT{45, 45}), 0x00FF00u) << "the overlap belongs to the window in front";
  EXPECT_EQ(ClientPixelAt(frame, POINT{80, 80}), 0x0000FFu);
}

// As an MDI client brings a child to the front: the window raised shows itself where the other stood in front of it,
// and the window sent to the back shows the other where it covered it.
TEST_F(WindowsTest, ASiblingBroughtToTheFrontOrSentBackShowsWhatIsNowInFront) {
  PaintInOwnColour();
  HWND frame = Frame("F", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN);
  HWND first = Child(frame, 1, {10, 10, 60, 60}, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS);
  HWND second = Child(frame, 2, {40, 40, 90, 90}, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS);
  SetWindowLongA(first, 0, static_cast<LONG>(RGB(0, 255, 0)));
  SetWindowLongA(second, 0, static_cast<LONG>(RGB(0, 0, 255)));
  PumpUntilIdle();
  ASSERT_EQ(ClientPixelAt(frame, POINT{45, 45}), 0x00FF00u);
  // SWP_NOMOVE and SWP_NOSIZE make the four zeros count for nothing; the call changes the order of
  // the siblings and no more.
  SetWindowPos(second, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  PumpUntilIdle();
  EXPECT_EQ(ClientPixelAt(frame, POINT{45, 45}), 0x0000FFu) << "the window raised still shows the other";
  EXPECT_EQ(ClientPixelAt(frame, POINT{20, 20}), 0x00FF00u);
  SetWindowPos(second, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  PumpUntilIdle();
  EXPECT_EQ(ClientPixelAt(frame, POINT{45, 45}), 0x00FF00u) << "the window now in front is not shown";
  EXPECT_EQ(ClientPixelAt(frame, POINT{80, 80}), 0x0000FFu);
  // Without a change of place nothing is painted again.
  RECT update{};
  SetWindowPos(second, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  // Asked before any pumping, since a paint would clear the update region and hide a needless
  // invalidation.
  EXPECT_FALSE(GetUpdateRect(first, &update, FALSE));
  EXPECT_FALSE(GetUpdateRect(second, &update, FALSE));
  DestroyWindow(frame);
}

// Builds the same small window tree and paints it: the frame in the classic look with a client edge and a vertical
// scroll bar, a tool window floating over it, children in colours.
std::vector<uint32_t> PaintScene(std::vector<HWND>& handles) {
  PaintInOwnColour();
  HWND frame = CreateWindowExA(WS_EX_CLIENTEDGE, "Recorder", "Çerçeve",
                               WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_VSCROLL | WS_CLIPCHILDREN, 20, 20, 300, 200,
                               nullptr, nullptr, nullptr, nullptr);
  SetWindowLongA(frame, 0, static_cast<LONG>(RGB(255, 255, 255)));
  // The range is 0 to 99 with a page of 25, so the highest position is 99 - 25 + 1 = 75, and 40 is
  // kept as given.
  SCROLLINFO si{sizeof(si), SIF_ALL, 0, 99, 25, 40, 0};
  SetScrollInfo(frame, SB_VERT, &si, TRUE);
  HWND a = CreateWindowExA(WS_EX_STATICEDGE, "Recorder", "", WS_CHILD | WS_VISIBLE, 10, 10, 80, 40, frame, nullptr,
                           nullptr, nullptr);
  SetWindowLongA(a, 0, static_cast<LONG>(RGB(0, 128, 0)));
  HWND b = CreateWindowExA(0, "Recorder", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 100, 30, 60, 60, frame, nullptr,
                           nullptr, nullptr);
  SetWindowLongA(b, 0, static_cast<LONG>(RGB(0, 0, 160)));
  // The colours were set after creation, so the windows are pumped here to be painted in them
  // before the capture.
  PumpUntilIdle();
  // The windows stay open and are returned in order of creation: the caller compares the frame
  // with a picture and the handles with those of another run.
  handles = {frame, a, b};
  std::unique_ptr<Surface> s = CaptureWindow(frame);
  std::vector<uint32_t> pixels;
  for (int y = 0; y < s->Height(); ++y)
    for (int x = 0; x < s->Width(); ++x) pixels.push_back(s->Pixel(x, y));
  return pixels;
}

TEST_F(WindowsTest, TwoRunsGiveTheSameHandlesAndTheSamePixels) {
  std::vector<HWND> first, second;
  const std::vector<uint32_t> a = PaintScene(first);
  // The picture has to be compared before the reset below, while the first frame still exists.
  EXPECT_TRUE(WindowMatchesGolden(first[0], "platform/windowing/windows-frame"));
  orv::platform::ResetWindowSystem();
  // The reset takes the window class with it, so the class is registered again before the second
  // scene. Handles also start over, as the comparison of first and second requires.
  RegisterRecorderClass();
  const std::vector<uint32_t> b = PaintScene(second);
  EXPECT_EQ(first, second);
  // Comparing outside the macro keeps a failure to the message, without printing pixel values.
  EXPECT_TRUE(a == b) << "the pixels differ between runs";
}

TEST_F(WindowsTest, UpdateRegionsGrowWithInvalidationAndShrinkWithValidation) {
  HWND w = Frame("F", WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
  PumpUntilIdle();
  HRGN a = CreateRectRgn(0, 0, 10, 10);
  HRGN b = CreateRectRgn(50, 50, 60, 60);
  InvalidateRgn(w, a, FALSE);
  InvalidateRgn(w, b, FALSE);
  // GetUpdateRgn replaces the contents of an existing region, so an empty one is made first.
  HRGN update = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetUpdateRgn(w, update, FALSE), COMPLEXREGION);
  // Two separate squares made a complex region; taking the first away leaves one rectangle, which
  // starts at 50.
  ValidateRgn(w, a);
  EXPECT_EQ(GetUpdateRgn(w, update, FALSE), SIMPLEREGION);
  RECT box;
  GetRgnBox(update, &box);
  EXPECT_EQ(box.left, 50);
  RedrawWindow(w, nullptr, nullptr, RDW_VALIDATE);
  EXPECT_EQ(GetUpdateRgn(w, update, FALSE), NULLREGION);
  // An internal paint asks for WM_PAINT although the update region is empty.
  RedrawWindow(w, nullptr, nullptr, RDW_INTERNALPAINT);
  MSG msg;
  EXPECT_TRUE(PeekMessageA(&msg, w, WM_PAINT, WM_PAINT, PM_NOREMOVE)) << "an internal paint asks for WM_PAINT";
  PumpUntilIdle();
  EXPECT_FALSE(PeekMessageA(&msg, w, WM_PAINT, WM_PAINT, PM_NOREMOVE));
  // The window system keeps its own copy of the regions passed in, so all three still belong to
  // the test.
  for (HRGN r : {a, b, update}) DeleteObject(r);
}

TEST_F(WindowsTest, ScrollWindowMovesThePixelsAndInvalidatesWhatItUncovers) {
  PaintInOwnColour();
  HWND frame = Frame("F", WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
  SetWindowLongA(frame, 0, static_cast<LONG>(RGB(255, 255, 255)));
  PumpUntilIdle();
  HDC dc = GetDC(frame);
  RECT mark{10, 10, 20, 20};
  FillRect(dc, &mark, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  ReleaseDC(frame, dc);
  // Moves the mark from rows 10 to 20 down to rows 40 to 50. Nothing is pumped before the checks,
  // because a repaint would erase the mark and clear the update region.
  ScrollWindowEx(frame, 0, 30, nullptr, nullptr, nullptr, nullptr, SW_INVALIDATE);
  EXPECT_EQ(ClientPixelAt(frame, POINT{15, 45}), 0u);
  RECT update;
  ASSERT_TRUE(GetUpdateRect(frame, &update, FALSE));
  EXPECT_EQ(update.top, 0);
  // Scrolling down by 30 uncovers the strip from 0 to 30 over the full width.
  EXPECT_EQ(update.bottom, 30);
  EXPECT_EQ(update.right, 100);
}

TEST_F(WindowsTest, GetDCDrawsOnTheTopLevelSurfaceAtTheChildsOrigin) {
  HWND frame = Frame("F", WS_POPUP | WS_VISIBLE, {0, 0, 200, 200});
  HWND child = Child(frame, 1, {50, 60, 100, 100});
  PumpUntilIdle();
  HDC dc = GetDC(child);
  // The child starts at 50, 60 in a popup without a frame, so its 0, 0 is the frame's 50, 60.
  SetPixel(dc, 0, 0, RGB(1, 2, 3));
  // The child is 50 wide; unclipped, this pixel would land at 110, 60 in the frame, which is
  // checked below.
  SetPixel(dc, 60, 0, RGB(1, 2, 3));  // outside the child: clipped away
  EXPECT_EQ(WindowFromDC(dc), child);
  ReleaseDC(child, dc);
  EXPECT_EQ(ClientPixelAt(frame, POINT{50, 60}), 0x010203u);
  EXPECT_NE(ClientPixelAt(frame, POINT{110, 60}), 0x010203u);
}

TEST_F(WindowsTest, TheClipboardKeepsDataByFormatUntilEmptied) {
  HWND w = Frame();
  const UINT custom = RegisterClipboardFormatA("Orv Objects");
  ASSERT_TRUE(OpenClipboard(w));
  EXPECT_FALSE(OpenClipboard(w)) << "open once at a time";
  // Emptying also makes w the owner of the clipboard, which has to come before placing data.
  ASSERT_TRUE(EmptyClipboard());
  // Five letters and the terminator, which CF_TEXT needs to mark its end.
  HGLOBAL text = GlobalAlloc(GMEM_MOVEABLE, 6);
  std::memcpy(GlobalLock(text), "kolon", 6);
  GlobalUnlock(text);
  // The handle passes to the clipboard here, so the test does not free it.
  SetClipboardData(CF_TEXT, text);
  HGLOBAL objects = GlobalAlloc(GHND, 4);
  SetClipboardData(custom, objects);
  EXPECT_TRUE(CloseClipboard());
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_TRUE(IsClipboardFormatAvailable(custom));
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_DIB));
  EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr) << "only while open";
  ASSERT_TRUE(OpenClipboard(nullptr));
  HANDLE got = GetClipboardData(CF_TEXT);
  ASSERT_NE(got, nullptr);
  EXPECT_STREQ(static_cast<const char*>(GlobalLock(got)), "kolon");
  GlobalUnlock(got);
  // Zero starts the enumeration and a format asks for the one after it; they come in the order
  // they were placed.
  EXPECT_EQ(EnumClipboardFormats(0), static_cast<UINT>(CF_TEXT));
  EXPECT_EQ(EnumClipboardFormats(CF_TEXT), custom);
  char name[32];
  // The length returned leaves out the terminator.
  EXPECT_EQ(GetClipboardFormatNameA(custom, name, sizeof(name)), 11);
  EXPECT_STREQ(name, "Orv Objects");
  EmptyClipboard();
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
  CloseClipboard();
}

}  // namespace
