// Reads arbitrary bytes as a word file with both lookups: a lookup must
// neither crash, nor read outside the file, nor loop, whatever the file
// holds. The first byte chooses the record length (4 to 10), the next 11
// the target's letters; the rest is the file.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "analysis/record_lookup.h"
#include "analysis/search_driver.h"
#include "analysis/whole_file_lookup.h"
#include "analysis/word_file_format.h"
#include "fuzz_scratch.h"
#include "headless/headless_platform.h"
#include "machine/machine.h"
#include "word_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace lexipond;
  const std::optional<fuzz::WordInput> input = fuzz::ReadWordInput(data, size, 7);
  if (!input) return 0;
  const int k = input->k;
  const std::string& letters = input->letters;
  const fuzz::ScratchFile file(WordFileName(k), input->bytes);
  HeadlessPlatform platform;
  Machine machine(platform, DataFiles({fuzz::Scratch()}));
  SearchState search;
  SetTargetLetters(search, letters);
  const auto recordsLimit = static_cast<std::size_t>(size / static_cast<std::size_t>(k) + 1);
  for (bool wholeFile : {false, true}) {
    search.ComputerWords.clear();
    search.CandidateLength = k;
    search.LookupMethod = Lookup::RecordByRecord;
    if (wholeFile)
      OpenWholeWordFile(machine, search, k);
    else
      OpenWordFileByRecords(machine, search, k);
    ForEachCandidate(search.TargetLetters, 11, k, [&](const std::string& candidate) {
      search.Candidate = candidate;
      LookUpCandidate(search, {});
    });
    // Each record is gathered at most once in a pass.
    if (search.ComputerWords.size() > recordsLimit) __builtin_trap();
  }
  ReadWordRecord(search, 1);
  ReadWordRecord(search, static_cast<int>(recordsLimit));
  return 0;
}
