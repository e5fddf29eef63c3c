// The open word file of a search section (or of a game's target draw).
//
// A word file is small, so it is held whole in memory: read at the open
// through a fixed-record file with records of 32,760 bytes, or taken from
// the copy that the check before a game has read (HeldWordFiles), so that a
// game opens each of its word files once. What the lookups observe stays
// record by record and chunk by chunk: the whole-file lookup asks for its
// chunks, the record-by-record lookup for records, and both are counted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "machine/failures.h"
#include "machine/files/data_files.h"

namespace lexipond {

class HeldKeys;

// The bytes of word file &k as a fixed-record file reads them, or nothing
// when it cannot be opened or read (reported to the failure taker in force:
// a missing file is "File not found" with its name). At most
// kLargestHeldWordFile bytes are read.
struct WordFileBytes {
  std::string bytes;
  std::int64_t length = 0;  // the file's length, which may exceed what was read
};
std::optional<WordFileBytes> ReadWordFileBytes(const DataFiles& dataFiles, Failures& failures, int k);

// More than any word file may hold (32,767 records of 11 bytes) and a
// little slack; a longer file is read only this far.
inline constexpr std::int64_t kLargestHeldWordFile = std::int64_t{32} * 32760;

// The bytes of end records that follow a word file's whole records in
// memory, so that the position just past the last one reads as an end
// record, as every reader of the format takes it.
inline constexpr int kScanPadding = 16;

class WordFile {
 public:
  // Closes the file open before and opens the word file for length k, found
  // by dataFiles, reading it whole. A missing file is reported as "File not
  // found" with its name; when the failure is taken, the file reads as empty.
  void Open(const DataFiles& dataFiles, Failures& failures, int k);
  // The same with the file's bytes already in memory and found sound by the
  // word-file check, whole records followed by kScanPadding bytes of end
  // records (as HeldWordFiles holds them), with their keys when they have
  // them; both must outlive the open.
  void OpenHeld(Failures& failures, int k, std::string_view bytes, const HeldKeys* keys);
  void Close();

  bool IsOpen() const { return open_; }
  // Whether the bytes are ones the word-file check found sound (OpenHeld):
  // every key record followed by a word, upper-case words and lower-case
  // keys, the end record last. The lookups' fast scans rely on it.
  bool IsSound() const { return sound_; }
  // The keys of a sound file, for the lookups' scans; none for a file read
  // at the open.
  const HeldKeys* Keys() const { return keys_; }
  // The held key at which a held scan left the scan's position: its record
  // and its place among the held keys, so that the next scan from there
  // needs no look-up. Forgotten at every open.
  void NoteHeldKey(std::int64_t record, std::size_t key) {
    notedRecord_ = record;
    notedKey_ = key;
  }
  // The record noted last, or 0.
  std::int64_t NotedRecord() const { return notedRecord_; }
  // The first held key at record r or after it.
  std::size_t HeldKeyFrom(std::int64_t r) const;
  int RecordLength() const { return k_; }
  std::int64_t LengthInBytes() const { return length_; }
  // The file's length divided by k, rounded as every fixed-record file's is.
  std::int64_t RecordCount() const;
  // Chunks that hold at least one byte of the file.
  int ChunkCount() const { return static_cast<int>(loads_.size()); }

  // The file's whole records as they are held (up to kLargestHeldWordFile
  // bytes of them), followed in memory by kScanPadding bytes of end records.
  std::string_view Bytes() const { return bytes_; }
  // How many whole records are held.
  std::int64_t WholeRecords() const { return whole_; }

  // Loads chunk c (from 1): the file's bytes (c-1)*32760 onward, at most
  // 32,760 of them. The view lasts until the next open. A chunk beyond the
  // file gives an empty view.
  std::string_view LoadChunk(int c);
  // The chunk loaded last.
  std::string_view LoadedChunk() const { return chunk_; }

  // Record r when it lies wholly inside the file, otherwise an empty view.
  // The view lasts until the next open.
  std::string_view Record(std::int64_t r) {
    ++recordReads_;
    if (r < 1 || r > whole_) return {};
    return bytes_.substr(static_cast<size_t>((r - 1) * k_), static_cast<size_t>(k_));
  }
  // Counts records that a lookup has examined in place, through Bytes().
  void CountRecordReads(std::int64_t n) { recordReads_ += n; }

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
  void Opened(Failures& failures, int k, std::int64_t length);

  Failures* failures_ = nullptr;
  std::string name_;
  bool open_ = false;
  bool sound_ = false;
  const HeldKeys* keys_ = nullptr;
  std::int64_t notedRecord_ = 0;
  std::size_t notedKey_ = 0;
  int k_ = 0;
  std::int64_t length_ = 0;
  std::int64_t whole_ = 0;
  // The bytes read at the open (when they are not held elsewhere): the whole
  // records and the padding, and the bytes of a short last record apart.
  std::string own_;
  std::string tail_;
  std::string_view bytes_;
  std::string_view chunk_;
  std::vector<int> loads_;
  std::string buffer_;
  std::int64_t recordReads_ = 0;
};

}  // namespace lexipond
