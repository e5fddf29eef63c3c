#include "analysis/record_lookup.h"

#include "analysis/whole_file_lookup.h"
#include "analysis/word_file_format.h"
#include "shell/program.h"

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

std::pair<char, char> SmallestTargetLetters(const GameData& game) {
  const auto letter = [&](int slot) {
    const std::string& text = game.TargetLetters[static_cast<size_t>(slot)];
    return text.empty() ? 'a' : text.front();
  };
  return {letter(1), letter(2)};
}

void OpenWordFileByRecords(Program& program, int k) {
  SearchState& search = program.search;
  search.wordFile.Open(program.machine.dataFiles, program.machine.failures, k);
  search.ScanLimit = static_cast<int>(WordFileRecordCount(search.wordFile.LengthInBytes(), k));
  search.LastKey.assign(static_cast<size_t>(k), ' ');
  const auto [x1, x2] = SmallestTargetLetters(program.game);
  const IndexChoice choice = ChooseIndexEntry(k, x1, x2);
  search.ScanPosition =
      choice.indexRecord == 0
          ? kFirstDataRecord
          : IndexEntryValue(search.wordFile.Record(choice.indexRecord), choice.entry);
}

std::string_view ReadWordRecord(Program& program, int r) { return program.search.wordFile.Read(r); }

void LookUpCandidate(Program& program, const PollCallback& pollStep) {
  SearchState& search = program.search;
  const int order = CompareRecords(search.Candidate, search.LastKey);
  const bool wholeFile = search.LookupMethod == Lookup::WholeFile;
  if (order > 0) {
    if (wholeFile) WholeFileScan(program);
    else RecordScan(program, pollStep);
  } else if (order == 0) {
    if (wholeFile) WholeFileGathering(program);
    else RecordGathering(program);
  }
}

void RecordScan(Program& program, const PollCallback& pollStep) {
  SearchState& search = program.search;
  for (;;) {
    if (search.ScanPosition > search.ScanLimit) return;
    if (pollStep) pollStep(program);
    int position = search.ScanPosition;
    std::string_view record = RecordOrEnd(search, position);
    while (IsWordRecord(record)) record = RecordOrEnd(search, ++position);
    search.ScanPosition = position;
    const int order = CompareRecords(record, search.Candidate);
    if (order == 0) {
      RecordGathering(program);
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

void RecordGathering(Program& program) {
  SearchState& search = program.search;
  for (;;) {
    const std::string_view record = RecordOrEnd(search, ++search.ScanPosition);
    if (!IsWordRecord(record)) {
      search.LastKey.assign(record);
      return;
    }
    program.game.ComputerWords.emplace_back(record);
  }
}

void CloseWordFile(Program& program) { program.search.wordFile.Close(); }

}  // namespace lexipond
