#include "analysis/word_file.h"

#include <algorithm>
#include <cstring>

#include "analysis/word_file_format.h"

namespace lexipond {

void WordFile::Open(const DataFiles& dataFiles, Failures& failures, int k) {
  Close();
  failures_ = &failures;
  k_ = k;
  name_ = WordFileName(k);
  const auto found = dataFiles.Find(name_);
  // A file found nowhere is reported where it was looked for first, never
  // looked for in a folder the search does not name.
  file_ = RecordFile::OpenExisting(found ? *found : dataFiles.Where(name_), kFileChunkBytes, failures);
  length_ = file_.IsOpen() ? file_.LengthInBytes() : 0;
  const auto chunks = static_cast<size_t>((length_ + kFileChunkBytes - 1) / kFileChunkBytes);
  loads_.assign(chunks, 0);
  imaged_.assign(chunks, 0);
  if (imageCapacity_ < length_) {
    image_ = std::make_unique_for_overwrite<char[]>(static_cast<size_t>(length_));
    imageCapacity_ = length_;
  }
  buffer_.assign(static_cast<size_t>(k), '\0');
}

void WordFile::Close() {
  file_.Close();
  file_ = RecordFile();
  length_ = 0;
  chunk_ = {};
  loads_.clear();
  imaged_.clear();
  windowBegin_ = windowEnd_ = 0;
  recordReads_ = 0;
}

std::string_view WordFile::LoadChunk(int c) {
  if (c < 1 || c > ChunkCount()) {
    chunk_ = {};
    return chunk_;
  }
  ++loads_[static_cast<size_t>(c - 1)];
  chunk_ = file_.Read(c);
  return chunk_;
}

int WordFile::ChunkLoads(int c) const {
  return c >= 1 && c <= ChunkCount() ? loads_[static_cast<size_t>(c - 1)] : 0;
}

void WordFile::Image(int chunkIndex) {
  const std::string_view bytes = LoadChunk(chunkIndex + 1);
  const std::int64_t first = static_cast<std::int64_t>(chunkIndex) * kFileChunkBytes;
  const auto size = static_cast<size_t>(std::min<std::int64_t>(kFileChunkBytes, length_ - first));
  std::memcpy(image_.get() + first, bytes.data(), std::min(size, bytes.size()));
  imaged_[static_cast<size_t>(chunkIndex)] = 1;
}

std::string_view WordFile::RecordOutsideWindow(std::int64_t r) {
  if (r < 1) return {};
  const std::int64_t first = (r - 1) * k_;
  if (first + k_ > length_) return {};
  const auto firstChunk = static_cast<int>(first / kFileChunkBytes);
  const auto lastChunk = static_cast<int>((first + k_ - 1) / kFileChunkBytes);
  if (!Imaged(firstChunk)) Image(firstChunk);
  if (lastChunk != firstChunk && !Imaged(lastChunk)) Image(lastChunk);
  int from = firstChunk;
  while (from > 0 && Imaged(from - 1)) --from;
  int to = lastChunk;
  while (to + 1 < ChunkCount() && Imaged(to + 1)) ++to;
  windowBegin_ = static_cast<std::int64_t>(from) * kFileChunkBytes;
  windowEnd_ = std::min<std::int64_t>(static_cast<std::int64_t>(to + 1) * kFileChunkBytes, length_);
  return {image_.get() + first, static_cast<size_t>(k_)};
}

std::string_view WordFile::Read(std::int64_t r) {
  if (failures_ != nullptr ? !CheckRecordNumber(*failures_, r, name_) : r < 1) return buffer_;
  std::fill(buffer_.begin(), buffer_.end(), '\0');
  const RecordExtent extent = RecordExtentOf(r, k_, length_);
  if (extent.count == 0) {
    ++recordReads_;
    return buffer_;
  }
  const std::string_view whole = Record(r);
  if (!whole.empty()) {
    std::copy(whole.begin(), whole.end(), buffer_.begin());
    return buffer_;
  }
  // The short last record: the bytes the file has, then zeros.
  for (std::int64_t i = extent.offset; i < extent.offset + extent.count; ++i) {
    const auto chunkIndex = static_cast<int>(i / kFileChunkBytes);
    if (!Imaged(chunkIndex)) Image(chunkIndex);
    buffer_[static_cast<size_t>(i - extent.offset)] = image_[static_cast<size_t>(i)];
  }
  return buffer_;
}

}  // namespace lexipond
