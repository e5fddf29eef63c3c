// The one check of a word file's format: every rule that the draw of a
// target and both lookups rely on, and what a file cut short or built
// wrongly would break. It returns the first fault as data; the game and
// lexipond-words each say it in their own words.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lexipond {

// The rule a word file breaks.
enum class WordFileRule {
  RecordLength,       // no word file has records of this length (only 4 to 11)
  WholeRecords,       // the length is no multiple of the record length
  TooFewRecords,      // fewer than 3 records (count: how many)
  TooManyRecords,     // more than 32,767 records (count: how many)
  IndexPastEnd,       // an index entry names a record past the last one
  IndexEntry,         // an index entry is not the first key from its prefix on
  WordBeforeKey,      // a word record before the first key record
  NotAWord,           // a word record that is not upper-case letters A-Z
  NotAKey,            // neither a word record nor a key (lower-case letters, sorted)
  KeyOutOfOrder,      // a key not above the key before it
  WordUnderOtherKey,  // a word whose letters do not sort to its group's key
  WordTwice,          // a word twice in its group (in &11: twice in the file)
  KeyWithoutWords,    // a key record with no word record after it
  LastIsWord,         // the last record is a word: there is no end record
  LastIsKey,          // the last record is a key: the file is cut short
  NoWordToDraw,       // &7 to &11: record 4, where a draw ends, is no word
};

struct WordFileFault {
  WordFileRule rule = WordFileRule::RecordLength;
  // The record length the file was checked for.
  int k = 0;
  // The record at fault, from 1; 0 when the fault is the file's as a whole
  // (its length, its record count).
  std::int64_t record = 0;
  // The record's bytes, when it has any.
  std::string text;
  // The key that matters beside it: the group's key for a word, the key
  // before it for a key out of order, the key without words itself.
  std::string key;
  // Index faults: the entry (from 1), its value, the value it should have
  // (IndexEntry) or the last record (IndexPastEnd); the prefix it stands for.
  int entry = 0;
  std::int64_t value = 0;
  std::int64_t expected = 0;
  std::string prefix;
  // The record count (TooFewRecords, TooManyRecords) or the file's length
  // in bytes (WholeRecords).
  std::int64_t count = 0;
};

// Checks the bytes of a word file of record length k against every rule of
// the format, and returns its first fault (in the order of the rules above:
// the file's size, index entries past its end, the records from 3 on, the
// index entries, record 4) or nothing when the file is sound.
//
// &4 to &10: index records 1 and 2 whose entries each name the first key
// not below the entry's prefix (or the end record); from record 3 the
// letter groups, each a key of k sorted lower-case letters followed by one
// or more distinct upper-case words whose letters sort to it, keys strictly
// ascending; the last record is the end record. &11: records 1 to 3 free,
// then distinct words of upper-case letters. The files a game draws its
// target from, &7 to &11, hold a word at record 4.
[[nodiscard]] std::optional<WordFileFault> CheckWordFile(int k, std::string_view bytes);

}  // namespace lexipond
