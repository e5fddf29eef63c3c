#include "app/run_program.h"

#include "app/play_loop.h"
#include "app/program.h"
#include "docs/pager.h"
#include "shell/closing_notice.h"
#include "shell/printer_switch.h"
#include "shell/title.h"

namespace lexipond {

void RunProgram(Program& program) {
  Machine& machine = program.machine;
  program.shell.PrinterOn = program.options.PrinterOn ? 1 : 0;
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
