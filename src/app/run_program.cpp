#include "app/run_program.h"

#include "app/program.h"
#include "shell/closing_notice.h"
#include "shell/printer_switch.h"
#include "shell/title.h"

namespace lexipond {

void RunProgram(Program& program) {
  Machine& machine = program.machine;
  program.shell.PrinterOn = 1;
  bool wholeTitle = true;
  while (true) {
    if (wholeTitle) TitleSequenceStart(machine, program.shell, program.search);
    TitleDrawingStep(machine, program.shell, program.search);
    switch (MenuKeyWait(machine)) {
      case MenuChoice::Play:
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
