#include "analysis/whole_file_lookup.h"

#include <algorithm>
#include <cstdint>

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

// The k bytes at ScanPosition (the caller has checked RecordInFile).
std::string_view BytesAtScan(const SearchState& search) {
  return search.wordFile.LoadedChunk().substr(static_cast<size_t>(search.ScanPosition - 1),
                                              static_cast<size_t>(search.wordFile.RecordLength()));
}

// Sets LastKey to the record at ScanPosition; a position past the file's
// data counts as the end record, so that a file lacking one stops the scan.
void TakeRecord(SearchState& search) {
  if (RecordInFile(search))
    search.LastKey.assign(BytesAtScan(search));
  else
    search.LastKey.assign(EndRecordView(search.wordFile.RecordLength()));
}

// From ScanPosition on, passes over word records and sets LastKey to the
// first record that is not one (the end of the file's data counts as the end
// record). The same as advancing by k record by record, with the first bytes
// tested in place.
void PassOverWords(SearchState& search) {
  const int k = search.wordFile.RecordLength();
  for (;;) {
    const char* chunk = search.wordFile.LoadedChunk().data();
    const int last = search.ScanLimit - k + 1;  // the last position of a whole record
    int position = search.ScanPosition;
    while (position <= last && static_cast<unsigned char>(chunk[position - 1]) < kFirstNonWordByte)
      position += k;
    search.ScanPosition = position;
    if (position >= 1 && position <= last) {
      search.LastKey.assign(chunk + position - 1, static_cast<size_t>(k));
      return;
    }
    if (position <= kFileChunkBytes) break;  // the end of the file's data
    LoadScanChunk(search, search.LoadedChunk + 1);
    search.ScanPosition -= kFileChunkBytes;
  }
  search.LastKey.assign(EndRecordView(k));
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

void AdvanceScan(SearchState& search, int n) {
  search.ScanPosition += n;
  if (search.ScanPosition > kFileChunkBytes) {
    LoadScanChunk(search, search.LoadedChunk + 1);
    search.ScanPosition -= kFileChunkBytes;
  }
}

// The keys are compared where they stand in the chunk; LastKey takes a copy
// only of the key the scan stops at (or, when the scan moves into the next
// chunk, of the last key it passed, whose bytes the load replaces). The
// effect on the search's state is that of passing over the word records,
// taking each key record into LastKey and comparing it, record by record.
void WholeFileScan(SearchState& search) {
  const int k = search.wordFile.RecordLength();
  const auto length = static_cast<size_t>(k);
  const std::string_view candidate = search.Candidate;
  for (;;) {
    if (!RecordInFile(search)) return;
    const char* chunk = search.wordFile.LoadedChunk().data();
    const int last = search.ScanLimit - k + 1;  // the last position of a whole record
    int position = search.ScanPosition;
    int passedKey = 0;  // the position of the last key passed in this chunk
    for (;;) {
      while (position <= last && static_cast<unsigned char>(chunk[position - 1]) < kFirstNonWordByte)
        position += k;
      if (position > last) break;
      const std::string_view key(chunk + position - 1, length);
      const int order = CompareRecords(key, candidate);
      if (order >= 0) {
        search.ScanPosition = position;
        search.LastKey.assign(key);
        if (order == 0) WholeFileGathering(search);
        return;
      }
      passedKey = position;
      position += 2 * k;  // over the key record and its first word
    }
    // Past the chunk's last whole record: right after the move over a key
    // and its first word, or while passing over words.
    const bool afterKeyMove = passedKey != 0 && position == passedKey + 2 * k;
    if (passedKey != 0) search.LastKey.assign(chunk + passedKey - 1, length);
    search.ScanPosition = position;
    if (position <= kFileChunkBytes) {
      // The end of the file's data: passing over words meets it as the end
      // record; the move over a key leaves that key in LastKey.
      if (!afterKeyMove) search.LastKey.assign(EndRecordView(k));
      return;
    }
    LoadScanChunk(search, search.LoadedChunk + 1);
    search.ScanPosition -= kFileChunkBytes;
    if (afterKeyMove) continue;
    // Passing over words crossed the chunk: go on passing over them there.
    PassOverWords(search);
    const int order = CompareRecords(search.LastKey, candidate);
    if (order < 0) {
      AdvanceScan(search, 2 * k);
      continue;
    }
    if (order == 0) WholeFileGathering(search);
    return;
  }
}

void WholeFileGathering(SearchState& search) {
  for (;;) {
    AdvanceScan(search, search.wordFile.RecordLength());
    TakeRecord(search);
    if (!IsWordRecord(search.LastKey)) return;
    search.ComputerWords.push_back(search.LastKey);
  }
}

}  // namespace lexipond
