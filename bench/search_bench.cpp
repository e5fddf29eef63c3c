// The whole search for fixed samples of real targets of each length 7 to
// 11, and for TRAMPOLINES, with each lookup: record by record with no poll
// step (the player still playing), and whole-file (the player has
// finished). One iteration is the search for one target; the sample is
// cycled. The word files are held as a game holds them after its check
// (read once per game), and the cost of that check is measured apart.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "analysis/held_word_files.h"
#include "analysis/search_driver.h"
#include "analysis/word_file_check.h"
#include "analysis/word_file_format.h"
#include "bench_targets.h"
#include "headless/headless_platform.h"
#include "machine/machine.h"

namespace lexipond {
namespace {

// The search on the headless machine with the word files held, as in a game.
struct HeldSearch {
  HeldSearch() : machine(platform, DataFiles({LEXIPOND_BENCH_DATA_DIR})) { HoldAll(); }
  void HoldAll() {
    for (int k = kShortestWord; k <= kLongestWord; ++k) {
      auto read = ReadWordFileBytes(machine.dataFiles, machine.failures, k);
      if (!read || CheckWordFile(k, *read)) {
        std::cerr << "search_bench: the word file " << WordFileName(k) << " is missing or damaged\n";
        std::exit(1);
      }
      if (!files.Holds(k, *read)) files.Hold(k, std::move(*read));
    }
  }
  std::vector<std::string> Run(const std::string& target, bool wholeFile) const {
    return SearchWords(target, files, {}, wholeFile ? Lookup::WholeFile : Lookup::RecordByRecord);
  }
  HeadlessPlatform platform;
  Machine machine;
  HeldWordFiles files;
};

// One set of held files for both lookups, so that they search the very
// same memory.
HeldSearch& Held() {
  static HeldSearch held;
  return held;
}

void Search(benchmark::State& state, const std::vector<std::string>& targets, bool wholeFile) {
  const HeldSearch& held = Held();
  size_t next = 0;
  std::int64_t words = 0;
  std::int64_t searches = 0;
  for (auto _ : state) {
    const std::vector<std::string> found = held.Run(targets[next], wholeFile);
    next = (next + 1) % targets.size();
    benchmark::DoNotOptimize(found.data());
    if (searches < static_cast<std::int64_t>(targets.size())) {  // the sample's first cycle
      words += static_cast<std::int64_t>(found.size());
      ++searches;
    }
  }
  state.counters["words_per_target"] = static_cast<double>(words) / static_cast<double>(searches);
}

void BM_SearchRecordByRecord(benchmark::State& state) {
  Search(state, SearchTargets(static_cast<int>(state.range(0))), false);
}
void BM_SearchWholeFile(benchmark::State& state) {
  Search(state, SearchTargets(static_cast<int>(state.range(0))), true);
}
void BM_SearchTrampolinesRecordByRecord(benchmark::State& state) { Search(state, {"trampolines"}, false); }
void BM_SearchTrampolinesWholeFile(benchmark::State& state) { Search(state, {"trampolines"}, true); }

// What a game's check costs before its target is shown: reading &4 to &11
// and checking each (the first game), or reading them and finding the same
// bytes as the ones held (every later game).
void BM_CheckWordFilesFirstGame(benchmark::State& state) {
  HeadlessPlatform platform;
  Machine machine(platform, DataFiles({LEXIPOND_BENCH_DATA_DIR}));
  for (auto _ : state) {
    for (int k = kShortestWord; k <= kLongestWord; ++k)
      benchmark::DoNotOptimize(CheckWordFile(k, *ReadWordFileBytes(machine.dataFiles, machine.failures, k)));
  }
}

void BM_CheckWordFilesLaterGame(benchmark::State& state) {
  HeldSearch held;
  for (auto _ : state) held.HoldAll();
}

BENCHMARK(BM_SearchRecordByRecord)->DenseRange(7, 11)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SearchWholeFile)->DenseRange(7, 11)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SearchTrampolinesRecordByRecord)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SearchTrampolinesWholeFile)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CheckWordFilesFirstGame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckWordFilesLaterGame)->Unit(benchmark::kMillisecond);

// The searches that bench/search_instructions.sh counts in instructions
// (callgrind, collecting only inside CountedSearch): the sample of one
// length searched once to warm the caches and the lists, then once more
// inside it.
[[gnu::noinline]] void CountedSearch(const HeldSearch& held, const std::vector<std::string>& targets,
                                     bool wholeFile) {
  for (const std::string& target : targets) benchmark::DoNotOptimize(held.Run(target, wholeFile).data());
}

// --instructions=L,LOOKUP (r record-by-record, w whole-file): runs the
// sample of length L as above.
bool RunCountedSearch(const std::string& argument) {
  const std::string prefix = "--instructions=";
  if (argument.rfind(prefix, 0) != 0 || argument.size() < prefix.size() + 3) return false;
  const int length = std::atoi(argument.c_str() + prefix.size());
  const char lookup = argument.back();
  if (length < 7 || length > kLongestWord || (lookup != 'r' && lookup != 'w')) return false;
  const std::vector<std::string> targets = SearchTargets(length);
  const HeldSearch held;
  for (const std::string& target : targets) benchmark::DoNotOptimize(held.Run(target, lookup == 'w').data());
  CountedSearch(held, targets, lookup == 'w');
  std::printf("%zu targets\n", targets.size());
  return true;
}

}  // namespace
}  // namespace lexipond

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]).rfind("--instructions=", 0) == 0)
    return lexipond::RunCountedSearch(argv[1]) ? 0 : 2;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
