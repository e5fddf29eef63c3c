// Text files, read and written as lines or as comma-separated items.
#pragma once

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <variant>
#include <vector>

#include "machine/failures.h"

namespace lexipond {

// One item of a line in item form: a string (written in double quotes) or a
// number (written without spaces).
using FileItem = std::variant<std::string, int>;

// The text of one line in item form, without its line end.
std::string ItemLine(std::initializer_list<FileItem> items);
std::string ItemLine(const std::vector<FileItem>& items);

// Text to number: a leading decimal number after leading spaces, rounded to
// the nearest integer (halves away from zero) and held to -32768..32767; 0
// when the text does not start with one. "12-20-2026" gives 12, "10:30:00"
// gives 10, "7.5" gives 8, "1e1" gives 10.
int TextToNumber(const std::string& text);

class TextFileReader {
 public:
  // A missing file is "File not found"; taken, the reader is at its end.
  static TextFileReader Open(const std::filesystem::path& path, Failures& failures);

  bool AtEnd();
  // The next item: a quoted string ends at its closing quote, an unquoted
  // item at a comma or the line end. Reading past the end is "Input past end".
  std::string ReadItem();
  int ReadNumber();
  // The rest of the current line (a whole line when at a line start).
  std::string ReadLine();

 private:
  void SkipSeparator();
  std::ifstream stream_;
  std::filesystem::path path_;
  Failures* failures_ = nullptr;
};

// Writes a text file. Output mode writes a temporary file beside the target
// and renames it over the target on Commit, so a file is never left half
// written; append mode adds to the end of the file.
class TextFileWriter {
 public:
  enum class Mode { Output, Append };
  static TextFileWriter Open(const std::filesystem::path& path, Mode mode, Failures& failures);
  TextFileWriter() = default;
  TextFileWriter(TextFileWriter&&) = default;
  TextFileWriter& operator=(TextFileWriter&&) = default;
  ~TextFileWriter();

  void WriteLine(const std::string& text);  // ended by CR LF
  void WriteItems(std::initializer_list<FileItem> items) { WriteLine(ItemLine(items)); }
  // Flushes and, in output mode, puts the file in place. Failures are
  // reported ("Disk full", "Device I/O Error"); the target then keeps its old content.
  void Commit();

 private:
  std::ofstream stream_;
  std::filesystem::path path_;
  std::filesystem::path temporary_;
  Failures* failures_ = nullptr;
  bool committed_ = false;
};

}  // namespace lexipond
