// The machine: every service the program uses to reach the world.
#pragma once

#include <filesystem>

#include "machine/clock.h"
#include "machine/console.h"
#include "machine/failures.h"
#include "machine/files/data_files.h"
#include "machine/files/file_service.h"
#include "machine/platform.h"
#include "machine/printer.h"
#include "machine/random.h"

namespace lexipond {

class Machine {
 public:
  // The player files live in `folder` (the working directory by default).
  Machine(Platform& platform, DataFiles dataFiles, std::filesystem::path folder = ".");
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  Platform& platform;
  Failures failures;
  Clock clock;
  Console console;
  Printer printer;
  RandomGenerator random;
  DataFiles dataFiles;
  FileService files;  // the player files' folder
};

}  // namespace lexipond
