// Reads arbitrary bytes as a word file with both lookups: a lookup must
// neither crash, nor read outside the file, nor loop, whatever the file
// holds. The first byte chooses the record length (4 to 10), the next 11
// the target's letters; the rest is the file.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "analysis/held_word_files.h"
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
  HeldWordFiles files;
  ReadAndHoldWordFiles(files, machine.dataFiles, machine.failures, k, k);
  const WordFile held = files.File(k);
  const std::string sorted = SortedLetters(letters);
  const char x1 = sorted.empty() ? 'a' : sorted[0];
  const char x2 = sorted.size() < 2 ? 'a' : sorted[1];
  const auto recordsLimit = static_cast<std::size_t>(size / static_cast<std::size_t>(k) + 1);
  for (bool wholeFile : {false, true}) {
    SearchSection section = wholeFile ? OpenWholeWordFile(held, x1, x2) : OpenWordFileByRecords(held, x1, x2);
    std::vector<std::string> words;
    SearchSectionWords(section, sorted, words, {});
    // Each record is gathered at most once in a pass.
    if (words.size() > recordsLimit) __builtin_trap();
  }
  if (held.ReadRecord(1).size() != static_cast<size_t>(k)) __builtin_trap();
  if (held.ReadRecord(static_cast<std::int64_t>(recordsLimit)).size() != static_cast<size_t>(k))
    __builtin_trap();
  return 0;
}
