#include "game/end_of_game.h"

#include <chrono>
#include <string>

#include "game/game_failures.h"
#include "game/game_screen.h"
#include "game/game_state.h"
#include "game/play_context.h"
#include "machine/clock.h"
#include "machine/machine.h"
#include "shell/shell_state.h"

namespace lexipond {

namespace {

// ElapsedMinutes and TimeBonus from one reading of the game clock (the
// seconds dropped); the report adds the bonus to the score. Then "Terminated at N
// minute mark" takes the clock's place on row 1.
void TakeTimeBonus(PlayContext& play) {
  GameData& game = play.game;
  game.ElapsedMinutes =
      static_cast<int>(std::chrono::duration_cast<std::chrono::minutes>(play.machine.clock.Now()).count());
  game.TimeBonus = game.ElapsedMinutes < game.BonusLimit ? game.BonusLimit - game.ElapsedMinutes : 0;
  play.machine.console.Locate(1, 47);
  play.machine.console.Print({"Terminated at", Number(game.ElapsedMinutes), "minute mark"}, LineEnd);
}

// The player has ended the game. While the search still runs, the poll
// step is switched off (PlayerDone) and the search goes on to its end;
// once it is done (SearchDone), the wait loop ends. Either way the game
// then returns to the play loop, which runs the report.
void EndOfGame(PlayContext& play, GameEnd ending) {
  GameData& game = play.game;
  game.PlayerEnded = true;
  game.Ending = ending;
  if (game.GameState != GamePhase::SearchDone) {
    InstallPlayerDoneFailureTaker(play);
    game.GameState = GamePhase::PlayerDone;
  }
}

}  // namespace

void EndByEscape(PlayContext& play) {
  GameData& game = play.game;
  TakeTimeBonus(play);
  if (play.shell.PrinterOn) {
    PrintEntryPage(play, FirstOfPage(game, game.NextEntry), game.NextEntry - 1);
  }
  EndOfGame(play, GameEnd::Escape);
}

void EndByFullList(PlayContext& play) {
  GameData& game = play.game;
  play.machine.console.Locate(1, 30);
  play.machine.console.Print({"Game terminated"}, LineEnd);
  TakeTimeBonus(play);
  if (play.shell.PrinterOn) PrintEntryPage(play, FirstOfPage(game, kMaxEntries), kMaxEntries);
  // The 300th entry counts like the others: the list is slots 1 to 300.
  game.NextEntry = kMaxEntries + 1;
  game.CurrentEntry.clear();
  EndOfGame(play, GameEnd::FullList);
}

void PrintEntryPage(PlayContext& play, int first, int last) {
  Printer& printer = play.machine.printer;
  const auto echoOn = [&play] { return play.shell.PrinterOn; };
  for (int k = first; k <= last && echoOn(); ++k) {
    const int position = (k - first) % 5;
    printer.Print({Column(16 * position + 1), Number(k), play.game.PlayerWords[static_cast<size_t>(k)]});
  }
  for (int line = 0; line < 3 && echoOn(); ++line) printer.Print({}, LineEnd);
  printer.Flush();
}

}  // namespace lexipond
