#include "machine/files/record_file.h"

#include <algorithm>
#include <cmath>

#include "machine/files/file_kind.h"

namespace lexipond {

namespace {

constexpr int kMaxRecordLength = 32760;

}  // namespace

RecordFile RecordFile::Open(const std::filesystem::path& path, int recordLength, Failures& failures) {
  RecordFile file;
  file.failures_ = &failures;
  file.path_ = path;
  if (recordLength < 1 || recordLength > kMaxRecordLength) {
    failures.Report(Failure::IllegalFunctionCall, path.string());
    return file;
  }
  file.recordLength_ = recordLength;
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
  file.stream_.open(path, std::ios::binary | std::ios::in | std::ios::out);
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
  return Open(path, recordLength, failures);
}

std::int64_t RecordFile::RecordCount() const {
  if (recordLength_ <= 0) return 0;
  return static_cast<std::int64_t>(
      std::llround(static_cast<double>(length_) / static_cast<double>(recordLength_)));
}

bool RecordFile::CheckRecordNumber(std::int64_t record) {
  if (record == 0) {
    failures_->Report(Failure::BadRecordNumber, path_.filename().string());
    return false;
  }
  if (record < 0) {
    failures_->Report(Failure::IllegalFunctionCall, path_.filename().string());
    return false;
  }
  return true;
}

std::string_view RecordFile::Read(std::int64_t record) {
  if (failures_ == nullptr) return buffer_;
  if (!CheckRecordNumber(record)) return buffer_;
  std::fill(buffer_.begin(), buffer_.end(), '\0');
  const std::int64_t offset = (record - 1) * recordLength_;
  if (!stream_.is_open() || offset >= length_) return buffer_;
  const std::int64_t available = std::min<std::int64_t>(recordLength_, length_ - offset);
  stream_.clear();
  stream_.seekg(offset);
  stream_.read(buffer_.data(), available);
  if (!stream_) {
    stream_.clear();
    failures_->Report(Failure::DeviceIOError, path_.filename().string());
  }
  return buffer_;
}

void RecordFile::Write(std::int64_t record, std::string_view bytes) {
  if (failures_ == nullptr) return;
  if (!CheckRecordNumber(record)) return;
  std::string data(bytes.substr(0, static_cast<size_t>(recordLength_)));
  data.resize(static_cast<size_t>(recordLength_), ' ');
  const std::int64_t offset = (record - 1) * recordLength_;
  stream_.clear();
  stream_.seekp(offset);
  stream_.write(data.data(), static_cast<std::streamsize>(data.size()));
  stream_.flush();
  if (!stream_) {
    stream_.clear();
    failures_->Report(Failure::DeviceIOError, path_.filename().string());
    return;
  }
  length_ = std::max(length_, offset + recordLength_);
}

void RecordFile::Close() {
  if (stream_.is_open()) stream_.close();
}

}  // namespace lexipond
