// The program's clock, the date, the random generator and the failure taker.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

#include "support/headless_program.h"

namespace lexipond {
namespace {

using testing::HeadlessProgram;
using namespace std::chrono_literals;

TEST(Clock, SettingTheTimeMovesOnlyTheProgramsOffset) {
  HeadlessProgram p;
  auto& clock = p.machine.clock;
  p.platform.SetTime(14, 30, 5.25);
  EXPECT_EQ(clock.TimeOfDay(), "14:30:05");
  clock.SetTimeOfDay(0s);
  EXPECT_EQ(clock.TimeOfDay(), "00:00:00");
  // Taking off the whole days leaves the second of the day, 52205.25, which a double holds
  // exactly, so plain equality is enough. The platform's time must not have moved with the
  // program's.
  EXPECT_EQ(p.platform.LocalSeconds() - std::floor(p.platform.LocalSeconds() / 86400) * 86400,
            14 * 3600 + 30 * 60 + 5.25);
  // The wall clock goes on by 65.25 s from the moment that was set to zero, hence 00:01:05.
  p.platform.SetTime(14, 31, 10.5);
  EXPECT_EQ(clock.TimeOfDay(), "00:01:05");
}

TEST(Clock, SetToATimeOfDayWithinOneDay) {
  struct Case {
    std::chrono::seconds time;
    const char* shown;
  };
  for (auto c :
       {Case{0s, "00:00:00"}, Case{7h, "07:00:00"}, Case{13h + 45min, "13:45:00"},
        Case{23h + 59min + 59s, "23:59:59"}, Case{9h + 5min + 3s, "09:05:03"}, Case{24h + 5s, "00:00:05"}}) {
    HeadlessProgram p;
    p.machine.clock.SetTimeOfDay(c.time);
    EXPECT_EQ(p.machine.clock.TimeOfDay(), c.shown) << c.shown;
    // The last case is longer than a day: 86405 s modulo 86400 leaves 5 s.
    EXPECT_EQ(p.machine.clock.Now(), c.time % 24h) << c.shown;
  }
}

TEST(Clock, TheTimeOfDayWrapsAtMidnightAndTheDateIsTheRealOne) {
  HeadlessPlatform platform(2026, 12, 31, 23, 59, 59.5);
  Machine machine(platform, DataFiles({"."}));
  EXPECT_EQ(machine.clock.Date(), "12-31-2026");
  machine.clock.SetTimeOfDay(23h + 59min + 59s);
  platform.Advance(1.0);
  // The step is taken at the poll. It carries the wall clock from 23:59:59.5 into the new year and
  // the program's clock over its own midnight.
  platform.PollKey();
  EXPECT_EQ(machine.clock.TimeOfDay(), "00:00:00");
  EXPECT_EQ(machine.clock.Date(), "01-01-2027");
}

TEST(Clock, NextSecondDeadlineFollowsTheProgramsClock) {
  HeadlessProgram p;
  p.platform.SetTime(8, 0, 0.25);
  p.machine.clock.SetTimeOfDay(0s);  // offset is -8h - 0.25s: the shown second turns at .25
  const double wall = p.platform.LocalSeconds();
  EXPECT_NEAR(p.machine.clock.NextSecondDeadline() - wall, 1.0, 1e-6);
  // The shown second next turns at wall second 1.25, which is 0.5 s away from 0.75.
  p.platform.SetTime(8, 0, 0.75);
  EXPECT_NEAR(p.machine.clock.NextSecondDeadline() - p.platform.LocalSeconds(), 0.5, 1e-6);
}

TEST(Clock, NowIsTheWholeSecondsShown) {
  HeadlessProgram p;
  p.platform.SetTime(14, 30, 5.75);
  // The fraction is cut off, not rounded: 5.75 s counts as 5.
  EXPECT_EQ(p.machine.clock.Now(), 14h + 30min + 5s);
  EXPECT_EQ(FormatTimeOfDay(9h + 5min + 59s), "09:05:59");
}

TEST(Random, DrawsLieInTheUnitIntervalAndRepeatForASeed) {
  RandomGenerator a, b;
  a.Seed(8 * 3600 + 59 * 60 + 59);
  b.Seed(8 * 3600 + 59 * 60 + 59);
  double sum = 0;
  for (int i = 0; i < 10000; ++i) {
    const float x = a.Draw();
    ASSERT_GE(x, 0.0f);
    ASSERT_LT(x, 1.0f);
    // Both generators draw once per round, so they stay in step and the whole sequence is
    // compared, not just its first number.
    ASSERT_EQ(x, b.Draw());
    sum += x;
  }
  // The mean of 10000 even draws strays by about 0.003, so 0.02 is a wide margin.
  EXPECT_NEAR(sum / 10000, 0.5, 0.02);
  RandomGenerator c;
  c.Seed(0);
  a.Seed(1);
  EXPECT_NE(a.Draw(), c.Draw());
}

TEST(Failures, TakenFailuresReturnAndDeclinedOnesEndWithTheirMessage) {
  Failures failures;
  EXPECT_THROW(failures.Report(Failure::Overflow), ProgramEnded);
  std::vector<Failure> taken;
  failures.Install([&](Failure f) {
    // Returning false declines the failure, and Report then throws ProgramEnded; true makes Report
    // return to its caller. Declined failures are left out of the list.
    if (f != Failure::DeviceTimeout) return false;
    taken.push_back(f);
    return true;
  });
  failures.Report(Failure::DeviceTimeout);
  EXPECT_EQ(taken.size(), 1u);
  try {
    failures.Report(Failure::OutOfPaper);
    // Reached only if Report returned although the taker declined.
    FAIL();
  } catch (const ProgramEnded& e) {
    EXPECT_STREQ(e.what(), "Out of Paper");
  }
  EXPECT_EQ(EndMessage(Failure::FileNotFound, "&9"), "File not found: &9");
}

}  // namespace
}  // namespace lexipond
