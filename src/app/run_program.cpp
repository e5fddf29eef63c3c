#include "app/run_program.h"

#include <exception>
#include <string>

#include "app/program.h"
#include "docs/pager.h"
#include "game/game_driver.h"
#include "players/game_report.h"
#include "players/history_file.h"
#include "players/player_registry.h"
#include "shell/closing_notice.h"
#include "shell/printer_switch.h"
#include "shell/title.h"

namespace lexipond {

namespace {

// Menu key 1: who plays, then the games. When a signal or a failure ends
// the program during play, the results already won are saved first.
void Play(Program& program) {
  if (!IdentifyPlayer(program.machine, program.players)) return;
  PlayContext play{program.machine, program.shell, program.search, program.game, {}};
  play.hooks.reportGame = [&play, &program] { return ReportGame(play, program.players); };
  play.hooks.endPlay = [&program] { EndPlay(program.machine, program.players); };
  try {
    PlayGames(play);
  } catch (ProgramEnded& ended) {
    // The ending (a failure or a signal) keeps its kind; what could not be
    // saved goes with it, to be told once the terminal is given back.
    const std::string lost = SaveHistoryAtExit(program.players);
    if (!lost.empty()) ended.AddNote(lost);
    throw;
  } catch (const std::exception&) {
    // A fault of the program itself: what was won is still saved.
    SaveHistoryAtExit(program.players);
    throw;
  }
}

}  // namespace

void RunProgram(Program& program) {
  Machine& machine = program.machine;
  program.shell.PrinterOn = 1;
  bool wholeTitle = true;
  while (true) {
    if (wholeTitle) TitleSequenceStart(machine, program.shell, program.search);
    TitleDrawingStep(machine, program.shell, program.search);
    switch (MenuKeyWait(machine)) {
      // Play and the manual end by entering the whole title sequence again.
      case MenuChoice::Play:
        Play(program);
        wholeTitle = true;
        break;
      case MenuChoice::Documentation:
        ReadDocumentation(machine, program.shell, program.docs);
        wholeTitle = true;
        break;
      case MenuChoice::PrinterSwitch:
        PrinterSwitch(machine, program.shell);
        wholeTitle = false;
        break;
      case MenuChoice::End:
        ShowClosingNotice(machine);
        return;
    }
  }
}

}  // namespace lexipond
