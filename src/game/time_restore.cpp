#include "game/time_restore.h"

#include <string>

#include "machine/clock.h"
#include "machine/machine.h"

namespace lexipond {

std::string RestoreTimeOfDay(Machine& machine, const std::string& startTimeOfDay) {
  Clock& clock = machine.clock;
  // The game clock read once, so that its fields belong together.
  const std::string gameClock = clock.TimeOfDay();
  if (clock.GameClockRunning()) {
    // The game clock ran on its own: the real time of day comes back. It is
    // StartTimeOfDay plus the game clock, unless the wall clock was set
    // during the game, and then it is still the real time.
    clock.EndGameClock();
  } else {
    int hours = TimeOfDayField(startTimeOfDay, 0) + TimeOfDayField(gameClock, 0);
    int minutes = TimeOfDayField(startTimeOfDay, 1) + TimeOfDayField(gameClock, 1);
    const int seconds = TimeOfDayField(startTimeOfDay, 2) + TimeOfDayField(gameClock, 2);
    minutes += seconds / 60;
    hours = (hours + minutes / 60) % 24;
    clock.SetTimeOfDay(FormatTimeOfDay(hours * 3600 + (minutes % 60) * 60 + seconds % 60));
  }

  // The text from one reading of the restored clock.
  const std::string now = clock.TimeOfDay();
  const int hours = TimeOfDayField(now, 0);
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
  return std::to_string(hour12) + now.substr(2, 3) + " " + half + "m.";
}

}  // namespace lexipond
