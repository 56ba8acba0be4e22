// The CPU time of the calling thread as a clock: what a benchmark's own work costs, which neither the other builds
// of a shared machine nor a library's idle threads move, where a wall clock would count them all.
#pragma once

#include <chrono>
#include <cstdint>
#include <ctime>

struct ThreadCpuClock {
  using duration = std::chrono::nanoseconds;
  using rep = duration::rep;
  using period = duration::period;
  using time_point = std::chrono::time_point<ThreadCpuClock>;
  static constexpr bool is_steady = true;

  static time_point now() noexcept {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return time_point(duration(static_cast<int64_t>(t.tv_sec) * 1000000000 + static_cast<int64_t>(t.tv_nsec)));
  }
};

// The same in seconds.
inline double ThreadCpuSeconds() {
  return std::chrono::duration<double>(ThreadCpuClock::now().time_since_epoch()).count();
}
