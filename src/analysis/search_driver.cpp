#include "analysis/search_driver.h"

#include "analysis/whole_file_lookup.h"
#include "analysis/word_file_format.h"
#include "shell/program.h"

namespace lexipond {

void RunSearch(Program& program, const PollCallback& pollStep) {
  SearchState& search = program.search;
  const int L = program.game.WordLength;
  for (int k = L - 1; k >= kShortestWord; --k) {
    search.CandidateLength = k;
    if (program.game.GameState == GamePhase::PlayerDone) OpenWholeWordFile(program, k);
    else OpenWordFileByRecords(program, k);
    ForEachCandidate(program.game.TargetLetters, L, k, [&](const std::string& candidate) {
      search.Candidate = candidate;
      LookUpCandidate(program, pollStep);
    });
  }
  CloseWordFile(program);
}

}  // namespace lexipond
