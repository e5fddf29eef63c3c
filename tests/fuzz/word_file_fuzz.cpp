// Reads arbitrary bytes as a word file with both lookups: a lookup must
// neither crash, nor read outside the file, nor loop, whatever the file
// holds. The first byte chooses the record length (4 to 10), the next 11
// the target's letters; the rest is the file.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "analysis/record_lookup.h"
#include "analysis/search_driver.h"
#include "analysis/whole_file_lookup.h"
#include "analysis/word_file_format.h"
#include "shell/headless_platform.h"
#include "shell/program.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace lexipond;
  if (size < 12) return 0;
  static const auto dir = [] {
    auto path = std::filesystem::temp_directory_path() / ("lexipond-fuzz-words-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    return path;
  }();
  const int k = 4 + data[0] % 7;
  std::string letters(11, 'a');
  for (size_t i = 0; i < 11; ++i) letters[i] = static_cast<char>('a' + data[1 + i] % 26);
  std::sort(letters.begin(), letters.end());
  {
    std::ofstream out(dir / WordFileName(k), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data + 12), static_cast<std::streamsize>(size - 12));
  }
  HeadlessPlatform platform;
  Machine machine(platform, DataFiles({dir}));
  Program program(machine);
  for (int i = 1; i <= 11; ++i) program.game.TargetLetters[static_cast<size_t>(i)] = letters.substr(static_cast<size_t>(i - 1), 1);
  program.game.WordLength = 11;
  const auto recordsLimit = static_cast<std::size_t>(size / static_cast<std::size_t>(k) + 1);
  for (bool wholeFile : {false, true}) {
    program.game.ComputerWords.clear();
    program.search.CandidateLength = k;
    program.search.LookupMethod = Lookup::RecordByRecord;
    if (wholeFile) OpenWholeWordFile(program, k);
    else OpenWordFileByRecords(program, k);
    ForEachCandidate(program.game.TargetLetters, 11, k, [&](const std::string& candidate) {
      program.search.Candidate = candidate;
      LookUpCandidate(program, {});
    });
    // Each record is gathered at most once in a pass.
    if (program.game.ComputerWords.size() > recordsLimit) __builtin_trap();
  }
  ReadWordRecord(program, 1);
  ReadWordRecord(program, static_cast<int>(recordsLimit));
  return 0;
}
