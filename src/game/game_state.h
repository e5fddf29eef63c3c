// The state of one game: the target, both word lists, and the flag that links
// the player's typing with the search.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace lexipond {

// Values of GameState.
enum class GamePhase { SearchDone = 0, Playing = 1, PlayerDone = 2 };

struct GameData {
  int WordLength = 7;  // 7 to 11
  std::string TargetWord;
  // Slots 1 to 11 (slot 0 unused): one lower-case letter each, slots
  // 1..WordLength sorted ascending.
  std::array<std::string, 12> TargetLetters{};
  // The words the program found, the target's anagrams first. Entry i of the
  // game's list is ComputerWords[i - 1]; ComputerCount() is the list's length.
  std::vector<std::string> ComputerWords;
  GamePhase GameState = GamePhase::Playing;

  int ComputerCount() const { return static_cast<int>(ComputerWords.size()); }
};

}  // namespace lexipond
