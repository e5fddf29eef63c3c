// The whole search for fixed samples of real targets of each length 7 to
// 11, with each lookup: record by record with a poll step that does nothing
// (the player still playing), and whole-file (the player has finished).
// One iteration is the search for one target; the sample is cycled.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/search_driver.h"
#include "bench_targets.h"
#include "headless/headless_platform.h"
#include "machine/machine.h"

namespace lexipond {
namespace {

void Search(benchmark::State& state, bool wholeFile) {
  const int length = static_cast<int>(state.range(0));
  const std::vector<std::string> targets = SearchTargets(length);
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
