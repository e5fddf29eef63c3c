#include "game/word_file_check.h"

#include "analysis/held_word_files.h"
#include "analysis/word_file.h"
#include "analysis/word_file_format.h"
#include "machine/failures.h"
#include "machine/machine.h"

namespace lexipond {

namespace {

std::string Damaged(const WordFileFault& fault, const std::string& what) {
  return "is damaged: record " + std::to_string(fault.record) + " " + what;
}

std::string WhatIsWrong(int k, const WordFileFault& fault) {
  switch (fault.rule) {
    case WordFileRule::RecordLength:
      return "is no word file";
    case WordFileRule::WholeRecords:
      return "does not hold whole records of " + std::to_string(k) + " letters";
    case WordFileRule::TooFewRecords:
      return fault.count == 0 ? "is empty" : "is too short to be a word file";
    case WordFileRule::TooManyRecords:
      return "has more records than a word file may have";
    case WordFileRule::IndexPastEnd:
    case WordFileRule::IndexEntry:
      return Damaged(fault, "has a wrong index entry");
    case WordFileRule::WordBeforeKey:
      return Damaged(fault, "is a word before any key");
    case WordFileRule::NotAWord:
      return Damaged(fault, "is not a word");
    case WordFileRule::NotAKey:
      return Damaged(fault, "is neither a word nor a key");
    case WordFileRule::KeyOutOfOrder:
      return Damaged(fault, "is a key out of order");
    case WordFileRule::WordUnderOtherKey:
      return Damaged(fault, "is a word under another key");
    case WordFileRule::WordTwice:
      return Damaged(fault, "is a word listed twice");
    case WordFileRule::KeyWithoutWords:
      return Damaged(fault, "is a key without words");
    case WordFileRule::LastIsWord:
    case WordFileRule::LastIsKey:
      return "lacks its end record";
    case WordFileRule::NoWordToDraw:
      return "holds no word to play";
  }
  return Damaged(fault, "breaks the format");
}

// The first fault of &4 to &length; `unreadable` is set by the failure
// taker in force when a file cannot be opened or read.
std::optional<std::string> FirstWordFileFault(Machine& machine, HeldWordFiles& files, int length,
                                              const bool& unreadable) {
  for (int k = kShortestWord; k <= length; ++k) {
    const std::string name = WordFileName(k);
    if (!machine.dataFiles.Find(name)) {
      std::string message = "The word file " + name + " cannot be found.";
      for (const std::string& line : FoldersLookedIn(machine.dataFiles)) message += "\n" + line;
      return message;
    }
    auto read = ReadWordFileBytes(machine.dataFiles, machine.failures, k);
    if (unreadable || !read) return "The word file " + name + " cannot be read.";
    // The bytes held already were found sound by the check before.
    if (files.Holds(k, *read)) continue;
    if (const auto fault = CheckWordFile(k, *read)) return WordFileFaultMessage(k, *fault);
    files.Hold(k, std::move(*read));
  }
  return std::nullopt;
}

}  // namespace

std::string WordFileFaultMessage(int k, const WordFileFault& fault) {
  return "The word file " + WordFileName(k) + " " + WhatIsWrong(k, fault) + ".";
}

std::optional<std::string> CheckWordFilesForGame(Machine& machine, HeldWordFiles& files, int length) {
  // A file that is there but cannot be opened or read (no permission, a
  // read error) is one more fault to name, not the end of the program.
  bool unreadable = false;
  const ScopedFailureTaker taker(machine.failures, [&unreadable](Failure) {
    unreadable = true;
    return true;
  });
  return FirstWordFileFault(machine, files, length, unreadable);
}

}  // namespace lexipond
