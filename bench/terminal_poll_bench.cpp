// The game's poll step during the search on the real terminal machine: the
// program's curses terminal on a pseudo-terminal of its own (80 x 25,
// TERM=xterm-256color), whose other side a thread reads and throws away, as
// a terminal emulator would take it. The same sample of 11-letter targets
// is searched record by record without a poll step and with the game's poll
// step as the search calls it (SearchPollStep: the game clock and a key
// poll, the clock drawn once a second), in one run; the ratio of the
// medians is printed beside its goal. One iteration is the search for one
// target.
//
// The terminal's poll costs a system call that the headless machine does
// not make (bench/poll_step_bench.cpp cannot see it).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/search_driver.h"
#include "analysis/word_file_format.h"
#include "app/program.h"
#include "bench_targets.h"
#include "game/game_failures.h"
#include "game/game_screen.h"
#include "game/play_context.h"
#include "game/poll_step.h"
#include "game/word_file_check.h"
#include "machine/machine.h"
#include "pty_bench.h"
#include "terminal/terminal_platform.h"

namespace lexipond {
namespace {

// The game screen as the set-up leaves it, the clock running; the search of
// each target in turn with `withPollStep` or a poll step that does nothing.
void Search(benchmark::State& state, Machine& machine, bool withPollStep) {
  const std::vector<std::string> targets = SearchTargets(static_cast<int>(state.range(0)));
  Program program(machine);
  PlayContext play{machine, program.shell, program.wordFiles, program.game};
  machine.console.SetWidth(80);
  program.game.GameState = GamePhase::Playing;
  ShowEntryCell(machine, program.game, 1, "");
  PlaceEntryCursor(program.game);
  machine.clock.StartGameClock();
  InstallGameFailureTaker(play);
  // The word files held as the game's check holds them before the target.
  if (CheckWordFilesForGame(machine, program.wordFiles, kLongestWord)) {
    state.SkipWithError("the word files cannot serve a game");
    return;
  }
  size_t next = 0;
  for (auto _ : state) {
    // The poll step as the game hands it to the search, one for each game.
    const std::vector<std::string> words = SearchWords(
        targets[next], program.wordFiles, withPollStep ? SearchPoll(SearchPollStep(play)) : SearchPoll());
    next = (next + 1) % targets.size();
    benchmark::DoNotOptimize(words.data());
  }
  machine.clock.EndGameClock();
}

}  // namespace
}  // namespace lexipond

int main(int argc, char** argv) {
  using namespace lexipond;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  BenchTerminal pty;
  if (!pty.Open()) return 1;

  std::ostringstream report;
  MedianReporter reporter;
  reporter.SetOutputStream(&report);
  reporter.SetErrorStream(&report);
  {
    TerminalPlatform terminal;
    Machine machine(terminal, DataFiles({LEXIPOND_BENCH_DATA_DIR}));
    benchmark::RegisterBenchmark("BM_PtySearchWithoutPollStep",
                                 [&machine](benchmark::State& state) { Search(state, machine, false); })
        ->Arg(11)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_PtySearchWithPollStep",
                                 [&machine](benchmark::State& state) { Search(state, machine, true); })
        ->Arg(11)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    terminal.Restore();
  }
  pty.Close();

  std::fputs(report.str().c_str(), stdout);
  const auto without = reporter.medians.find("BM_PtySearchWithoutPollStep");
  const auto with = reporter.medians.find("BM_PtySearchWithPollStep");
  if (without != reporter.medians.end() && with != reporter.medians.end() && without->second > 0) {
    const double ratio = with->second / without->second;
    std::printf("search with the poll step on the pseudo-terminal: %.2f x the search without one; goal: %s\n",
                ratio, ratio <= 1.3 ? "at most 1.3 x: met" : "at most 1.3 x: NOT met");
  }
  return 0;
}
