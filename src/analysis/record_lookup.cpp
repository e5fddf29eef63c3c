#include "analysis/record_lookup.h"

#include "analysis/search_state.h"
#include "analysis/word_file_format.h"
#include "machine/machine.h"

namespace lexipond {

namespace {

// Record r of the open file; any position outside the file's whole records
// reads as the end record, so a file that lacks one, ends in a short record
// or ends in a key record without words still stops every scan.
inline std::string_view RecordOrEnd(SearchState& search, int r) {
  const std::string_view record = search.wordFile.Record(r);
  return record.empty() ? EndRecordView(search.wordFile.RecordLength()) : record;
}

}  // namespace

void OpenWordFile(Machine& machine, SearchState& search, int k) {
  if (const std::string* held = search.heldFiles.Find(k))
    search.wordFile.OpenHeld(machine.failures, k, *held);
  else
    search.wordFile.Open(machine.dataFiles, machine.failures, k);
}

void OpenWordFileByRecords(Machine& machine, SearchState& search, int k) {
  OpenWordFile(machine, search, k);
  search.ScanLimit = static_cast<int>(search.wordFile.RecordCount());
  search.LastKey.assign(static_cast<size_t>(k), ' ');
  const auto [x1, x2] = SmallestTargetLetters(search);
  const IndexChoice choice = ChooseIndexEntry(k, x1, x2);
  search.ScanPosition = choice.indexRecord == 0
                            ? kFirstDataRecord
                            : IndexEntryValue(search.wordFile.Record(choice.indexRecord), choice.entry);
}

std::string_view ReadWordRecord(SearchState& search, int r) { return search.wordFile.Read(r); }

void RecordScan(SearchState& search, const PollCallback& pollStep) {
  for (;;) {
    if (search.ScanPosition > search.ScanLimit) return;
    if (pollStep) pollStep();
    int position = search.ScanPosition;
    std::string_view record = RecordOrEnd(search, position);
    while (IsWordRecord(record)) record = RecordOrEnd(search, ++position);
    search.ScanPosition = position;
    const int order = CompareRecords(record, search.Candidate);
    if (order == 0) {
      RecordGathering(search);
      return;
    }
    if (order > 0) {
      search.LastKey.assign(record);
      return;
    }
    // Over the key record and its first word, which every key record has.
    search.ScanPosition += 2;
  }
}

void RecordGathering(SearchState& search) {
  for (;;) {
    const std::string_view record = RecordOrEnd(search, ++search.ScanPosition);
    if (!IsWordRecord(record)) {
      search.LastKey.assign(record);
      return;
    }
    search.ComputerWords.emplace_back(record);
  }
}

}  // namespace lexipond
