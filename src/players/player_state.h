// The players' state for one play: who plays, that player's best games, and
// where they are kept.
#pragma once

#include <string>

#include "players/best_games.h"

namespace lexipond {

struct PlayerState {
  std::string PlayerName;    // 1 to 8 characters, as typed or as stored
  BestGamesTable BestGames;  // every result empty until identification
  // The player's history file in the working directory (its name as found
  // on disk, whatever its letter case); empty before identification.
  std::string HistoryFile;
  // BestGames holds what the file does not: results entered since the last
  // save that worked, or a table read from a damaged file.
  bool Unsaved = false;
  int UnsavedResults = 0;  // how many results those are
};

}  // namespace lexipond
