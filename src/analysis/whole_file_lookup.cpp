#include "analysis/whole_file_lookup.h"

#include <cstdint>

#include "analysis/record_lookup.h"
#include "analysis/word_file_format.h"

namespace lexipond {

namespace {

// The bytes of the file's whole records: a short last record is no record
// of the data.
std::int64_t WholeRecordBytes(const WordFile& file) {
  const int k = file.RecordLength();
  return k > 0 ? static_cast<std::int64_t>(file.Bytes().size()) / k * k : 0;
}

}  // namespace

SearchSection OpenWholeWordFile(const WordFile& file, char x1, char x2) {
  const int k = file.RecordLength();
  SearchSection section;
  section.file = file;
  section.LookupMethod = Lookup::WholeFile;
  section.CandidateLength = k;
  section.ScanLimit = static_cast<int>(file.Bytes().size());
  section.LastKey = BlankKey(k);
  const int start = StartRecord(file, x1, x2);
  // An index entry no well-formed file holds: nothing of this file is read.
  section.ScanPosition = start < 1 ? section.ScanLimit + 1 : (start - 1) * k + 1;
  return section;
}

// The scan compares the records where they stand in the held file; LastKey
// refers to the record the scan stops at, or to the last key it passed when
// it runs out of the file's data. The effect on the section is that of
// taking each record into LastKey and comparing it, record by record.
void WholeFileScan(SearchSection& section, std::vector<std::string>& words) {
  const WordFile& file = section.file;
  const int k = file.RecordLength();
  // Whether the whole record at ScanPosition belongs to the file.
  if (section.ScanPosition < 1 || section.ScanPosition + k - 1 > section.ScanLimit) return;
  const std::int64_t inFile = WholeRecordBytes(file);
  std::int64_t offset = section.ScanPosition - 1;
  std::string_view record;
  std::string_view passedKey;
  int order = -1;
  while (offset < inFile) {
    record = file.RecordAtOffsetOrEnd(offset);
    while (IsWordRecord(record)) record = file.RecordAtOffsetOrEnd(offset += k);
    order = CompareRecords(record, section.Candidate);
    if (order >= 0) break;
    passedKey = record;
    offset += std::int64_t{2} * k;  // over the key record and its first word
  }
  if (order >= 0)
    section.LastKey = record;
  else if (!passedKey.empty())
    section.LastKey = passedKey;
  section.ScanPosition = static_cast<int>(offset) + 1;
  if (order == 0) WholeFileGathering(section, words);
}

void WholeFileGathering(SearchSection& section, std::vector<std::string>& words) {
  const WordFile& file = section.file;
  const int k = file.RecordLength();
  std::int64_t offset = section.ScanPosition - 1;
  if (offset < 0) offset = WholeRecordBytes(file);  // a position before the file's data
  for (;;) {
    offset += k;
    const std::string_view record = file.RecordAtOffsetOrEnd(offset);
    if (!IsWordRecord(record)) {
      section.LastKey = record;
      break;
    }
    words.emplace_back(record);
  }
  section.ScanPosition = static_cast<int>(offset) + 1;
}

}  // namespace lexipond
