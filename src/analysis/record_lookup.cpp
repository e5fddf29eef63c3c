#include "analysis/record_lookup.h"

#include <cstddef>
#include <cstdint>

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
    search.wordFile.OpenHeld(machine.failures, k, *held, search.heldFiles.KeysOf(k));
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
// the other, every key from ScanPosition on, which the held keys hold in
// their order.
std::optional<HeldKeyScan> HeldKeyScanFor(const SearchState& search, std::uint64_t letterBits) {
  const WordFile& file = search.wordFile;
  const HeldKeys* keys = file.Keys();
  if (keys == nullptr || static_cast<int>(search.Candidate.size()) != file.RecordLength())
    return std::nullopt;
  if (search.ScanPosition < kFirstDataRecord || search.ScanPosition > search.ScanLimit ||
      search.ScanLimit != keys->Records())
    return std::nullopt;
  const std::optional<std::uint64_t> candidate = keys->NumberOf(search.Candidate, letterBits);
  if (!candidate) return std::nullopt;
  return HeldKeyScan{keys, file.HeldKeyFrom(search.ScanPosition), *candidate};
}

void FinishHeldKeyScan(SearchState& search, const HeldKeyScan& scan, std::size_t stop) {
  WordFile& file = search.wordFile;
  const HeldKeys& keys = *scan.keys;
  const std::int64_t from = search.ScanPosition;
  const std::int64_t at = keys.Record(stop);
  const auto passes = static_cast<std::int64_t>(stop - scan.from) + 1;
  search.ScanPosition = static_cast<int>(at);
  // Each pass reads from its first record to the key it compares; the
  // record after each key passed is stepped over unread.
  file.CountRecordReads(at - from + 1 - (passes - 1));
  if (keys.Matches(stop, scan.candidate)) {
    // The gathering ends at the next key.
    file.NoteHeldKey(keys.Record(stop + 1), stop + 1);
    RecordGathering(search);
  } else {
    file.NoteHeldKey(at, stop);
    keys.CopyKey(stop, file.Bytes(), search.LastKey);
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
      AssignKey(search.LastKey, record, static_cast<size_t>(k));
      return;
    }
    search.ComputerWords.emplace_back(record, static_cast<size_t>(k));
  }
}

}  // namespace lexipond
