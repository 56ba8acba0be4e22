// Showing a window draws its frame and erases its background at once; WM_PAINT still waits for the queue.
#include <gtest/gtest.h>

#include "Recorder.h"
#include "platform/testing/WindowCapture.h"

namespace {

using namespace orv::testing;

// Checks which drawing steps happen inside the call that shows a window and which wait for the
// message queue. Each test creates a hidden frame, pumps the queue empty, shows the frame, and
// then reads either the message log kept by the recorder fixture or pixels of the client area. The
// table lets one test run the same checks over two ways of showing a window.
struct ShowCase {
  const char* how;
  void (*show)(HWND);
};

const ShowCase kShows[] = {
    {"ShowWindow", [](HWND w) { ShowWindow(w, SW_SHOWNORMAL); }},
    {"SetWindowPos",
     [](HWND w) { SetWindowPos(w, nullptr, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER); }},
};

TEST_F(WindowsTest, ShowingSendsFrameAndEraseAtOnceAndLeavesPaintAndTheChildrenForLater) {
  for (const ShowCase& c : kShows) {
    SCOPED_TRACE(c.how);
    HWND frame = Frame("F", WS_OVERLAPPEDWINDOW);
    HWND child = Child(frame, 1, {10, 10, 60, 60});
    PumpUntilIdle();
    Log().log.clear();
    c.show(frame);
    EXPECT_EQ(Log().Only({WM_NCPAINT, WM_ERASEBKGND, WM_PAINT}),
              (std::vector<std::pair<HWND, UINT>>{{frame, WM_NCPAINT}, {frame, WM_ERASEBKGND}}));
    RECT update;
    // Erasing the frame did not validate it, so both windows still have an update region to paint.
    EXPECT_TRUE(GetUpdateRect(frame, &update, FALSE));
    EXPECT_TRUE(GetUpdateRect(child, &update, FALSE));
    Log().log.clear();
    PumpUntilIdle();
    // The frame was erased already; its child is erased as it paints.
    EXPECT_EQ(Log().Only({WM_ERASEBKGND, WM_PAINT}),
              (std::vector<std::pair<HWND, UINT>>{{frame, WM_PAINT}, {child, WM_PAINT}, {child, WM_ERASEBKGND}}));
    DestroyWindow(frame);
  }
}

TEST_F(WindowsTest, WhatIsDrawnRightAfterShowingSurvivesTheFirstPaint) {
  HWND frame = Frame("F", WS_OVERLAPPEDWINDOW);
  PumpUntilIdle();
  ShowWindow(frame, SW_SHOWNORMAL);
  EXPECT_EQ(ClientPixelAt(frame, POINT{30, 30}), 0xFFFFFFu);  // the class background, before any paint
  HDC dc = GetDC(frame);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  RECT line{20, 20, 200, 40};
  FillRect(dc, &line, red);
  DeleteObject(red);
  ReleaseDC(frame, dc);
  // This pump delivers the first WM_PAINT. The sampled point (30, 30) lies in the red band (20 to
  // 200 by 20 to 40) and would turn white again if painting erased the background a second time.
  PumpUntilIdle();
  EXPECT_EQ(ClientPixelAt(frame, POINT{30, 30}), 0xFF0000u);
}

TEST_F(WindowsTest, AWindowThatLeftItsBackgroundOnShowIsAskedAgainWhenPainted) {
  // Returning 0 means the background was not erased, so the request stays pending: one
  // WM_ERASEBKGND on showing and one on painting make two.
  Log().handlers[WM_ERASEBKGND] = [](HWND, WPARAM, LPARAM) -> LRESULT { return 0; };
  HWND frame = Frame("F", WS_OVERLAPPEDWINDOW);
  PumpUntilIdle();
  ShowWindow(frame, SW_SHOWNORMAL);
  PumpUntilIdle();
  EXPECT_EQ(Log().Of(WM_ERASEBKGND).size(), 2u);
}

TEST_F(WindowsTest, ShowingWithoutRedrawOrUnderAHiddenParentErasesNothingYet) {
  HWND frame = Frame("F", WS_OVERLAPPEDWINDOW);
  HWND child = Child(frame, 1, {10, 10, 60, 60}, WS_CHILD);
  PumpUntilIdle();
  Log().log.clear();
  // The child gets its visible style while its parent is still hidden; the frame then appears with
  // SWP_NOREDRAW, so neither call may erase.
  ShowWindow(child, SW_SHOW);
  SetWindowPos(frame, nullptr, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOREDRAW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
  EXPECT_TRUE(Log().Of(WM_ERASEBKGND).empty());
}

}  // namespace
