#include "game/word_file_check.h"

#include <algorithm>
#include <string_view>

#include "analysis/word_file.h"
#include "analysis/word_file_format.h"
#include "machine/failures.h"
#include "machine/machine.h"

namespace lexipond {

namespace {

bool AllBetween(std::string_view text, char low, char high) {
  return std::ranges::all_of(text, [low, high](char ch) { return ch >= low && ch <= high; });
}

std::string RecordFault(long long r, const std::string& what) {
  return "is damaged: record " + std::to_string(r) + " " + what;
}

}  // namespace

std::optional<std::string> WordFileFault(int k, std::string_view bytes) {
  if (bytes.empty()) return "is empty";
  const auto size = static_cast<long long>(bytes.size());
  if (size % k != 0) return "does not hold whole records of " + std::to_string(k) + " letters";
  const long long n = size / k;
  if (n > kMostWordFileRecords) return "has more records than a word file may have";
  const auto record = [&](long long r) {
    return bytes.substr(static_cast<size_t>((r - 1) * k), static_cast<size_t>(k));
  };
  const long long firstWord = kFirstDataRecord + 1;  // record 4 in every word file
  if (n < firstWord || !IsWordRecord(record(firstWord))) return "holds no word to play";

  if (k == kLongestWord) {
    for (long long r = firstWord; r <= n; ++r)
      if (!AllBetween(record(r), 'A', 'Z')) return RecordFault(r, "is not a word");
    return std::nullopt;
  }
  // &4 to &10: letter groups from record 3, each a key in ascending order
  // and its words, then the end record.
  if (IsWordRecord(record(n))) return "lacks its end record";
  if (IsWordRecord(record(kFirstDataRecord)))
    return RecordFault(kFirstDataRecord, "is a word before any key");
  std::string_view key;
  bool keyHasWords = true;
  for (long long r = kFirstDataRecord; r < n; ++r) {
    const std::string_view text = record(r);
    if (IsWordRecord(text)) {
      if (!AllBetween(text, 'A', 'Z')) return RecordFault(r, "is not a word");
      keyHasWords = true;
      continue;
    }
    if (!keyHasWords) return RecordFault(r - 1, "is a key without words");
    if (!AllBetween(text, 'a', 'z')) return RecordFault(r, "is neither a word nor a key");
    if (!key.empty() && CompareRecords(key, text) >= 0) return RecordFault(r, "is a key out of order");
    key = text;
    keyHasWords = false;
  }
  if (!keyHasWords) return RecordFault(n - 1, "is a key without words");
  return std::nullopt;
}

namespace {

// The first fault of &4 to &length, reading each whole; `unreadable` is set
// by the failure taker in force when a file cannot be opened or read.
std::optional<std::string> FirstWordFileFault(Machine& machine, int length, const bool& unreadable) {
  for (int k = kShortestWord; k <= length; ++k) {
    const std::string name = WordFileName(k);
    if (!machine.dataFiles.Find(name)) return "The word file " + name + " cannot be found.";
    WordFile file;
    file.Open(machine.dataFiles, machine.failures, k);
    std::string bytes;
    if (!unreadable) {
      bytes.reserve(static_cast<size_t>(file.LengthInBytes()));
      for (int c = 1; c <= file.ChunkCount() && !unreadable; ++c) bytes.append(file.LoadChunk(c));
      bytes.resize(static_cast<size_t>(file.LengthInBytes()));
    }
    file.Close();
    if (unreadable) return "The word file " + name + " cannot be read.";
    if (const auto fault = WordFileFault(k, bytes)) return "The word file " + name + " " + *fault + ".";
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> CheckWordFilesForGame(Machine& machine, int length) {
  // A file that is there but cannot be opened or read (no permission, a
  // read error) is one more fault to name, not the end of the program.
  bool unreadable = false;
  FailureTaker outer = machine.failures.Exchange([&unreadable](Failure) {
    unreadable = true;
    return true;
  });
  std::optional<std::string> fault = FirstWordFileFault(machine, length, unreadable);
  machine.failures.Install(std::move(outer));
  return fault;
}

}  // namespace lexipond
