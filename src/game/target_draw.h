// The draw of a game's target from the open word file (opened record by
// record for the chosen length): a random start record from 4 up, then, in
// the files of letter groups, the first word of the group at or before it,
// with the group's other words counted as found.
#pragma once

namespace lexipond {

class Machine;
struct SearchState;
struct GameData;

// Sets TargetWord and appends the group's other words to ComputerWords.
// Reads only records 3 up to the file's last one (the check before the
// game has made sure that record 3 is a key and record 4 a word).
void DrawTarget(Machine& machine, SearchState& search, GameData& game);

}  // namespace lexipond
