// The record-by-record lookup: serves the search while the player is still
// playing, reading one record at a time and calling the poll step once per
// pass of its scan. Also the lookup entry for every candidate, which hands
// the work to the whole-file lookup once that serves the open file.
#pragma once

#include <functional>
#include <string_view>
#include <utility>

namespace lexipond {

class Machine;
struct SearchState;

// The step the lookup calls between the passes of its scan (the game's poll
// step). It may change GameState and nothing else of the search.
using PollCallback = std::function<void()>;

// TargetLetters slots 1 and 2, the target's two smallest letters; a slot
// not yet filled counts as "a".
std::pair<char, char> SmallestTargetLetters(const SearchState& search);

// Closes the open word file and opens the one for length k, record by
// record: ScanLimit becomes its record count, LastKey k spaces and
// ScanPosition the start record that the index gives for TargetLetters
// slots 1 and 2. LookupMethod is left as it is.
void OpenWordFileByRecords(Machine& machine, SearchState& search, int k);

// Reads record r of the open word file into its record buffer (the target
// draw of a game's set-up reads through this).
std::string_view ReadWordRecord(SearchState& search, int r);

// Looks up Candidate: scans for it when it is larger than LastKey, gathers
// its words at once when it equals LastKey, and dismisses it when smaller.
// The words found are appended to ComputerWords.
void LookUpCandidate(SearchState& search, const PollCallback& pollStep);

// The record scan, for a Candidate larger than LastKey.
void RecordScan(SearchState& search, const PollCallback& pollStep);

// The record gathering, for a Candidate equal to the key record at
// ScanPosition.
void RecordGathering(SearchState& search);

// Closes the open word file.
void CloseWordFile(SearchState& search);

}  // namespace lexipond
