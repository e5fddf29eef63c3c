/*
 * Drops keys typed ahead, polling until an empty string comes back, so that only a fresh key
 * answers.
 */
#include "shell/prompts.h"

#include "machine/machine.h"

namespace lexipond {

std::string FlushAndWaitKey(Machine& machine) {
  while (!machine.console.PollKey().empty()) {
  }
  return machine.console.WaitKey();
}

std::string WaitAnyKey(Machine& machine) {
  machine.console.Print({"Strike any key to continue"});
  return FlushAndWaitKey(machine);
}

}  // namespace lexipond
