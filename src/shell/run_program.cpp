/*
 * Loops between the title screen and the menu until End is chosen, which shows the closing notice
 * and returns. The echo flag is set before the first title sequence because the printer probe
 * there depends on it.
 */
#include "shell/run_program.h"

#include "shell/closing_notice.h"
#include "shell/printer_switch.h"
#include "shell/program.h"
#include "shell/title.h"

namespace lexipond {

void RunProgram(Program& program) {
  program.shell.PrinterOn = 1;
  bool wholeTitle = true;
  while (true) {
    if (wholeTitle) TitleSequenceStart(program);
    TitleDrawingStep(program);
    switch (MenuKeyWait(program)) {
      case MenuChoice::Play:
      case MenuChoice::Documentation:
        // Play and the manual end by entering the whole title sequence again.
        wholeTitle = true;
        break;
      case MenuChoice::PrinterSwitch:
        PrinterSwitch(program);
        // The screen is only redrawn, without a new seed or probe.
        wholeTitle = false;
        break;
      case MenuChoice::End:
        ShowClosingNotice(program);
        return;
    }
  }
}

}  // namespace lexipond
