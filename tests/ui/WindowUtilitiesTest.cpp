// The message pump of one window and the one-pixel frame of swatches.
#include <gtest/gtest.h>

#include <vector>

#include "platform/framework.h"
#include "platform/testing/WindowTest.h"
#include "ui/WindowUtilities.h"

namespace {

class WindowUtilities : public orv::testing::WindowTest {};

// Records the posted messages it receives.
class CRecorder : public CWnd {
 public:
  std::vector<UINT> seen;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // Keeps just the test's own messages, in order of arrival. Those the system sends during
    // creation and painting lie below WM_USER and would upset the exact comparisons.
    if (message >= WM_USER) seen.push_back(message);
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

}  // namespace

TEST_F(WindowUtilities, PumpingAWindowDispatchesItsMessagesAndItsChildrensOnly) {
  CRecorder window, child, other;
  ASSERT_TRUE(window.CreateEx(0, nullptr, "A", WS_POPUP, CRect(0, 0, 100, 100), nullptr, 0));
  ASSERT_TRUE(child.CreateEx(0, nullptr, "", WS_CHILD, CRect(0, 0, 10, 10), &window, 1));
  ASSERT_TRUE(other.CreateEx(0, nullptr, "B", WS_POPUP, CRect(0, 0, 100, 100), nullptr, 0));
  // The post for the unrelated window sits between the others, so the pump has to step over it and
  // still reach the two behind it.
  PostMessageA(window.m_hWnd, WM_USER + 1, 0, 0);
  PostMessageA(other.m_hWnd, WM_USER + 2, 0, 0);
  PostMessageA(child.m_hWnd, WM_USER + 3, 0, 0);
  PostMessageA(window.m_hWnd, WM_USER + 4, 0, 0);
  EXPECT_EQ(PumpMessages(window.m_hWnd), 0);
  // The window's two messages keep their order although one for the child was posted between them.
  EXPECT_EQ(window.seen, (std::vector<UINT>{WM_USER + 1, WM_USER + 4}));
  EXPECT_EQ(child.seen, (std::vector<UINT>{WM_USER + 3}));
  EXPECT_TRUE(other.seen.empty());
  MSG msg;
  // The skipped message must still be queued, not thrown away. The filter from WM_USER to WM_USER
  // + 10 keeps other messages out of the check.
  EXPECT_TRUE(PeekMessageA(&msg, nullptr, WM_USER, WM_USER + 10, PM_REMOVE));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 2));
  other.DestroyWindow();
  // Destroying the parent takes the child window with it.
  window.DestroyWindow();
}

TEST_F(WindowUtilities, TheFrameIsBlackAboveAndLeftWhenSunkenAndWhiteWhenRaised) {
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  // One pixel larger than the frame on every side, so painting outside the rectangle can be seen.
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 12, 10);
  ReleaseDC(nullptr, screen);
  // The previous bitmap is kept because ours can be deleted only once it is no longer selected.
  HGDIOBJ old = SelectObject(dc, bitmap);
  const COLORREF black = RGB(0, 0, 0), white = RGB(255, 255, 255), face = GetSysColor(COLOR_BTNFACE);
  const COLORREF marker = RGB(10, 200, 30);
  for (bool sunken : {true, false}) {
    // The bitmap is painted over with the marker in both passes, so colours left by the sunken
    // frame cannot satisfy the checks of the raised one.
    HBRUSH brush = CreateSolidBrush(marker);
    RECT all = {0, 0, 12, 10};
    FillRect(dc, &all, brush);
    DeleteObject(brush);
    // Right and bottom are exclusive: the frame's last column is 10 and its last row is 8.
    const RECT frame = {1, 1, 11, 9};
    DrawEdgeFrame(dc, frame, sunken, true);
    const COLORREF upper = sunken ? black : white, lower = sunken ? white : black;
    EXPECT_EQ(GetPixel(dc, 1, 1), upper);
    EXPECT_EQ(GetPixel(dc, 9, 1), upper);  // top edge up to right - 2
    EXPECT_EQ(GetPixel(dc, 1, 7), upper);  // left edge down to bottom - 2
    EXPECT_EQ(GetPixel(dc, 10, 2), lower);
    EXPECT_EQ(GetPixel(dc, 2, 8), lower);
    EXPECT_EQ(GetPixel(dc, 10, 1), face);  // lines end short of their last pixel: two corners stay unpainted
    EXPECT_EQ(GetPixel(dc, 1, 8), face);
    EXPECT_EQ(GetPixel(dc, 10, 8), lower);
    EXPECT_EQ(GetPixel(dc, 5, 5), face);
    EXPECT_EQ(GetPixel(dc, 0, 0), marker);  // nothing outside the rectangle
    EXPECT_EQ(GetPixel(dc, 11, 9), marker);
  }
  // Without fill the inside stays as it was.
  HBRUSH brush = CreateSolidBrush(marker);
  RECT all = {0, 0, 12, 10};
  FillRect(dc, &all, brush);
  DeleteObject(brush);
  // The marker was laid down again first, since the earlier passes had filled the inside with the
  // face colour.
  DrawEdgeFrame(dc, RECT{1, 1, 11, 9}, true, false);
  EXPECT_EQ(GetPixel(dc, 5, 5), marker);
  EXPECT_EQ(GetPixel(dc, 1, 1), black);
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
}
