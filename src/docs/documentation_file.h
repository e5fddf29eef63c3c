// The documentation file "Lexipond.URN": the manual as 80-byte records.
// Record 1 begins with the number of the last text record; each record
// after it holds one line. A line shorter than 80 characters is followed by
// the line end byte 4, and byte 80 of every record is its flag byte: 255
// starts a page, 0 is a soft page mark (used when printing), anything else
// marks nothing. A full 80-character line has no line end byte; its 80th
// character is then also its flag byte.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "machine/files/data_files.h"
#include "machine/files/record_file.h"

namespace lexipond {

inline constexpr const char* kDocumentationFileName = "Lexipond.URN";
constexpr int kDocRecordLength = 80;
constexpr char kLineEndByte = 4;
constexpr std::uint8_t kPageStartMark = 255;
constexpr std::uint8_t kSoftPageMark = 0;

// One record of the documentation file, as read.
class DocRecord {
 public:
  // A record past the end of the file: 80 bytes of value 0.
  DocRecord() : bytes_(kDocRecordLength, '\0') {}
  // The first 80 bytes; a shorter record is padded with bytes of value 0.
  explicit DocRecord(std::string_view bytes);

  std::uint8_t Flag() const { return static_cast<std::uint8_t>(bytes_.back()); }
  bool IsPageStart() const { return Flag() == kPageStartMark; }
  bool IsSoftMark() const { return Flag() == kSoftPageMark; }
  // Exactly 79 spaces and the line end byte.
  bool IsBlank() const;
  bool HasLineEnd() const { return bytes_.find(kLineEndByte) != std::string::npos; }
  // The line's characters: those before the line end byte, or all 80 when
  // there is none. A control code (which a sound file never holds) reads as
  // a space, so that it can neither clear the screen nor feed a sheet.
  std::string Text() const;
  std::string_view Bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

// Why the documentation file could not be opened.
enum class DocFileTrouble {
  None,
  Missing,        // in none of the data folders
  Unreadable,     // found, but it cannot be opened for reading
  NoCount,        // record 1 does not begin with a number of 1 or more
  CountTooLarge,  // record 1 counts more records than the file holds
};

// The documentation file opened for reading, by record number or next in
// turn: the next record is the one after the record read last.
class DocumentationFile {
 public:
  // Looks the file up among the data folders and opens it; a missing file
  // is not created. Reads the count record.
  [[nodiscard]] DocFileTrouble Open(const DataFiles& dataFiles, Failures& failures);
  void Close();

  const std::filesystem::path& Path() const { return path_; }
  // The number record 1 begins with (meaningful once it was read).
  int LastTextRecord() const { return lastTextRecord_; }
  // Records the file holds, a short last one included.
  std::int64_t RecordsHeld() const { return recordsHeld_; }

  DocRecord Read(int record);
  DocRecord ReadNext() { return Read(nextRecord_); }

 private:
  RecordFile file_;
  std::filesystem::path path_;
  int lastTextRecord_ = 0;
  std::int64_t recordsHeld_ = 0;
  int nextRecord_ = 1;
};

}  // namespace lexipond
