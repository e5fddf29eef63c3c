/*
 * Finds a candidate's words in one forward pass over key records, each followed by its words.
 * LastKey decides whether a candidate scans on, gathers or is passed over, and the scan hands over
 * to the gathering on an equal key. Nothing steps back, so new candidates have to come in
 * ascending order.
 */
#include "analysis/record_lookup.h"

#include "analysis/whole_file_lookup.h"
#include "analysis/word_file_format.h"

namespace lexipond {

int StartRecord(const WordFile& file, char x1, char x2) {
  const IndexChoice choice = ChooseIndexEntry(file.RecordLength(), x1, x2);
  return choice.indexRecord == 0 ? kFirstDataRecord
                                 : IndexEntryValue(file.Record(choice.indexRecord), choice.entry);
}

SearchSection OpenWordFileByRecords(const WordFile& file, char x1, char x2) {
  SearchSection section;
  section.file = file;
  section.LookupMethod = Lookup::RecordByRecord;
  section.CandidateLength = file.RecordLength();
  section.ScanLimit = static_cast<int>(file.RecordCount());
  section.LastKey = BlankKey(file.RecordLength());
  section.ScanPosition = StartRecord(file, x1, x2);
  return section;
}

void LookUpCandidate(SearchSection& section, std::vector<std::string>& words, const SearchPoll& pollStep) {
  // The blank LastKey of a fresh section sorts below the letters, so the first candidate scans.
  const int order = CompareRecords(section.Candidate, section.LastKey);
  const bool wholeFile = section.LookupMethod == Lookup::WholeFile;
  if (order > 0) {
    if (wholeFile)
      WholeFileScan(section, words);
    else
      RecordScan(section, words, pollStep);
  } else if (order == 0) {
    if (wholeFile)
      WholeFileGathering(section, words);
    else
      RecordGathering(section, words);
  }
}

void RecordScan(SearchSection& section, std::vector<std::string>& words, const SearchPoll& pollStep) {
  const WordFile& file = section.file;
  for (;;) {
    if (section.ScanPosition > section.ScanLimit) return;
    std::string_view record = file.RecordOrEnd(section.ScanPosition);
    // Asked once per record compared, before the words are skipped. A false answer is only noted,
    // and this scan still runs to its end.
    if (pollStep && !pollStep()) section.PlayerDone = true;
    while (IsWordRecord(record)) record = file.RecordOrEnd(++section.ScanPosition);
    const int order = CompareRecords(record, section.Candidate);
    if (order == 0) {
      RecordGathering(section, words);
      return;
    }
    if (order > 0) {
      // ScanPosition stays on this larger key, so that a later candidate equal to it gathers from
      // here.
      section.LastKey = record;
      return;
    }
    // Over the key record and its first word, which every key record has.
    section.ScanPosition += 2;
  }
}

void RecordGathering(SearchSection& section, std::vector<std::string>& words) {
  for (;;) {
    const std::string_view record = section.file.RecordOrEnd(++section.ScanPosition);
    if (!IsWordRecord(record)) {
      // With the key at record 5 and words at 6 and 7, ScanPosition ends at 8 and LastKey is
      // record 8; the same candidate coming again is then smaller and adds no word twice.
      section.LastKey = record;
      return;
    }
    words.emplace_back(record);
  }
}

}  // namespace lexipond
