// The end-of-game report with the printer echo on and off, on the real
// terminal machine: the program's curses terminal on a pseudo-terminal of
// its own (80 x 25), whose other side a thread reads and throws away, and
// the real spool file LPT1.PRN in a scratch folder, made beforehand with
// the one empty line that switching the echo on sends. One iteration is the
// report of TRAMPOLINES (its 1,000-odd words) from its start to the screen
// that waits for the SUMMARY key, drawn on the terminal: what the player
// waits for. The report then writes the word lists to the spool (in one go)
// and waits; that moment, the start of the wait, is measured too. Beside the
// echo off and on (the spool opened once per screen), the echo on with the
// spool opened, written and closed for every line shows what that saves.
// The goal's ratio comes from reports run in pairs, one with the echo off
// and one with it on, in turns: the two medians are then taken over the
// same moments of a machine that other work may be slowing.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/search_driver.h"
#include "app/program.h"
#include "game/finished_game.h"
#include "machine/machine.h"
#include "players/game_report.h"
#include "players/player_state.h"
#include "pty_bench.h"
#include "shell/shell_state.h"
#include "terminal/printer_spool.h"
#include "terminal/terminal_platform.h"

namespace lexipond {
namespace {

using BenchClock = std::chrono::steady_clock;

// The report reached the wait for the SUMMARY key.
struct WordListsShown {};

// The terminal machine, but the first wait for a key draws what waits to be
// drawn (closing the spool, as every wait does) and ends the report there.
// The moments the screen was first drawn for a wait and the wait began are
// kept. With `openPerSend`, every send opens and closes a spool of its own,
// as the printer did before it kept the spool open.
class ReportPlatform : public Platform {
 public:
  explicit ReportPlatform(TerminalPlatform& terminal) : terminal_(terminal) {}
  void Present(const ScreenModel& screen, bool now) override {
    terminal_.Present(screen, now);
    if (now && !shown) shown = BenchClock::now();
  }
  void Beep() override {}
  std::optional<Key> PollKey() override { return terminal_.PollKey(); }
  void AwaitKey(std::optional<double> /*deadline*/) override {
    waited = BenchClock::now();
    terminal_.AwaitKey(terminal_.LocalSeconds());
    throw WordListsShown{};
  }
  void SleepUntil(double deadline) override { terminal_.SleepUntil(deadline); }
  double LocalSeconds() override { return terminal_.LocalSeconds(); }
  double MonotonicSeconds() override { return terminal_.MonotonicSeconds(); }
  PrinterStatus SendToPrinter(std::string_view bytes) override {
    if (!openPerSend) return terminal_.SendToPrinter(bytes);
    const PrinterStatus status = ownSpool_.Send(bytes);
    ownSpool_.Close();
    return status;
  }
  PrinterStatus FlushPrinter() override {
    return openPerSend ? PrinterStatus::Ready : terminal_.FlushPrinter();
  }
  FileSystem& Files() override { return terminal_.Files(); }

  bool openPerSend = false;
  std::optional<BenchClock::time_point> shown;
  BenchClock::time_point waited;

 private:
  TerminalPlatform& terminal_;
  PrinterSpool ownSpool_{RealFileSystem(), "."};
};

FinishedGame Trampolines(Machine& machine) {
  HeldWordFiles files;
  ReadAndHoldWordFiles(files, machine.dataFiles, machine.failures, kShortestWord, kLongestWord - 1);
  FinishedGame game;
  game.WordLength = 11;
  game.TargetWord = "TRAMPOLINES";
  game.ComputerWords = SearchWords("trampolines", files, {});
  game.PlayerWords = {"TRAMP", "LINES", "SPORT", "MOLAR", "PLANETS"};
  game.StartTimeOfDay = std::chrono::hours(10);
  game.ElapsedMinutes = 3;
  return game;
}

// The state before a report: the word-list screen cleared and, with the
// echo on, the spool as switching the echo on leaves it.
void SetUpReport(Machine& machine, ShellState& shell, int printerOn) {
  std::filesystem::remove(kSpoolFileName);
  if (printerOn != 0) std::ofstream(kSpoolFileName, std::ios::binary) << '\n';
  shell.PrinterOn = printerOn != 0;
  machine.console.SetWidth(80);
  machine.console.SetColours(15, 0, 13);
  machine.console.Clear();
}

// How long a report took, in milliseconds: to its screen drawn, and to the
// start of its wait.
struct ReportTimes {
  double shown;
  double waited;
};

ReportTimes RunReport(ReportPlatform& platform, Machine& machine, ShellState& shell,
                      const FinishedGame& game) {
  PlayerState players;
  players.PlayerName = "Bench";
  platform.shown.reset();
  const auto start = BenchClock::now();
  try {
    ReportGame(machine, shell, players, game);
  } catch (const WordListsShown&) {
  }
  using Milliseconds = std::chrono::duration<double, std::milli>;
  return {Milliseconds(platform.shown.value_or(platform.waited) - start).count(),
          Milliseconds(platform.waited - start).count()};
}

void Report(benchmark::State& state, ReportPlatform& platform, Machine& machine, const FinishedGame& game,
            int printerOn, bool openPerSend) {
  platform.openPerSend = openPerSend;
  ShellState shell;
  for (auto _ : state) {
    SetUpReport(machine, shell, printerOn);
    state.SetIterationTime(RunReport(platform, machine, shell, game).shown / 1000);
  }
  state.counters["words"] = static_cast<double>(game.ComputerWords.size());
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// The reports in pairs, off and on in turns (which goes first alternates);
// the medians of each in milliseconds, with the echo off [0] and on [1].
struct PairedMedians {
  ReportTimes echo[2];
};

PairedMedians ReportInPairs(ReportPlatform& platform, Machine& machine, const FinishedGame& game, int pairs) {
  platform.openPerSend = false;
  ShellState shell;
  std::vector<double> shown[2];
  std::vector<double> waited[2];
  for (int pair = 0; pair < pairs; ++pair) {
    for (int turn = 0; turn < 2; ++turn) {
      const int printerOn = (pair + turn) % 2;
      SetUpReport(machine, shell, printerOn);
      const ReportTimes times = RunReport(platform, machine, shell, game);
      shown[printerOn].push_back(times.shown);
      waited[printerOn].push_back(times.waited);
    }
  }
  PairedMedians medians{};
  for (int printerOn = 0; printerOn < 2; ++printerOn)
    medians.echo[printerOn] = {Median(shown[printerOn]), Median(waited[printerOn])};
  return medians;
}

}  // namespace
}  // namespace lexipond

int main(int argc, char** argv) {
  using namespace lexipond;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  char scratch[] = "/tmp/lexipond-echo-XXXXXX";
  if (mkdtemp(scratch) == nullptr || chdir(scratch) != 0) {
    std::perror("scratch folder");
    return 1;
  }
  BenchTerminal pty;
  if (!pty.Open()) return 1;

  // About three seconds of reports.
  constexpr int kPairs = 4000;
  PairedMedians paired{};
  std::ostringstream report;
  MedianReporter reporter;
  reporter.SetOutputStream(&report);
  reporter.SetErrorStream(&report);
  {
    TerminalPlatform terminal;
    ReportPlatform platform(terminal);
    Machine machine(platform, DataFiles({LEXIPOND_BENCH_DATA_DIR}));
    const FinishedGame game = Trampolines(machine);
    const struct {
      const char* name;
      int printerOn;
      bool openPerSend;
    } runs[] = {
        {"BM_ReportEchoOff", 0, false},
        {"BM_ReportEchoOn", 1, false},
        {"BM_ReportEchoOnOpenPerLine", 1, true},
    };
    for (const auto& run : runs) {
      benchmark::RegisterBenchmark(run.name,
                                   [&, run](benchmark::State& state) {
                                     Report(state, platform, machine, game, run.printerOn, run.openPerSend);
                                   })
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks(&reporter);
    paired = ReportInPairs(platform, machine, game, kPairs);
    terminal.Restore();
  }
  pty.Close();
  std::filesystem::remove_all(scratch);

  std::fputs(report.str().c_str(), stdout);
  const auto off = reporter.medians.find("BM_ReportEchoOff");
  const auto perLine = reporter.medians.find("BM_ReportEchoOnOpenPerLine");
  const ReportTimes& echoOff = paired.echo[0];
  const ReportTimes& echoOn = paired.echo[1];
  if (echoOff.shown > 0 && echoOff.waited > 0) {
    std::printf(
        "in %d pairs of reports, off and on in turns, to the screen drawn: %.3f ms with the echo off, "
        "%.3f ms with it on\n",
        kPairs, echoOff.shown, echoOn.shown);
    const double ratio = echoOn.shown / echoOff.shown;
    std::printf("report of TRAMPOLINES with the printer echo on: %.2f x the report with it off; goal: %s\n",
                ratio, ratio <= 1.1 ? "at most 1.1 x: met" : "at most 1.1 x: NOT met");
    std::printf(
        "  to the start of the wait, the word lists written to the spool: %.3f ms off, %.3f ms on, %.2f x\n",
        echoOff.waited, echoOn.waited, echoOn.waited / echoOff.waited);
  }
  if (off != reporter.medians.end() && perLine != reporter.medians.end() && off->second > 0)
    std::printf("  with the spool opened and written for every line instead: %.2f x\n",
                perLine->second / off->second);
  return 0;
}
