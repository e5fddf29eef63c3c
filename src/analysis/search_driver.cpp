/*
 * Builds, on first use, the two tables that drive the walk over a section's candidates, and sets
 * or resets the letters they pick from. CandidateRunEnds is derived from CandidateSlots, so both
 * number the choices alike and must keep the same order. The references they return stay valid
 * until the program ends. Sorting the target's letters is what makes that order yield ascending
 * candidates.
 */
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
        // Writes a choice, then moves to its successor. For n = 4, m = 2, after 1,4 slot 2 stands
        // at its limit 4, so slot 1 becomes 2 and slot 2 follows as 3.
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
  // Tested before indexing, since the table has no row or column past 11.
  if (L < 1 || L > 11 || k < 1 || k > L) return none;
  return table[static_cast<size_t>(L)][static_cast<size_t>(k)];
}

const std::vector<std::uint16_t>& CandidateRunEnds(int L, int k) {
  using Table = std::array<std::array<std::vector<std::uint16_t>, 12>, 12>;
  static const Table table = [] {
    Table all;
    for (int n = 1; n <= 11; ++n) {
      for (int m = 1; m <= n; ++m) {
        const std::vector<std::uint8_t>& slots = CandidateSlots(n, m);
        const auto length = static_cast<size_t>(m);
        const size_t count = slots.size() / length;
        std::vector<std::uint16_t>& ends = all[static_cast<size_t>(n)][static_cast<size_t>(m)];
        // The count stands for "no such choice". The last choice keeps it throughout, and the
        // backward pass starts from it. The largest count, 462 for 11 slots taken 5 at a time,
        // fits 16 bits.
        ends.assign(count * length, static_cast<std::uint16_t>(count));
        // From the last choice back: the end of a choice's run of prefix
        // length p is the next choice's when that shares the prefix, else
        // the next choice itself.
        for (size_t c = count - 1; c-- > 0;) {
          // For L = 4, k = 2, choice 0 (1,2) shares one slot with choice 1 (1,3): its end for p =
          // 0 is copied from there, 3, and its end for p = 1 is 1.
          size_t shared = 0;
          while (shared < length && slots[c * length + shared] == slots[(c + 1) * length + shared]) ++shared;
          for (size_t p = 0; p < length; ++p)
            ends[c * length + p] =
                p < shared ? ends[(c + 1) * length + p] : static_cast<std::uint16_t>(c + 1);
        }
      }
    }
    return all;
  }();
  static const std::vector<std::uint16_t> none;
  if (L < 1 || L > 11 || k < 1 || k > L) return none;
  return table[static_cast<size_t>(L)][static_cast<size_t>(k)];
}

void SetTargetLetters(SearchState& search, std::string_view target) {
  std::string letters(target);
  for (char& letter : letters)
    if (letter >= 'A' && letter <= 'Z') letter = static_cast<char>(letter - 'A' + 'a');
  std::sort(letters.begin(), letters.end());
  search.TargetLength = static_cast<int>(letters.size());
  // Slot numbers start at 1, so slot s takes letter s - 1, and slot 0 is left as it was.
  for (size_t slot = 1; slot < search.TargetLetters.size(); ++slot)
    search.TargetLetters[slot] = slot <= letters.size() ? std::string(1, letters[slot - 1]) : std::string();
}

void CloseWordFile(SearchState& search) { search.wordFile.Close(); }

// The assignment replaces every field, heldFiles and the found words included, and puts
// TargetLength back to 7.
void ResetSearch(SearchState& search) {
  CloseWordFile(search);
  search = SearchState{};
  for (size_t slot = 1; slot < search.TargetLetters.size(); ++slot) search.TargetLetters[slot].assign(1, 'a');
}

}  // namespace lexipond
