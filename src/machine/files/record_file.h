// Fixed-record files: records of a fixed length, numbered from 1.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "machine/failures.h"

namespace lexipond {

// The rules of every fixed-record file, whatever holds its bytes.

// The record count of a file: its length in bytes divided by the record
// length, rounded to the nearest integer (a half rounds up).
std::int64_t RecordCountOf(std::int64_t lengthInBytes, int recordLength);

// Records are numbered from 1: record 0 is "Bad record number", a negative
// one "Illegal function call", reported with the file's name. Returns
// whether the record may be read or written.
[[nodiscard]] bool CheckRecordNumber(Failures& failures, std::int64_t record, const std::string& fileName);

// Where record r (from 1) lies in a file of lengthInBytes bytes: its first
// byte and how many of its bytes the file holds (fewer than the record
// length for a short last record, none past the end). A read gives those
// bytes followed by zero bytes.
struct RecordExtent {
  std::int64_t offset = 0;
  std::int64_t count = 0;
};
RecordExtent RecordExtentOf(std::int64_t record, int recordLength, std::int64_t lengthInBytes);

class RecordFile {
 public:
  // Opens (creating it when missing) a file of records of recordLength bytes,
  // 1 to 32760. A file that cannot be opened is reported as a failure; when
  // that is taken, the result is an unopened file whose reads give zero bytes.
  static RecordFile Open(const std::filesystem::path& path, int recordLength, Failures& failures);

  // Opens an existing file read-only, whoever may write it (the word files
  // and the manual are never written); a missing one is "File not found",
  // reported with the file's name. A Write to it is "Device I/O error".
  static RecordFile OpenExisting(const std::filesystem::path& path, int recordLength, Failures& failures);

  RecordFile() = default;
  RecordFile(RecordFile&&) = default;
  RecordFile& operator=(RecordFile&&) = default;

  bool IsOpen() const { return stream_.is_open(); }
  int RecordLength() const { return recordLength_; }
  std::int64_t LengthInBytes() const { return length_; }
  std::int64_t RecordCount() const { return RecordCountOf(length_, recordLength_); }

  // Reads record r into the record buffer and returns it (RecordLength bytes).
  // A record past the end reads as zero bytes; record 0 is "Bad record
  // number", a negative one "Illegal function call": then the buffer keeps
  // its content.
  std::string_view Read(std::int64_t record);

  // Writes `bytes` as record r, cut or padded with spaces to the record
  // length. Record numbers fail as for Read.
  void Write(std::int64_t record, std::string_view bytes);

  void Close();

 private:
  // Open's steps; a file that is not `writable` is opened for reading only.
  static RecordFile Opened(const std::filesystem::path& path, int recordLength, Failures& failures,
                           bool writable);

  std::fstream stream_;
  std::filesystem::path path_;
  Failures* failures_ = nullptr;
  int recordLength_ = 0;
  std::int64_t length_ = 0;
  std::string buffer_;
};

}  // namespace lexipond
