// The whole-file lookup: serves the search once the player has ended the
// game. The word file is read in chunks of 32,760 bytes, one held at a
// time, and scanned in memory; the poll step is never called. It finds the
// same words in the same order as the record-by-record lookup.
//
// A word file may be larger than two chunks: the scan moves on chunk by
// chunk, loading each at most once per pass.
#pragma once

#include <cstdint>

#include "analysis/held_keys.h"

namespace lexipond {

class Machine;
struct SearchState;

// Closes the open word file and opens the one for length k for the
// whole-file lookup: loads chunk 1, sets LastKey to k spaces and
// LookupMethod to whole-file, finds the start record from the index records
// at the head of chunk 1 and puts ScanPosition there, loading the chunk that
// holds it.
void OpenWholeWordFile(Machine& machine, SearchState& search, int k);

// The whole-file scan, for a Candidate larger than LastKey; letterBits as
// for the record scan (analysis/record_lookup.h).
void WholeFileScan(SearchState& search, std::uint64_t letterBits = kNoLetterBits);

// The whole-file gathering, for a Candidate equal to the key record at
// ScanPosition.
void WholeFileGathering(SearchState& search);

}  // namespace lexipond
