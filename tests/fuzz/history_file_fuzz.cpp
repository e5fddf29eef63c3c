// Reads arbitrary bytes as a history file: the reader must neither crash
// nor loop; a file it finds whole must be written back byte for byte the
// same way it reads, and every table it gives must be in ranking order when
// the file was damaged. Read as the start of a longer file, the bytes are
// always damage.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "players/history_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const lexipond::ParsedHistory parsed = lexipond::ParseHistory(bytes);
  const lexipond::ParsedHistory again = lexipond::ParseHistory(lexipond::HistoryText(parsed.table));
  if (again.damage || again.table != parsed.table) __builtin_trap();
  if (parsed.damage) {
    if (parsed.damage->line < 1 || parsed.damage->line > lexipond::kHistoryLines + 1) __builtin_trap();
    for (const auto& results : parsed.table) {
      for (size_t r = 1; r < results.size(); ++r) {
        if (results[r - 1].score < results[r].score) __builtin_trap();
      }
    }
  }
  const lexipond::ParsedHistory cut = lexipond::ParseHistory(bytes, true);
  if (!cut.damage || cut.damage->line < 1 || cut.damage->line > lexipond::kHistoryLines + 1) __builtin_trap();
  return 0;
}
