// The record-by-record lookup: serves the search while the player is still
// playing, reading one record at a time and calling the poll step once per
// pass of its scan.
#pragma once

#include <functional>
#include <string_view>

namespace lexipond {

class Machine;
struct SearchState;

// The step the lookup calls between the passes of its scan (the game's poll
// step). It may change GameState and nothing else of the search.
using PollCallback = std::function<void()>;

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

// The record scan, for a Candidate larger than LastKey.
void RecordScan(SearchState& search, const PollCallback& pollStep);

// The record gathering, for a Candidate equal to the key record at
// ScanPosition.
void RecordGathering(SearchState& search);

}  // namespace lexipond
