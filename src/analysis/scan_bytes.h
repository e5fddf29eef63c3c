// What both lookups do to the records of a word file held in memory: tell
// how many word records follow one another, and compare a record with the
// candidate key, in place and without branching on each byte.
//
// The held bytes are followed by kScanPadding bytes of the end record's
// byte, so that positions just past the file's last whole record read as
// end records (as every reader of the format takes them) and the reads of
// a few bytes ahead stay inside the buffer.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "analysis/word_file_format.h"

namespace lexipond {

// Four end records of the longest record length and the eight bytes a
// comparison may read past a record's start beyond them.
inline constexpr int kScanPadding = 4 * kLongestWord + 2 * 8;

// A key of up to 16 bytes as two numbers that order as the key's bytes do.
struct KeyBits {
  std::uint64_t high = 0;  // bytes 1 to 8, the first the most significant
  std::uint64_t low = 0;   // bytes 9 to 16
};

inline std::uint64_t BigEndian64(const char* bytes) {
  std::uint64_t value = 0;
  std::memcpy(&value, bytes, sizeof value);
  if constexpr (std::endian::native == std::endian::little) value = __builtin_bswap64(value);
  return value;
}

// The k bytes at `record` (k from 1 to 16); reads 8 or 16 bytes from it.
inline KeyBits KeyBitsAt(const char* record, int k) {
  if (k <= 8) return {BigEndian64(record) >> (64 - 8 * k), 0};
  return {BigEndian64(record), BigEndian64(record + 8) >> (64 - 8 * (k - 8))};
}

// The same for a key held in a string of exactly k bytes, read byte by byte.
inline KeyBits KeyBitsOf(std::string_view key) {
  KeyBits bits;
  for (size_t i = 0; i < key.size() && i < 16; ++i) {
    std::uint64_t& part = i < 8 ? bits.high : bits.low;
    part = part << 8 | static_cast<unsigned char>(key[i]);
  }
  return bits;
}

// Negative, zero or positive as a is below, equal to or above b.
inline int CompareKeyBits(const KeyBits& a, const KeyBits& b) {
  if (a.high != b.high) return a.high < b.high ? -1 : 1;
  if (a.low != b.low) return a.low < b.low ? -1 : 1;
  return 0;
}

// How many word records stand one after the other from `record` on (records
// of k bytes).
inline int WordRun(const char* record, int k) {
  int run = 0;
  while (static_cast<unsigned char>(record[static_cast<std::ptrdiff_t>(run) * k]) < kFirstNonWordByte) ++run;
  return run;
}

}  // namespace lexipond
