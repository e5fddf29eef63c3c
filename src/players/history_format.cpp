#include "players/history_format.h"

#include <algorithm>
#include <array>
#include <vector>

#include "machine/number_reading.h"
#include "players/item_lines.h"

namespace lexipond {

namespace {

constexpr size_t kDateLimit = 8;
constexpr size_t kWordLimit = 11;
constexpr const char* kTooLong = "the file goes on past what a history file can hold";

// One line as a result, or what is wrong with it.
std::optional<GameResult> ParseResultLine(std::string_view line, std::string& what) {
  const auto items = SplitItems(line);
  if (!items || items->size() != 4) {
    what = "it is not two texts and two numbers";
    return std::nullopt;
  }
  const auto percent = ReadIntegerItem((*items)[2].text);
  const auto score = ReadIntegerItem((*items)[3].text);
  if (!percent || !score) {
    what = "it does not end in two numbers from -32768 to 32767";
    return std::nullopt;
  }
  if ((*items)[0].text.size() > kDateLimit || (*items)[1].text.size() > kWordLimit) {
    what = "its date or word is too long";
    return std::nullopt;
  }
  // A text written in quotes cannot hold a quote.
  if ((*items)[0].text.find('"') != std::string::npos || (*items)[1].text.find('"') != std::string::npos) {
    what = "its date or word holds a double quote";
    return std::nullopt;
  }
  return GameResult{(*items)[0].text, (*items)[1].text, *percent, *score};
}

// The ranking of a length's results: the higher score first, then the
// higher percentage.
bool RanksAbove(const GameResult& a, const GameResult& b) {
  return a.score != b.score ? a.score > b.score : a.percent > b.percent;
}

bool Empty(const GameResult& result) { return result == GameResult{}; }

}  // namespace

std::string HistoryText(const BestGamesTable& table) {
  std::string text;
  for (const auto& results : table) {
    for (const auto& result : results) {
      text += '"' + result.date + "\",\"" + result.word + "\"," + std::to_string(result.percent) + ',' +
              std::to_string(result.score) + "\r\n";
    }
  }
  return text;
}

ParsedHistory ParseHistory(std::string_view bytes, bool cutShort) {
  ParsedHistory parsed;
  std::vector<std::string_view> lines = SplitLines(cutShort ? WholeLines(bytes) : bytes);
  // Empty lines and an end-of-file mark after the last result are no damage.
  while (!cutShort && lines.size() > static_cast<size_t>(kHistoryLines) &&
         (lines.back().empty() || lines.back() == "\x1a")) {
    lines.pop_back();
  }
  auto note = [&parsed](int line, std::string what) {
    if (!parsed.damage) parsed.damage = HistoryDamage{line, std::move(what)};
  };
  std::array<bool, kHistoryLines> read{};  // the lines that hold a result
  for (int n = 0; n < kHistoryLines; ++n) {
    if (static_cast<size_t>(n) >= lines.size()) {
      note(n + 1, cutShort ? kTooLong : "the file ends before it");
      break;
    }
    std::string what;
    if (auto result = ParseResultLine(lines[static_cast<size_t>(n)], what)) {
      auto& results = parsed.table[static_cast<size_t>(n / kRankCount)];
      const auto rank = static_cast<size_t>(n % kRankCount);
      results[rank] = *result;
      // A table out of its order would place a new result above a better
      // one, which could then fall off the table. Empty results come last.
      if (rank > 0 && read[static_cast<size_t>(n - 1)] && !Empty(*result) &&
          (Empty(results[rank - 1]) || RanksAbove(*result, results[rank - 1])))
        note(n + 1, "its result ranks above the one on the line before it");
      read[static_cast<size_t>(n)] = true;
    } else {
      note(n + 1, what);
    }
  }
  if (cutShort) note(kHistoryLines + 1, kTooLong);
  if (lines.size() > static_cast<size_t>(kHistoryLines))
    note(kHistoryLines + 1, "the file has more than 45 lines");
  if (parsed.damage) {
    for (auto& results : parsed.table) {
      std::stable_sort(results.begin(), results.end(), RanksAbove);
    }
  }
  return parsed;
}

}  // namespace lexipond
