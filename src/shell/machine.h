// The machine: every service the program uses to reach the world.
#pragma once

#include "shell/clock.h"
#include "shell/console.h"
#include "shell/data_files.h"
#include "shell/failures.h"
#include "shell/platform.h"
#include "shell/printer.h"
#include "shell/random.h"

namespace lexipond {

class Machine {
 public:
  Machine(Platform& platform, DataFiles dataFiles);
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  Platform& platform;
  Failures failures;
  Clock clock;
  Console console;
  Printer printer;
  RandomGenerator random;
  DataFiles dataFiles;
};

}  // namespace lexipond
