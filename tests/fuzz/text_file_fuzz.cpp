// Reads arbitrary bytes as a text file of items and lines: the reader must
// neither crash nor loop, whatever the file holds.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "machine/files/text_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const auto path =
      std::filesystem::temp_directory_path() / ("lexipond-fuzz-" + std::to_string(::getpid()));
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  lexipond::Failures failures;
  failures.Install([](lexipond::Failure) { return true; });
  auto reader = lexipond::TextFileReader::Open(path, failures);
  // Every read consumes at least one byte or reaches the end.
  for (std::size_t reads = 0; !reader.AtEnd() && reads <= size + 1; ++reads) {
    if (reads % 3 == 2) {
      reader.ReadLine();
    } else {
      reader.ReadNumber();
    }
    if (reads > size) __builtin_trap();
  }
  return 0;
}
