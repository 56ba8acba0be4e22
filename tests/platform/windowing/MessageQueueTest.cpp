// The message queue: order of posted, painted and timer messages, waits on the virtual clock, registered messages.
#include <gtest/gtest.h>

#include "Recorder.h"

namespace {

using orv::testing::AdvanceTimeAndPump;
using orv::testing::PumpUntilIdle;

// Checks in which order the queue hands out posted messages, input, painting, timers and quit, and
// how waiting moves the virtual clock. Tests put handlers into Log().handlers, queue something,
// pump, and compare what the handlers or the log noted. Many pump once right after creating a
// window, so that the messages of its creation do not mix with those under test. Time passes when
// a test advances it, when GetMessageA waits for a timer, or when the program reads GetTickCount.
constexpr UINT kFirst = WM_USER + 1;
constexpr UINT kSecond = WM_USER + 2;

TEST_F(WindowsTest, AMessagePostedDuringAHandlerArrivesAfterIt) {
  HWND w = Frame();
  PumpUntilIdle();
  std::vector<std::string> events;
  Log().handlers[kFirst] = [&](HWND h, WPARAM, LPARAM) -> LRESULT {
    events.push_back("first begins");
    // Posting only queues the message, so this handler runs to its end before kSecond is
    // delivered.
    PostMessageA(h, kSecond, 0, 0);
    events.push_back("first ends");
    return 0;
  };
  Log().handlers[kSecond] = [&](HWND, WPARAM, LPARAM) -> LRESULT {
    events.push_back("second");
    return 0;
  };
  PostMessageA(w, kFirst, 0, 0);
  PumpUntilIdle();
  EXPECT_EQ(events, (std::vector<std::string>{"first begins", "first ends", "second"}));
  // A sent message runs at once, inside the caller.
  events.clear();
  Log().handlers[kFirst] = [&](HWND h, WPARAM, LPARAM) -> LRESULT {
    events.push_back("first begins");
    SendMessageA(h, kSecond, 0, 0);
    events.push_back("first ends");
    return 0;
  };
  SendMessageA(w, kFirst, 0, 0);
  EXPECT_EQ(events, (std::vector<std::string>{"first begins", "second", "first ends"}));
}

// As on Windows, posted messages come before the input queued: a command a button posts as it is let go runs before
// the clicks a person made right after it, however long those wait in the queue.
TEST_F(WindowsTest, AMessagePostedByAClickComesBeforeTheClicksQueuedBehindIt) {
  HWND w = Frame();
  PumpUntilIdle();
  std::vector<std::string> events;
  Log().handlers[WM_LBUTTONUP] = [&](HWND h, WPARAM, LPARAM lParam) -> LRESULT {
    events.push_back("up " + std::to_string(GET_X_LPARAM(lParam)));
    // Just the first click posts the command; by then the clicks at 50 and 90 are already waiting.
    if (GET_X_LPARAM(lParam) == 10) PostMessageA(h, kFirst, 0, 0);
    return 0;
  };
  Log().handlers[kFirst] = [&](HWND, WPARAM, LPARAM) -> LRESULT {
    events.push_back("command");
    return 0;
  };
  // All three clicks are queued before anything is pumped. The command is thus the last to be
  // queued, yet it has to arrive second.
  orv::testing::Click(w, POINT{10, 10});
  orv::testing::Click(w, POINT{50, 10});
  orv::testing::Click(w, POINT{90, 10});
  PumpUntilIdle();
  EXPECT_EQ(events, (std::vector<std::string>{"up 10", "command", "up 50", "up 90"}));
  Log().handlers.erase(WM_LBUTTONUP);
}

TEST_F(WindowsTest, PaintComesOnlyWhenTheQueueIsEmptyAndOnlyForInvalidWindows) {
  HWND frame = Frame();
  HWND a = Child(frame, 1, {0, 0, 50, 50});
  HWND b = Child(frame, 2, {60, 0, 110, 50});
  PumpUntilIdle();
  Log().log.clear();
  // The paint is asked for before the two posts and still has to come after them. Neither the
  // frame nor a is invalid, so b alone is painted.
  InvalidateRect(b, nullptr, TRUE);
  PostMessageA(a, kFirst, 0, 0);
  PostMessageA(a, kSecond, 0, 0);
  PumpUntilIdle();
  const auto order = Log().Only({kFirst, kSecond, WM_PAINT});
  const std::vector<std::pair<HWND, UINT>> expected = {{a, kFirst}, {a, kSecond}, {b, WM_PAINT}};
  EXPECT_EQ(order, expected);
  // Validated by DefWindowProc's BeginPaint, nothing more to paint.
  MSG msg;
  // The range from WM_PAINT to WM_PAINT lets through paint messages alone, and PM_NOREMOVE makes
  // this a mere question.
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_PAINT, WM_PAINT, PM_NOREMOVE));
  // A hidden window gets no WM_PAINT however invalid it is.
  ShowWindow(b, SW_HIDE);
  InvalidateRect(b, nullptr, TRUE);
  Log().log.clear();
  PumpUntilIdle();
  // Hiding b uncovers part of the frame, so a paint of another window is allowed. The test for
  // empty comes first because front() needs an entry.
  EXPECT_TRUE(Log().Of(WM_PAINT).empty() || Log().Of(WM_PAINT).front().window != b);
}

TEST_F(WindowsTest, AWindowThatValidatesWithoutBeginPaintIsNotAskedAgain) {
  Log().handlers[WM_PAINT] = [](HWND h, WPARAM, LPARAM) -> LRESULT {
    // WM_PAINT is made from the update region rather than stored in the queue, so a handler that
    // left the region invalid would be asked again without end.
    ValidateRect(h, nullptr);
    return 0;
  };
  Frame();
  EXPECT_LT(PumpUntilIdle(), 50);
  EXPECT_EQ(Log().Of(WM_PAINT).size(), 1u);
  EXPECT_EQ(Log().Of(WM_NCPAINT).size(), 1u);
}

TEST_F(WindowsTest, PaintReportsTheUpdateRectangleAndErasesWithTheClassBrush) {
  HWND frame = Frame();
  PumpUntilIdle();
  RECT seen{};
  // Starts as TRUE, so the FALSE checked below must have come from BeginPaint.
  BOOL erase = TRUE;
  Log().handlers[WM_PAINT] = [&](HWND h, WPARAM, LPARAM) -> LRESULT {
    PAINTSTRUCT ps;
    BeginPaint(h, &ps);
    seen = ps.rcPaint;
    erase = ps.fErase;
    EndPaint(h, &ps);
    return 0;
  };
  RECT r{10, 20, 30, 40};
  InvalidateRect(frame, &r, TRUE);
  RECT update;
  // The last argument, FALSE, asks for no erasing, so the erase is left for BeginPaint.
  EXPECT_TRUE(GetUpdateRect(frame, &update, FALSE));
  EXPECT_EQ(update.left, 10);
  // UpdateWindow sends WM_PAINT straight to the window, so the handler has filled in the rectangle
  // when the call returns.
  UpdateWindow(frame);
  EXPECT_EQ(seen.left, 10);
  EXPECT_EQ(seen.bottom, 40);
  EXPECT_FALSE(erase) << "the class brush erased the background";
  // With a null rectangle the call tells just whether anything is left to paint; BeginPaint has
  // validated it all.
  EXPECT_FALSE(GetUpdateRect(frame, nullptr, FALSE));
}

TEST_F(WindowsTest, TimersFireInClockOrderAsTimeAdvances) {
  HWND w = Frame();
  PumpUntilIdle();
  SetTimer(w, 1, 300, nullptr);
  SetTimer(w, 2, 100, nullptr);
  SetTimer(w, 3, 200, nullptr);
  std::vector<WPARAM> fired;
  Log().handlers[WM_TIMER] = [&](HWND, WPARAM id, LPARAM) -> LRESULT {
    fired.push_back(id);
    return 0;
  };
  AdvanceTimeAndPump(50);
  EXPECT_TRUE(fired.empty());
  AdvanceTimeAndPump(250);  // at 300: timers due at 100, 200 and 300, each once
  // The order is that of the due times, not of ids or of creation. Timer 2 would have come due
  // three times by 300, but missed periods are not made up.
  EXPECT_EQ(fired, (std::vector<WPARAM>{2, 3, 1}));
  fired.clear();
  AdvanceTimeAndPump(100);  // at 400: timer 2 (reset at 300) is due again
  EXPECT_EQ(fired, (std::vector<WPARAM>{2}));
  KillTimer(w, 2);
  fired.clear();
  AdvanceTimeAndPump(1000);
  // Both were reset at 300, so timer 3 was due at 500 and timer 1 at 600. The clock goes to 1400
  // in one step, and each fires once.
  EXPECT_EQ(fired, (std::vector<WPARAM>{3, 1}));
}

TEST_F(WindowsTest, ADueTimerWaitsBehindPostedMessagesAndPainting) {
  HWND w = Frame();
  PumpUntilIdle();
  SetTimer(w, 1, 100, nullptr);
  // This moves the clock without pumping, so the due timer, the paint and the posted message are
  // all waiting when the pump starts.
  orv::platform::AdvanceVirtualClock(100);
  InvalidateRect(w, nullptr, TRUE);
  PostMessageA(w, kFirst, 0, 0);
  Log().log.clear();
  PumpUntilIdle();
  const auto order = Log().Only({kFirst, WM_PAINT, WM_TIMER});
  const std::vector<std::pair<HWND, UINT>> expected = {{w, kFirst}, {w, WM_PAINT}, {w, WM_TIMER}};
  EXPECT_EQ(order, expected);
}

TEST_F(WindowsTest, GetMessageWaitingForATimerMovesTheVirtualClockToIt) {
  HWND w = Frame();
  PumpUntilIdle();
  SetTimer(w, 7, 250, nullptr);
  const DWORD start = orv::platform::PeekVirtualClock();
  MSG msg;
  // Nothing but the timer can end this wait, so the clock jumps to its due time, 250 ms on.
  ASSERT_TRUE(GetMessageA(&msg, nullptr, 0, 0));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_TIMER));
  EXPECT_EQ(msg.wParam, 7u);
  EXPECT_EQ(orv::platform::PeekVirtualClock() - start, 250u) << "the wait itself does not step the clock";
}

TEST_F(WindowsTest, AThreadTimerCallsItsProcedure) {
  // A timer procedure is a plain function pointer, so the lambda can capture nothing and counts in
  // a static. The reset below keeps a repeated run from starting at the old count.
  static int calls = 0;
  calls = 0;
  // Without a window the id passed in is not used; the one returned is needed to kill the timer.
  const UINT_PTR id = SetTimer(nullptr, 0, 100, [](HWND, UINT, UINT_PTR, DWORD) { ++calls; });
  EXPECT_NE(id, 0u);
  AdvanceTimeAndPump(100);
  EXPECT_EQ(calls, 1);
  KillTimer(nullptr, id);
}

TEST_F(WindowsTest, QuitComesAfterPostedMessagesAndEndsGetMessage) {
  HWND w = Frame();
  PumpUntilIdle();
  // Quit is kept as a state rather than queued, so the message posted after it is still delivered
  // first.
  PostQuitMessage(3);
  PostMessageA(w, kFirst, 0, 0);
  MSG msg;
  ASSERT_TRUE(GetMessageA(&msg, nullptr, 0, 0));
  EXPECT_EQ(msg.message, kFirst);
  // GetMessageA returns 0 for WM_QUIT, which ends a usual message loop; the exit code arrives in
  // wParam.
  EXPECT_FALSE(GetMessageA(&msg, nullptr, 0, 0));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(msg.wParam, 3u);
}

TEST_F(WindowsTest, PeekMessageFiltersByWindowAndRangeAndCanLeaveTheMessage) {
  HWND a = Frame("A");
  HWND b = Frame("B");
  PumpUntilIdle();
  PostMessageA(a, kFirst, 1, 0);
  PostMessageA(b, kSecond, 2, 0);
  MSG msg;
  // PM_NOREMOVE leaves the message in the queue, so the next call can find the same one by its
  // number.
  ASSERT_TRUE(PeekMessageA(&msg, b, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(msg.message, kSecond);
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, kSecond, kSecond, PM_REMOVE));
  EXPECT_EQ(msg.hwnd, b);
  EXPECT_FALSE(PeekMessageA(&msg, b, 0, 0, PM_REMOVE));
  // The message for a was posted first and has been passed over by both filters, without being
  // lost.
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, kFirst);
  EXPECT_EQ(msg.wParam, 1u);
}

TEST_F(WindowsTest, RegisteredMessagesAndClipboardFormatsShareOneNumberPerName) {
  const UINT a = RegisterWindowMessageA("OrvStatikMessage");
  // Registered messages take numbers from 0xC000 to 0xFFFF, clear of the WM_USER range.
  EXPECT_GE(a, 0xC000u);
  EXPECT_LE(a, 0xFFFFu);
  EXPECT_EQ(RegisterWindowMessageA("orvstatikmessage"), a);
  EXPECT_NE(RegisterWindowMessageA("Another"), a);
  EXPECT_EQ(RegisterClipboardFormatA("OrvStatikMessage"), a);
}

// A long computation polls the clock and Escape without pumping; the scripted Escape ends it.
TEST_F(WindowsTest, APollingLoopEndsWhenTheScriptedEscapeComesDue) {
  orv::platform::ScheduleKeyState(VK_ESCAPE, true, 500);
  GetAsyncKeyState(VK_ESCAPE);  // the program discards an earlier press first
  int rounds = 0;
  const DWORD start = GetTickCount();
  // Bit 0 tells of a press since the last call and is cleared by reading it; the sign bit tells
  // whether the key is down now.
  while (!(GetAsyncKeyState(VK_ESCAPE) & 1)) {
    ++rounds;
    ASSERT_LT(rounds, 1000) << "the loop would not end";
    (void)GetTickCount();
  }
  EXPECT_GE(GetTickCount() - start, 500u);
  // Reading the start takes the clock to 10 ms and 49 rounds add 490, which reaches the 500 at
  // which Escape comes due.
  EXPECT_EQ(rounds, 49) << "each read of the clock steps 10 ms: the same number of rounds on every run";
  EXPECT_LT(GetAsyncKeyState(VK_ESCAPE), 0) << "still held";
  EXPECT_EQ(GetAsyncKeyState(VK_ESCAPE) & 1, 0) << "the press counts once";
}

TEST_F(WindowsTest, AWaitWithNothingToComeFailsInsteadOfHanging) {
  std::vector<std::string> reports;
  // Replacing the reporter collects the report here, so the stuck wait does not fail this test.
  orv::platform::SetStuckWaitReporter([&](const std::string& what) { reports.push_back(what); });
  MSG msg;
  // With no message, window or timer nothing could end the wait, so the call reports it and
  // returns FALSE, as it would for quit.
  EXPECT_FALSE(GetMessageA(&msg, nullptr, 0, 0));
  EXPECT_EQ(reports.size(), 1u);
}

}  // namespace
