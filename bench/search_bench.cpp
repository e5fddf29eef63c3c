// The whole search for fixed samples of real targets of each length 7 to
// 11, with each lookup: record by record with a poll step that does nothing
// (the player still playing), and whole-file (the player has finished).
// One iteration is the search for one target; the sample is cycled.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "analysis/search_driver.h"
#include "headless/headless_platform.h"
#include "machine/machine.h"
#include "word_file_writer.h"

namespace lexipond {
namespace {

// Every n-th word of the list of that length: 64 targets.
std::vector<std::string> Targets(int length) {
  std::ifstream in(LEXIPOND_BENCH_WORD_LIST);
  std::vector<ListedWord> list;
  ReadWordList(in, list);
  std::vector<std::string> words;
  for (const ListedWord& w : list)
    if (static_cast<int>(w.word.size()) == length) words.push_back(w.word);
  std::vector<std::string> targets;
  const size_t step = words.size() / 64;
  for (size_t i = step / 2; targets.size() < 64 && i < words.size(); i += step) targets.push_back(words[i]);
  return targets;
}

void Search(benchmark::State& state, bool wholeFile) {
  const int length = static_cast<int>(state.range(0));
  const std::vector<std::string> targets = Targets(length);
  HeadlessPlatform platform;
  Machine machine(platform, DataFiles({LEXIPOND_BENCH_DATA_DIR}));
  SearchState search;
  const PollCallback nothing = [] {};
  size_t next = 0;
  std::int64_t words = 0;
  std::int64_t searches = 0;
  for (auto _ : state) {
    SetTargetLetters(search, targets[next]);
    next = (next + 1) % targets.size();
    search.ComputerWords.clear();
    search.LookupMethod = Lookup::RecordByRecord;
    RunSearch(machine, search, nothing, [wholeFile] { return wholeFile; });
    benchmark::DoNotOptimize(search.ComputerWords.data());
    if (searches < static_cast<std::int64_t>(targets.size())) {  // the sample's first cycle
      words += search.ComputerCount();
      ++searches;
    }
  }
  state.counters["words_per_target"] = static_cast<double>(words) / static_cast<double>(searches);
}

void BM_SearchRecordByRecord(benchmark::State& state) { Search(state, false); }
void BM_SearchWholeFile(benchmark::State& state) { Search(state, true); }

BENCHMARK(BM_SearchRecordByRecord)->DenseRange(7, 11)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SearchWholeFile)->DenseRange(7, 11)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lexipond
