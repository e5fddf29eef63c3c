#include "game/time_restore.h"

#include <chrono>
#include <string>

#include "machine/clock.h"
#include "machine/machine.h"

namespace lexipond {

std::string RestoreTimeOfDay(Machine& machine, std::chrono::seconds startTimeOfDay) {
  Clock& clock = machine.clock;
  if (clock.GameClockRunning()) {
    // The game clock ran on its own: the real time of day comes back. It is
    // StartTimeOfDay plus the game clock, unless the wall clock was set
    // during the game, and then it is still the real time.
    clock.EndGameClock();
  } else {
    clock.SetTimeOfDay((startTimeOfDay + clock.Now()) % std::chrono::days(1));
  }

  // The text from one reading of the restored clock.
  const std::chrono::hh_mm_ss now(clock.Now());
  const auto hours = static_cast<int>(now.hours().count());
  const auto minutes = static_cast<int>(now.minutes().count());
  int hour12 = hours;
  char half = 'a';
  if (hours == 0) {
    hour12 = 12;
  } else if (hours == 12) {
    half = 'p';
  } else if (hours > 12) {
    hour12 = hours - 12;
    half = 'p';
  }
  return std::to_string(hour12) + (minutes < 10 ? ":0" : ":") + std::to_string(minutes) + " " + half + "m.";
}

}  // namespace lexipond
