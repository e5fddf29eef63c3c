#include "analysis/search_driver.h"

#include <algorithm>

namespace lexipond {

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
