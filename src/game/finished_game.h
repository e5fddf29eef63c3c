// A game that has run to its end, as the game hands it back to the play
// loop: the player has ended it (Esc or the full list) and the search is
// done. It is all the report needs.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace lexipond {

// How the player ended the game.
enum class GameEnd { Escape, FullList };

struct FinishedGame {
  int WordLength = 7;
  std::string TargetWord;
  // The player's entries in the order typed (at most 300).
  std::vector<std::string> PlayerWords;
  // The program's words: the other words of the target's letter group
  // first, then the words the search found, in the order found.
  std::vector<std::string> ComputerWords;
  int ElapsedMinutes = 0;
  int TimeBonus = 0;
  GameEnd Ending = GameEnd::Escape;
  // The row of the game screen that held the entry being typed, below which
  // the report begins.
  int EntryRow = 5;
  // The time of day when the game clock started, to put it back.
  std::chrono::seconds StartTimeOfDay{0};
  // A daily game: the date of its word ("2027-01-04"); empty otherwise.
  std::string DailyDate;
};

}  // namespace lexipond
