// The poll step, which the record-by-record lookup calls at every step of
// its scan and the wait loop calls once the search is over: the game clock
// on row 1, at most one key, letters echoed into the entry being typed,
// control keys to the entry keys.
#pragma once

#include "game/game_state.h"
#include "game/play_context.h"

namespace lexipond {

struct PlayContext;

// Does nothing at all once the player has ended the game (PlayerDone).
void PollStep(PlayContext& play);

// The poll step as the search calls it, at every step of its record scan:
// the first step and then one in every 256 run the poll step, so a key
// waits at most 255 scan steps: a microsecond or two of the scan, far below
// what a typist notices. The clock read and the key poll at every step
// would cost the search several times the scan itself
// (bench/poll_step_bench.cpp and bench/terminal_poll_bench.cpp measure it).
// Answers whether the player plays on (GameState is not PlayerDone).
class SearchPollStep {
 public:
  explicit SearchPollStep(PlayContext& play) : play_(&play) {}
  bool operator()() {
    if (--untilPoll_ == 0) {
      untilPoll_ = kEvery;
      PollStep(*play_);
    }
    return play_->game.GameState != GamePhase::PlayerDone;
  }

 private:
  static constexpr int kEvery = 256;
  PlayContext* play_;
  int untilPoll_ = 1;  // steps until the next poll step, the first one at once
};

// While GameState is SearchDone: the poll step, then a wait in the kernel
// until a key arrives or the clock shows its next second. Ends when the
// player has ended the game (PlayerEnded).
void WaitLoop(PlayContext& play);

}  // namespace lexipond
