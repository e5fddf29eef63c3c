/*
 * Maps record numbers to byte ranges of a binary stream and moves one record at a time through it.
 * Both ways of opening end in Opened, which sets up the buffer, the stream and the cached length.
 * Read and Write share that state: Read clips its range to the length, and a successful Write may
 * extend it. Problems go to the Failures object given at opening, which must outlive the
 * RecordFile.
 */
#include "machine/files/record_file.h"

#include <algorithm>

#include "machine/files/file_kind.h"

namespace lexipond {

namespace {

constexpr int kMaxRecordLength = 32760;

}  // namespace

std::int64_t RecordCountOf(std::int64_t lengthInBytes, int recordLength) {
  if (recordLength <= 0 || lengthInBytes <= 0) return 0;
  // Adding half a record before the division does the rounding: with records of 40 bytes, 100
  // bytes give 120 / 40 = 3, and 90 give 110 / 40 = 2.
  return (lengthInBytes + recordLength / 2) / recordLength;
}

bool CheckRecordNumber(Failures& failures, std::int64_t record, const std::string& fileName) {
  if (record == 0) {
    failures.Report(Failure::BadRecordNumber, fileName);
    return false;
  }
  if (record < 0) {
    failures.Report(Failure::IllegalFunctionCall, fileName);
    return false;
  }
  return true;
}

RecordExtent RecordExtentOf(std::int64_t record, int recordLength, std::int64_t lengthInBytes) {
  RecordExtent extent;
  extent.offset = (record - 1) * recordLength;
  // With 32-byte records in 80 bytes, record 3 starts at 64 and has 16 bytes; record 4 starts at
  // 96, and its -16 is clamped to 0.
  extent.count = std::clamp<std::int64_t>(lengthInBytes - extent.offset, 0, recordLength);
  return extent;
}

RecordFile RecordFile::Open(const std::filesystem::path& path, int recordLength, Failures& failures) {
  return Opened(path, recordLength, failures, true);
}

RecordFile RecordFile::Opened(const std::filesystem::path& path, int recordLength, Failures& failures,
                              bool writable) {
  RecordFile file;
  file.failures_ = &failures;
  file.path_ = path;
  if (recordLength < 1 || recordLength > kMaxRecordLength) {
    failures.Report(Failure::IllegalFunctionCall, path.string());
    return file;
  }
  file.recordLength_ = recordLength;
  // Sized before the file is looked at, so that a later failure still leaves a buffer of zero
  // bytes to read.
  file.buffer_.assign(static_cast<size_t>(recordLength), '\0');
  // Only a regular file is opened: a FIFO or a device could block the open
  // or the reads, a directory cannot be one.
  const FileKind kind = KindOfFile(path);
  if (!UsableAsFile(kind)) {
    failures.Report(Failure::BadFileName, NotAFileDetail(path, kind));
    return file;
  }
  std::error_code error;
  if (kind == FileKind::Missing) {
    std::ofstream create(path, std::ios::binary);
    if (!create) {
      failures.Report(Failure::BadFileName, path.string());
      return file;
    }
  }
  if (writable) file.stream_.open(path, std::ios::binary | std::ios::in | std::ios::out);
  // Reached for read-only use, and also when opening for writing failed; in that case reads work
  // and each Write reports an I/O error.
  if (!file.stream_.is_open()) file.stream_.open(path, std::ios::binary | std::ios::in);
  if (!file.stream_.is_open()) {
    failures.Report(Failure::FileNotFound, path.string());
    return file;
  }
  file.length_ = static_cast<std::int64_t>(std::filesystem::file_size(path, error));
  if (error) file.length_ = 0;
  return file;
}

RecordFile RecordFile::OpenExisting(const std::filesystem::path& path, int recordLength, Failures& failures) {
  const FileKind kind = KindOfFile(path);
  // Checked here because Opened would create a missing file.
  if (kind != FileKind::Regular) {
    RecordFile file;
    file.failures_ = &failures;
    file.path_ = path;
    file.recordLength_ = std::clamp(recordLength, 1, kMaxRecordLength);
    file.buffer_.assign(static_cast<size_t>(file.recordLength_), '\0');
    if (kind == FileKind::Missing)
      failures.Report(Failure::FileNotFound, path.filename().string());
    else
      failures.Report(Failure::BadFileName, NotAFileDetail(path, kind));
    return file;
  }
  return Opened(path, recordLength, failures, false);
}

std::string_view RecordFile::Read(std::int64_t record) {
  if (failures_ == nullptr || !CheckRecordNumber(*failures_, record, path_.filename().string()))
    return buffer_;
  // Cleared first, so a short or absent record keeps nothing of the one read before.
  std::fill(buffer_.begin(), buffer_.end(), '\0');
  const RecordExtent extent = RecordExtentOf(record, recordLength_, length_);
  if (!stream_.is_open() || extent.count == 0) return buffer_;
  // An error flag left on the stream would make the seek and the read fail.
  stream_.clear();
  stream_.seekg(extent.offset);
  stream_.read(buffer_.data(), extent.count);
  if (!stream_) {
    stream_.clear();
    failures_->Report(Failure::DeviceIOError, path_.filename().string());
  }
  return buffer_;
}

void RecordFile::Write(std::int64_t record, std::string_view bytes) {
  if (failures_ == nullptr || !CheckRecordNumber(*failures_, record, path_.filename().string())) return;
  std::string data(bytes.substr(0, static_cast<size_t>(recordLength_)));
  data.resize(static_cast<size_t>(recordLength_), ' ');
  const std::int64_t offset = (record - 1) * recordLength_;
  stream_.clear();
  stream_.seekp(offset);
  stream_.write(data.data(), static_cast<std::streamsize>(data.size()));
  // Flushed now so that a failed write shows in the check below, before the length is updated.
  stream_.flush();
  if (!stream_) {
    stream_.clear();
    failures_->Report(Failure::DeviceIOError, path_.filename().string());
    return;
  }
  // Rewriting an earlier record leaves the length alone; writing a short last record extends it to
  // a full one.
  length_ = std::max(length_, offset + recordLength_);
}

void RecordFile::Close() {
  if (stream_.is_open()) stream_.close();
}

}  // namespace lexipond
