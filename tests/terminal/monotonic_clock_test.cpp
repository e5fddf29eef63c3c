// The cheap monotonic clock: never ahead of the precise clock, never going
// back, at most one timer tick behind it; the key poll's shared read is the
// game clock's read, once.
#include "terminal/monotonic_clock.h"

#include <gtest/gtest.h>
#include <time.h>

namespace lexipond {
namespace {

double TickSeconds() {
  timespec tick{};
  clock_getres(CLOCK_MONOTONIC_COARSE, &tick);
  return static_cast<double>(tick.tv_sec) + static_cast<double>(tick.tv_nsec) / 1e9;
}

TEST(MonotonicClock, RecentLagsThePreciseClockByAtMostOneTickAndNeverGoesBack) {
  MonotonicClock clock;
  const double tick = TickSeconds();
  double last = 0;
  // Long enough to cross several ticks, in bursts and alone.
  const double end = MonotonicClock::Precise() + 5 * tick;
  while (MonotonicClock::Precise() < end) {
    const double before = MonotonicClock::Precise();
    const double recent = clock.Recent();
    const double after = MonotonicClock::Precise();
    ASSERT_LE(recent, after);
    ASSERT_GE(recent, before - tick);
    ASSERT_GE(recent, last);
    last = recent;
  }
}

TEST(MonotonicClock, AfterARefreshTheTimeIsReadAgain) {
  MonotonicClock clock;
  clock.Recent();
  const timespec pause{0, 2'000'000};
  nanosleep(&pause, nullptr);
  clock.Refresh();
  const double before = MonotonicClock::Precise();
  EXPECT_GE(clock.Recent(), before);
}

TEST(MonotonicClock, TheSharedReadIsTheLastRecentReadOnceAndNotAfterARefresh) {
  MonotonicClock clock;
  const double recent = clock.Recent();
  EXPECT_EQ(clock.Shared(), recent);
  const timespec pause{0, 2'000'000};
  nanosleep(&pause, nullptr);
  const double before = MonotonicClock::Precise() - TickSeconds();
  EXPECT_GE(clock.Shared(), before) << "used twice";
  clock.Recent();
  clock.Refresh();
  nanosleep(&pause, nullptr);
  const double later = MonotonicClock::Precise();
  EXPECT_GE(clock.Shared(), later) << "a refresh came between";
}

}  // namespace
}  // namespace lexipond
