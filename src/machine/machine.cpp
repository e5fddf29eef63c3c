/*
 * Wires the services to one platform; the class declares failures and clock before console, whose
 * constructor receives both.
 */
#include "machine/machine.h"

namespace lexipond {

Machine::Machine(Platform& platformIn, DataFiles dataFilesIn, std::filesystem::path folder)
    : platform(platformIn),
      clock(platformIn),
      console(platformIn, failures, clock),
      printer(platformIn, failures),
      dataFiles(std::move(dataFilesIn)),
      files(platformIn.Files(), std::move(folder)) {}

}  // namespace lexipond
