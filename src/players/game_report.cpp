#include "players/game_report.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "analysis/search_state.h"
#include "game/game_screen.h"
#include "game/game_state.h"
#include "game/time_restore.h"
#include "machine/machine.h"
#include "players/best_games.h"
#include "players/best_games_screen.h"
#include "players/history_file.h"
#include "players/player_state.h"
#include "shell/printer_switch.h"
#include "shell/prompts.h"
#include "shell/shell_state.h"

namespace lexipond {

namespace {

constexpr char kRuleGlyph = '\xDF';  // upper half block
constexpr int kLastSeparatorRow = 23;

// Any printer failure during the report switches the echo off with a beep,
// so that nothing more of the report is sent; the report goes on.
void InstallReportFailureTaker(Machine& machine, ShellState& shell) {
  machine.failures.Install([taker = PrinterFailureTaker(machine, shell)](Failure failure) {
    if (failure == Failure::OutOfPaper || failure == Failure::DeviceFault) failure = Failure::DeviceTimeout;
    return taker(failure);
  });
}

void Echo(Machine& machine, const ShellState& shell, std::initializer_list<PrintItem> items,
          Ending ending = Stay) {
  if (shell.PrinterOn != 0) machine.printer.Print(items, ending);
}

// The five-column grid of `count` words in R lines: word R x c + r in line
// r, column c, at column 16 x c + 1; the last line is left open. word(i)
// gives word i (from 1).
template <typename Word, typename Put>
void PrintGrid(int count, int lines, const Word& word, const Put& put) {
  for (int line = 1; line <= lines; ++line) {
    for (int column = 0; column < 5; ++column) {
      const int index = lines * column + line;
      put(Column(16 * column + 1), index <= count ? word(index) : std::string());
    }
  }
}

}  // namespace

int ScoreEntries(GameData& game, const SearchState& search) {
  int found = 0;
  for (int slot = 1; slot < game.NextEntry; ++slot) {
    const std::string& entry = game.PlayerWords.at(static_cast<size_t>(slot));
    if (std::find(search.ComputerWords.begin(), search.ComputerWords.end(), entry) !=
        search.ComputerWords.end()) {
      ++game.GameScore;
      ++found;
    } else if (std::all_of(entry.begin(), entry.end(),
                           [&](char ch) { return game.TargetWord.find(ch) != std::string::npos; })) {
      --game.GameScore;
    } else {
      game.GameScore -= 2;
    }
  }
  return found;
}

int GamePercent(int foundCount, int computerCount) {
  if (computerCount == 0) return 0;
  const float ratio = static_cast<float>(foundCount) / static_cast<float>(computerCount);
  const float percent = ratio * 100.0F;
  return static_cast<int>(std::lround(percent));
}

ReportOutcome ReportGame(PlayContext& play, PlayerState& players) {
  Machine& machine = play.machine;
  auto& con = machine.console;
  GameData& game = play.game;
  SearchState& search = play.search;
  ShellState& shell = play.shell;
  InstallReportFailureTaker(machine, shell);

  while (!con.PollKey().empty()) {
  }

  con.Locate(std::min(game.EntryRow + 1, kLastSeparatorRow), 1);
  con.SetColours(14);
  con.Print({std::string(80, kRuleGlyph)});

  const int foundCount = ScoreEntries(game, search);
  // The result enters BestGames as soon as it is known, so that a signal
  // during the screens that follow does not lose it; it is saved and shown
  // once the point summary has been read.
  const int computerCount = search.ComputerCount();
  const int percent = GamePercent(foundCount, computerCount);
  const int lengthIndex = std::clamp(game.WordLength - 7, 0, kLengthCount - 1);
  std::optional<int> rank;
  if (ResultQualifies(players.BestGames, lengthIndex, game.GameScore, percent)) {
    rank = EnterResult(players.BestGames, lengthIndex,
                       GameResult{DateText(machine.clock.Date()), game.TargetWord, percent, game.GameScore});
    players.Unsaved = true;
    ++players.UnsavedResults;
  }

  con.SetColours(15);
  con.Print({"The following words may be found in ", game.TargetWord, ":"}, LineEnd);
  Echo(machine, shell, {"The following words may be found in ", game.TargetWord, ":"}, LineEnd);

  // The program's words, emptied as they are listed.
  std::sort(search.ComputerWords.begin(), search.ComputerWords.end());
  con.Print({}, LineEnd);
  Echo(machine, shell, {}, LineEnd);
  PrintGrid(
      computerCount, (computerCount - 1) / 5 + 1,
      [&](int i) { return search.ComputerWords[static_cast<size_t>(i - 1)]; },
      [&](const Column& column, const std::string& word) {
        con.Print({column, word});
        Echo(machine, shell, {column, word});
      });
  search.ComputerWords.clear();
  con.Print({}, LineEnd);
  con.Print({}, LineEnd);
  Echo(machine, shell, {}, LineEnd);
  Echo(machine, shell, {}, LineEnd);

  // The player's entries, on the printer only.
  const int entries = game.NextEntry - 1;
  std::sort(game.PlayerWords.begin() + 1, game.PlayerWords.begin() + 1 + entries);
  if (shell.PrinterOn != 0) {
    Echo(machine, shell, {"While you found the following words in ", game.TargetWord, ":"}, LineEnd);
    Echo(machine, shell, {}, LineEnd);
    // One line more than needed when the entries fill their last line.
    PrintGrid(
        entries, entries / 5 + 1, [&](int i) { return game.PlayerWords.at(static_cast<size_t>(i)); },
        [&](const Column& column, const std::string& word) {
          Echo(machine, shell, {column, word});
        });
  }

  ClearStatusRow(machine);
  con.Locate(25, 28);
  con.Print({"Press any key for SUMMARY"});
  con.WaitKey();

  // The point summary.
  con.SetWidth(40);
  con.Locate(std::nullopt, std::nullopt, false);
  con.Locate(3, 12 - game.WordLength / 2);
  con.Print({"Point SUMMARY for ", game.TargetWord}, LineEnd);
  con.Locate(8, 4);
  con.Print({"On this word you scored", Number(game.GameScore), "points.", Column(7), Column(6),
             "Your time bonus was", Number(game.TimeBonus), "points."},
            LineEnd);
  con.Locate(18, 9);
  Echo(machine, shell,
       {Column(3), Column(1), "On this word you scored", Number(game.GameScore), "points in",
        Number(game.ElapsedMinutes), "minutes.", std::string(4, '\r')},
       LineEnd);
  const std::string now = RestoreTimeOfDay(machine, game);
  con.Print({"The time is now ", now}, LineEnd);

  std::string key;
  if (!rank) {
    key = EscOrKeyPrompt(machine);
  } else {
    con.Locate(25, 9);
    WaitAnyKey(machine);
    SaveHistory(machine, players);
    key = ShowBestGames(machine, players, lengthIndex, *rank);
  }

  if (key != std::string(1, kEscape)) {
    con.SetWidth(80);
    con.SetColours(15, 0, 13);
    con.Clear();
    game.GameState = GamePhase::Playing;
    return ReportOutcome::NextGame;
  }
  EndPlay(machine, players);
  return ReportOutcome::EndPlay;
}

void EndPlay(Machine& machine, PlayerState& players) {
  if (machine.console.Screen().Width() != 40) machine.console.SetWidth(40);
  ShowAllBestGames(machine, players);
  SaveHistory(machine, players);
}

}  // namespace lexipond
