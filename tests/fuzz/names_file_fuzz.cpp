// Reads arbitrary bytes as a names file: the reader must neither crash nor
// loop, and every name it offers must be one the name prompt would take.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "players/names_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (const auto& name : lexipond::ParseNames(bytes)) {
    if (name.empty() || name.size() > lexipond::kNameLimit) __builtin_trap();
    if (lexipond::NameFromAnswer(name) != name) __builtin_trap();
    for (const char ch : name) {
      if (ch == '/' || ch == '\\' || ch == ':' || ch == '"' || ch == ',') __builtin_trap();
    }
  }
  return 0;
}
