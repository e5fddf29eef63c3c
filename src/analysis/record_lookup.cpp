#include "analysis/record_lookup.h"

#include <algorithm>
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

// The record scan and the gathering record by record, through Record(),
// for the positions the fast ones below do not serve (before record 1, or
// a candidate that is not k letters long).
void RecordScanByRecord(SearchState& search, const PollCallback& pollStep) {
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

// The records are examined where they are held: the first bytes of the
// words passed over, and each key compared with the candidate as two
// numbers. Every record examined is counted as read, one poll step is made
// per pass, and LastKey takes a copy only of the record the scan stops at.
void RecordScan(SearchState& search, const PollCallback& pollStep) {
  WordFile& file = search.wordFile;
  const int k = file.RecordLength();
  if (!HeldPosition(search) || static_cast<int>(search.Candidate.size()) != k) {
    RecordScanByRecord(search, pollStep);
    return;
  }
  const char* base = file.Bytes().data();
  const KeyBits candidate = KeyBitsOf(search.Candidate);
  // The positions the held bytes serve: up to one past the whole records
  // (the record count is at most that, but for a file longer than is held).
  const int served = static_cast<int>(std::min<std::int64_t>(search.ScanLimit, file.WholeRecords() + 1));
  const char* record = base + static_cast<std::ptrdiff_t>(search.ScanPosition - 1) * k;
  const std::ptrdiff_t step = k;
  const char* end = base + std::max(served, 0) * step;
  std::int64_t reads = 0;
  const bool polls = static_cast<bool>(pollStep);
  int order = -1;
  while (record < end) {
    if (polls) pollStep();
    const int words = WordRun(record, k);
    record += words * step;
    reads += words + 1;
    order = CompareKeyBits(KeyBitsAt(record, k), candidate);
    if (order >= 0) break;
    // Over the key record and its first word, which every key record has.
    record += 2 * step;
  }
  search.ScanPosition = static_cast<int>((record - base) / step) + 1;
  file.CountRecordReads(reads);
  if (order == 0) {
    RecordGathering(search);
  } else if (order > 0) {
    search.LastKey.assign(record, static_cast<size_t>(k));
  } else if (search.ScanPosition <= search.ScanLimit) {
    // Past the held records, still within the record count: the rest is
    // read record by record.
    RecordScanByRecord(search, pollStep);
  }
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
