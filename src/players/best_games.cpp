/*
 * Keeps each word length's results ordered by score, then percent, with the newer of two equal
 * results first. RankFor finds the place, and both the qualifying test and the insertion rest on
 * it, so they agree. ResultsSince extracts what one table gained over another, and MergeResults
 * can enter that list into a third.
 */
#include "players/best_games.h"

namespace lexipond {

// Expects the results already in order. The percent test is strict, so an equal result goes ahead
// of those present: with 50 points at 80% and 50 at 70% on top, a new 50 at 70% takes rank 1.
int RankFor(const LengthResults& results, int score, int percent) {
  int j = 0;
  while (j < kRankCount && results[j].score > score) ++j;
  if (j == kRankCount || results[j].score < score) return j;
  int i = j;
  while (i < kRankCount && results[i].score == score && results[i].percent > percent) ++i;
  return i;
}

bool ResultQualifies(const BestGamesTable& table, int lengthIndex, int score, int percent) {
  // at throws for an index outside the table; a negative one becomes a huge unsigned value and
  // throws too.
  const LengthResults& results = table.at(static_cast<size_t>(lengthIndex));
  return results[kRankCount - 1].score <= score && RankFor(results, score, percent) < kRankCount;
}

int EnterResult(BestGamesTable& table, int lengthIndex, const GameResult& result) {
  LengthResults& results = table.at(static_cast<size_t>(lengthIndex));
  const int rank = RankFor(results, result.score, result.percent);
  if (rank >= kRankCount) return rank;
  // Shifts from the bottom up, so each result is copied before its place is overwritten.
  for (int r = kRankCount - 1; r > rank; --r) results[r] = results[r - 1];
  results[rank] = result;
  return rank;
}

std::optional<int> RankOf(const LengthResults& results, const GameResult& result) {
  for (int r = 0; r < kRankCount; ++r) {
    if (results[static_cast<size_t>(r)] == result) return r;
  }
  return std::nullopt;
}

std::vector<EnteredResult> ResultsSince(const BestGamesTable& before, const BestGamesTable& now) {
  std::vector<EnteredResult> entered;
  for (int li = 0; li < kLengthCount; ++li) {
    const LengthResults& old = before[static_cast<size_t>(li)];
    std::array<bool, kRankCount> matched{};
    std::vector<EnteredResult> found;
    for (const GameResult& result : now[static_cast<size_t>(li)]) {
      bool wasThere = false;
      for (size_t r = 0; r < old.size() && !wasThere; ++r) {
        // Each old entry can account for one match only, so a second copy of the same result
        // counts as new.
        if (!matched[r] && old[r] == result) wasThere = matched[r] = true;
      }
      if (!wasThere) found.push_back(EnteredResult{li, result});
    }
    entered.insert(entered.end(), found.rbegin(), found.rend());
  }
  return entered;
}

void MergeResults(BestGamesTable& table, const std::vector<EnteredResult>& results) {
  for (const EnteredResult& entered : results) {
    // Tested against the table as the earlier entries left it, so a result can be refused because
    // of one just merged.
    if (ResultQualifies(table, entered.lengthIndex, entered.result.score, entered.result.percent))
      EnterResult(table, entered.lengthIndex, entered.result);
  }
}

std::string DateText(const std::string& date) {
  std::string text = date;
  // Traced: 07-05-1987 loses its zero, becomes 7/05/1987, then drops the 19 to give 7/05/87.
  if (!text.empty() && text[0] == '0') text.erase(0, 1);
  for (char& ch : text) {
    if (ch == '-') ch = '/';
  }
  // The four-digit year at the end becomes its last two digits.
  if (text.size() >= 4) text.erase(text.size() - 4, 2);
  return text;
}

}  // namespace lexipond
