// The poll step, which the record-by-record lookup calls at every step of
// its scan and the wait loop calls once the search is over: the game clock
// on row 1, at most one key, letters echoed into the entry being typed,
// control keys to the entry keys.
#pragma once

namespace lexipond {

struct PlayContext;

// Does nothing at all once the player has ended the game (PlayerDone).
void PollStep(PlayContext& play);

// The poll step as the search calls it, at every step of its record scan:
// the first call and every fourth after it run the poll step. A scan step
// is short enough that a key still answers at once, and the clock read and
// the key poll at every step would cost the search more than the scan
// itself (bench/poll_step_bench.cpp measures both).
class SearchPollStep {
 public:
  explicit SearchPollStep(PlayContext& play) : play_(play) {}
  void operator()() {
    if ((calls_++ & (kEvery - 1)) == 0) PollStep(play_);
  }

 private:
  static constexpr unsigned kEvery = 4;
  PlayContext& play_;
  unsigned calls_ = 0;
};

// While GameState is SearchDone: the poll step, then a wait in the kernel
// until a key arrives or the clock shows its next second. Ends when the
// player has ended the game (PlayerEnded).
void WaitLoop(PlayContext& play);

}  // namespace lexipond
