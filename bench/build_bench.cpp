// Building the eight word files from the full dictionary list: reading the
// list and laying out every file in memory, as lexipond-words build does
// before it writes them.
#include <benchmark/benchmark.h>

#include <fstream>
#include <vector>

#include "analysis/word_file_format.h"
#include "word_file_writer.h"

namespace lexipond {
namespace {

void BM_BuildAllWordFiles(benchmark::State& state) {
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::ifstream in(LEXIPOND_BENCH_WORD_LIST);
    std::vector<ListedWord> words;
    if (auto error = ReadWordList(in, words)) {
      state.SkipWithError(error->c_str());
      return;
    }
    bytes = 0;
    for (int k = kShortestWord; k <= kLongestWord; ++k) bytes += BuildWordFile(k, words).bytes.size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

BENCHMARK(BM_BuildAllWordFiles)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lexipond
