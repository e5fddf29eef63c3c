/*
 * Finds the manual's file, opens it, checks record 1 and hands out its 80-byte records by number.
 * Open returns at the first trouble it meets, with path, count and size kept as far as they were
 * found, so that a message can name them. A read by number also sets where reading in turn goes
 * on.
 */
#include "docs/documentation_file.h"

#include "docs/documentation_check.h"

namespace lexipond {

DocRecord::DocRecord(std::string_view bytes) : bytes_(bytes.substr(0, kDocRecordLength)) {
  bytes_.resize(kDocRecordLength, '\0');
}

bool DocRecord::IsBlank() const {
  return bytes_.back() == kLineEndByte && bytes_.find_first_not_of(' ') == kDocRecordLength - 1;
}

std::string DocRecord::Text() const {
  std::string text = bytes_.substr(0, bytes_.find(kLineEndByte));
  for (char& ch : text) {
    // Without the cast, characters above 127 would be negative where char is signed, and would
    // turn into spaces.
    if (static_cast<unsigned char>(ch) < 32) ch = ' ';
  }
  return text;
}

DocFileTrouble DocumentationFile::Open(const DataFiles& dataFiles, Failures& failures) {
  Close();
  lastTextRecord_ = 0;
  recordsHeld_ = 0;
  nextRecord_ = 1;
  const auto found = dataFiles.Find(kDocumentationFileName);
  if (!found) {
    path_ = kDocumentationFileName;
    return DocFileTrouble::Missing;
  }
  path_ = *found;
  // A file that is there but cannot be opened (no right to read it, no
  // descriptor left) is told like a damaged one, not taken as the end.
  bool unreadable = false;
  {
    const ScopedFailureTaker taker(failures, [&unreadable](Failure) {
      unreadable = true;
      return true;
    });
    file_ = RecordFile::OpenExisting(path_, kDocRecordLength, failures);
  }
  if (unreadable || !file_.IsOpen()) {
    file_.Close();
    return DocFileTrouble::Unreadable;
  }
  // Rounded up, so a short last record counts: 161 bytes give 240 / 80 = 3 records.
  recordsHeld_ = (file_.LengthInBytes() + kDocRecordLength - 1) / kDocRecordLength;
  // This also leaves the next record at 2, the first line of text.
  const DocRecord countRecord = Read(1);
  if (const auto fault = CheckCountRecord(countRecord.Bytes(), recordsHeld_)) {
    if (fault->fault != DocFault::CountTooLarge) return DocFileTrouble::NoCount;
    lastTextRecord_ = fault->count;
    return DocFileTrouble::CountTooLarge;
  }
  lastTextRecord_ = CountRecordNumber(countRecord.Bytes()).value_or(0);
  return DocFileTrouble::None;
}

void DocumentationFile::Close() { file_.Close(); }

DocRecord DocumentationFile::Read(int record) {
  nextRecord_ = record + 1;
  if (!file_.IsOpen()) return DocRecord();
  return DocRecord(file_.Read(record));
}

}  // namespace lexipond
