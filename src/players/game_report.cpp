#include "players/game_report.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "game/finished_game.h"
#include "game/game_screen.h"
#include "game/time_restore.h"
#include "machine/machine.h"
#include "players/best_games.h"
#include "players/best_games_screen.h"
#include "players/game_scoring.h"
#include "players/history_file.h"
#include "players/player_state.h"
#include "players/report_review.h"
#include "shell/printer_switch.h"
#include "shell/prompts.h"
#include "shell/shell_state.h"

namespace lexipond {

namespace {

constexpr char kRuleGlyph = '\xDF';  // upper half block

// Where the report's lines go: each to the screen and, while the echo is
// on, to the printer; or to the printer alone.
class ReportSink {
 public:
  ReportSink(Machine& machine, const ShellState& shell) : machine_(machine), shell_(shell) {}

  void Line(const std::vector<PrintItem>& items, Ending ending = Stay) {
    machine_.console.Print(items, ending);
    OnPaper(items, ending);
  }
  void OnPaper(const std::vector<PrintItem>& items, Ending ending = Stay) {
    // Asked at every line: a printer failure switches the echo off.
    if (shell_.PrinterOn) machine_.printer.Print(items, ending);
  }
  // The lines of a screen go on to the printer before its wait, so that a
  // printer that is not ready is found while the screen is still the one
  // that printed.
  void EndOfScreen() { machine_.printer.Flush(); }

 private:
  Machine& machine_;
  const ShellState& shell_;
};

// Line `line` (1 to lines) of the five-column grid of `words`: word
// lines x c + line at column 16 x c + 1, an empty slot past the last word.
std::vector<PrintItem> GridLine(const std::vector<std::string>& words, int lines, int line) {
  std::vector<PrintItem> items;
  for (int column = 0; column < 5; ++column) {
    const int index = lines * column + line;
    items.emplace_back(Column(16 * column + 1));
    items.emplace_back(index <= static_cast<int>(words.size()) ? words[static_cast<size_t>(index - 1)]
                                                               : std::string());
  }
  return items;
}

std::vector<std::string> Sorted(std::vector<std::string> words) {
  std::sort(words.begin(), words.end());
  return words;
}

// LI, the word-length index of BestGames.
int LengthIndex(const FinishedGame& game) { return std::clamp(game.WordLength - 7, 0, kLengthCount - 1); }

void DiscardWaitingKeys(Machine& machine) {
  while (machine.console.PollKey()) {
  }
}

// A yellow rule below the entry being typed, never lower than two rows
// above the status row (row 23 of 25).
void ShowSeparator(Machine& machine, int entryRow) {
  auto& con = machine.console;
  con.Locate(std::min(entryRow + 1, con.StatusRow() - 2), 1);
  con.SetColours(14);
  con.Print({std::string(80, kRuleGlyph)});
}

// The game joins the run's tally: the program's words, and how many of
// them the player entered.
void CountInSession(SessionTally& session, const FinishedGame& game) {
  ++session.Games;
  const int words = static_cast<int>(game.ComputerWords.size());
  session.Words += words;
  session.WordsFound += words - static_cast<int>(MissedWords(game).size());
}

// The result enters BestGames as soon as it is known, so that a signal
// during the screens that follow does not lose it; it is saved once the
// point summary has been read. The rank it took, or nothing.
std::optional<int> EnterGameResult(Machine& machine, PlayerState& players, const FinishedGame& game,
                                   const GameScoring& scoring) {
  const int lengthIndex = LengthIndex(game);
  if (!ResultQualifies(players.BestGames, lengthIndex, scoring.GameScore, scoring.GamePercent))
    return std::nullopt;
  const int rank = EnterResult(
      players.BestGames, lengthIndex,
      GameResult{DateText(machine.clock.Date()), game.TargetWord, scoring.GamePercent, scoring.GameScore});
  players.Unsaved = true;
  ++players.UnsavedResults;
  return rank;
}

// The program's words in five columns on the screen and the printer, then
// the player's entries on the printer alone.
void ShowWordLists(ReportSink& sink, const std::string& target, const std::vector<std::string>& computerWords,
                   const std::vector<std::string>& playerWords) {
  sink.Line({"The following words may be found in ", target, ":"}, LineEnd);
  sink.Line({}, LineEnd);
  const int count = static_cast<int>(computerWords.size());
  const int lines = (count - 1) / 5 + 1;  // an empty line for no words
  for (int line = 1; line <= lines; ++line) sink.Line(GridLine(computerWords, lines, line));
  sink.Line({}, LineEnd);
  sink.Line({}, LineEnd);

  sink.OnPaper({"While you found the following words in ", target, ":"}, LineEnd);
  sink.OnPaper({}, LineEnd);
  // One line more than needed when the entries fill their last line.
  const int entryLines = static_cast<int>(playerWords.size()) / 5 + 1;
  for (int line = 1; line <= entryLines; ++line) sink.OnPaper(GridLine(playerWords, entryLines, line));
}

// "Press any key for SUMMARY" on the status row, with the keys of the
// review beside it; a review key opens the review of every word, any
// other key (also the one that ends the review) goes on. The word lists go
// on to the printer once the screen is shown, before the wait.
void WaitForSummary(Machine& machine, ReportSink& sink, const FinishedGame& game,
                    const SessionTally& session) {
  auto& con = machine.console;
  ClearStatusRow(machine);
  con.SetColours(7);
  con.Locate(con.StatusRow(), 2);
  con.Print({kReviewKeysNote});
  con.SetColours(15);
  con.Locate(con.StatusRow(), 28);
  con.Print({"Press any key for SUMMARY"});
  con.Present(true);
  sink.EndOfScreen();
  const Key key = con.WaitKey();
  if (IsReviewKey(key)) ReviewReport(machine, ReviewLines(game, session), key);
}

// The 40-column point summary: the score and the bonus, the time of day
// put back; the score and minutes on the printer.
void ShowPointSummary(Machine& machine, ReportSink& sink, const FinishedGame& game,
                      const GameScoring& scoring) {
  auto& con = machine.console;
  con.SetWidth(40);
  con.Locate(std::nullopt, std::nullopt, false);
  con.Locate(3, 12 - game.WordLength / 2);
  con.Print({"Point SUMMARY for ", game.TargetWord}, LineEnd);
  if (!game.DailyDate.empty()) {
    con.Locate(5, 9);
    con.Print({"Daily word of ", game.DailyDate}, LineEnd);
  }
  con.Locate(8, 4);
  con.Print({"On this word you scored", Number(scoring.GameScore), "points.", Column(7), Column(6),
             "Your time bonus was", Number(game.TimeBonus), "points."},
            LineEnd);
  con.Locate(18, 9);
  sink.OnPaper({Column(3), Column(1), "On this word you scored", Number(scoring.GameScore), "points in",
                Number(game.ElapsedMinutes), "minutes.", std::string(4, '\r')},
               LineEnd);
  sink.EndOfScreen();
  const std::string now = RestoreTimeOfDay(machine, game.StartTimeOfDay);
  con.Print({"The time is now ", now}, LineEnd);
}

// The prompt that ends the summary (with the best-games table when the
// result entered it, saved first), and the key that decides: Esc ends
// play, any other key sets the screen up for the next game.
ReportOutcome AskNextGame(Machine& machine, PlayerState& players, int lengthIndex, std::optional<int> rank) {
  auto& con = machine.console;
  const auto decidingKey = [&]() -> Key {
    if (!rank) return EscOrKeyPrompt(machine);
    con.Locate(con.StatusRow(), 9);
    WaitAnyKey(machine);
    // The save merges what another game in the folder saved meanwhile: the
    // result may stand lower now.
    const GameResult entered =
        players.BestGames.at(static_cast<size_t>(lengthIndex)).at(static_cast<size_t>(*rank));
    SaveHistory(machine, players);
    return ShowBestGames(
        machine, players, lengthIndex,
        RankOf(players.BestGames.at(static_cast<size_t>(lengthIndex)), entered).value_or(*rank));
  };
  if (decidingKey().Is(kEscape)) return ReportOutcome::EndPlay;
  con.SetWidth(80);
  con.SetColours(15, 0, 13);
  con.Clear();
  return ReportOutcome::NextGame;
}

}  // namespace

ReportOutcome ReportGame(Machine& machine, ShellState& shell, PlayerState& players,
                         const FinishedGame& game) {
  // Any printer failure during the report switches the echo off with a
  // beep, so that nothing more of the report is sent; the report goes on.
  machine.failures.Install(PrinterNotReadyTaker(machine, shell));
  DiscardWaitingKeys(machine);
  ShowSeparator(machine, game.EntryRow);
  const GameScoring scoring = ScoreGame(game);
  CountInSession(players.Session, game);
  const std::optional<int> rank = EnterGameResult(machine, players, game, scoring);

  machine.console.SetColours(15);
  ReportSink sink(machine, shell);
  ShowWordLists(sink, game.TargetWord, Sorted(game.ComputerWords), Sorted(game.PlayerWords));
  WaitForSummary(machine, sink, game, players.Session);
  ShowPointSummary(machine, sink, game, scoring);
  return AskNextGame(machine, players, LengthIndex(game), rank);
}

void EndPlay(Machine& machine, PlayerState& players) {
  if (machine.console.Screen().Width() != 40) machine.console.SetWidth(40);
  ShowAllBestGames(machine, players);
  SaveHistory(machine, players);
}

}  // namespace lexipond
