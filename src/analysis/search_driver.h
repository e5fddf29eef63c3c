// The search driver: for every shorter length from the target's length
// minus one down to 4, opens that length's word file and looks up every
// sorted selection of the target's letters, gathering the words found.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "analysis/held_word_files.h"
#include "analysis/search_state.h"

namespace lexipond {

// The target's letters in lower case, sorted by code (TargetLetters).
std::string SortedLetters(std::string_view target);

// Calls visit(candidate) for every strictly increasing choice of k of the
// positions of `letters`, in lexicographic order of the positions (the last
// one varies fastest), with the candidate holding the letters at the chosen
// positions. With sorted letters every candidate is itself a key, and the
// new candidates of a section arrive in strictly ascending order.
template <typename Visit>
void ForEachCandidate(std::string_view letters, int k, Visit&& visit) {
  const auto L = static_cast<int>(letters.size());
  if (k < 1 || k > L) return;
  std::vector<int> position(static_cast<size_t>(k));
  for (int j = 0; j < k; ++j) position[static_cast<size_t>(j)] = j;
  std::string candidate(static_cast<size_t>(k), ' ');
  for (;;) {
    for (size_t j = 0; j < position.size(); ++j) candidate[j] = letters[static_cast<size_t>(position[j])];
    visit(std::as_const(candidate));
    // The last position that can still move on, then the ones after it follow.
    int j = k - 1;
    while (j >= 0 && position[static_cast<size_t>(j)] == L - k + j) --j;
    if (j < 0) return;
    ++position[static_cast<size_t>(j)];
    for (int i = j + 1; i < k; ++i)
      position[static_cast<size_t>(i)] = position[static_cast<size_t>(i - 1)] + 1;
  }
}

// One search section: every candidate of k of the sorted letters looked up
// in the open section, the words found appended to `words`.
void SearchSectionWords(SearchSection& section, std::string_view letters, std::vector<std::string>& words,
                        const SearchPoll& pollStep);

// The search for a target of 7 to 11 letters over the held word files: the
// words of each length from the target's length minus one down to 4 that
// its letters make; within one length in ascending order of key, within one
// key in the order of the word file. Each section opens its file record by
// record until the poll step answers that the player has ended the game,
// and for the whole-file lookup from then on; `from` is the lookup of the
// first section (whole-file when the player has ended the game already).
std::vector<std::string> SearchWords(std::string_view target, const HeldWordFiles& files,
                                     const SearchPoll& pollStep, Lookup from = Lookup::RecordByRecord);

}  // namespace lexipond
