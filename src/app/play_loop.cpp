#include "app/play_loop.h"

#include <exception>
#include <optional>
#include <string>

#include "app/program.h"
#include "game/finished_game.h"
#include "game/game_driver.h"
#include "game/play_context.h"
#include "game/word_length_prompt.h"
#include "players/game_report.h"
#include "players/history_file.h"
#include "players/player_registry.h"

namespace lexipond {

void PlayGames(Program& program) {
  Machine& machine = program.machine;
  PlayContext play{machine, program.shell, program.search, program.game, program.options.game};
  while (true) {
    const std::optional<int> wordLength = AskWordLength(machine);
    if (!wordLength) break;
    if (!WordFilesCanServe(machine, program.search, *wordLength)) break;
    const FinishedGame game = PlayOneGame(play, *wordLength);
    if (ReportGame(machine, program.shell, program.players, game) == ReportOutcome::EndPlay) break;
  }
  EndPlay(machine, program.players);
}

void Play(Program& program) {
  if (!IdentifyPlayer(program.machine, program.players)) return;
  try {
    PlayGames(program);
  } catch (ProgramEnded& ended) {
    // The ending (a failure or a signal) keeps its kind; what could not be
    // saved goes with it, to be told once the terminal is given back.
    const std::string lost = SaveHistoryAtExit(program.machine, program.players);
    if (!lost.empty()) ended.AddNote(lost);
    throw;
  } catch (const std::exception&) {
    // A fault of the program itself: what was won is still saved.
    SaveHistoryAtExit(program.machine, program.players);
    throw;
  }
}

}  // namespace lexipond
