/*
 * Keeps one word file in memory and serves it by chunk or by record, counting loads and reads as
 * it goes. Open reads the bytes into own_, while OpenHeld borrows bytes kept elsewhere; both close
 * the previous file first, set bytes_ and then let Opened derive the rest. bytes_ spans whole
 * records only, and a short last record of a file read by Open is kept apart in tail_.
 */
#include "analysis/word_file.h"

#include <algorithm>

#include "analysis/held_keys.h"
#include "analysis/word_file_format.h"
#include "machine/files/record_file.h"

namespace lexipond {

std::optional<WordFileBytes> ReadWordFileBytes(const DataFiles& dataFiles, Failures& failures, int k) {
  const std::string name = WordFileName(k);
  const auto found = dataFiles.Find(name);
  // A file found nowhere is reported where it was looked for first, never
  // looked for in a folder the search does not name.
  RecordFile file =
      RecordFile::OpenExisting(found ? *found : dataFiles.Where(name), kFileChunkBytes, failures);
  if (!file.IsOpen()) return std::nullopt;
  WordFileBytes read;
  read.length = file.LengthInBytes();
  // Only this many bytes are kept, but read.length still reports the file's full length.
  const std::int64_t held = std::min(read.length, kLargestHeldWordFile);
  read.bytes.reserve(static_cast<size_t>(held));
  for (std::int64_t c = 1; static_cast<std::int64_t>(read.bytes.size()) < held; ++c)
    read.bytes.append(file.Read(c));
  // Cuts off whatever the last chunk brought beyond the wanted bytes.
  read.bytes.resize(static_cast<size_t>(held));
  return read;
}

// Expects bytes_ to be set already, and trims it to whole records: with k = 7, 32 bytes give 4
// records and 28 bytes. The chunk count is rounded up from the full length, so it also covers
// chunks that are not held.
void WordFile::Opened(Failures& failures, int k, std::int64_t length) {
  failures_ = &failures;
  k_ = k;
  name_ = WordFileName(k);
  length_ = length;
  whole_ = k > 0 ? static_cast<std::int64_t>(bytes_.size()) / k : 0;
  bytes_ = bytes_.substr(0, static_cast<size_t>(whole_ * k));
  const auto chunks = static_cast<size_t>((length_ + kFileChunkBytes - 1) / kFileChunkBytes);
  loads_.assign(chunks, 0);
  buffer_.assign(static_cast<size_t>(k), '\0');
  recordReads_ = 0;
  chunk_ = {};
  notedRecord_ = 0;
}

// When the read fails, Opened still runs, with length 0: the file counts as not open and has no
// chunks.
void WordFile::Open(const DataFiles& dataFiles, Failures& failures, int k) {
  Close();
  auto read = ReadWordFileBytes(dataFiles, failures, k);
  open_ = read.has_value();
  std::int64_t length = 0;
  if (read) {
    own_ = std::move(read->bytes);
    length = read->length;
  }
  const size_t whole = k > 0 ? own_.size() / static_cast<size_t>(k) * static_cast<size_t>(k) : 0;
  // The tail must be copied before the resize drops it and the padding takes its place.
  tail_ = own_.substr(whole);
  own_.resize(whole);
  own_.append(static_cast<size_t>(kScanPadding), kEndRecordByte);
  // Taken after the append, which may move the string's storage; the padding stays outside the
  // view.
  bytes_ = std::string_view(own_).substr(0, whole);
  Opened(failures, k, length);
}

// Neither bytes nor keys is copied, so both must outlive the use of this file, and the scans need
// the kScanPadding bytes to follow bytes in memory.
void WordFile::OpenHeld(Failures& failures, int k, std::string_view bytes, const HeldKeys* keys) {
  Close();
  open_ = true;
  sound_ = true;
  keys_ = keys;
  bytes_ = bytes;
  Opened(failures, k, static_cast<std::int64_t>(bytes.size()));
}

// Views are dropped along with the storage behind them. The noted record is left alone, as Opened
// clears it before the next file is used.
void WordFile::Close() {
  open_ = false;
  sound_ = false;
  keys_ = nullptr;
  own_.clear();
  tail_.clear();
  bytes_ = {};
  length_ = 0;
  whole_ = 0;
  chunk_ = {};
  loads_.clear();
  recordReads_ = 0;
}

// The noted pair saves a search when the scan resumes where it stopped. Any other record needs
// keys_ to be set.
std::size_t WordFile::HeldKeyFrom(std::int64_t r) const {
  return r == notedRecord_ ? notedKey_ : keys_->FirstFrom(r);
}

std::int64_t WordFile::RecordCount() const { return RecordCountOf(length_, k_); }

std::string_view WordFile::LoadChunk(int c) {
  if (c < 1 || c > ChunkCount()) {
    chunk_ = {};
    return chunk_;
  }
  // Counted even when the chunk lies beyond the held bytes and comes back empty.
  ++loads_[static_cast<size_t>(c - 1)];
  const auto first = static_cast<size_t>(c - 1) * kFileChunkBytes;
  chunk_ = first < bytes_.size() ? bytes_.substr(first, kFileChunkBytes) : std::string_view();
  return chunk_;
}

int WordFile::ChunkLoads(int c) const {
  return c >= 1 && c <= ChunkCount() ? loads_[static_cast<size_t>(c - 1)] : 0;
}

// The result views buffer_, so the next accepted read overwrites it. A rejected record number
// leaves the previous record there and is not counted.
std::string_view WordFile::Read(std::int64_t r) {
  if (failures_ != nullptr ? !CheckRecordNumber(*failures_, r, name_) : r < 1) return buffer_;
  ++recordReads_;
  std::fill(buffer_.begin(), buffer_.end(), '\0');
  const auto whole = static_cast<std::int64_t>(bytes_.size());
  // With k = 7 and 32 bytes, record 5 starts at offset 28, where the whole records end, so its 4
  // bytes come from tail_ and the other 3 stay zero.
  const RecordExtent extent = RecordExtentOf(r, k_, whole + static_cast<std::int64_t>(tail_.size()));
  // A whole record from the held bytes, a short last record from its own.
  if (extent.count > 0)
    std::copy_n(extent.offset < whole ? bytes_.data() + extent.offset : tail_.data(), extent.count,
                buffer_.begin());
  return buffer_;
}

}  // namespace lexipond
