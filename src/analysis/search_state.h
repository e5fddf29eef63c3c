// The state of the word search: the target letters it works on, the words
// it found, which lookup serves the open word file, the candidate being
// looked up, and where the scan stands in the file.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "analysis/held_word_files.h"
#include "analysis/word_file.h"

namespace lexipond {

// Values of LookupMethod.
enum class Lookup { RecordByRecord, WholeFile };

struct SearchState {
  // The target's length L (7 to 11) and its letters: slots 1 to 11 (slot 0
  // unused), one lower-case letter each, slots 1..L sorted ascending.
  int TargetLength = 7;
  std::array<std::string, 12> TargetLetters{};
  // The words found, the target's anagrams first. Entry i of the list is
  // ComputerWords[i - 1]; ComputerCount() is the list's length.
  std::vector<std::string> ComputerWords;

  // Set to record-by-record by the game driver before each search; the
  // whole-file open switches it to whole-file for the rest of the search.
  Lookup LookupMethod = Lookup::RecordByRecord;
  // k: the length of the running section's candidates, and the record
  // length of the open word file.
  int CandidateLength = 0;
  // The k-letter key being looked up.
  std::string Candidate;
  // k spaces right after an open; afterwards the key record or end record
  // the scan met last.
  std::string LastKey;
  // Record-by-record: a record number. Whole-file: the position, from 1, of
  // the current record's first byte within the loaded chunk.
  int ScanPosition = 0;
  // Record-by-record: the open file's record count. Whole-file: how many of
  // the file's bytes lie in the loaded chunk.
  int ScanLimit = 0;
  // Whole-file: the chunk held, from 1.
  int LoadedChunk = 0;
  // The open word file.
  WordFile wordFile;
  // The word files of the game, as its check read them; an open takes its
  // file from here when it is held, and reads it otherwise.
  HeldWordFiles heldFiles;

  int ComputerCount() const { return static_cast<int>(ComputerWords.size()); }
};

// TargetLetters slots 1 and 2, the target's two smallest letters, by which
// both opens find where a scan starts; a slot not yet filled counts as "a".
inline std::pair<char, char> SmallestTargetLetters(const SearchState& search) {
  const auto letter = [&](size_t slot) {
    const std::string& text = search.TargetLetters[slot];
    return text.empty() ? 'a' : text.front();
  };
  return {letter(1), letter(2)};
}

}  // namespace lexipond
