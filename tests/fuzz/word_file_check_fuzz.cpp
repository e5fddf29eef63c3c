// Checks arbitrary bytes as a word file: the check must neither crash nor
// loop, its fault must be one the game and the tool can say, and a file it
// passes must serve a search: both lookups find the same words in the same
// order, each at most once. The first byte chooses the record length (4 to
// 11), the next 11 the target's letters; the rest is the file.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/held_word_files.h"
#include "analysis/record_lookup.h"
#include "analysis/search_driver.h"
#include "analysis/whole_file_lookup.h"
#include "analysis/word_file_check.h"
#include "game/word_file_check.h"
#include "headless/headless_platform.h"
#include "machine/machine.h"
#include "word_file_writer.h"
#include "word_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace lexipond;
  const std::optional<fuzz::WordInput> input = fuzz::ReadWordInput(data, size, 8);
  if (!input) return 0;
  const int k = input->k;
  const std::string& letters = input->letters;
  const std::string bytes(input->bytes);

  const std::optional<WordFileFault> fault = CheckWordFile(k, bytes);
  if (fault) {
    if (fault->k != k || WordFileFaultText(*fault).empty() || WordFileFaultMessage(k, *fault).empty())
      __builtin_trap();
    if (fault->record < 0 ||
        fault->record > static_cast<std::int64_t>(bytes.size() / static_cast<size_t>(k)) + 1)
      __builtin_trap();
    return 0;
  }
  if (k == 11) return 0;  // the pool of 11-letter targets is never searched

  // Sound: held as a game holds it, searched with each lookup.
  HeldWordFiles files;
  files.Hold(k, bytes);
  const std::string sorted = SortedLetters(letters);
  const char x1 = sorted.empty() ? 'a' : sorted[0];
  const char x2 = sorted.size() < 2 ? 'a' : sorted[1];
  std::vector<std::string> found[2];
  for (int wholeFile = 0; wholeFile < 2; ++wholeFile) {
    SearchSection section = wholeFile != 0 ? OpenWholeWordFile(files.File(k), x1, x2)
                                           : OpenWordFileByRecords(files.File(k), x1, x2);
    SearchSectionWords(section, sorted, found[wholeFile], {});
  }
  if (found[0] != found[1]) __builtin_trap();
  if (std::set<std::string>(found[0].begin(), found[0].end()).size() != found[0].size()) __builtin_trap();
  return 0;
}
