// The state of one search section: the word file it passes over, which
// lookup serves it, the candidate being looked up, and where the scan
// stands in the file. A section lives for one forward pass over one word
// file; the search makes one for each candidate length.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "analysis/word_file.h"

namespace lexipond {

// Values of LookupMethod.
enum class Lookup { RecordByRecord, WholeFile };

// The poll step as the search calls it: once per pass of the record scan.
// It answers whether the player plays on: false once the player has ended
// the game, after which the search's later sections use the whole-file
// lookup. An empty one is no poll step.
using SearchPoll = std::function<bool()>;

struct SearchSection {
  // The open word file.
  WordFile file;
  Lookup LookupMethod = Lookup::RecordByRecord;
  // k: the length of the section's candidates, and the record length of the
  // open word file.
  int CandidateLength = 0;
  // The k-letter key being looked up.
  std::string Candidate;
  // k spaces right after an open; afterwards the key record or end record
  // the scan met last, in place in the held bytes (or the end record that
  // stands for a position past them).
  std::string_view LastKey;
  // Record-by-record: a record number. Whole-file: the position, from 1, of
  // the current record's first byte in the file.
  int ScanPosition = 0;
  // Record-by-record: the file's record count. Whole-file: its length in
  // bytes.
  int ScanLimit = 0;
  // The poll step has answered that the player has ended the game.
  bool PlayerDone = false;
};

// k spaces, for k from 0 to 11: LastKey right after an open.
inline std::string_view BlankKey(int k) {
  constexpr std::string_view kSpaces = "           ";
  return kSpaces.substr(0, static_cast<size_t>(k < 0 ? 0 : k));
}

}  // namespace lexipond
