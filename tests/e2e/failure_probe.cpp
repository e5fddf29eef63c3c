// Shows the title screen on the real terminal through the program's own
// start-up path, waits for a key, then meets a failure that nothing takes
// (a position off the screen), as a damaged data file would make the game
// meet one. The failure flow checks how the program ends.
#include "shell/failures.h"
#include "shell/program.h"
#include "shell/terminal_main.h"
#include "shell/title.h"

int main() {
  using namespace lexipond;
  return RunOnTerminal([](Program& program) {
    TitleSequenceStart(program);
    TitleDrawingStep(program);
    program.machine.console.WaitKey();
    program.machine.failures.Uninstall();
    program.machine.console.Locate(26, 1);
  });
}
