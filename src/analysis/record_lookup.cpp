#include "analysis/record_lookup.h"

#include <cstddef>
#include <cstdint>

#include "analysis/scan_bytes.h"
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
  if (const auto held = search.heldFiles.Find(k))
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

namespace {

void RecordGatheringByRecord(SearchState& search) {
  for (;;) {
    const std::string_view record = RecordOrEnd(search, ++search.ScanPosition);
    if (!IsWordRecord(record)) {
      search.LastKey.assign(record);
      return;
    }
    search.ComputerWords.emplace_back(record);
  }
}

// Whether ScanPosition lies where the held bytes serve it: from record 1 to
// the first one past the whole records (which reads as the end record, as
// do the padding's records after it).
bool HeldPosition(const SearchState& search) {
  return search.ScanPosition >= 1 && search.ScanPosition <= search.wordFile.WholeRecords() + 1;
}

}  // namespace

// Record by record through Record(), as the scan is described, for a file
// that is not sound and for the positions and candidates the held scan does
// not serve.
void RecordScanByRecord(SearchState& search, PollStepRef pollStep) {
  for (;;) {
    if (search.ScanPosition > search.ScanLimit) return;
    pollStep();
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

// In a sound file every pass of the scan ends at the next key record, since
// the record after a key is always a word: the passes compare, one after
// the other, every key from ScanPosition on, and the held scan does the
// same by stepping over every record and stopping at the first that is not
// below the candidate (no word record ever is).
std::optional<HeldRecordScan> HeldRecordScanFor(const SearchState& search) {
  const WordFile& file = search.wordFile;
  const int k = file.RecordLength();
  const std::string_view candidate = search.Candidate;
  if (!file.IsSound() || static_cast<int>(candidate.size()) != k || k > 16 ||
      static_cast<unsigned char>(candidate.front()) < kFirstNonWordByte)
    return std::nullopt;
  const std::int64_t records = file.WholeRecords();
  if (search.ScanPosition < 1 || search.ScanPosition > search.ScanLimit || search.ScanLimit != records)
    return std::nullopt;
  const char* base = file.Bytes().data();
  const std::ptrdiff_t step = k;
  const std::string_view last(base + (records - 1) * step, static_cast<size_t>(k));
  if (CompareRecords(last, candidate) < 0) return std::nullopt;
  return HeldRecordScan{base + static_cast<std::ptrdiff_t>(search.ScanPosition - 1) * step, step,
                        ScanKeyOf(candidate)};
}

void FinishHeldRecordScan(SearchState& search, const ScanStop& stop) {
  WordFile& file = search.wordFile;
  const int k = file.RecordLength();
  const int from = search.ScanPosition;
  search.ScanPosition = static_cast<int>((stop.record - file.Bytes().data()) / k) + 1;
  // Each pass reads from its first record to the key it compares; the
  // record after each key passed is stepped over unread.
  file.CountRecordReads(search.ScanPosition - from + 1 - (stop.keys - 1));
  if (stop.order == 0)
    RecordGathering(search);
  else
    search.LastKey.assign(stop.record, static_cast<size_t>(k));
}

void RecordGathering(SearchState& search) {
  WordFile& file = search.wordFile;
  if (!HeldPosition(search)) {
    RecordGatheringByRecord(search);
    return;
  }
  const int k = file.RecordLength();
  const char* record = file.Bytes().data() + static_cast<std::ptrdiff_t>(search.ScanPosition - 1) * k;
  for (;;) {
    record += k;
    ++search.ScanPosition;
    file.CountRecordReads(1);
    if (static_cast<unsigned char>(*record) >= kFirstNonWordByte) {
      search.LastKey.assign(record, static_cast<size_t>(k));
      return;
    }
    search.ComputerWords.emplace_back(record, static_cast<size_t>(k));
  }
}

}  // namespace lexipond
