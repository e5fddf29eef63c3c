// The cost of the game's poll step during the search: the search of the
// same sample of 11-letter targets, record by record, once with a poll step
// that does nothing, once with the game's poll step as the search calls it
// (SearchPollStep: the clock and a key poll at every fourth step of the
// scan), once with the poll step at every step, and with the clock read or
// the key poll alone, on the headless machine. One iteration is the search
// for one target.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "analysis/search_driver.h"
#include "app/program.h"
#include "bench_targets.h"
#include "game/game_failures.h"
#include "game/game_screen.h"
#include "game/play_context.h"
#include "game/poll_step.h"
#include "headless/headless_platform.h"
#include "machine/machine.h"

namespace lexipond {
namespace {

enum class Poll { Nothing, ClockOnly, KeyOnly, PollStep, EveryStep };

void Search(benchmark::State& state, Poll kind) {
  const std::vector<std::string> targets = SearchTargets(static_cast<int>(state.range(0)));
  HeadlessPlatform platform;
  Machine machine(platform, DataFiles({LEXIPOND_BENCH_DATA_DIR}));
  Program program(machine);
  PlayContext play{machine, program.shell, program.search, program.game};
  // The game screen as the set-up leaves it, the clock running.
  machine.console.SetWidth(80);
  program.game.GameState = GamePhase::Playing;
  ShowEntryCell(machine, 1, "");
  PlaceEntryCursor(program.game);
  machine.clock.StartGameClock();
  InstallGameFailureTaker(play);
  const PollCallback nothing = [] {};
  const PollCallback pollStep = SearchPollStep(play);
  const PollCallback everyStep = [&play] { PollStep(play); };
  const PollCallback clockOnly = [&machine] { benchmark::DoNotOptimize(machine.clock.SecondsOfDay()); };
  const PollCallback keyOnly = [&machine] { benchmark::DoNotOptimize(machine.console.PollKey()); };
  const PollCallback& poll = kind == Poll::PollStep    ? pollStep
                             : kind == Poll::EveryStep ? everyStep
                             : kind == Poll::ClockOnly ? clockOnly
                             : kind == Poll::KeyOnly   ? keyOnly
                                                       : nothing;
  size_t next = 0;
  for (auto _ : state) {
    SetTargetLetters(program.search, targets[next]);
    next = (next + 1) % targets.size();
    program.search.ComputerWords.clear();
    program.search.LookupMethod = Lookup::RecordByRecord;
    RunSearch(machine, program.search, poll, [] { return false; });
    benchmark::DoNotOptimize(program.search.ComputerWords.data());
  }
}

void BM_SearchWithoutPollStep(benchmark::State& state) { Search(state, Poll::Nothing); }
void BM_SearchWithPollStep(benchmark::State& state) { Search(state, Poll::PollStep); }
void BM_SearchWithPollStepAtEveryStep(benchmark::State& state) { Search(state, Poll::EveryStep); }
void BM_SearchWithClockOnly(benchmark::State& state) { Search(state, Poll::ClockOnly); }
void BM_SearchWithKeyOnly(benchmark::State& state) { Search(state, Poll::KeyOnly); }

BENCHMARK(BM_SearchWithoutPollStep)->Arg(11)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SearchWithPollStep)->Arg(11)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SearchWithPollStepAtEveryStep)->Arg(11)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SearchWithClockOnly)->Arg(11)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SearchWithKeyOnly)->Arg(11)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lexipond
