// A game under way on the headless machine, once its search is over
// (SearchDone): the game screen's grid with entry 1's number shown, the
// game clock running from 00:00:00. Keys are typed one poll step each.
#pragma once

#include <string>

#include "game/game_failures.h"
#include "game/game_screen.h"
#include "game/poll_step.h"
#include "game_fixture.h"

namespace lexipond::testing {

struct GameInPlay : GameFixture {
  // On a screen of `rows` rows (25, 24 or 23).
  explicit GameInPlay(int rows = kScreenRows) {
    GameData& game = p.program.game;
    p.platform.SetScreenRows(rows);
    p.machine.console.Clear();
    game.EntriesPerPage = EntriesPerPageFor(p.machine.console.StatusRow());
    game.WordLength = 7;
    game.TargetWord = "ABSTAIN";
    game.BonusLimit = 17;
    game.GameState = GamePhase::SearchDone;
    p.program.shell.PrinterOn = false;
    ShowGameHelp(p.machine);
    ShowEntryCell(p.machine, game, 1, "");
    PlaceEntryCursor(game);
    p.machine.clock.StartGameClock();
    InstallGameFailureTaker(play);
  }

  GameData& Game() { return p.program.game; }
  // The game as it is handed back once the player has ended it.
  FinishedGame Finished() { return HandBackGame(play); }

  // Queues the keys (one a character) and runs the poll step until all of
  // them are taken.
  void Type(const std::string& keys) {
    p.platform.Keys(keys);
    while (!p.platform.ScriptDone()) PollStep(play);
  }
  // n entries of the given text, each ended by Enter.
  void Enter(int n, const std::string& text) {
    for (int i = 0; i < n; ++i) Type(text + "\r");
  }
};

}  // namespace lexipond::testing
