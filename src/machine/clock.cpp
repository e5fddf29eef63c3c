/*
 * Derives the clock the program shows from the platform's two time sources: wall time plus
 * offset_, or, while gameClock_ is set, monotonic time since gameClockStart_. Starting or ending
 * the game clock leaves offset_ alone, and the date ignores both.
 */
#include "machine/clock.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace lexipond {

namespace {

constexpr double kDay = 86400.0;

double WrapDay(double seconds) {
  if (seconds >= 0 && seconds < kDay) return seconds;  // the usual case, read often during a game
  double wrapped = std::fmod(seconds, kDay);
  // fmod keeps the sign of its argument: -3600 stays -3600 and becomes 82800, which is 23:00:00.
  if (wrapped < 0) wrapped += kDay;
  return wrapped;
}

}  // namespace

std::string FormatTimeOfDay(std::chrono::seconds sinceMidnight) {
  const std::chrono::hh_mm_ss time(sinceMidnight % std::chrono::days(1));
  char text[48];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(time.hours().count()),
                static_cast<int>(time.minutes().count()), static_cast<int>(time.seconds().count()));
  return text;
}

std::chrono::seconds Clock::Now() {
  const double seconds = gameClock_ ? WrapDay(platform_.MonotonicSeconds() - gameClockStart_)
                                    : WrapDay(platform_.LocalSeconds() + offset_);
  return std::chrono::seconds(static_cast<std::chrono::seconds::rep>(std::floor(seconds)));
}

std::string Clock::TimeOfDay() { return FormatTimeOfDay(Now()); }

void Clock::SetTimeOfDay(std::chrono::seconds sinceMidnight) {
  const double target = WrapDay(static_cast<double>(sinceMidnight.count()));
  // At a wall time of 10:00:00 (36000), setting 09:00:00 (32400) gives an offset of -3600.
  offset_ = target - WrapDay(platform_.LocalSeconds());
  gameClock_ = false;
}

void Clock::StartGameClock() {
  gameClockStart_ = platform_.MonotonicSeconds();
  gameClock_ = true;
}

void Clock::EndGameClock() { gameClock_ = false; }

std::string Clock::Date() {
  const auto local = static_cast<std::time_t>(std::floor(platform_.LocalSeconds()));
  std::tm parts{};
  gmtime_r(&local, &parts);  // LocalSeconds already counts local time
  char text[48];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", parts.tm_mon + 1, parts.tm_mday, parts.tm_year + 1900);
  return text;
}

double Clock::NextSecondDeadline() {
  const double wall = platform_.LocalSeconds();
  const double shown = gameClock_ ? platform_.MonotonicSeconds() - gameClockStart_ : wall + offset_;
  // The time left is measured on the shown clock but added to the wall time, since the result is a
  // wall time under the game clock too. Wall 100.25 with offset 0.5 shows 100.75, so the deadline
  // is 100.5.
  return wall + (std::floor(shown) + 1.0 - shown);
}

}  // namespace lexipond
