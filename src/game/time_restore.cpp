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
  // The game clock read once, so that its fields belong together.
  const std::string gameClock = machine.clock.TimeOfDay();
  int hours = Field(game.StartTimeOfDay, 0) + Field(gameClock, 0);
  int minutes = Field(game.StartTimeOfDay, 1) + Field(gameClock, 1);
  int seconds = Field(game.StartTimeOfDay, 2) + Field(gameClock, 2);
  minutes += seconds / 60;
  hours = (hours + minutes / 60) % 24;
  minutes %= 60;
  seconds %= 60;
  machine.clock.SetTimeOfDay(TwoDigits(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(seconds));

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
  const std::string now = machine.clock.TimeOfDay();
  std::string text = now.substr(0, 5) + " " + half + "m.";
  text.replace(0, 2, hour12 < 10 ? " " + std::to_string(hour12) : std::to_string(hour12));
  if (hour12 < 10) text.erase(0, 1);
  return text;
}

}  // namespace lexipond
