#include "analysis/whole_file_lookup.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "analysis/held_keys.h"
#include "analysis/record_lookup.h"
#include "analysis/search_state.h"
#include "analysis/word_file_format.h"
#include "machine/machine.h"

namespace lexipond {

namespace {

void LoadScanChunk(SearchState& search, int c) {
  search.LoadedChunk = c;
  search.wordFile.LoadChunk(c);
  const std::int64_t rest =
      search.wordFile.LengthInBytes() - static_cast<std::int64_t>(c - 1) * kFileChunkBytes;
  search.ScanLimit = static_cast<int>(std::clamp<std::int64_t>(rest, 0, kFileChunkBytes));
}

// Whether the whole record at ScanPosition belongs to the file.
bool RecordInFile(const SearchState& search) {
  return search.ScanPosition >= 1 &&
         search.ScanPosition + search.wordFile.RecordLength() - 1 <= search.ScanLimit;
}

}  // namespace

void OpenWholeWordFile(Machine& machine, SearchState& search, int k) {
  OpenWordFile(machine, search, k);
  LoadScanChunk(search, 1);
  search.LastKey.assign(static_cast<size_t>(k), ' ');
  search.LookupMethod = Lookup::WholeFile;

  const auto [x1, x2] = SmallestTargetLetters(search);
  const IndexChoice choice = ChooseIndexEntry(k, x1, x2);
  int start = kFirstDataRecord;
  if (choice.indexRecord != 0) {
    const std::string_view head = search.wordFile.LoadedChunk();
    const size_t from = static_cast<size_t>(choice.indexRecord - 1) * static_cast<size_t>(k);
    const std::string_view index =
        from < head.size() ? head.substr(from, static_cast<size_t>(k)) : std::string_view();
    start = IndexEntryValue(index, choice.entry);
  }
  if (start < 1) {
    // An index entry no well-formed file holds: nothing of this file is read.
    search.ScanPosition = search.ScanLimit + 1;
    return;
  }
  const std::int64_t position = static_cast<std::int64_t>(start - 1) * k + 1;
  const auto chunk = static_cast<int>((position - 1) / kFileChunkBytes) + 1;
  if (chunk != 1) LoadScanChunk(search, chunk);
  search.ScanPosition = static_cast<int>(position - static_cast<std::int64_t>(chunk - 1) * kFileChunkBytes);
}

namespace {

// Where ScanPosition stands in the file: the offset of the record's first
// byte from the file's start.
std::int64_t FileOffset(const SearchState& search) {
  return static_cast<std::int64_t>(search.LoadedChunk - 1) * kFileChunkBytes + search.ScanPosition - 1;
}

// Moves ScanPosition forward to the record at `offset`, loading each chunk
// on the way as Advance does when the position passes a chunk's end.
void AdvanceTo(SearchState& search, std::int64_t offset) {
  while (offset >= static_cast<std::int64_t>(search.LoadedChunk) * kFileChunkBytes)
    LoadScanChunk(search, search.LoadedChunk + 1);
  search.ScanPosition =
      static_cast<int>(offset - static_cast<std::int64_t>(search.LoadedChunk - 1) * kFileChunkBytes) + 1;
}

}  // namespace

// The file is held whole, so the scan and the gathering run over it from
// one record to the next without looking at chunks, and the chunks they
// pass are loaded (counted) as the scan's position crosses into them. The
// keys are compared where they stand; LastKey takes a copy only of the
// record the scan stops at, or of the last key it passed when it runs out
// of the file's data. The effect on the search's state is that of passing
// over the word records, taking each record into LastKey and comparing it,
// record by record.
//
// In a sound file the scan compares, one after the other, every key from
// ScanPosition on (the record after a key is always a word), and stops at
// the end record at the latest: the held keys hold them in their order, and
// since they ascend and the scan counts neither passes nor reads, it steps
// over each run of keys whose last one is below the candidate at once.
void WholeFileScan(SearchState& search, std::uint64_t letterBits) {
  if (!RecordInFile(search)) return;
  const WordFile& file = search.wordFile;
  const int k = file.RecordLength();
  const char* base = file.Bytes().data();
  // The records in the file (whole records, so a record that starts before
  // the end lies in it); the ones after it read as end records.
  const char* end = base + file.Bytes().size();
  const std::string_view candidate = search.Candidate;
  const std::ptrdiff_t step = k;
  const std::int64_t offset = FileOffset(search);
  const char* record = base + offset;
  if (const HeldKeys* keys = file.Keys(); keys != nullptr && static_cast<int>(candidate.size()) == k) {
    // The record at the position: most often the held key the last scan
    // noted, found without a division.
    std::int64_t r = file.NotedRecord();
    if ((r - 1) * k != offset) r = offset % k == 0 ? offset / k + 1 : 0;
    const std::optional<std::uint64_t> number = keys->NumberOf(candidate, letterBits);
    if (number && r >= kFirstDataRecord && r <= keys->Records()) {
      const std::size_t stop = keys->Find(search.wordFile.HeldKeyFrom(r), *number);
      const std::int64_t at = keys->Record(stop);
      AdvanceTo(search, (at - 1) * k);
      if (keys->Matches(stop, *number)) {
        // The gathering ends at the next key, and takes it into LastKey.
        search.wordFile.NoteHeldKey(keys->Record(stop + 1), stop + 1);
        WholeFileGathering(search);
      } else {
        search.wordFile.NoteHeldKey(at, stop);
        keys->CopyKey(stop, file.Bytes(), search.LastKey);
      }
      return;
    }
  }
  const char* passedKey = nullptr;
  int order = -1;
  while (record < end) {
    while (IsWordRecord(std::string_view(record, static_cast<size_t>(k)))) record += step;
    order = CompareRecords(std::string_view(record, static_cast<size_t>(k)), candidate);
    if (order >= 0) break;
    passedKey = record;
    record += 2 * step;  // over the key record and its first word
  }
  if (order >= 0)
    search.LastKey.assign(record, static_cast<size_t>(k));
  else if (passedKey != nullptr)
    search.LastKey.assign(passedKey, static_cast<size_t>(k));
  AdvanceTo(search, record - base);
  if (order == 0) WholeFileGathering(search);
}

void WholeFileGathering(SearchState& search) {
  const int k = search.wordFile.RecordLength();
  const char* base = search.wordFile.Bytes().data();
  const auto inFile = static_cast<std::int64_t>(search.wordFile.Bytes().size());
  std::int64_t offset = FileOffset(search);
  if (offset < 0) offset = inFile;  // a position before the file's data
  for (;;) {
    offset += k;
    // Past the file's data, the padding reads as end records.
    const char* record = offset < inFile ? base + offset : EndRecordView(k).data();
    if (static_cast<unsigned char>(*record) >= kFirstNonWordByte) {
      AssignKey(search.LastKey, record, static_cast<size_t>(k));
      break;
    }
    search.ComputerWords.emplace_back(record, static_cast<size_t>(k));
  }
  AdvanceTo(search, offset);
}

}  // namespace lexipond
