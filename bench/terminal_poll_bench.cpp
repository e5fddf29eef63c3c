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
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "analysis/search_driver.h"
#include "app/program.h"
#include "bench_targets.h"
#include "game/game_failures.h"
#include "game/game_screen.h"
#include "game/play_context.h"
#include "game/poll_step.h"
#include "machine/machine.h"
#include "terminal/terminal_platform.h"

namespace lexipond {
namespace {

// The game screen as the set-up leaves it, the clock running; the search of
// each target in turn with `withPollStep` or a poll step that does nothing.
void Search(benchmark::State& state, Machine& machine, bool withPollStep) {
  const std::vector<std::string> targets = SearchTargets(static_cast<int>(state.range(0)));
  Program program(machine);
  PlayContext play{machine, program.shell, program.search, program.game};
  machine.console.SetWidth(80);
  program.game.GameState = GamePhase::Playing;
  ShowEntryCell(machine, 1, "");
  PlaceEntryCursor(program.game);
  machine.clock.StartGameClock();
  InstallGameFailureTaker(play);
  const PollCallback nothing = [] {};
  const PollCallback pollStep = SearchPollStep(play);
  size_t next = 0;
  for (auto _ : state) {
    SetTargetLetters(program.search, targets[next]);
    next = (next + 1) % targets.size();
    program.search.ComputerWords.clear();
    program.search.LookupMethod = Lookup::RecordByRecord;
    RunSearch(machine, program.search, withPollStep ? pollStep : nothing, [] { return false; });
    benchmark::DoNotOptimize(program.search.ComputerWords.data());
  }
  machine.clock.EndGameClock();
}

// The console report, with the median real time of each benchmark kept.
class MedianReporter : public benchmark::ConsoleReporter {
 public:
  MedianReporter() : ConsoleReporter(OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    // The median of the repetitions; a single run stands for itself.
    for (const Run& run : runs) {
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (median || (runs.size() == 1 && run.run_type == Run::RT_Iteration)) {
        medians[run.run_name.function_name] = run.GetAdjustedRealTime();
      }
    }
  }
  std::map<std::string, double> medians;
};

// The other side of the pseudo-terminal: reads what the program writes
// until the program's side is closed.
void Drain(int master) {
  char bytes[65536];
  while (true) {
    pollfd out{master, POLLIN, 0};
    if (poll(&out, 1, -1) < 0) continue;
    if (read(master, bytes, sizeof bytes) <= 0) return;
  }
}

}  // namespace
}  // namespace lexipond

int main(int argc, char** argv) {
  using namespace lexipond;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  int master = -1;
  int slave = -1;
  if (openpty(&master, &slave, nullptr, nullptr, &size) != 0) {
    std::perror("openpty");
    return 1;
  }
  const int out = dup(STDOUT_FILENO);
  const int in = dup(STDIN_FILENO);
  std::thread drain(Drain, master);
  dup2(slave, STDIN_FILENO);
  dup2(slave, STDOUT_FILENO);
  setenv("TERM", "xterm-256color", 1);
  setenv("LANG", "C.UTF-8", 1);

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
  dup2(out, STDOUT_FILENO);
  dup2(in, STDIN_FILENO);
  close(slave);
  drain.join();
  close(master);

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
