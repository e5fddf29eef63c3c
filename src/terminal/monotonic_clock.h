// The monotonic clock as the terminal reads it, cheap enough for the
// search's poll step, which asks for the time tens of thousands of times a
// second. A precise read (clock_gettime) costs some 30 ns, twice a step of
// the search's scan; the kernel's coarse clock, the time of its last timer
// tick, is a plain read of shared memory at a few nanoseconds. Recent()
// reads the precise time only when the coarse clock has moved on since the
// last precise read, or at every kPreciseEvery-th call within one tick: it
// lags the precise time by at most one tick (1 to 10 ms) and at most
// kPreciseEvery calls, a few microseconds in the search.
#pragma once

#include <time.h>

#include <algorithm>
#include <cstdint>

namespace lexipond {

class MonotonicClock {
 public:
  // Monotonic seconds, precise to the nanosecond.
  static double Precise() { return Seconds(CLOCK_MONOTONIC); }

  // Monotonic seconds, never ahead of Precise(), never going back, at most a
  // timer tick or kPreciseEvery calls behind it.
  double Recent() {
    timespec coarse{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &coarse);
    if (coarse.tv_nsec != lastCoarse_.tv_nsec || coarse.tv_sec != lastCoarse_.tv_sec ||
        ++calls_ >= kPreciseEvery) {
      lastCoarse_ = coarse;
      calls_ = 0;
      recent_ = std::max(recent_, Precise());
    }
    unused_ = true;
    return recent_;
  }

  // What the last Recent() gave, once, when no Refresh() came since (the key
  // poll right after the game clock's read takes that read); else Recent().
  double Shared() {
    if (!unused_) Recent();
    unused_ = false;
    return recent_;
  }

  // The next Recent() reads the precise time: after a wait, say, where the
  // coarse clock alone might not show the time that has passed.
  void Refresh() {
    lastCoarse_.tv_nsec = -1;
    unused_ = false;
  }

 private:
  static constexpr std::uint32_t kPreciseEvery = 64;

  static double Seconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
  }

  timespec lastCoarse_{0, -1};
  double recent_ = 0;
  std::uint32_t calls_ = 0;
  bool unused_ = false;
};

}  // namespace lexipond
