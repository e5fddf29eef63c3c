#include "app/run_program.h"

#include "app/program.h"
#include "game/game_driver.h"
#include "game/play_context.h"
#include "game/time_restore.h"
#include "shell/closing_notice.h"
#include "shell/printer_switch.h"
#include "shell/title.h"

namespace lexipond {

namespace {

// TEMPORARY, for trying the game in this branch only: play without player
// identification or report. The players' wiring replaces it at merge.
void PlayWithoutPlayers(Program& program) {
  Machine& machine = program.machine;
  machine.console.SetWidth(80);
  machine.console.SetColours(15, 0, 13);
  machine.console.Clear();
  machine.console.Locate(1, 1, false);
  PlayContext play{machine, program.shell, program.search, program.game,
                   PlayHooks{[&] {
                               RestoreTimeOfDay(machine, program.game);
                               return ReportOutcome::EndPlay;
                             },
                             [] {}}};
  PlayGames(play);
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
      case MenuChoice::Play:
        PlayWithoutPlayers(program);
        wholeTitle = true;
        break;
      case MenuChoice::Documentation:
        // Play and the manual end by entering the whole title sequence again.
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
