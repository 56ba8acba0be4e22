// The one clock of the platform: real time, or the virtual clock that tests drive.
#include "platform/system/Clock.h"

#include <time.h>

#include <cstdint>
#include <vector>

namespace {

// One scripted key change. It holds from atTicks, an absolute virtual time, until a later entry
// for the same key takes over.
struct ScheduledKey {
  int virtualKey;
  bool down;
  DWORD atTicks;
};

struct ClockState {
  bool isVirtual = false;
  DWORD ticks = 0;       // virtual time now
  DWORD startTicks = 0;  // virtual time when the clock was installed, the origin of the virtual calendar
  // Added by each GetTickCount call outside a message wait.
  DWORD step = 10;
  // Counts open MessageWaitScope objects, which may nest. Above zero, reading the clock does not
  // move it.
  int messageWaitDepth = 0;
  std::vector<ScheduledKey> keys;  // in the order scheduled; later entries for the same time win
};

ClockState& ClockStateOf() {
  // Built on first use, so the clock also works when called during static initialization.
  static ClockState state;
  return state;
}

int64_t RealMilliseconds(clockid_t clock) {
  timespec ts{};
  clock_gettime(clock, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// Days since 1970-01-01 to a civil date (proleptic Gregorian), so the virtual calendar needs no time zone.
void CivilFromDays(int64_t days, int& year, int& month, int& day) {
  // Counts from 1 March of year 0, so that a leap day falls at the end of a counted year. Day 0
  // becomes 719468: era 4, year 369 of the era, day 306 of that year, month index 10, which comes
  // out as 1 January 1970.
  days += 719468;
  // Division truncates toward zero, so negative days are shifted first to round down.
  const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const int64_t dayOfEra = days - era * 146097;
  const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const int64_t monthIndex = (5 * dayOfYear + 2) / 153;
  day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
  month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
  // Month index 0 is March, so January and February belong to the counted year before and need one
  // added.
  year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

void FillFromEpochMilliseconds(int64_t ms, LPSYSTEMTIME time) {
  int64_t days = ms / 86400000;
  int64_t rest = ms % 86400000;
  // Rounds down for times before 1970: -1 ms becomes day -1 with 86399999 ms, the last millisecond
  // of 31 December 1969.
  if (rest < 0) {
    rest += 86400000;
    --days;
  }
  int year = 0, month = 0, day = 0;
  CivilFromDays(days, year, month, day);
  time->wYear = static_cast<WORD>(year);
  time->wMonth = static_cast<WORD>(month);
  time->wDay = static_cast<WORD>(day);
  // The remainder lies between -6 and 6, so adding 11, which is 4 plus a week, keeps the sum
  // positive.
  time->wDayOfWeek = static_cast<WORD>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday (4)
  time->wHour = static_cast<WORD>(rest / 3600000);
  time->wMinute = static_cast<WORD>(rest / 60000 % 60);
  time->wSecond = static_cast<WORD>(rest / 1000 % 60);
  time->wMilliseconds = static_cast<WORD>(rest % 1000);
}

// Monday 4 January 1999, 09:00:00 UTC, in milliseconds since 1970.
constexpr int64_t kVirtualEpochMilliseconds = 915440400000LL;

void FillVirtualTime(LPSYSTEMTIME time) {
  const ClockState& s = ClockStateOf();
  // Unsigned subtraction gives the elapsed time even after ticks has wrapped. The calendar starts
  // at the same moment whatever startTicks is: started at 5000 and now at 6500, it shows
  // 09:00:01.500.
  FillFromEpochMilliseconds(kVirtualEpochMilliseconds + static_cast<DWORD>(s.ticks - s.startTicks), time);
}

}  // namespace

DWORD GetTickCount() {
  ClockState& s = ClockStateOf();
  if (!s.isVirtual) return static_cast<DWORD>(RealMilliseconds(CLOCK_MONOTONIC));
  const DWORD now = s.ticks;
  // Moving on after each read lets a loop that polls for a deadline finish. With a start of 1000
  // and a step of 10, calls return 1000, 1010, 1020.
  if (s.messageWaitDepth == 0) s.ticks += s.step;
  return now;
}

void Sleep(DWORD milliseconds) {
  ClockState& s = ClockStateOf();
  if (s.isVirtual) {
    s.ticks += milliseconds;
    return;
  }
  // Split so that the nanoseconds stay below one second: 1500 gives 1 s and 500000000 ns.
  timespec ts{static_cast<time_t>(milliseconds / 1000), static_cast<long>(milliseconds % 1000) * 1000000L};
  // When a signal interrupts the wait, nanosleep stores the remaining time in ts, and the loop
  // sleeps for just that.
  while (nanosleep(&ts, &ts) != 0) {
  }
}

void GetLocalTime(LPSYSTEMTIME time) {
  if (time == nullptr) return;
  if (ClockStateOf().isVirtual) {
    // The virtual calendar has no time zone, so local and system time agree under it and tests do
    // not depend on the machine's settings.
    FillVirtualTime(time);
    return;
  }
  const int64_t ms = RealMilliseconds(CLOCK_REALTIME);
  const time_t seconds = static_cast<time_t>(ms / 1000);
  tm local{};
  localtime_r(&seconds, &local);
  time->wYear = static_cast<WORD>(local.tm_year + 1900);
  time->wMonth = static_cast<WORD>(local.tm_mon + 1);
  time->wDayOfWeek = static_cast<WORD>(local.tm_wday);
  time->wDay = static_cast<WORD>(local.tm_mday);
  time->wHour = static_cast<WORD>(local.tm_hour);
  time->wMinute = static_cast<WORD>(local.tm_min);
  time->wSecond = static_cast<WORD>(local.tm_sec);
  time->wMilliseconds = static_cast<WORD>(ms % 1000);
}

void GetSystemTime(LPSYSTEMTIME time) {
  if (time == nullptr) return;
  if (ClockStateOf().isVirtual) {
    FillVirtualTime(time);
    return;
  }
  FillFromEpochMilliseconds(RealMilliseconds(CLOCK_REALTIME), time);
}

namespace orv::platform {

// Starts from a clean state, schedule included, so keys and a different step have to be set after
// this call.
void UseVirtualClock(DWORD startTicks) {
  ClockState& s = ClockStateOf();
  s.isVirtual = true;
  s.ticks = startTicks;
  s.startTicks = startTicks;
  s.step = 10;
  s.messageWaitDepth = 0;
  s.keys.clear();
}

void UseRealClock() {
  ClockState& s = ClockStateOf();
  s.isVirtual = false;
  s.messageWaitDepth = 0;
  s.keys.clear();
}

bool IsVirtualClock() { return ClockStateOf().isVirtual; }

// Moves time even inside a message wait, where GetTickCount leaves it alone.
void AdvanceVirtualClock(DWORD milliseconds) { ClockStateOf().ticks += milliseconds; }

// A step of 0 makes time stand still between explicit advances and sleeps.
void SetVirtualClockStep(DWORD milliseconds) { ClockStateOf().step = milliseconds; }

DWORD VirtualClockStep() { return ClockStateOf().step; }

DWORD PeekVirtualClock() { return ClockStateOf().ticks; }

MessageWaitScope::MessageWaitScope() { ++ClockStateOf().messageWaitDepth; }

MessageWaitScope::~MessageWaitScope() {
  // Switching clocks resets the depth while a scope may still be open; the test keeps its end from
  // taking the count below zero.
  if (ClockStateOf().messageWaitDepth > 0) --ClockStateOf().messageWaitDepth;
}

bool InMessageWait() { return ClockStateOf().messageWaitDepth > 0; }

void ScheduleKeyState(int virtualKey, bool down, DWORD atTicks) {
  ClockStateOf().keys.push_back({virtualKey, down, atTicks});
}

// Returns 1 for down, 0 for up, and -1 when no entry for the key has come due.
int ScriptedKeyState(int virtualKey) {
  const ClockState& s = ClockStateOf();
  // Times compare relative to the clock's origin so that a schedule stays right across the 2^32 wrap.
  const DWORD now = s.ticks - s.startTicks;
  int state = -1;
  DWORD latest = 0;
  for (const ScheduledKey& k : s.keys) {
    // An entry from before the start wraps to a huge value and never seems due: with a start of
    // 1000, time 900 becomes 4294967196.
    const DWORD at = k.atTicks - s.startTicks;
    if (k.virtualKey != virtualKey || at > now) continue;
    // Entries are not sorted, so the latest due time is searched for; >= lets the one scheduled
    // last win a tie.
    if (state == -1 || at >= latest) {
      state = k.down ? 1 : 0;
      latest = at;
    }
  }
  return state;
}

void ClearScheduledKeyStates() { ClockStateOf().keys.clear(); }

}  // namespace orv::platform
