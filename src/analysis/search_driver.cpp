#include "analysis/search_driver.h"

#include <algorithm>

namespace lexipond {

const std::vector<std::uint8_t>& CandidateSlots(int L, int k) {
  using Table = std::array<std::array<std::vector<std::uint8_t>, 12>, 12>;
  static const Table table = [] {
    Table all;
    for (int n = 1; n <= 11; ++n) {
      for (int m = 1; m <= n; ++m) {
        std::vector<std::uint8_t>& out = all[static_cast<size_t>(n)][static_cast<size_t>(m)];
        std::array<int, 12> slot{};
        for (int j = 1; j <= m; ++j) slot[static_cast<size_t>(j)] = j;
        for (;;) {
          for (int j = 1; j <= m; ++j) out.push_back(static_cast<std::uint8_t>(slot[static_cast<size_t>(j)]));
          // The last slot that can still move on, then the ones after it follow.
          int j = m;
          while (j >= 1 && slot[static_cast<size_t>(j)] == n - m + j) --j;
          if (j < 1) break;
          ++slot[static_cast<size_t>(j)];
          for (int i = j + 1; i <= m; ++i)
            slot[static_cast<size_t>(i)] = slot[static_cast<size_t>(i - 1)] + 1;
        }
      }
    }
    return all;
  }();
  static const std::vector<std::uint8_t> none;
  if (L < 1 || L > 11 || k < 1 || k > L) return none;
  return table[static_cast<size_t>(L)][static_cast<size_t>(k)];
}

void SetTargetLetters(SearchState& search, std::string_view target) {
  std::string letters(target);
  for (char& letter : letters)
    if (letter >= 'A' && letter <= 'Z') letter = static_cast<char>(letter - 'A' + 'a');
  std::sort(letters.begin(), letters.end());
  search.TargetLength = static_cast<int>(letters.size());
  for (size_t slot = 1; slot < search.TargetLetters.size(); ++slot)
    search.TargetLetters[slot] = slot <= letters.size() ? std::string(1, letters[slot - 1]) : std::string();
}

void CloseWordFile(SearchState& search) { search.wordFile.Close(); }

void ResetSearch(SearchState& search) {
  CloseWordFile(search);
  search = SearchState{};
  for (size_t slot = 1; slot < search.TargetLetters.size(); ++slot) search.TargetLetters[slot].assign(1, 'a');
}

}  // namespace lexipond
