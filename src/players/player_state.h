// The players' state: who plays, that player's best games and where they
// are kept, for one play; and what the run keeps across plays.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "players/best_games.h"

namespace lexipond {

// Results a player gave up saving, kept for the rest of the run.
struct HeldResults {
  std::string historyFile;  // the file they belong in
  std::vector<EnteredResult> results;
};

// The games reported in this run, whoever played them, and the program's
// words over them: how many it had and how many of those the players
// entered (each word once, however often entered).
struct SessionTally {
  int Games = 0;
  int Words = 0;
  int WordsFound = 0;
};

struct PlayerState {
  std::string PlayerName;    // 1 to 8 characters, as typed or as stored
  BestGamesTable BestGames;  // every result empty until identification
  // The player's history file in the working directory (its name as found
  // on disk, whatever its letter case); empty before identification.
  std::string HistoryFile;
  // What the history file held when this program last read or wrote it.
  // BestGames less these are the results entered since, which a save
  // merges into what the file holds by then (another game in the same
  // folder may have saved meanwhile).
  BestGamesTable FileGames;
  // BestGames holds what the file does not: results entered since the last
  // save that worked, or a table read from a damaged file.
  bool Unsaved = false;
  int UnsavedResults = 0;  // how many results those are
  // A fingerprint of the damaged file's bytes as they were read and kept
  // aside, so that the save writing over it does not keep them aside again.
  std::string DamagedSeen;

  // For the whole run, whoever plays:
  // results not saved when their player's play ended, entered again when
  // that player is identified again and tried once more at the program's
  // end;
  std::vector<HeldResults> HeldBack;
  // the stored names the player has been told cannot be offered, and
  // whether a names file too long to be read whole has been told.
  std::set<std::string> RefusedNamesTold;
  bool NamesCutTold = false;
  // and the games reported so far.
  SessionTally Session;
};

}  // namespace lexipond
