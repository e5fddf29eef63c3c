// The record-by-record lookup: serves the search while the player is still
// playing, reading one record at a time and calling the poll step once per
// pass of its scan. It also holds the lookup entry that the search driver
// calls for every candidate, for both lookups.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "analysis/search_state.h"

namespace lexipond {

// Where a lookup in `file` starts for a target whose two smallest letters
// are x1 and x2: record 3 when both are a, else the index entry they choose.
int StartRecord(const WordFile& file, char x1, char x2);

// Opens a section over `file` record by record: ScanLimit becomes its record
// count, LastKey k spaces and ScanPosition the start record for the
// target's two smallest letters x1 and x2.
SearchSection OpenWordFileByRecords(const WordFile& file, char x1, char x2);

// Looks up the section's Candidate with the lookup that serves it: scans for
// it when it is larger than LastKey, gathers its words at once when it
// equals LastKey, and dismisses it when smaller. The words found are
// appended to `words`. The record scan calls pollStep once per pass and
// notes when it answers that the player has ended the game.
void LookUpCandidate(SearchSection& section, std::vector<std::string>& words, const SearchPoll& pollStep);

// The record scan, for a Candidate larger than LastKey, and the record
// gathering, for a Candidate equal to the key record at ScanPosition.
void RecordScan(SearchSection& section, std::vector<std::string>& words, const SearchPoll& pollStep);
void RecordGathering(SearchSection& section, std::vector<std::string>& words);

}  // namespace lexipond
