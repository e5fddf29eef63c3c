/*
 * Empties the key queue before waiting, so that keys typed ahead do not answer a prompt.
 */
#include "shell/prompts.h"

#include "machine/machine.h"

namespace lexipond {

Key FlushAndWaitKey(Machine& machine) {
  while (machine.console.PollKey()) {
  }
  return machine.console.WaitKey();
}

Key WaitAnyKey(Machine& machine) {
  machine.console.Print({"Strike any key to continue"});
  return FlushAndWaitKey(machine);
}

}  // namespace lexipond
