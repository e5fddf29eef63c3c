// Putting the time of day back after a game, whose clock ran from 00:00:00.
#pragma once

#include <chrono>
#include <string>

namespace lexipond {

class Machine;

// Ends the game clock and puts the real time of day back: startTimeOfDay
// plus the game clock's reading (when the clock was set to 00:00:00 by
// other means, the sum is set). Returns the time as short 12-hour text:
// "9:05 am." or "12:30 pm.".
std::string RestoreTimeOfDay(Machine& machine, std::chrono::seconds startTimeOfDay);

}  // namespace lexipond
