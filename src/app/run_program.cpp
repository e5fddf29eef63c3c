#include "app/run_program.h"

#include <exception>
#include <string>

#include "app/play_loop.h"
#include "app/program.h"
#include "docs/pager.h"
#include "players/history_file.h"
#include "shell/closing_notice.h"
#include "shell/printer_switch.h"
#include "shell/title.h"

namespace lexipond {

namespace {

// The title sequence and the menu, until the closing notice has been shown.
void RunMenu(Program& program) {
  Machine& machine = program.machine;
  program.shell.PrinterOn = program.options.PrinterOn;
  bool wholeTitle = true;
  while (true) {
    if (wholeTitle) {
      TitleSequenceStart(machine, program.shell);
      // Between plays nothing of the word files is kept: the next play
      // reads them anew.
      program.wordFiles.Clear();
    }
    TitleDrawingStep(machine, program.shell);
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

}  // namespace

std::string RunProgram(Program& program) {
  try {
    RunMenu(program);
  } catch (ProgramEnded& ended) {
    // The ending (a failure or a signal, in play or at the menu) keeps its
    // kind; what could not be saved goes with it, to be told once the
    // terminal is given back.
    const std::string lost = SaveHistoryAtExit(program.machine, program.players);
    if (!lost.empty()) ended.AddNote(lost);
    throw;
  } catch (const std::exception&) {
    // A fault of the program itself: what was won is still saved.
    SaveHistoryAtExit(program.machine, program.players);
    throw;
  }
  // Results given up during the run get their last try.
  return SaveHistoryAtExit(program.machine, program.players);
}

}  // namespace lexipond
