// A word file as the lookups and the target draw read it: the bytes of the
// file held in memory (HeldWordFiles) and its record length, read in place.
// A word file is small, so it is read whole once, when a game checks it,
// and every open of that game reads the bytes held.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "machine/failures.h"
#include "machine/files/data_files.h"

namespace lexipond {

// The bytes of word file &k, read whole through a fixed-record file with
// records of 32,760 bytes, or nothing when it cannot be opened or read
// (reported to the failure taker in force: a missing file is "File not
// found" with its name). At most kLargestHeldWordFile bytes are read.
[[nodiscard]] std::optional<std::string> ReadWordFileBytes(const DataFiles& dataFiles, Failures& failures,
                                                           int k);

// More than any word file may hold (32,767 records of 11 bytes) and a
// little slack; a longer file is read only this far.
inline constexpr std::int64_t kLargestHeldWordFile = std::int64_t{32} * 32760;

// A view of a word file's bytes with records of k bytes, numbered from 1.
// It refers to bytes held elsewhere and lives no longer than one search or
// one draw; an empty view is a file without records.
class WordFile {
 public:
  WordFile() = default;
  WordFile(int k, std::string_view bytes) : k_(k), bytes_(bytes) {}

  int RecordLength() const { return k_; }
  std::string_view Bytes() const { return bytes_; }
  // The file's length divided by k, rounded as every fixed-record file's is.
  std::int64_t RecordCount() const;

  // Record r in place when it lies wholly inside the file, otherwise an
  // empty view.
  std::string_view Record(std::int64_t r) const;
  // The same, with the end record for any record outside the file's whole
  // records: a file that lacks an end record, ends in a short record or
  // ends in a key without words still stops every scan.
  std::string_view RecordOrEnd(std::int64_t r) const;
  // The k bytes from byte `offset` (from 0) when they lie inside the file,
  // otherwise the end record.
  std::string_view RecordAtOffsetOrEnd(std::int64_t offset) const;

  // Record r as a fixed-record file reads it into its record buffer: the
  // bytes the file has of it, then zero bytes up to k (all zero for a
  // record before the first).
  std::string ReadRecord(std::int64_t r) const;

 private:
  int k_ = 0;
  std::string_view bytes_;
};

}  // namespace lexipond
