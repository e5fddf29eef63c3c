/*
 * Checks the documentation file and returns the first fault found as data. The size is judged
 * first, then record 1 by the same check that serves on its own for the count record, then the
 * text records byte by byte. The later steps rely on the earlier ones.
 */
#include "docs/documentation_check.h"

#include <cstddef>

#include "docs/documentation_file.h"
#include "machine/number_reading.h"

namespace lexipond {

namespace {

constexpr auto kRecord = static_cast<std::size_t>(kDocRecordLength);

}  // namespace

std::optional<int> CountRecordNumber(std::string_view record) { return ReadLeadingInteger(record); }

std::optional<DocFileFault> CheckCountRecord(std::string_view record, std::int64_t recordsHeld) {
  DocFileFault fault;
  fault.record = 1;
  fault.recordsHeld = recordsHeld;
  const auto count = CountRecordNumber(record);
  if (!count) {
    fault.fault = DocFault::NoCount;
    return fault;
  }
  // Set before the range checks, so both faults below report the number read.
  fault.count = *count;
  if (*count < 1) {
    fault.fault = DocFault::CountBelowOne;
    return fault;
  }
  if (*count > recordsHeld) {
    fault.fault = DocFault::CountTooLarge;
    return fault;
  }
  return std::nullopt;
}

std::optional<DocFileFault> CheckDocumentationFile(std::string_view bytes) {
  // Rounds up so that a short last record counts: 161 bytes make 3 records, the third with 1 byte.
  const auto records = static_cast<std::int64_t>((bytes.size() + kRecord - 1) / kRecord);
  DocFileFault fault;
  fault.recordsHeld = records;
  // A fresh fault already says Empty at record 1.
  if (bytes.empty()) return fault;
  if (bytes.size() % kRecord != 0) {
    fault.fault = DocFault::ShortRecord;
    fault.record = records;
    fault.shortBytes = static_cast<int>(bytes.size() % kRecord);
    return fault;
  }
  if (auto countFault = CheckCountRecord(bytes.substr(0, kRecord), records)) return countFault;
  if (const int count = CountRecordNumber(bytes.substr(0, kRecord)).value_or(0);
      count < kLeastLastTextRecord) {
    fault.fault = DocFault::TooShort;
    fault.record = 1;
    fault.count = count;
    return fault;
  }
  for (std::int64_t r = 2; r <= records; ++r) {
    const std::string_view record = bytes.substr(static_cast<std::size_t>(r - 1) * kRecord, kRecord);
    // Without a line end byte, find gives npos and the whole record is text; bytes after a line
    // end are not checked.
    const std::string_view text = record.substr(0, record.find(kLineEndByte));
    for (std::size_t i = 0; i < text.size(); ++i) {
      // Unsigned, because a byte from 128 up could otherwise be negative and pass for a control
      // code.
      const auto code = static_cast<unsigned char>(text[i]);
      if (code < 32) {
        fault.fault = DocFault::ControlCode;
        fault.record = r;
        fault.code = code;
        fault.byte = static_cast<int>(i + 1);
        fault.fullLine = text.size() == kRecord;
        return fault;
      }
    }
  }
  return std::nullopt;
}

}  // namespace lexipond
