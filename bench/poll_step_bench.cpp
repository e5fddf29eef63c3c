// The cost of the game's poll step during the search: the search of the
// same sample of 11-letter targets, record by record, once without a poll
// step, once with the game's poll step as the search calls it
// (SearchPollStep: the clock and a key poll at one step of the scan in 256),
// once with the poll step at every step, and with the clock read or the key
// poll alone at every step, on the headless machine. One iteration is the
// search for one target.
#include <benchmark/benchmark.h>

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
  PlayContext play{machine, program.shell, program.wordFiles, program.game};
  // The game screen as the set-up leaves it, the clock running.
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
  // Each poll step handed to the search as the game hands its own.
  const auto poll = [&]() -> SearchPoll {
    switch (kind) {
      case Poll::Nothing:
        return {};
      case Poll::PollStep:
        return SearchPollStep(play);
      case Poll::EveryStep:
        return [&play] {
          PollStep(play);
          return true;
        };
      case Poll::ClockOnly:
        return [&machine] {
          benchmark::DoNotOptimize(machine.clock.Now());
          return true;
        };
      case Poll::KeyOnly:
        return [&machine] {
          benchmark::DoNotOptimize(machine.console.PollKey());
          return true;
        };
    }
    return {};
  };
  size_t next = 0;
  for (auto _ : state) {
    const std::vector<std::string> words = SearchWords(targets[next], program.wordFiles, poll());
    next = (next + 1) % targets.size();
    benchmark::DoNotOptimize(words.data());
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
