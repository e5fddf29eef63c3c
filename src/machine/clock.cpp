/*
 * Derives a program-local time of day from the platform's two clocks. Normally it is the wall time
 * plus an offset that SetTimeOfDay computes; while the game clock runs it is the monotonic time
 * since StartGameClock, and the offset rests unused until the game clock ends. Both paths are
 * wrapped into one day before they are formatted.
 */
#include "machine/clock.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <vector>

namespace lexipond {

namespace {

constexpr double kDay = 86400.0;

double WrapDay(double seconds) {
  if (seconds >= 0 && seconds < kDay) return seconds;  // the usual case, read often during a game
  double wrapped = std::fmod(seconds, kDay);
  // fmod keeps the sign, so -3600 stays -3600 and needs a day added: 82800, or 23:00.
  if (wrapped < 0) wrapped += kDay;
  return wrapped;
}

// "hh", "hh:mm" or "hh:mm:ss" with fields of one or two digits.
std::optional<int> ParseTimeOfDay(const std::string& text) {
  std::vector<int> fields;
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  while (true) {
    size_t digits = 0;
    int value = 0;
    // The two-digit cap leaves the 3 of "123" unread, and the separator test below then refuses
    // it.
    while (i < text.size() && text[i] >= '0' && text[i] <= '9' && digits < 2) {
      value = value * 10 + (text[i] - '0');
      ++i;
      ++digits;
    }
    if (digits == 0) return std::nullopt;
    fields.push_back(value);
    if (i == text.size()) break;
    // A colon after the third field is refused, which also keeps the index into limits within its
    // three entries. Trailing spaces fail here too.
    if (text[i] != ':' || fields.size() == 3) return std::nullopt;
    ++i;
  }
  const int limits[] = {23, 59, 59};
  for (size_t f = 0; f < fields.size(); ++f)
    if (fields[f] > limits[f]) return std::nullopt;
  // Fields left out count as zero: "7:30" becomes 7, 30, 0 and gives 27000.
  fields.resize(3, 0);
  return fields[0] * 3600 + fields[1] * 60 + fields[2];
}

}  // namespace

std::string FormatTimeOfDay(int seconds) {
  char text[48];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", (seconds / 3600) % 24, (seconds / 60) % 60,
                seconds % 60);
  return text;
}

int TimeOfDayField(const std::string& timeOfDay, int field) {
  // Each field is two digits and a colon wide, so field 2 starts at index 6.
  const auto from = static_cast<size_t>(field) * 3;
  return from < timeOfDay.size() ? std::atoi(timeOfDay.substr(from, 2).c_str()) : 0;
}

double Clock::SecondsOfDay() {
  if (gameClock_) return WrapDay(platform_.MonotonicSeconds() - gameClockStart_);
  return WrapDay(platform_.LocalSeconds() + offset_);
}

std::string Clock::TimeOfDay() { return FormatTimeOfDay(static_cast<int>(std::floor(SecondsOfDay()))); }

bool Clock::SetTimeOfDay(const std::string& text) {
  auto target = ParseTimeOfDay(text);
  if (!target) return false;
  const double wall = WrapDay(platform_.LocalSeconds());
  // The offset may be negative: 09:00 set at a wall time of 10:00 gives 32400 - 36000 = -3600.
  // SecondsOfDay wraps the sum.
  offset_ = static_cast<double>(*target) - wall;
  gameClock_ = false;
  return true;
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
  // The fraction missing to the next second is added to the wall time, even when the game clock
  // supplied it: shown at 12.25 gives wall + 0.75. Exactly on a second, the wait is a full second.
  return wall + (std::floor(shown) + 1.0 - shown);
}

}  // namespace lexipond
