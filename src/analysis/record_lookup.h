// The record-by-record lookup: serves the search while the player is still
// playing, reading one record at a time and calling the poll step once per
// pass of its scan.
//
// The poll step is a template parameter of the scan (and of the lookup and
// the search that call it), so that the scan calls the game's step
// directly, without a call through a function object at every pass.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>

#include "analysis/held_keys.h"

namespace lexipond {

class Machine;
struct SearchState;

// A poll step kept in a function object, for the callers that hold one; an
// empty one is no poll step. Any callable with no arguments serves as the
// step the lookup calls between the passes of its scan (the game's poll
// step). It may change GameState and nothing else of the search.
using PollCallback = std::function<void()>;

// A poll step that does nothing, for the scans that call none.
struct NoPoll {
  void operator()() const {}
};

template <typename Poll>
void CallPollStep(Poll& pollStep) {
  if constexpr (std::is_same_v<std::remove_const_t<Poll>, PollCallback>) {
    if (pollStep) pollStep();
  } else {
    pollStep();
  }
}

// A poll step handed to the parts of the lookup that are not inline (the
// scan of a file that is not held, or not sound): the step and how to call
// it, not owned.
class PollStepRef {
 public:
  template <typename Poll>
  explicit PollStepRef(Poll& pollStep)
      : step_(const_cast<void*>(static_cast<const void*>(std::addressof(pollStep)))),
        call_([](void* step) { CallPollStep(*static_cast<Poll*>(step)); }) {}
  void operator()() const { call_(step_); }

 private:
  void* step_;
  void (*call_)(void*);
};

// Closes the open word file and opens the one for length k, from the held
// files when it is held there (both opens do this).
void OpenWordFile(Machine& machine, SearchState& search, int k);

// Closes the open word file and opens the one for length k, record by
// record: ScanLimit becomes its record count, LastKey k spaces and
// ScanPosition the start record that the index gives for TargetLetters
// slots 1 and 2. LookupMethod is left as it is.
void OpenWordFileByRecords(Machine& machine, SearchState& search, int k);

// Reads record r of the open word file into its record buffer (the target
// draw of a game's set-up reads through this).
std::string_view ReadWordRecord(SearchState& search, int r);

// The record gathering, for a Candidate equal to the key record at
// ScanPosition.
void RecordGathering(SearchState& search);

// Calls the poll step for n passes of a scan: at once, when the step takes
// its passes counted (Passes(n)), or once for each.
template <typename Poll>
void CallPollSteps(Poll& pollStep, std::size_t n) {
  if constexpr (requires { pollStep.Passes(n); }) {
    pollStep.Passes(n);
  } else {
    for (std::size_t i = 0; i < n; ++i) CallPollStep(pollStep);
  }
}

// The parts of the record scan below.
//
// The scan over the keys of a held file, when they serve the scan for
// Candidate: from the record at ScanPosition, which lies from the first
// key's record to the end record (the record count), and a candidate of k
// lower-case letters, so that the scan ends at the end record at the latest.
struct HeldKeyScan {
  const HeldKeys* keys = nullptr;
  std::size_t from = 0;  // the first key the scan compares
  std::uint64_t candidate = 0;
};
std::optional<HeldKeyScan> HeldKeyScanFor(const SearchState& search, std::uint64_t letterBits);
// Takes the key the held scan stopped at into the search: ScanPosition at
// it, one record read for each record from each pass's first to the key it
// compared, then the gathering or LastKey.
void FinishHeldKeyScan(SearchState& search, const HeldKeyScan& scan, std::size_t stop);
// The record scan record by record, for every other file and position.
void RecordScanByRecord(SearchState& search, PollStepRef pollStep);

// The record scan, for a Candidate larger than LastKey: from ScanPosition
// over the words to the next key, comparing it with Candidate and stepping
// over the key and its first word while the key is smaller, one pass and
// one poll step for each key compared. In a held file the keys are compared
// one after the other from the held keys, the poll step told of the passes
// in runs of at most HeldKeys::kPassRun, and LastKey takes a copy only of
// the record the scan stops at.
template <typename Poll>
void RecordScan(SearchState& search, Poll& pollStep, std::uint64_t letterBits = kNoLetterBits) {
  if (const std::optional<HeldKeyScan> held = HeldKeyScanFor(search, letterBits)) {
    const std::size_t stop = held->keys->Scan(held->from, held->candidate,
                                              [&pollStep](std::size_t n) { CallPollSteps(pollStep, n); });
    FinishHeldKeyScan(search, *held, stop);
  } else {
    RecordScanByRecord(search, PollStepRef(pollStep));
  }
}

}  // namespace lexipond
