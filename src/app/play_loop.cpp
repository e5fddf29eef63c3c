/*
 * Runs the play of one identified player as a loop of prompt, file check, game and report. Each
 * way out of the loop leads to EndPlay, while a failed identification returns before it.
 */
#include "app/play_loop.h"

#include <optional>

#include "app/program.h"
#include "game/finished_game.h"
#include "game/game_driver.h"
#include "game/play_context.h"
#include "game/word_length_prompt.h"
#include "players/game_report.h"
#include "players/player_registry.h"

namespace lexipond {

void PlayGames(Program& program) {
  Machine& machine = program.machine;
  PlayContext play{machine, program.shell, program.wordFiles, program.game, program.options.game};
  while (true) {
    const std::optional<int> wordLength = AskWordLength(machine);
    if (!wordLength) break;
    // Comes before the game because this check is what reads the word files the game then uses.
    if (!WordFilesCanServe(machine, program.wordFiles, *wordLength)) break;
    const FinishedGame game = PlayOneGame(play, *wordLength);
    if (ReportGame(machine, program.shell, program.players, game) == ReportOutcome::EndPlay) break;
  }
  EndPlay(machine, program.players);
}

void Play(Program& program) {
  if (!IdentifyPlayer(program.machine, program.players)) return;
  PlayGames(program);
}

}  // namespace lexipond
