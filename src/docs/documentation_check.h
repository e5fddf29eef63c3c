// The one checker of the documentation file's format, used by the game when
// it opens the file (the count record) and by lexipond-manual (every
// record): it returns the first fault as data, and each phrases its own
// message from it.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace lexipond {

enum class DocFault {
  Empty,          // the file holds no byte
  ShortRecord,    // the last record is shorter than 80 bytes
  NoCount,        // record 1 does not begin with a number
  CountBelowOne,  // record 1 begins with a number below 1
  CountTooLarge,  // record 1 counts more records than the file holds
  TooShort,       // record 1 counts fewer than the 25 records of a manual
  ControlCode,    // a line holds a control code
};

struct DocFileFault {
  DocFault fault = DocFault::Empty;
  std::int64_t record = 1;       // the record at fault, from 1
  int count = 0;                 // the count record's number (CountBelowOne, CountTooLarge, TooShort)
  std::int64_t recordsHeld = 0;  // the records the file holds, a short last one included
  int shortBytes = 0;            // the short record's bytes (ShortRecord)
  int code = 0;                  // the control code (ControlCode)
  int byte = 0;                  // its place in the record, from 1 (ControlCode)
  bool fullLine = false;         // its line has no line end byte (ControlCode)

  friend bool operator==(const DocFileFault&, const DocFileFault&) = default;
};

// The number a count record begins with, read as the program reads every
// number (leading spaces, a sign, a fraction, an exponent) and rounded to
// the nearest integer with halves away from zero. Nothing when the record
// does not begin with a number or the number lies outside -32768..32767.
std::optional<int> CountRecordNumber(std::string_view record);

// Record 1 against the records the file holds: nothing when it begins with
// a number from 1 to `recordsHeld`.
[[nodiscard]] std::optional<DocFileFault> CheckCountRecord(std::string_view record, std::int64_t recordsHeld);

// The least last text record of a manual: its first page shows records 2
// to 25, and its last page position (the last text record - 24) is 1 or more.
inline constexpr int kLeastLastTextRecord = 25;

// The whole file: its length, the count record (kLeastLastTextRecord at
// least), and every line free of control codes. Nothing when the file keeps
// its format.
[[nodiscard]] std::optional<DocFileFault> CheckDocumentationFile(std::string_view bytes);

}  // namespace lexipond
