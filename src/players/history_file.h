// The player's history file, NAME.GAM in the player files' folder, and
// BestGames: reading it at identification, writing it whenever results are
// won, and never losing what it held.
#pragma once

#include <functional>
#include <string>

namespace lexipond {

class FileService;
class Machine;
struct FileNotices;
struct PlayerState;

// The name of a new player's history file: the name with a-z folded to
// A-Z, then ".GAM".
std::string HistoryFileName(const std::string& playerName);

// The player's history file: the existing one whose name matches whatever
// its letter case, else HistoryFileName.
std::string HistoryFileFor(FileService& files, const std::string& playerName);

// Where a damaged file's `bytes` are kept aside: NAME.GAM.damaged, or with
// 2, 3, ... after it when that name is taken; `kept` when a copy there
// holds these bytes already.
std::string KeptAsideName(FileService& files, const std::string& historyFile, const std::string& bytes,
                          bool& kept);

// Sets BestGames to 45 empty results and writes them to HistoryFile.
// False, after telling the player, when the file cannot be written.
bool CreateHistory(Machine& machine, PlayerState& players);

// Fills BestGames (and FileGames) from HistoryFile. A missing file starts
// a fresh table (with a notice), so does an empty one (with a notice, and
// without writing over it); a damaged one keeps what can be read, after
// the file is kept aside (its first kHistoryReadLimit bytes, once for each
// damaged content). False, after telling the player, when play
// cannot go on.
bool LoadHistory(Machine& machine, PlayerState& players);

// The file steps of the two above, without a word on the screen: what they
// have to tell is gathered, to be shown once the folder's lock is let go.
// `alongside`, when given, runs once the new file is written beside its
// place and before it is put there; when it fails, the file is not put in
// place, so that nothing is left behind.
FileNotices CreateHistoryFile(FileService& files, PlayerState& players,
                              const std::function<FileNotices()>& alongside = {});
FileNotices ReadHistoryFile(FileService& files, PlayerState& players);

// Saves the results not saved yet: what HistoryFile holds now, with the
// results entered since it was read merged in by the ranking rule, replaces
// it whole, and becomes BestGames. Two games of one player in one folder
// thus lose no result, whichever saves first. Nothing is written when
// nothing is unsaved. When the save fails the player is told the file and
// the reason and may try again or give the unsaved results up; true when
// they are saved.
bool SaveHistory(Machine& machine, PlayerState& players);

// At the end of a play whose results could not be saved: keeps them for
// the rest of the run (HeldBack), so that they are not lost when another
// play starts.
void HoldUnsaved(PlayerState& players);

// After the player is identified again: the results held back for that
// player's file go back into BestGames, unsaved.
void TakeBackHeld(PlayerState& players);

// For the program's end: one attempt, without a word on the screen, to save
// results not yet saved, the player's and those held back. Returns what
// was lost ("" when nothing was).
std::string SaveHistoryAtExit(Machine& machine, PlayerState& players);

}  // namespace lexipond
