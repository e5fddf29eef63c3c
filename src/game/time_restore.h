// Putting the time of day back after a game, whose clock ran from 00:00:00.
#pragma once

#include <string>

namespace lexipond {

class Machine;
struct GameData;

// Adds the game clock's reading to StartTimeOfDay, sets the clock to the sum
// and returns it as short 12-hour text: "9:05 am." or "12:30 pm.".
std::string RestoreTimeOfDay(Machine& machine, const GameData& game);

}  // namespace lexipond
