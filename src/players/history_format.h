// The history file's text: 45 lines, one result each, rank r of word length
// LI + 7 on line 9 x LI + r + 1, each line "date","word",percent,score and
// CR LF.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "players/best_games.h"

namespace lexipond {

inline constexpr int kHistoryLines = kLengthCount * kRankCount;

// The whole file for a table.
std::string HistoryText(const BestGamesTable& table);

// Where a file first breaks its format, counted from line 1.
struct HistoryDamage {
  int line = 0;
  std::string what;
};

struct ParsedHistory {
  BestGamesTable table;  // every result empty
  // Set when the file breaks its format: every line that can be read is in
  // the table, the others are empty results, and each length is in ranking
  // order again.
  std::optional<HistoryDamage> damage;
};

// The most of a history file that is read: 45 lines of the longest form
// take 1,800 bytes; what goes on past this bound is damage.
inline constexpr size_t kHistoryReadLimit = 8192;

// Reads the file's bytes; `cutShort` when they are only the first
// kHistoryReadLimit bytes of a longer file.
ParsedHistory ParseHistory(std::string_view bytes, bool cutShort = false);

}  // namespace lexipond
