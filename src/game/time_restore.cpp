#include "game/time_restore.h"

#include <cstdlib>

#include "game/game_state.h"
#include "machine/machine.h"

namespace lexipond {

namespace {

// Field 0, 1 or 2 (hours, minutes, seconds) of "hh:mm:ss".
int Field(const std::string& time, int field) {
  const auto from = static_cast<size_t>(field) * 3;
  return from < time.size() ? std::atoi(time.substr(from, 2).c_str()) : 0;
}

std::string TwoDigits(int value) {
  return std::string(1, static_cast<char>('0' + value / 10)) + static_cast<char>('0' + value % 10);
}

}  // namespace

std::string RestoreTimeOfDay(Machine& machine, const GameData& game) {
  Clock& clock = machine.clock;
  // The game clock read once, so that its fields belong together.
  const std::string gameClock = clock.TimeOfDay();
  if (clock.GameClockRunning()) {
    // The game clock ran on its own: the real time of day comes back. It is
    // StartTimeOfDay plus the game clock, unless the wall clock was set
    // during the game, and then it is still the real time.
    clock.EndGameClock();
  } else {
    int hours = Field(game.StartTimeOfDay, 0) + Field(gameClock, 0);
    int minutes = Field(game.StartTimeOfDay, 1) + Field(gameClock, 1);
    const int seconds = Field(game.StartTimeOfDay, 2) + Field(gameClock, 2);
    minutes += seconds / 60;
    hours = (hours + minutes / 60) % 24;
    clock.SetTimeOfDay(TwoDigits(hours) + ":" + TwoDigits(minutes % 60) + ":" + TwoDigits(seconds % 60));
  }

  // The text from one reading of the restored clock.
  const std::string now = clock.TimeOfDay();
  const int hours = Field(now, 0);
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
