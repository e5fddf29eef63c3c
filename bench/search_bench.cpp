// The whole search for fixed samples of real targets of each length 7 to
// 11, with each lookup: record by record with a poll step that does nothing
// (the player still playing), handed to the search as the game hands its
// own, and whole-file (the player has finished),
// beside the in-memory reference (a trie of sorted letters). One iteration
// is the search for one target; the sample is cycled. The word files are
// held as a game holds them after its check (read once per game), and the
// cost of that check is measured apart.
//
// Before the benchmarks run, both lookups are checked against the reference
// for every target a game can draw; after them, each goal is printed beside
// its figure.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "analysis/search_driver.h"
#include "analysis/word_file.h"
#include "analysis/word_file_format.h"
#include "bench_targets.h"
#include "headless/headless_platform.h"
#include "machine/machine.h"
#include "reference_search.h"

namespace lexipond {
namespace {

// The search on the headless machine with the word files held, as in a game.
struct HeldSearch {
  HeldSearch() : machine(platform, DataFiles({LEXIPOND_BENCH_DATA_DIR})) { HoldAll(); }
  void HoldAll() {
    for (int k = kShortestWord; k <= kLongestWord; ++k) {
      auto read = ReadWordFileBytes(machine.dataFiles, machine.failures, k);
      if (!read || search.heldFiles.Hold(k, std::move(read->bytes))) {
        std::cerr << "search_bench: the word file " << WordFileName(k) << " is missing or damaged\n";
        std::exit(1);
      }
    }
  }
  const std::vector<std::string>& Run(const std::string& target, bool wholeFile) {
    SetTargetLetters(search, target);
    search.ComputerWords.clear();
    search.LookupMethod = Lookup::RecordByRecord;
    RunSearch(
        machine, search, [] {}, [wholeFile] { return wholeFile; });
    return search.ComputerWords;
  }
  HeadlessPlatform platform;
  Machine machine;
  SearchState search;
};

// One set of held files for both lookups, so that they search the very
// same memory.
HeldSearch& Held() {
  static HeldSearch held;
  return held;
}

ReferenceSearch& Reference() {
  static ReferenceSearch reference(LEXIPOND_BENCH_DATA_DIR);
  return reference;
}

void Search(benchmark::State& state, bool wholeFile) {
  const int length = static_cast<int>(state.range(0));
  const std::vector<std::string> targets = SearchTargets(length);
  HeldSearch& held = Held();
  size_t next = 0;
  std::int64_t words = 0;
  std::int64_t searches = 0;
  for (auto _ : state) {
    const std::vector<std::string>& found = held.Run(targets[next], wholeFile);
    next = (next + 1) % targets.size();
    benchmark::DoNotOptimize(found.data());
    if (searches < static_cast<std::int64_t>(targets.size())) {  // the sample's first cycle
      words += static_cast<std::int64_t>(found.size());
      ++searches;
    }
  }
  state.counters["words_per_target"] = static_cast<double>(words) / static_cast<double>(searches);
}

void BM_SearchRecordByRecord(benchmark::State& state) { Search(state, false); }
void BM_SearchWholeFile(benchmark::State& state) { Search(state, true); }

void BM_SearchReference(benchmark::State& state) {
  const std::vector<std::string> targets = SearchTargets(static_cast<int>(state.range(0)));
  ReferenceSearch& reference = Reference();
  size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(reference.Search(targets[next]).data());
    next = (next + 1) % targets.size();
  }
}

// What a game's check costs before its target is shown: reading &4 to &11
// and checking each (the first game), or reading them and finding the same
// bytes as the ones held (every later game).
void BM_CheckWordFilesFirstGame(benchmark::State& state) {
  HeadlessPlatform platform;
  Machine machine(platform, DataFiles({LEXIPOND_BENCH_DATA_DIR}));
  for (auto _ : state) {
    HeldWordFiles held;
    for (int k = kShortestWord; k <= kLongestWord; ++k)
      benchmark::DoNotOptimize(
          held.Hold(k, ReadWordFileBytes(machine.dataFiles, machine.failures, k)->bytes));
  }
}

void BM_CheckWordFilesLaterGame(benchmark::State& state) {
  HeldSearch held;
  for (auto _ : state) held.HoldAll();
}

BENCHMARK(BM_SearchRecordByRecord)->DenseRange(7, 11)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SearchWholeFile)->DenseRange(7, 11)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SearchReference)->DenseRange(7, 11)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CheckWordFilesFirstGame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckWordFilesLaterGame)->Unit(benchmark::kMillisecond);

// Every target a game can draw: the first word of each group of &7 to &10
// and every word of &11.
std::vector<std::string> EveryTarget() {
  std::vector<std::string> targets;
  HeldSearch held;
  for (int k = 7; k <= kLongestWord; ++k) {
    const std::string_view bytes = *held.search.heldFiles.Find(k);
    const auto records = static_cast<std::int64_t>(bytes.size()) / k;
    for (std::int64_t r = 4; r <= records; ++r) {
      const std::string_view record(bytes.data() + (r - 1) * k, static_cast<size_t>(k));
      const std::string_view before(bytes.data() + (r - 2) * k, static_cast<size_t>(k));
      if (IsWordRecord(record) && (k == kLongestWord || !IsWordRecord(before))) targets.emplace_back(record);
    }
  }
  return targets;
}

// Both lookups find what the reference finds, in its order, for every target.
bool LookupsAgreeWithTheReference() {
  HeldSearch held;
  ReferenceSearch& reference = Reference();
  const std::vector<std::string> targets = EveryTarget();
  for (const std::string& target : targets) {
    const std::vector<std::string_view>& expected = reference.Search(target);
    for (bool wholeFile : {false, true}) {
      const std::vector<std::string>& found = held.Run(target, wholeFile);
      if (!std::equal(found.begin(), found.end(), expected.begin(), expected.end())) {
        std::cerr << "search_bench: for " << target << " the "
                  << (wholeFile ? "whole-file" : "record-by-record") << " lookup finds " << found.size()
                  << " words, the reference " << expected.size() << "\n";
        return false;
      }
    }
  }
  std::cout << "Both lookups agree with the reference search for all " << targets.size()
            << " targets a game can draw.\n\n";
  return true;
}

// Keeps the median (or the single) real time of each benchmark.
class GoalReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.aggregate_name.empty() || run.aggregate_name == "median")
        times_[run.run_name.str()] = run.GetAdjustedCPUTime();
    }
  }

  // The goals of the search beside their figures; false when one is missed.
  bool PrintGoals() const {
    bool met = true;
    std::printf(
        "\nThe search near its floor (median CPU time per target; goals: each lookup within 10 times\n"
        "the reference, whole-file never slower than record-by-record):\n");
    for (int length = 7; length <= kLongestWord; ++length) {
      const auto time = [&](const char* name) {
        std::string key = name;
        key += '/';
        key += std::to_string(length);
        const auto found = times_.find(key);
        return found == times_.end() ? 0.0 : found->second;
      };
      const double record = time("BM_SearchRecordByRecord");
      const double whole = time("BM_SearchWholeFile");
      const double reference = time("BM_SearchReference");
      if (record == 0 || whole == 0 || reference == 0) continue;
      const double recordRatio = record / reference;
      const double wholeRatio = whole / reference;
      const bool ok = recordRatio <= 10 && wholeRatio <= 10 && whole <= record;
      met = met && ok;
      std::printf(
          "%2d letters: record-by-record %6.1f us = %5.1f x reference (goal <= 10), whole-file %6.1f us = "
          "%5.1f x "
          "(goal <= 10), reference %5.2f us, whole-file/record-by-record %4.2f (goal <= 1): %s\n",
          length, record, recordRatio, whole, wholeRatio, reference, whole / record, ok ? "met" : "MISSED");
    }
    return met;
  }

 private:
  std::map<std::string, double> times_;
};

// The searches that bench/search_instructions.sh counts in instructions
// (callgrind, collecting only inside CountedSearch): the sample of one
// length searched once to warm the caches and the lists, then once more
// inside it.
[[gnu::noinline]] void CountedSearch(HeldSearch& held, const std::vector<std::string>& targets, char lookup) {
  for (const std::string& target : targets) {
    if (lookup == 'x')
      benchmark::DoNotOptimize(Reference().Search(target).data());
    else
      benchmark::DoNotOptimize(held.Run(target, lookup == 'w').data());
  }
}

// --instructions=L,LOOKUP (r record-by-record, w whole-file, x the
// reference): runs the sample of length L as above.
bool RunCountedSearch(const std::string& argument) {
  const std::string prefix = "--instructions=";
  if (argument.rfind(prefix, 0) != 0 || argument.size() < prefix.size() + 3) return false;
  const int length = std::atoi(argument.c_str() + prefix.size());
  const char lookup = argument.back();
  if (length < 7 || length > kLongestWord || (lookup != 'r' && lookup != 'w' && lookup != 'x')) return false;
  const std::vector<std::string> targets = SearchTargets(length);
  HeldSearch held;
  for (const std::string& target : targets) {
    benchmark::DoNotOptimize(Reference().Search(target).data());
    benchmark::DoNotOptimize(held.Run(target, lookup == 'w').data());
  }
  CountedSearch(held, targets, lookup);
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
  if (!lexipond::LookupsAgreeWithTheReference()) return 1;
  lexipond::GoalReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  reporter.PrintGoals();
  return 0;
}
