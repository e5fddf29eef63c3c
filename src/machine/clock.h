// The time-of-day clock: local wall time plus a program-local offset.
// Setting the time of day only changes the offset; the machine's own clock
// is never touched. The date is the real local date.
#pragma once

#include <string>

#include "machine/platform.h"

namespace lexipond {

class Clock {
 public:
  explicit Clock(Platform& platform) : platform_(platform) {}

  // "hh:mm:ss", 24-hour, two digits each.
  std::string TimeOfDay();
  // Sets the clock from "hh:mm:ss" or a shorter form ("hh:mm", "hh", "0").
  // Returns false, changing nothing, for text that is no time of day.
  bool SetTimeOfDay(const std::string& text);
  // "mm-dd-yyyy".
  std::string Date();

  // The wall time (as the platform counts it) at which the program's clock
  // next shows a new second.
  double NextSecondDeadline();

 private:
  // Seconds since midnight on the program's clock, with fraction: [0, 86400).
  double SecondsOfDay();

  Platform& platform_;
  double offset_ = 0;  // seconds added to the wall time of day
};

// Field 0, 1 or 2 (hours, minutes, seconds) of "hh:mm:ss" text as a number;
// 0 for a field the text lacks.
int TimeOfDayField(const std::string& timeOfDay, int field);

}  // namespace lexipond
