#include "game/game_driver.h"

#include <optional>
#include <string>

#include "analysis/search_driver.h"
#include "game/game_failures.h"
#include "game/game_screen.h"
#include "game/game_state.h"
#include "game/play_context.h"
#include "game/poll_step.h"
#include "game/target_draw.h"
#include "game/word_file_check.h"
#include "game/word_length_prompt.h"
#include "machine/machine.h"
#include "shell/prompts.h"

namespace lexipond {

namespace {

// The message under the prompt, then a key, for a word file that cannot
// serve the game.
void ShowWordFileFault(Machine& machine, const std::string& message) {
  machine.console.Print({}, LineEnd);
  machine.console.Print({message}, LineEnd);
  machine.console.Print({}, LineEnd);
  WaitAnyKey(machine);
}

// Set-up up to the start key and the shown word; the game clock starts.
void SetUpGame(PlayContext& play) {
  Machine& machine = play.machine;
  GameData& game = play.game;
  auto& con = machine.console;
  OpenWordFileByRecords(machine, play.search, game.WordLength);
  con.Clear();
  con.Locate(1, 30);
  con.Print({"Elapsed time  ="}, LineEnd);
  play.search.ComputerWords.clear();
  game.NextEntry = 1;
  game.CurrentEntry.clear();
  game.ClockSecondShown = -1;
  game.PlayEnded = false;
  InstallGameFailureTaker(play);
  game.BonusLimit = game.WordLength * 5 / 2;
  DrawTarget(machine, play.search, game);
  ShowSetUpScreen(machine, game);
  con.Locate(25, 30);
  SetTargetLetters(play.search, game.TargetWord);
  con.Print({"Press any key to start"});
  con.WaitKey();
  ShowTargetWord(machine, game);
  game.StartTimeOfDay = machine.clock.TimeOfDay();
  machine.clock.StartGameClock();
  ShowGameHelp(machine);
}

// One game from its set-up to the end of its report.
ReportOutcome PlayOneGame(PlayContext& play) {
  GameData& game = play.game;
  SetUpGame(play);
  play.search.LookupMethod = Lookup::RecordByRecord;
  RunSearch(play.machine, play.search, SearchPollStep(play),
            [&game] { return game.GameState == GamePhase::PlayerDone; });
  ShowFoundLine(play.machine, play.search.ComputerCount());
  if (game.GameState == GamePhase::Playing) {
    game.GameState = GamePhase::SearchDone;
    WaitLoop(play);
    return game.PlayEnded ? ReportOutcome::EndPlay : ReportOutcome::NextGame;
  }
  return play.hooks.reportGame();
}

}  // namespace

void PlayGames(PlayContext& play) {
  GameData& game = play.game;
  game.GameState = GamePhase::Playing;
  while (true) {
    InstallGameFailureTaker(play);
    const std::optional<int> length = AskWordLength(play.machine);
    if (!length) {
      play.hooks.endPlay();
      return;
    }
    game.WordLength = *length;
    game.GameScore = 0;
    const auto fault = CheckWordFilesForGame(play.machine, game.WordLength);
    if (fault) {
      ShowWordFileFault(play.machine, *fault);
      play.hooks.endPlay();
      return;
    }
    if (PlayOneGame(play) == ReportOutcome::EndPlay) return;
  }
}

}  // namespace lexipond
