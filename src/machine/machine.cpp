#include "machine/machine.h"

namespace lexipond {

Machine::Machine(Platform& platformIn, DataFiles dataFilesIn)
    : platform(platformIn),
      clock(platformIn),
      console(platformIn, failures, clock),
      printer(platformIn, failures),
      dataFiles(std::move(dataFilesIn)) {}

}  // namespace lexipond
