// The scoring of a finished game: each entry against the program's words
// and the target's letters, the time bonus, the share of the program's
// words found.
#pragma once

#include <string>
#include <vector>

#include "game/finished_game.h"

namespace lexipond {

// What one entry is worth.
enum class EntryVerdict {
  Found,          // one of the program's words: +1
  TargetLetters,  // not found, but every letter occurs in the target: -1
  OtherLetter,    // holds a letter the target lacks: -2
};

EntryVerdict JudgeEntry(const std::string& entry, const std::vector<std::string>& computerWords,
                        const std::string& targetWord);
int EntryPoints(EntryVerdict verdict);

struct GameScoring {
  int GameScore = 0;   // the time bonus plus the entries' points; may be negative
  int FoundCount = 0;  // entries found among the program's words (each time entered)
  int GamePercent = 0;
};

GameScoring ScoreGame(const FinishedGame& game);

// FoundCount as a percentage of ComputerCount, in single precision, rounded
// with halves away from zero; 0 when the program found no word.
int GamePercent(int foundCount, int computerCount);

}  // namespace lexipond
