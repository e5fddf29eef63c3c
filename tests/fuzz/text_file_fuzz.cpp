// Reads arbitrary bytes as a text file of items and lines: the reader must
// neither crash nor loop, whatever the file holds.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_scratch.h"
#include "machine/files/text_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const lexipond::fuzz::ScratchFile file("text", std::string_view(reinterpret_cast<const char*>(data), size));
  lexipond::Failures failures;
  failures.Install([](lexipond::Failure) { return true; });
  auto reader = lexipond::TextFileReader::Open(file.path(), failures);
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
