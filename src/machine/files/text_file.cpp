/*
 * Reads and writes text files through streams and reports failures to the object given at opening.
 * Before each item or line the reader lets AtEnd eat line ends, and after an item SkipSeparator
 * takes one separator, so the next read starts on fresh text. In output mode the writer collects
 * lines in a temporary file, which Commit renames over the target; destroyed without Commit, it
 * removes that file. In append mode lines go straight to the target.
 */
#include "machine/files/text_file.h"

#include <cstdio>
#include <optional>

#include <unistd.h>

#include "machine/files/file_kind.h"
#include "machine/number_reading.h"

namespace lexipond {

std::string ItemLine(const std::vector<FileItem>& items) {
  std::string line;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i > 0) line += ',';
    if (const auto* text = std::get_if<std::string>(&items[i])) {
      // The string AB followed by the number 7 gives "AB",7.
      line += '"' + *text + '"';
    } else {
      line += std::to_string(std::get<int>(items[i]));
    }
  }
  return line;
}

std::string ItemLine(std::initializer_list<FileItem> items) { return ItemLine(std::vector<FileItem>(items)); }

int TextToNumber(const std::string& text) {
  std::size_t end = 0;
  const std::optional<double> value = ReadLeadingNumber(text, end);
  if (!value) return 0;
  // 40000 reads as a number but has no rounded value in range, so it falls through to 32767.
  if (const std::optional<int> rounded = RoundToInteger(*value)) return *rounded;
  return *value < 0 ? -32768 : 32767;  // held to the 16-bit range
}

TextFileReader TextFileReader::Open(const std::filesystem::path& path, Failures& failures) {
  TextFileReader reader;
  reader.failures_ = &failures;
  reader.path_ = path;
  // Only a regular file is opened: opening a FIFO would wait for a writer.
  const FileKind kind = KindOfFile(path);
  if (kind == FileKind::Missing) {
    failures.Report(Failure::FileNotFound, path.filename().string());
    return reader;
  }
  if (kind != FileKind::Regular) {
    failures.Report(Failure::BadFileName, NotAFileDetail(path, kind));
    return reader;
  }
  reader.stream_.open(path, std::ios::binary);
  if (!reader.stream_) failures.Report(Failure::FileNotFound, path.filename().string());
  return reader;
}

// This moves the stream as well as testing it: blank lines before the next text are consumed, and
// a repeated call changes nothing more.
bool TextFileReader::AtEnd() {
  if (!stream_.is_open() || !stream_) return true;
  // Trailing line ends and an end-of-file mark (26) count as the end.
  while (true) {
    const int next = stream_.peek();
    if (next == EOF) return true;
    if (next != '\r' && next != '\n' && next != 26) return false;
    stream_.get();
  }
}

void TextFileReader::SkipSeparator() {
  while (stream_.peek() == ' ') stream_.get();
  const int next = stream_.peek();
  // CR LF counts as one separator, and so does a CR alone.
  if (next == '\r') {
    stream_.get();
    if (stream_.peek() == '\n') stream_.get();
  } else if (next == ',' || next == '\n') {
    stream_.get();
  }
}

std::string TextFileReader::ReadItem() {
  if (AtEnd()) {
    failures_->Report(Failure::InputPastEnd, path_.filename().string());
    return {};
  }
  while (stream_.peek() == ' ') stream_.get();
  std::string item;
  if (stream_.peek() == '"') {
    stream_.get();
    int ch;
    while ((ch = stream_.get()) != EOF && ch != '"' && ch != '\r' && ch != '\n')
      item.push_back(static_cast<char>(ch));
    // The line end goes back so that SkipSeparator can take CR LF as a whole.
    if (ch == '\r' || ch == '\n') stream_.unget();
  } else {
    int ch;
    // The delimiter is only peeked at and stays for SkipSeparator: from "7 ,8" the item is 7 once
    // its trailing space is cut, and then the comma is taken.
    while ((ch = stream_.peek()) != EOF && ch != ',' && ch != '\r' && ch != '\n') {
      item.push_back(static_cast<char>(ch));
      stream_.get();
    }
    while (!item.empty() && item.back() == ' ') item.pop_back();
  }
  SkipSeparator();
  return item;
}

int TextFileReader::ReadNumber() { return TextToNumber(ReadItem()); }

std::string TextFileReader::ReadLine() {
  if (AtEnd()) {
    failures_->Report(Failure::InputPastEnd, path_.filename().string());
    return {};
  }
  std::string line;
  int ch;
  while ((ch = stream_.get()) != EOF && ch != '\n') line.push_back(static_cast<char>(ch));
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

TextFileWriter TextFileWriter::Open(const std::filesystem::path& path, Mode mode, Failures& failures) {
  TextFileWriter writer;
  writer.failures_ = &failures;
  writer.path_ = path;
  // Only a regular file is written: a FIFO or a device could block the open
  // or the writes, and a directory or a link to nothing is no file to replace.
  const FileKind kind = KindOfFile(path);
  if (!UsableAsFile(kind)) {
    failures.Report(Failure::BadFileName, NotAFileDetail(path, kind));
    return writer;
  }
  if (mode == Mode::Append) {
    writer.stream_.open(path, std::ios::binary | std::ios::app);
  } else {
    // The temporary file lies in the target's own folder because a rename cannot cross file
    // systems; the process id keeps two running programs apart.
    writer.temporary_ = path;
    writer.temporary_ += ".tmp" + std::to_string(::getpid());
    // Whatever a crashed run left under the temporary name goes first.
    if (KindOfFile(writer.temporary_) != FileKind::Missing) {
      std::error_code error;
      std::filesystem::remove(writer.temporary_, error);
    }
    writer.stream_.open(writer.temporary_, std::ios::binary | std::ios::trunc);
  }
  if (!writer.stream_) failures.Report(Failure::BadFileName, path.filename().string());
  return writer;
}

TextFileWriter::~TextFileWriter() {
  if (!committed_ && !temporary_.empty()) {
    // An uncommitted output file never replaces the target.
    stream_.close();
    std::error_code error;
    std::filesystem::remove(temporary_, error);
  }
}

void TextFileWriter::WriteLine(const std::string& text) {
  if (!stream_.is_open()) return;
  stream_ << text << "\r\n";
}

void TextFileWriter::Commit() {
  if (committed_ || failures_ == nullptr) return;
  // Set before anything can fail: a second Commit does nothing, and the destructor then leaves the
  // temporary file alone, so the failure paths below remove it themselves.
  committed_ = true;
  // Open has already reported this failure.
  if (!stream_.is_open()) return;
  stream_.flush();
  // Stream errors stick, so this one test also covers the earlier WriteLine calls.
  const bool written = static_cast<bool>(stream_);
  stream_.close();
  if (temporary_.empty()) {
    if (!written) failures_->Report(Failure::DiskFull, path_.filename().string());
    return;
  }
  std::error_code error;
  // The close can fail too, and only a fully written file may replace the target.
  if (!written || stream_.fail()) {
    std::filesystem::remove(temporary_, error);
    failures_->Report(Failure::DiskFull, path_.filename().string());
    return;
  }
  std::filesystem::rename(temporary_, path_, error);
  if (error) {
    std::filesystem::remove(temporary_, error);
    failures_->Report(Failure::DeviceIOError, path_.filename().string());
  }
}

}  // namespace lexipond
