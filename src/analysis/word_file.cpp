/*
 * Reads a word file whole into memory and hands out its fixed-length records as views of those
 * bytes. Record numbers run from 1 and are turned into byte offsets here. A request outside the
 * bytes yields an empty view, the end record or zero bytes, so a caller may step past the last
 * record.
 */
#include "analysis/word_file.h"

#include <algorithm>

#include "analysis/word_file_format.h"
#include "machine/files/record_file.h"

namespace lexipond {

std::optional<std::string> ReadWordFileBytes(const DataFiles& dataFiles, Failures& failures, int k) {
  const std::string name = WordFileName(k);
  const auto found = dataFiles.Find(name);
  // A file found nowhere is reported where it was looked for first, never
  // looked for in a folder the search does not name.
  RecordFile file =
      RecordFile::OpenExisting(found ? *found : dataFiles.Where(name), kFileChunkBytes, failures);
  if (!file.IsOpen()) return std::nullopt;
  const std::int64_t held = std::min(file.LengthInBytes(), kLargestHeldWordFile);
  std::string bytes;
  bytes.reserve(static_cast<size_t>(held));
  for (std::int64_t c = 1; static_cast<std::int64_t>(bytes.size()) < held; ++c) bytes.append(file.Read(c));
  // The last chunk may bring more than is wanted: a file of 40,000 bytes takes two chunks of
  // 32,760, and this cut leaves 40,000.
  bytes.resize(static_cast<size_t>(held));
  return bytes;
}

std::int64_t WordFile::RecordCount() const {
  return k_ > 0 ? RecordCountOf(static_cast<std::int64_t>(bytes_.size()), k_) : 0;
}

std::string_view WordFile::Record(std::int64_t r) const {
  // Truncating division leaves a short last record out: 25 bytes with k 4 hold records 1 to 6, and
  // record 7 is empty.
  if (r < 1 || k_ <= 0 || r > static_cast<std::int64_t>(bytes_.size()) / k_) return {};
  return bytes_.substr(static_cast<size_t>((r - 1) * k_), static_cast<size_t>(k_));
}

std::string_view WordFile::RecordOrEnd(std::int64_t r) const {
  const std::string_view record = Record(r);
  return record.empty() ? EndRecordView(k_) : record;
}

std::string_view WordFile::RecordAtOffsetOrEnd(std::int64_t offset) const {
  // With k 7 and 21 bytes, offset 14 is the last that fits.
  if (offset < 0 || offset + k_ > static_cast<std::int64_t>(bytes_.size())) return EndRecordView(k_);
  return bytes_.substr(static_cast<size_t>(offset), static_cast<size_t>(k_));
}

std::string WordFile::ReadRecord(std::int64_t r) const {
  std::string record(static_cast<size_t>(std::max(k_, 0)), '\0');
  const RecordExtent extent = RecordExtentOf(r, k_, static_cast<std::int64_t>(bytes_.size()));
  if (r >= 1 && extent.count > 0) std::copy_n(bytes_.data() + extent.offset, extent.count, record.begin());
  return record;
}

}  // namespace lexipond
