// The player's history file, NAME.GAM in the player files' folder, and
// BestGames: reading it at identification, writing it whenever results are
// won, and never losing what it held.
#pragma once

#include <string>

namespace lexipond {

class FileService;
class Machine;
struct PlayerState;

// The name of a new player's history file: the name with a-z folded to
// A-Z, then ".GAM".
std::string HistoryFileName(const std::string& playerName);

// The player's history file: the existing one whose name matches whatever
// its letter case, else HistoryFileName.
std::string HistoryFileFor(FileService& files, const std::string& playerName);

// Where a damaged file is kept aside: NAME.GAM.damaged, or with 2, 3, ...
// after it when that name is taken.
std::string KeptAsideName(FileService& files, const std::string& historyFile);

// Sets BestGames to 45 empty results and writes them to HistoryFile.
// False, after telling the player, when the file cannot be written.
bool CreateHistory(Machine& machine, PlayerState& players);

// Fills BestGames from HistoryFile. A missing file starts a fresh table
// (with a notice); a damaged one keeps what can be read, after the file is
// kept aside. False, after telling the player, when play cannot go on.
bool LoadHistory(Machine& machine, PlayerState& players);

// Writes BestGames to HistoryFile, replacing it whole. When that fails the
// player is told the file and the reason and may try again or give the
// unsaved results up; true when they are saved.
bool SaveHistory(Machine& machine, PlayerState& players);

// For the program's end: one attempt, without a word on the screen, to save
// results not yet saved. Returns what was lost ("" when nothing was).
std::string SaveHistoryAtExit(Machine& machine, PlayerState& players);

}  // namespace lexipond
