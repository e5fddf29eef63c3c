#include "players/history_file.h"

#include "machine/machine.h"
#include "players/file_notice.h"
#include "players/history_format.h"
#include "players/player_files.h"
#include "players/player_state.h"

namespace lexipond {

namespace {

std::string WhatIsNotSaved(const PlayerState& players) {
  const int n = players.UnsavedResults;
  if (n == 0) return "Not saved in " + players.HistoryFile + ": the results read back from the damaged file.";
  if (n == 1) return "Not saved in " + players.HistoryFile + ": the result of your last game.";
  return "Not saved in " + players.HistoryFile + ": the results of your last " + std::to_string(n) +
         " games.";
}

}  // namespace

std::string HistoryFileName(const std::string& playerName) { return FoldLetters(playerName) + ".GAM"; }

std::string HistoryFileFor(FileService& files, const std::string& playerName) {
  const std::string name = HistoryFileName(playerName);
  return FindFolded(files, name).value_or(name);
}

std::string KeptAsideName(FileService& files, const std::string& historyFile) {
  for (int n = 1;; ++n) {
    std::string name = historyFile + ".damaged" + (n > 1 ? std::to_string(n) : "");
    if (files.KindOf(name) == FileKind::Missing) return name;
  }
}

bool CreateHistory(Machine& machine, PlayerState& players) {
  players.BestGames = BestGamesTable{};
  players.Unsaved = false;
  players.UnsavedResults = 0;
  if (auto error = machine.files.Replace(players.HistoryFile, HistoryText(players.BestGames))) {
    ShowFileNotice(machine,
                   {"The history file " + players.HistoryFile + " cannot be written: " + *error + ".",
                    "Play cannot start without it. Back to the title."});
    return false;
  }
  return true;
}

bool LoadHistory(Machine& machine, PlayerState& players) {
  const std::string& file = players.HistoryFile;
  FileRead read;
  if (auto error = machine.files.Read(file, read)) {
    if (read.missing) {
      ShowFileNotice(machine, {"The history file " + file + " is missing.",
                               "A new table of best games is started for " + players.PlayerName + "."});
      return CreateHistory(machine, players);
    }
    ShowFileNotice(machine, {"The history file " + file + " cannot be read: " + *error + ".",
                             "Play cannot start without it. Back to the title."});
    return false;
  }
  const std::string& bytes = read.bytes;
  ParsedHistory parsed = ParseHistory(bytes);
  players.BestGames = parsed.table;
  players.Unsaved = false;
  players.UnsavedResults = 0;
  if (!parsed.damage) return true;

  // Nothing is written over a damaged file before it is kept as it was.
  // The copy keeps the file's permission bits: a private file stays private.
  const std::string aside = KeptAsideName(machine.files, file);
  if (auto error = machine.files.WriteNew(aside, bytes, read.mode)) {
    ShowFileNotice(
        machine, {"The history file " + file + " is damaged at line " + std::to_string(parsed.damage->line) +
                      ", and it cannot be kept aside as " + aside + ": " + *error + ".",
                  "Play cannot start without it. Back to the title."});
    return false;
  }
  players.Unsaved = true;
  ShowFileNotice(machine,
                 {"The history file " + file + " is damaged at line " + std::to_string(parsed.damage->line) +
                      ": " + parsed.damage->what + ".",
                  "The results that could be read are kept. The file as it was is kept as " + aside + "."});
  return true;
}

bool SaveHistory(Machine& machine, PlayerState& players) {
  while (true) {
    const auto error = machine.files.Replace(players.HistoryFile, HistoryText(players.BestGames));
    if (!error) {
      players.Unsaved = false;
      players.UnsavedResults = 0;
      return true;
    }
    const SaveChoice choice = AskTryAgainOrGiveUp(
        machine, {"Your results could not be saved in " + players.HistoryFile + ": " + *error + ".",
                  "They are kept while the program runs, and the file keeps what it held before."});
    if (choice == SaveChoice::TryAgain) continue;
    if (!players.Unsaved) {
      // The save only repeated what the file already holds.
      ShowFileNotice(machine,
                     {"Nothing is lost: " + players.HistoryFile + " already holds all your results."});
      return false;
    }
    ShowFileNotice(machine,
                   {WhatIsNotSaved(players),
                    "They are tried again at the next save; if the program ends first, they are lost."});
    return false;
  }
}

std::string SaveHistoryAtExit(Machine& machine, PlayerState& players) {
  if (!players.Unsaved || players.HistoryFile.empty()) return {};
  if (auto error = machine.files.Replace(players.HistoryFile, HistoryText(players.BestGames))) {
    return WhatIsNotSaved(players) + " (" + *error + ")";
  }
  players.Unsaved = false;
  players.UnsavedResults = 0;
  return {};
}

}  // namespace lexipond
