/*
 * Walks the word lengths downwards, one section per length, and feeds each section its candidates
 * in the order that the forward-only lookup needs, which comes from sorting the letters first. The
 * lookup is chosen between sections only.
 */
#include "analysis/search_driver.h"

#include <algorithm>

#include "analysis/record_lookup.h"
#include "analysis/whole_file_lookup.h"
#include "analysis/word_file_format.h"

namespace lexipond {

std::string SortedLetters(std::string_view target) {
  std::string letters(target);
  for (char& letter : letters)
    if (letter >= 'A' && letter <= 'Z') letter = static_cast<char>(letter - 'A' + 'a');
  std::sort(letters.begin(), letters.end());
  return letters;
}

void SearchSectionWords(SearchSection& section, std::string_view letters, std::vector<std::string>& words,
                        const SearchPoll& pollStep) {
  // Equal letters repeat candidates: aabc with k 2 gives aa, ab, ac, ab, ac, bc.
  ForEachCandidate(letters, section.CandidateLength, [&](const std::string& candidate) {
    section.Candidate = candidate;
    LookUpCandidate(section, words, pollStep);
  });
}

std::vector<std::string> SearchWords(std::string_view target, const HeldWordFiles& files,
                                     const SearchPoll& pollStep, Lookup from) {
  const std::string letters = SortedLetters(target);
  // The two smallest letters choose where each section's scan starts.
  const char x1 = letters.empty() ? 'a' : letters[0];
  const char x2 = letters.size() > 1 ? letters[1] : 'a';
  std::vector<std::string> words;
  bool playerDone = from == Lookup::WholeFile;
  // The cast comes before the subtraction, so that an empty target gives -1 and no section.
  for (int k = static_cast<int>(letters.size()) - 1; k >= kShortestWord; --k) {
    SearchSection section =
        playerDone ? OpenWholeWordFile(files.File(k), x1, x2) : OpenWordFileByRecords(files.File(k), x1, x2);
    SearchSectionWords(section, letters, words, pollStep);
    // Once set it stays set: if the player ends the game during length 7, that section finishes
    // record by record, and 6, 5 and 4 use the whole-file lookup.
    playerDone = playerDone || section.PlayerDone;
  }
  return words;
}

}  // namespace lexipond
