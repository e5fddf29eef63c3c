// The end-of-game report with the printer echo on and off, on the real
// terminal machine: the program's curses terminal on a pseudo-terminal of
// its own (80 x 25), whose other side a thread reads and throws away, and
// the real spool file LPT1.PRN in a scratch folder. One iteration is the
// report of TRAMPOLINES (its 1,000-odd words) from its start to the screen
// that waits for the SUMMARY key, drawn on the terminal and the spool
// closed, as the wait does. Beside the echo off and on (the spool opened
// once per screen), the echo on with the spool opened and closed for every
// line shows what the single open saves. The ratio of the medians is
// printed beside its goal.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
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

// The report reached the wait for the SUMMARY key.
struct WordListsShown {};

// The terminal machine, but the first wait for a key draws what waits to be
// drawn (closing the spool, as every wait does) and ends the report there.
// With `openPerSend`, every send opens and closes a spool of its own, as
// the printer did before it kept the spool open.
class ReportPlatform : public Platform {
 public:
  explicit ReportPlatform(TerminalPlatform& terminal) : terminal_(terminal) {}
  void Present(const ScreenModel& screen, bool now) override { terminal_.Present(screen, now); }
  void Beep() override {}
  std::string PollKey() override { return terminal_.PollKey(); }
  void AwaitKey(std::optional<double> /*deadline*/) override {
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
  FileSystem& Files() override { return terminal_.Files(); }

  bool openPerSend = false;

 private:
  TerminalPlatform& terminal_;
  PrinterSpool ownSpool_{RealFileSystem(), "."};
};

FinishedGame Trampolines(Machine& machine) {
  Program program(machine);
  SetTargetLetters(program.search, "trampolines");
  program.search.LookupMethod = Lookup::RecordByRecord;
  RunSearch(
      machine, program.search, [] {}, [] { return false; });
  FinishedGame game;
  game.WordLength = 11;
  game.TargetWord = "TRAMPOLINES";
  game.ComputerWords = program.search.ComputerWords;
  game.PlayerWords = {"TRAMP", "LINES", "SPORT", "MOLAR", "PLANETS"};
  game.StartTimeOfDay = "10:00:00";
  game.ElapsedMinutes = 3;
  return game;
}

void Report(benchmark::State& state, ReportPlatform& platform, Machine& machine, const FinishedGame& game,
            int printerOn, bool openPerSend) {
  platform.openPerSend = openPerSend;
  ShellState shell;
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove(kSpoolFileName);
    shell.PrinterOn = printerOn;
    PlayerState players;
    players.PlayerName = "Bench";
    machine.console.SetWidth(80);
    machine.console.SetColours(15, 0, 13);
    machine.console.Clear();
    state.ResumeTiming();
    try {
      ReportGame(machine, shell, players, game);
    } catch (const WordListsShown&) {
    }
  }
  state.counters["words"] = static_cast<double>(game.ComputerWords.size());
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
      benchmark::RegisterBenchmark(run.name, [&, run](benchmark::State& state) {
        Report(state, platform, machine, game, run.printerOn, run.openPerSend);
      })->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks(&reporter);
    terminal.Restore();
  }
  pty.Close();
  std::filesystem::remove_all(scratch);

  std::fputs(report.str().c_str(), stdout);
  const auto off = reporter.medians.find("BM_ReportEchoOff");
  const auto on = reporter.medians.find("BM_ReportEchoOn");
  const auto perLine = reporter.medians.find("BM_ReportEchoOnOpenPerLine");
  if (off != reporter.medians.end() && on != reporter.medians.end() && off->second > 0) {
    const double ratio = on->second / off->second;
    std::printf("report of TRAMPOLINES with the printer echo on: %.2f x the report with it off; goal: %s\n",
                ratio, ratio <= 1.1 ? "at most 1.1 x: met" : "at most 1.1 x: NOT met");
    if (perLine != reporter.medians.end())
      std::printf("  with the spool opened for every line instead: %.2f x\n", perLine->second / off->second);
  }
  return 0;
}
