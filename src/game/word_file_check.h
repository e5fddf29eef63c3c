// Before a game shows its target: every word file the game will read (&4
// up to the chosen length) is there and sound by every rule of the format,
// so that no game is scored against a partial list and no draw walks off
// its letter groups. The files are read once, here, and held for the game.
#pragma once

#include <optional>
#include <string>

#include "analysis/word_file_check.h"

namespace lexipond {

class Machine;
class HeldWordFiles;

// Reads &4 to &length, checks each and holds it in `files` for the game;
// nothing when all can serve the game, otherwise a message for the player
// that names the first file at fault (and the record, for a damaged one;
// the folders looked in, for a missing one), its lines parted by line
// breaks. Failures of the file services while it reads are taken as faults
// of the file; the failure taker in force before is in force again
// afterwards.
[[nodiscard]] std::optional<std::string> CheckWordFilesForGame(Machine& machine, HeldWordFiles& files,
                                                               int length);

// How the game tells a player what is wrong with word file &k.
std::string WordFileFaultMessage(int k, const WordFileFault& fault);

}  // namespace lexipond
