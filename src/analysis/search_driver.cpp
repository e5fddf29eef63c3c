#include "analysis/search_driver.h"

#include <algorithm>

#include "analysis/whole_file_lookup.h"
#include "analysis/word_file_format.h"
#include "machine/machine.h"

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

void LookUpCandidate(SearchState& search, const PollCallback& pollStep) {
  const int order = CompareRecords(search.Candidate, search.LastKey);
  const bool wholeFile = search.LookupMethod == Lookup::WholeFile;
  if (order > 0) {
    if (wholeFile)
      WholeFileScan(search);
    else
      RecordScan(search, pollStep);
  } else if (order == 0) {
    if (wholeFile)
      WholeFileGathering(search);
    else
      RecordGathering(search);
  }
}

void ResetSearch(SearchState& search) {
  CloseWordFile(search);
  search = SearchState{};
  for (size_t slot = 1; slot < search.TargetLetters.size(); ++slot) search.TargetLetters[slot].assign(1, 'a');
}

void RunSearch(Machine& machine, SearchState& search, const PollCallback& pollStep,
               const std::function<bool()>& playerDone) {
  const int L = search.TargetLength;
  for (int k = L - 1; k >= kShortestWord; --k) {
    search.CandidateLength = k;
    if (playerDone && playerDone())
      OpenWholeWordFile(machine, search, k);
    else
      OpenWordFileByRecords(machine, search, k);
    ForEachCandidateIn(search.Candidate, search.TargetLetters, L, k,
                       [&] { LookUpCandidate(search, pollStep); });
  }
  CloseWordFile(search);
}

}  // namespace lexipond
