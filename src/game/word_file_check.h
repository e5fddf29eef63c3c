// Before a game shows its target: every word file the game will read (&4
// up to the chosen length) is there and has the layout the draw and the
// search rely on, so that no game is scored against a partial list and no
// draw walks off its letter groups.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lexipond {

class Machine;

// Nothing when &4 to &length can all serve the game; otherwise a message
// for the player that names the first file at fault. Failures of the file
// services while it reads are taken as faults of the file; the failure
// taker in force before is in force again afterwards.
std::optional<std::string> CheckWordFilesForGame(Machine& machine, int length);

// The same for the bytes of one word file of length k (4 to 11): what is
// wrong with it, or nothing.
std::optional<std::string> WordFileFault(int k, std::string_view bytes);

}  // namespace lexipond
