// The draw of a game's target from the word file of the chosen length,
// read record by record: a random start record from 4 up, then, in
// the files of letter groups, the first word of the group at or before it,
// with the group's other words counted as found.
#pragma once

#include <cstdint>
#include <string>

namespace lexipond {

class Machine;
class WordFile;
struct GameData;

// Sets TargetWord and appends the group's other words to ComputerWords.
// Reads only records 3 up to the file's last one (the check before the
// game has made sure that record 3 is a key and record 4 a word).
void DrawTarget(Machine& machine, const WordFile& pool, GameData& game);

// The seed of the day's draw for a word length: the same for every player
// on the date `isoDate` ("2027-01-04"), different from one date or length
// to the next. The draw from it is DrawTarget's.
std::int16_t DailySeed(const std::string& isoDate, int wordLength);

// "2027-01-04" from the clock's date text "01-04-2027".
std::string IsoDate(const std::string& clockDate);

}  // namespace lexipond
