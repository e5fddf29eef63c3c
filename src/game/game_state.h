// The state of one game: the target, the player's list and the program's,
// the counters and clock values, and the flag that links the player's typing
// with the search.
#pragma once

#include <array>
#include <chrono>
#include <string>
#include <vector>

#include "game/finished_game.h"

namespace lexipond {

// Values of GameState.
enum class GamePhase { SearchDone = 0, Playing = 1, PlayerDone = 2 };

inline constexpr int kMaxEntries = 300;
inline constexpr int kEntriesPerPage = 50;  // on a screen of 25 or 24 rows
inline constexpr int kLongestEntry = 11;
inline constexpr int kShortestTarget = 7;
inline constexpr int kLongestTarget = 11;

struct GameData {
  int WordLength = 7;  // 7 to 11
  std::string TargetWord;
  int BonusLimit = 0;
  std::chrono::seconds StartTimeOfDay{0};  // the time of day when the game clock was set to 00:00:00
  int ElapsedMinutes = 0;
  int TimeBonus = 0;
  // Slots 1 to 300 (slot 0 unused); the entries are slots 1 to NextEntry - 1.
  // NextEntry runs from 1 to 300 while the game goes on; a game ended by the
  // full list leaves it at 301, so that all 300 entries count.
  std::array<std::string, kMaxEntries + 1> PlayerWords{};
  int NextEntry = 1;
  std::string CurrentEntry;  // at most 11 characters
  int EntryRow = 0;
  int EntryColumn = 0;
  // The entries a page of the grid holds: fifty, or forty-five on a screen
  // of 23 rows; the game screen's set-up takes it from the screen.
  int EntriesPerPage = kEntriesPerPage;
  GamePhase GameState = GamePhase::Playing;
  // The date of the day's word ("2027-01-04") in a daily game; empty in
  // any other.
  std::string DailyDate;
  // The program's words: the target's anagrams from the draw, then the
  // words the search found.
  std::vector<std::string> ComputerWords;

  // The second of the game clock last written at row 1 (-1: none yet), so
  // that the poll step writes the clock only when it changes.
  int ClockSecondShown = -1;
  // The player has ended the game (Esc or the full list), and how. The
  // game is over once the search is done as well.
  bool PlayerEnded = false;
  GameEnd Ending = GameEnd::Escape;
};

}  // namespace lexipond
