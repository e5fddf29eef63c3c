// The open word file of a search section, read in chunks of 32,760 bytes
// through a fixed-record file with that record length.
//
// The whole-file lookup asks for the chunks themselves. The record-by-record
// lookup asks for records; the chunks that hold them are loaded on first use
// and kept, so a section reads each chunk at most once however many records
// it examines.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "machine/failures.h"
#include "machine/files/data_files.h"
#include "machine/files/record_file.h"

namespace lexipond {

class WordFile {
 public:
  // Closes the file open before and opens the word file for length k, found
  // by dataFiles. A missing file is reported as "File not found" with its
  // name; when the failure is taken, the file reads as empty.
  void Open(const DataFiles& dataFiles, Failures& failures, int k);
  void Close();

  bool IsOpen() const { return file_.IsOpen(); }
  int RecordLength() const { return k_; }
  std::int64_t LengthInBytes() const { return length_; }
  // The file's length divided by k, rounded as every fixed-record file's is.
  std::int64_t RecordCount() const { return RecordCountOf(length_, k_); }
  // Chunks that hold at least one byte of the file.
  int ChunkCount() const { return static_cast<int>(loads_.size()); }

  // Loads chunk c (from 1): the file's bytes (c-1)*32760 onward, zero bytes
  // past the end. The view lasts until the next load. A chunk beyond the
  // file is not read and gives an empty view.
  std::string_view LoadChunk(int c);
  // The chunk loaded last.
  std::string_view LoadedChunk() const { return chunk_; }

  // Record r when it lies wholly inside the file, otherwise an empty view.
  // The view lasts until the next open.
  std::string_view Record(std::int64_t r) {
    ++recordReads_;
    const std::int64_t first = (r - 1) * k_;
    if (r >= 1 && first >= windowBegin_ && first + k_ <= windowEnd_)
      return {image_.get() + first, static_cast<size_t>(k_)};
    return RecordOutsideWindow(r);
  }

  // Reads record r into the record buffer as a fixed-record file does: a
  // record past the end (or the missing part of a short last record) reads
  // as zero bytes; record 0 is "Bad record number", a negative one
  // "Illegal function call", and the buffer then keeps its content.
  std::string_view Read(std::int64_t r);

  // How many times chunk c has been loaded since the open, and how many
  // records have been asked for: what the tests watch.
  int ChunkLoads(int c) const;
  std::int64_t RecordReads() const { return recordReads_; }

 private:
  void Image(int chunkIndex);
  bool Imaged(int chunkIndex) const { return imaged_[static_cast<size_t>(chunkIndex)] != 0; }
  std::string_view RecordOutsideWindow(std::int64_t r);

  Failures* failures_ = nullptr;
  std::string name_;
  RecordFile file_;
  int k_ = 0;
  std::int64_t length_ = 0;
  std::string_view chunk_;
  // The file's bytes as far as Record has needed them; imaged_[i] tells
  // whether chunk i + 1 is in.
  std::unique_ptr<char[]> image_;
  std::int64_t imageCapacity_ = 0;
  std::vector<char> imaged_;
  // The bytes of the run of imaged chunks that the last record fell in.
  std::int64_t windowBegin_ = 0;
  std::int64_t windowEnd_ = 0;
  std::vector<int> loads_;
  std::string buffer_;
  std::int64_t recordReads_ = 0;
};

}  // namespace lexipond
