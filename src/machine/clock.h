// The time-of-day clock: local wall time plus a program-local offset.
// Setting the time of day only changes the offset; the machine's own clock
// is never touched. The date is the real local date.
#pragma once

#include <chrono>
#include <string>

#include "machine/platform.h"

namespace lexipond {

class Clock {
 public:
  explicit Clock(Platform& platform) : platform_(platform) {}

  // The time of day the program's clock shows: whole seconds since
  // midnight, from 0 to 23:59:59.
  std::chrono::seconds Now();
  // The same as "hh:mm:ss", 24-hour, two digits each.
  std::string TimeOfDay();
  // Sets the clock to a time of day (taken within one day). A running game
  // clock stops: the time counts from the wall time.
  void SetTimeOfDay(std::chrono::seconds sinceMidnight);

  // The game clock: sets the clock to 00:00:00 and runs it from the
  // platform's monotonic time, so that a change of the wall clock during a
  // game does not move it. EndGameClock gives the real time of day back
  // (the wall time with the offset from before the game clock started).
  void StartGameClock();
  void EndGameClock();
  bool GameClockRunning() const { return gameClock_; }
  // "mm-dd-yyyy".
  std::string Date();

  // The wall time (as the platform counts it) at which the program's clock
  // next shows a new second.
  double NextSecondDeadline();

 private:
  Platform& platform_;
  double offset_ = 0;  // seconds added to the wall time of day
  bool gameClock_ = false;
  double gameClockStart_ = 0;  // monotonic seconds at 00:00:00 of the game clock
};

// "hh:mm:ss" for a time of day.
std::string FormatTimeOfDay(std::chrono::seconds sinceMidnight);

}  // namespace lexipond
