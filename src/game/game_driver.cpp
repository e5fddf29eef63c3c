/*
 * Takes one game from the check of its word files to the result the report reads. The game's state
 * sits in play.game, which the set-up, the poll step and the wait loop all work on. The search
 * runs first and calls the poll step as it goes, so typing and searching share one thread of
 * control. If the player is still typing when the search ends, the wait loop takes over, and then
 * the result is copied out.
 */
#include "game/game_driver.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "analysis/held_word_files.h"
#include "analysis/search_driver.h"
#include "game/game_failures.h"
#include "game/game_screen.h"
#include "game/game_state.h"
#include "game/play_context.h"
#include "game/poll_step.h"
#include "game/target_draw.h"
#include "game/word_file_check.h"
#include "machine/machine.h"
#include "shell/prompts.h"

namespace lexipond {

namespace {

// Set-up up to the start key and the shown word; the game clock starts.
void SetUpGame(PlayContext& play) {
  Machine& machine = play.machine;
  GameData& game = play.game;
  auto& con = machine.console;
  InstallGameFailureTaker(play);
  game.GameState = GamePhase::Playing;
  game.PlayerEnded = false;
  con.Clear();
  con.Locate(1, 30);
  con.Print({"Elapsed time  ="}, LineEnd);
  game.ComputerWords.clear();
  // This alone empties the player's list: old texts may stay in PlayerWords, but HandBackGame
  // reads only the slots below NextEntry.
  game.NextEntry = 1;
  game.CurrentEntry.clear();
  // No clock reading equals -1, so the first poll step writes the clock even at second 0.
  game.ClockSecondShown = -1;
  // Multiplied before the whole-number division: 7 letters give 35 / 2 = 17 minutes, 11 give 55 /
  // 2 = 27.
  game.BonusLimit = game.WordLength * 5 / 2;
  // The day's word: drawn as any other, from the day's seed.
  game.DailyDate.clear();
  if (play.options.Daily) {
    game.DailyDate = IsoDate(machine.clock.Date());
    // Must come before DrawTarget, which takes its random number from this seed.
    machine.random.Seed(DailySeed(game.DailyDate, game.WordLength));
  }
  // Appends the rest of the letter group to ComputerWords, so the list has to be cleared by now.
  DrawTarget(machine, play.wordFiles.File(game.WordLength), game);
  ShowSetUpScreen(machine, game);
  con.Locate(con.StatusRow(), 30);
  con.Print({"Press any key to start"});
  con.WaitKey();
  ShowTargetWord(machine, game);
  // Read before the game clock starts, because from then on Now() counts from 00:00:00.
  game.StartTimeOfDay = machine.clock.Now();
  machine.clock.StartGameClock();
  ShowGameHelp(machine);
}

}  // namespace

bool WordFilesCanServe(Machine& machine, HeldWordFiles& files, int wordLength) {
  const std::optional<std::string> fault = CheckWordFilesForGame(machine, files, wordLength);
  if (!fault) return true;
  auto& con = machine.console;
  con.Print({}, LineEnd);
  // Prints one line per turn. For "ab\ncd" (size 5), from is 0, then 3, then 6, which ends the
  // loop; without a further break, min turns npos into the size.
  for (size_t from = 0; from <= fault->size();) {
    const size_t end = std::min(fault->find('\n', from), fault->size());
    con.Print({fault->substr(from, end - from)}, LineEnd);
    from = end + 1;
  }
  con.Print({}, LineEnd);
  WaitAnyKey(machine);
  return false;
}

FinishedGame PlayOneGame(PlayContext& play, int wordLength) {
  GameData& game = play.game;
  game.WordLength = wordLength;
  SetUpGame(play);
  const std::vector<std::string> found = SearchWords(game.TargetWord, play.wordFiles, SearchPollStep(play));
  game.ComputerWords.insert(game.ComputerWords.end(), found.begin(), found.end());
  ShowFoundLine(play.machine, static_cast<int>(game.ComputerWords.size()));
  // If the player ended the game during the search, GameState is no longer Playing and there is
  // nothing to wait for.
  if (game.GameState == GamePhase::Playing) {
    // The search was done first: the player goes on typing until the end.
    game.GameState = GamePhase::SearchDone;
    WaitLoop(play);
  }
  return HandBackGame(play);
}

FinishedGame HandBackGame(PlayContext& play) {
  GameData& game = play.game;
  FinishedGame finished;
  finished.WordLength = game.WordLength;
  finished.TargetWord = game.TargetWord;
  // After a full list NextEntry is 301, so slots 1 to 300 are all copied.
  for (int slot = 1; slot < game.NextEntry; ++slot)
    finished.PlayerWords.push_back(game.PlayerWords.at(static_cast<size_t>(slot)));
  finished.ComputerWords = std::exchange(game.ComputerWords, {});
  finished.ElapsedMinutes = game.ElapsedMinutes;
  finished.TimeBonus = game.TimeBonus;
  finished.Ending = game.Ending;
  finished.EntryRow = game.EntryRow;
  finished.StartTimeOfDay = game.StartTimeOfDay;
  finished.DailyDate = game.DailyDate;
  return finished;
}

}  // namespace lexipond
