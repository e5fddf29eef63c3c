// The word files: one per word length from 4 to 11, records of exactly as
// many bytes as the word length, numbered from 1.
//
// Files &4 to &10: records 1 and 2 are index records; from record 3 on come
// the letter groups in strictly ascending order of key (a key record, the
// word's letters in lower case and sorted, followed by one or more word
// records in upper case, the most common word first); the last record is the
// end record. File &11: three leading records, then one word per record.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace lexipond {

inline constexpr int kShortestWord = 4;
inline constexpr int kLongestWord = 11;
// The largest record number a word file may need (16-bit index entries).
inline constexpr int kMostWordFileRecords = 32767;
// The piece in which the whole-file lookup reads a word file: a multiple of
// every record length from 4 to 10, so no record of those files straddles two.
inline constexpr int kFileChunkBytes = 32760;
// The first record of the data (the first key record of &4 to &10).
inline constexpr int kFirstDataRecord = 3;
// Records of &11 before its first word.
inline constexpr int kPoolLeadingRecords = 3;
// A record whose first byte is below this is a word record.
inline constexpr unsigned char kFirstNonWordByte = 91;
// The byte the builder fills the end record (and &11's leading records)
// with. It sorts above every letter, so no candidate ever equals or passes
// an end record.
inline constexpr char kEndRecordByte = '~';

// "&" followed by the decimal digits of k.
std::string WordFileName(int k);

// Word record: first byte below 91. An empty record counts as no word.
inline bool IsWordRecord(std::string_view record) {
  return !record.empty() && static_cast<unsigned char>(record.front()) < kFirstNonWordByte;
}

// Compares two records (or a record and a key) byte by byte by code, as
// string comparison does: negative, zero or positive.
inline int CompareRecords(std::string_view a, std::string_view b) {
  const size_t n = a.size() < b.size() ? a.size() : b.size();
  if (const int order = n == 0 ? 0 : std::memcmp(a.data(), b.data(), n); order != 0) return order;
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// The end record as the builder writes it: k bytes of kEndRecordByte.
std::string EndRecord(int k);
// The same as a view of constant bytes, for k from 0 to 11.
inline std::string_view EndRecordView(int k) {
  constexpr std::string_view kEnd = "~~~~~~~~~~~";
  return kEnd.substr(0, static_cast<size_t>(k < 0 ? 0 : k));
}

// Entries in each index record: floor(k / 2).
inline int IndexEntriesPerRecord(int k) { return k / 2; }

// The entry chosen by a letter (b 1, c 2, d 3, e 4, f to z 5), or the highest
// entry a record of length k holds when the letter's own does not fit.
int IndexEntryForLetter(int k, char letter);

// Where the lookup for a target with smallest letters x1 <= x2 starts.
struct IndexChoice {
  int indexRecord;  // 1 or 2; 0 when the start is record 3 with no index read
  int entry;        // the entry of that index record, from 1
};
IndexChoice ChooseIndexEntry(int k, char x1, char x2);

// Entry e (from 1) of an index record: a 16-bit signed little-endian number
// in bytes 2e-1 and 2e. Bytes the record lacks count as 0.
int IndexEntryValue(std::string_view indexRecord, int entry);

// The prefix an index entry stands for: "b".."f" for record 2, "ab".."af"
// for record 1.
std::string IndexEntryPrefix(int indexRecord, int entry);

}  // namespace lexipond
