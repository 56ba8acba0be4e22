// The one clock of the platform: tick count, sleeping and the calendar time, real or virtual under test.
#pragma once

#include "platform/system/WinTypes.h"

// Calendar time; field order and widths as on Windows.
struct SYSTEMTIME {
  WORD wYear;
  WORD wMonth;
  WORD wDayOfWeek;  // 0 = Sunday
  WORD wDay;
  WORD wHour;
  WORD wMinute;
  WORD wSecond;
  WORD wMilliseconds;
};
typedef SYSTEMTIME* LPSYSTEMTIME;

// Milliseconds since an arbitrary start, wrapping at 2^32 as on Windows.
DWORD GetTickCount();
// Under the virtual clock this moves the clock on by `milliseconds` at once instead of waiting.
void Sleep(DWORD milliseconds);
// Under the virtual clock both return a fixed date (Monday 4 January 1999, 09:00:00.000) plus the virtual time
// elapsed since the clock was installed, so that dates in tests are the same on every run.
void GetLocalTime(LPSYSTEMTIME time);
void GetSystemTime(LPSYSTEMTIME time);

namespace orv::platform {

// The virtual clock: GetTickCount starts at `startTicks` and moves only when told to, or by the small fixed step
// that every read outside a message wait adds, so that a loop polling the clock ends after a known number of reads.
void UseVirtualClock(DWORD startTicks = 0);
void UseRealClock();
bool IsVirtualClock();
void AdvanceVirtualClock(DWORD milliseconds);
// The step each read adds (10 ms unless set); 0 freezes the clock between explicit advances.
void SetVirtualClockStep(DWORD milliseconds);
DWORD VirtualClockStep();
// The virtual time now, read without stepping.
DWORD PeekVirtualClock();

// While one of these lives, the program is waiting for a message: reading the clock does not step it (the message
// loop decides when time passes). Scopes nest.
class MessageWaitScope {
 public:
  MessageWaitScope();
  ~MessageWaitScope();
  MessageWaitScope(const MessageWaitScope&) = delete;
  MessageWaitScope& operator=(const MessageWaitScope&) = delete;
};
bool InMessageWait();

// Scripted key state on the virtual clock: from virtual time `atTicks` on, virtual key `virtualKey` reads as down
// (or up). The keyboard-state functions consult ScriptedKeyState first; it answers -1 when nothing is scripted for
// that key at the current virtual time, else 1 (down) or 0 (up). Cleared when a clock is installed.
void ScheduleKeyState(int virtualKey, bool down, DWORD atTicks);
int ScriptedKeyState(int virtualKey);
void ClearScheduledKeyStates();

}  // namespace orv::platform
