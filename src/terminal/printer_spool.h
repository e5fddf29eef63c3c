// The printer of the terminal program: a spool file that every send is
// appended to (LPT1.PRN in the working directory; `lp LPT1.PRN` prints it).
#pragma once

#include <string>
#include <string_view>

#include "machine/platform.h"

namespace lexipond {

constexpr const char* kSpoolFileName = "LPT1.PRN";

// Appends the bytes to the file and closes it again. A file that cannot be
// opened or written answers as a printer that is not ready.
PrinterStatus AppendToSpool(const std::string& path, std::string_view bytes);

}  // namespace lexipond
