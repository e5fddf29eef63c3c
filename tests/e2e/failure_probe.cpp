// Shows the title screen on the real terminal through the program's own
// start-up path, waits for a key, then meets a failure that nothing takes
// (a position off the screen), as a damaged data file would make the game
// meet one. The failure flow checks how the program ends.
#include "machine/failures.h"
#include "machine/machine.h"
#include "shell/shell_state.h"
#include "shell/title.h"
#include "terminal/terminal_main.h"

int main() {
  using namespace lexipond;
  return RunOnTerminal([](Machine& machine) {
    ShellState shell;
    TitleSequenceStart(machine, shell);
    TitleDrawingStep(machine, shell);
    machine.console.WaitKey();
    machine.failures.Uninstall();
    machine.console.Locate(26, 1);
  });
}
