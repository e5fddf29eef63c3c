#include "players/history_file.h"

#include <algorithm>
#include <functional>
#include <string>

#include "machine/machine.h"
#include "players/file_notice.h"
#include "players/history_format.h"
#include "players/player_files.h"
#include "players/player_state.h"

namespace lexipond {

namespace {

// A history file as it stands now.
struct HistoryRead {
  FileError error;       // it cannot be read (missing then tells why)
  bool missing = false;  // nothing stands at its name
  std::string bytes;     // at most kHistoryReadLimit of them
  bool cut = false;      // the file holds more than `bytes`
  mode_t mode = 0;       // the file's permission bits
  ParsedHistory parsed;  // for a file that could be read

  bool Empty() const { return !error && bytes.empty() && !cut; }
};

HistoryRead ReadHistory(FileService& files, const std::string& file) {
  HistoryRead read;
  FileRead got;
  read.error = files.Read(file, got, kHistoryReadLimit);
  read.missing = got.missing;
  if (read.error) return read;
  read.bytes = std::move(got.bytes);
  read.cut = got.cut;
  read.mode = got.mode;
  read.parsed = ParseHistory(read.bytes, read.cut);
  return read;
}

// What tells one file's bytes from another's.
std::string Fingerprint(const std::string& bytes) {
  return std::to_string(bytes.size()) + ':' + std::to_string(std::hash<std::string>{}(bytes));
}

// Keeps a damaged file aside before anything is written over it: the bytes
// read of it (`read`, at most kHistoryReadLimit: all that a history file
// can hold, with room to spare, however long the file is), unless these
// very bytes are kept aside already: by this program (`seen` is their
// fingerprint) or in a copy beside the file. `aside` gets the copy's name
// and `seen` the fingerprint of what is kept. A new copy is readable and
// writable by its owner alone, or narrower when the file was: it is the
// player's, whatever was planted.
FileError KeepAside(FileService& files, const std::string& file, const HistoryRead& read, std::string& aside,
                    std::string& seen) {
  const std::string fingerprint = Fingerprint(read.bytes);
  if (fingerprint == seen) return std::nullopt;
  bool kept = false;
  aside = KeptAsideName(files, file, read.bytes, kept);
  if (!kept) {
    if (auto error = files.WriteNew(aside, read.bytes, read.mode & 0600)) return error;
  }
  seen = fingerprint;
  return std::nullopt;
}

// What a save could not keep, for a message.
std::string WhatIsNotSaved(const std::string& file, int results) {
  if (results == 0) return "Not saved in " + file + ": the results read back from the damaged file.";
  if (results == 1) return "Not saved in " + file + ": the result of your last game.";
  return "Not saved in " + file + ": the results of your last " + std::to_string(results) + " games.";
}

// One save: what the file holds now, with the results entered since
// `before` was read from it merged in, replaces the file. `before` stands
// in for a file that is missing or empty now, so that what was read from
// it is not lost with it. A file damaged now is kept aside first, unless
// those bytes were kept aside already (`damagedSeen`, their fingerprint,
// kept across tries). On success `saved` is the table the file holds.
FileError SaveMerged(FileService& files, const std::string& file, const BestGamesTable& before,
                     const std::vector<EnteredResult>& entered, std::string& damagedSeen,
                     BestGamesTable& saved) {
  // Saves and registrations of the folder take turns.
  const FolderLock lock = files.LockFolder();
  if (lock.Error()) return lock.Error();
  HistoryRead now = ReadHistory(files, file);
  BestGamesTable table = before;
  if (now.error && !now.missing) return "it cannot be read: " + *now.error;
  if (!now.missing && !now.Empty()) {
    if (now.parsed.damage) {
      std::string aside;
      if (auto error = KeepAside(files, file, now, aside, damagedSeen))
        return "it is damaged and cannot be kept aside: " + *error;
    }
    table = now.parsed.table;
  }
  MergeResults(table, entered);
  if (auto error = files.Replace(file, HistoryText(table))) return error;
  saved = table;
  return std::nullopt;
}

// The results held back for the player's history file, or HeldBack's end.
std::vector<HeldResults>::iterator HeldFor(PlayerState& players) {
  const std::string file = FoldLetters(players.HistoryFile);
  return std::find_if(players.HeldBack.begin(), players.HeldBack.end(),
                      [&](const HeldResults& h) { return FoldLetters(h.historyFile) == file; });
}

// Saves the player's table; on success BestGames is what the file holds.
FileError SavePlayer(FileService& files, PlayerState& players) {
  BestGamesTable saved;
  if (auto error = SaveMerged(files, players.HistoryFile, players.FileGames,
                              ResultsSince(players.FileGames, players.BestGames), players.DamagedSeen, saved))
    return error;
  players.BestGames = saved;
  players.FileGames = saved;
  players.DamagedSeen.clear();
  players.Unsaved = false;
  players.UnsavedResults = 0;
  return std::nullopt;
}

}  // namespace

std::string HistoryFileName(const std::string& playerName) { return FoldLetters(playerName) + ".GAM"; }

std::string HistoryFileFor(FileService& files, const std::string& playerName) {
  const std::string name = HistoryFileName(playerName);
  return FindFolded(files, name).value_or(name);
}

std::string KeptAsideName(FileService& files, const std::string& historyFile, const std::string& bytes,
                          bool& kept) {
  kept = false;
  for (int n = 1;; ++n) {
    std::string name = historyFile + ".damaged" + (n > 1 ? std::to_string(n) : "");
    if (files.KindOf(name) == FileKind::Missing) return name;
    // A copy made before, by this game or another, of the same bytes.
    FileRead copy;
    if (!files.Read(name, copy, bytes.size()) && !copy.cut && copy.bytes == bytes) {
      kept = true;
      return name;
    }
  }
}

FileNotices CreateHistoryFile(FileService& files, PlayerState& players,
                              const std::function<FileNotices()>& alongside) {
  FileNotices told;
  const FolderLock lock = files.LockFolder();
  players.BestGames = BestGamesTable{};
  players.FileGames = BestGamesTable{};
  players.DamagedSeen.clear();
  players.Unsaved = false;
  players.UnsavedResults = 0;
  auto cannotWrite = [&](const std::string& error) {
    told.Fail({"The history file " + players.HistoryFile + " cannot be written: " + error + ".",
               "Play cannot start without it. Back to the title."});
    return told;
  };
  if (lock.Error()) return cannotWrite(*lock.Error());
  PreparedFile prepared;
  if (auto error = files.Prepare(players.HistoryFile, HistoryText(players.BestGames), prepared))
    return cannotWrite(*error);
  if (alongside) {
    told = alongside();
    if (!told.ok) return told;  // the new file is not put in place
  }
  if (auto error = files.Place(prepared)) return cannotWrite(*error);
  return told;
}

FileNotices ReadHistoryFile(FileService& files, PlayerState& players) {
  FileNotices told;
  // A damaged file is kept aside, or a missing one made, in turn with
  // the other games of the folder; a reader alone needs no turn, and
  // plays on when the lock cannot be had.
  const FolderLock lock = files.LockFolder();
  const std::string& file = players.HistoryFile;
  HistoryRead read = ReadHistory(files, file);
  players.BestGames = BestGamesTable{};
  players.FileGames = BestGamesTable{};
  players.DamagedSeen.clear();
  players.Unsaved = false;
  players.UnsavedResults = 0;
  if (read.missing) {
    told.Add({"The history file " + file + " is missing.",
              "A new table of best games is started for " + players.PlayerName + "."});
    told.Then(CreateHistoryFile(files, players));
    return told;
  }
  if (read.error) {
    told.Fail({"The history file " + file + " cannot be read: " + *read.error + ".",
               "Play cannot start without it. Back to the title."});
    return told;
  }
  if (read.Empty()) {
    // Nothing to keep aside, and nothing written over it until results
    // are won: they are added to whatever the file holds by then.
    told.Add({"The history file " + file + " is empty.",
              "A new table of best games is started for " + players.PlayerName +
                  "; your results are added to whatever the file holds when they are saved."});
    return told;
  }
  players.BestGames = read.parsed.table;
  players.FileGames = read.parsed.table;
  if (!read.parsed.damage) return told;

  // Nothing is written over a damaged file before it is kept as it was.
  const HistoryDamage& damage = *read.parsed.damage;
  std::string aside;
  FileError error = lock.Error();
  if (!error) error = KeepAside(files, file, read, aside, players.DamagedSeen);
  if (error) {
    told.Fail({"The history file " + file + " is damaged at line " + std::to_string(damage.line) +
                   ", and it cannot be kept aside" + (aside.empty() ? "" : " as " + aside) + ": " + *error +
                   ".",
               "Play cannot start without it. Back to the title."});
    return told;
  }
  players.Unsaved = true;
  const std::string kept = read.cut ? "The first " + std::to_string(read.bytes.size()) +
                                          " bytes of the file as it was are kept as "
                                    : std::string("The file as it was is kept as ");
  told.Add({"The history file " + file + " is damaged at line " + std::to_string(damage.line) + ": " +
                damage.what + ".",
            "The results that could be read are kept. " + kept + aside + "."});
  return told;
}

bool CreateHistory(Machine& machine, PlayerState& players) {
  return ShowFileNotices(machine, CreateHistoryFile(machine.files, players));
}

bool LoadHistory(Machine& machine, PlayerState& players) {
  return ShowFileNotices(machine, ReadHistoryFile(machine.files, players));
}

bool SaveHistory(Machine& machine, PlayerState& players) {
  // Nothing is written when the file already holds every result.
  if (!players.Unsaved) return true;
  while (true) {
    const auto error = SavePlayer(machine.files, players);
    if (!error) return true;
    const SaveChoice choice = AskTryAgainOrGiveUp(
        machine, {"Your results could not be saved in " + players.HistoryFile + ": " + *error + ".",
                  "They are kept while the program runs; the file was not changed."});
    if (choice == SaveChoice::TryAgain) continue;
    ShowFileNotice(
        machine,
        {WhatIsNotSaved(players.HistoryFile, players.UnsavedResults),
         "They are kept while the program runs and tried again at the next save and at the program's end."});
    return false;
  }
}

void HoldUnsaved(PlayerState& players) {
  if (!players.Unsaved || players.HistoryFile.empty()) return;
  std::vector<EnteredResult> results = ResultsSince(players.FileGames, players.BestGames);
  if (results.empty()) return;
  auto held = HeldFor(players);
  if (held == players.HeldBack.end()) {
    players.HeldBack.push_back(HeldResults{players.HistoryFile, std::move(results)});
  } else {
    held->results.insert(held->results.end(), results.begin(), results.end());
  }
  players.Unsaved = false;
  players.UnsavedResults = 0;
}

void TakeBackHeld(PlayerState& players) {
  auto held = HeldFor(players);
  if (held == players.HeldBack.end()) return;
  MergeResults(players.BestGames, held->results);
  players.Unsaved = true;
  players.UnsavedResults += static_cast<int>(held->results.size());
  players.HeldBack.erase(held);
}

std::string SaveHistoryAtExit(Machine& machine, PlayerState& players) {
  std::string lost;
  auto tell = [&lost](const std::string& what) { lost += (lost.empty() ? "" : " ") + what; };
  if (players.Unsaved && !players.HistoryFile.empty()) {
    if (auto error = SavePlayer(machine.files, players))
      tell(WhatIsNotSaved(players.HistoryFile, players.UnsavedResults) + " (" + *error + ")");
  }
  for (auto held = players.HeldBack.begin(); held != players.HeldBack.end();) {
    BestGamesTable saved;
    std::string seen;
    if (auto error =
            SaveMerged(machine.files, held->historyFile, BestGamesTable{}, held->results, seen, saved)) {
      const size_t n = held->results.size();
      tell("Not saved in " + held->historyFile + ": " +
           (n == 1 ? std::string("the result of an earlier play.")
                   : "the results of " + std::to_string(n) + " games of earlier plays.") +
           " (" + *error + ")");
      ++held;
    } else {
      held = players.HeldBack.erase(held);
    }
  }
  return lost;
}

}  // namespace lexipond
