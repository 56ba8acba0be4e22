// The virtual clock: explicit advances, the step that ends polling loops, message waits and scripted keys.
#include <gtest/gtest.h>

#include "platform/testing/PlatformTest.h"
#include "platform/win32.h"

using namespace orv::platform;

class Clock : public orv::testing::PlatformTest {};

TEST_F(Clock, PollingLoopEndsAfterAKnownNumberOfReads) {
  // A loop that waits 50 ms by polling, as an animation frame or a long analysis does.
  const DWORD start = GetTickCount();
  int reads = 0;
  while (GetTickCount() - start < 50) ++reads;
  EXPECT_EQ(reads, 4);  // reads at 10, 20, 30, 40; the one at 50 ends the loop
  EXPECT_EQ(PeekVirtualClock(), 60u);
}

TEST_F(Clock, ReadsInsideAMessageWaitDoNotStep) {
  const DWORD before = PeekVirtualClock();
  {
    MessageWaitScope wait;
    EXPECT_TRUE(InMessageWait());
    EXPECT_EQ(GetTickCount(), before);
    EXPECT_EQ(GetTickCount(), before);
  }
  EXPECT_FALSE(InMessageWait());
  EXPECT_EQ(GetTickCount(), before);
  EXPECT_EQ(GetTickCount(), before + VirtualClockStep());
}

TEST_F(Clock, AdvanceAndSleepMoveTimeAtOnce) {
  SetVirtualClockStep(0);
  EXPECT_EQ(GetTickCount(), 0u);
  AdvanceClock(1500);
  EXPECT_EQ(GetTickCount(), 1500u);
  Sleep(250);
  EXPECT_EQ(GetTickCount(), 1750u);
  EXPECT_EQ(GetTickCount(), 1750u);
}

TEST_F(Clock, TickCountWrapsLikeADword) {
  UseVirtualClock(0xFFFFFFF0u);
  SetVirtualClockStep(0);
  AdvanceClock(0x20);
  EXPECT_EQ(GetTickCount(), 0x10u);
}

TEST_F(Clock, VirtualCalendarStartsAtAFixedDateAndFollowsTheClock) {
  SYSTEMTIME t{};
  GetLocalTime(&t);
  EXPECT_EQ(t.wYear, 1999);
  EXPECT_EQ(t.wMonth, 1);
  EXPECT_EQ(t.wDay, 4);
  EXPECT_EQ(t.wDayOfWeek, 1);  // Monday
  EXPECT_EQ(t.wHour, 9);
  AdvanceClock(27u * 24 * 3600 * 1000 + 61500);  // 27 days, 1 minute, 1.5 seconds
  GetSystemTime(&t);
  EXPECT_EQ(t.wMonth, 1);
  EXPECT_EQ(t.wDay, 31);
  EXPECT_EQ(t.wDayOfWeek, 0);  // Sunday
  EXPECT_EQ(t.wMinute, 1);
  EXPECT_EQ(t.wSecond, 1);
  EXPECT_GE(t.wMilliseconds, 500);
}

TEST_F(Clock, ScriptedKeyChangesAtItsVirtualTime) {
  const int kEscape = 0x1B;
  ScheduleKeyState(kEscape, true, 100);
  ScheduleKeyState(kEscape, false, 300);
  EXPECT_EQ(ScriptedKeyState(kEscape), -1);
  EXPECT_EQ(ScriptedKeyState('A'), -1);
  // A long computation that asks for Escape while polling the clock ends when the key goes down.
  int polls = 0;
  while (ScriptedKeyState(kEscape) != 1) {
    GetTickCount();
    ++polls;
    ASSERT_LT(polls, 1000);
  }
  EXPECT_EQ(polls, 10);
  AdvanceClock(200);
  EXPECT_EQ(ScriptedKeyState(kEscape), 0);
}

TEST(RealClock, TicksMoveForwardAndSleepWaits) {
  UseRealClock();
  const DWORD start = GetTickCount();
  Sleep(20);
  EXPECT_GE(GetTickCount() - start, 20u);
  SYSTEMTIME t{};
  GetLocalTime(&t);
  EXPECT_GE(t.wYear, 2020);
}

TEST(RealClock, EveryTestStartsOnTheVirtualClock) { EXPECT_TRUE(IsVirtualClock()); }
