// The whole-file lookup: serves the search once the player has ended the
// game. The word file is held whole in memory and scanned there, from one
// record to the next; the poll step is never called. It finds the same words
// in the same order as the record-by-record lookup.
#pragma once

#include <string>
#include <vector>

#include "analysis/search_state.h"

namespace lexipond {

// Opens a section over `file` for the whole-file lookup: ScanLimit becomes
// the file's length in bytes, LastKey k spaces, and ScanPosition the
// position of the start record that the index records give for the target's
// two smallest letters x1 and x2.
SearchSection OpenWholeWordFile(const WordFile& file, char x1, char x2);

// The whole-file scan, for a Candidate larger than LastKey, and the
// whole-file gathering, for a Candidate equal to the key record at
// ScanPosition.
void WholeFileScan(SearchSection& section, std::vector<std::string>& words);
void WholeFileGathering(SearchSection& section, std::vector<std::string>& words);

}  // namespace lexipond
