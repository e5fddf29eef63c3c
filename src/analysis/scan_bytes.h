// What both lookups do to the records of a word file held in memory: step
// from record to record to the first key that is not below the candidate,
// comparing each record with the candidate in place, as numbers, four
// records at a time and without a branch per record.
//
// The held bytes are followed by kScanPadding bytes of the end record's
// byte, so that positions just past the file's last whole record read as
// end records (as every reader of the format takes them) and the reads of
// a few records ahead stay inside the buffer.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "analysis/word_file_format.h"

namespace lexipond {

// Four end records of the longest record length and the sixteen bytes a
// comparison may read past a record's start beyond them.
inline constexpr int kScanPadding = 4 * kLongestWord + 16;

inline std::uint64_t BigEndian64(const char* bytes) {
  std::uint64_t value = 0;
  std::memcpy(&value, bytes, sizeof value);
  if constexpr (std::endian::native == std::endian::little) value = __builtin_bswap64(value);
  return value;
}

// A key of 1 to 16 bytes as two numbers whose bytes stand at the top, the
// first byte the most significant, and zero bytes after the key. The first
// eight bytes read at a record from `high` on compare with `high` as the
// record's first bytes (up to k of them) compare with the key's: the bytes
// of the next record after them can make the number larger only where the
// record's own bytes are equal.
struct ScanKey {
  std::uint64_t high = 0;  // bytes 1 to 8
  std::uint64_t low = 0;   // bytes 9 to 16
  std::uint64_t highMask = 0;
  std::uint64_t lowMask = 0;
  bool wide = false;  // more than 8 bytes
};

inline ScanKey ScanKeyOf(std::string_view key) {
  char bytes[16] = {};
  const size_t n = key.size() < sizeof bytes ? key.size() : sizeof bytes;
  std::memcpy(bytes, key.data(), n);
  const auto topBytes = [](size_t count) {
    return count == 0 ? std::uint64_t{0} : ~std::uint64_t{0} << (64 - 8 * (count < 8 ? count : 8));
  };
  ScanKey bits;
  bits.high = BigEndian64(bytes);
  bits.low = BigEndian64(bytes + 8);
  bits.highMask = topBytes(n);
  bits.lowMask = topBytes(n > 8 ? n - 8 : 0);
  bits.wide = n > 8;
  return bits;
}

// Where a scan over held records stopped: at the record that is not below
// the key, equal to it (order 0) or larger (1). keys counts the records
// from the scan's first one to that one, both included, that are not word
// records, when the scan was asked to count them.
struct ScanStop {
  const char* record = nullptr;
  int order = 1;
  std::int64_t keys = 0;
};

// A poll step that does nothing, for the scans that call none.
struct NoPoll {
  void operator()() const {}
};

// Steps over the records of k bytes from `record` on to the first one that
// is not below the key, and returns it. While kCountKeys, counts the key
// records (first byte 91 or above) on the way, the one stopped at included,
// and calls poll() once for each of them.
//
// The caller vouches that the scan stops: a record not below the key comes
// before the end of the buffer. Word records (first byte below 91) never
// stop it, since the key's first byte is 91 or above; the records of a
// sound file are upper-case words and lower-case keys, so in the blocks
// of four that the scan passes, the 32 bit of the first byte tells a key.
template <bool kCountKeys, int kFixedLength, typename Poll>
ScanStop ScanToKeyOf(const char* record, std::ptrdiff_t length, const ScanKey& key, Poll& poll) {
  const std::ptrdiff_t k = kFixedLength > 0 ? kFixedLength : length;
  constexpr std::uint64_t kFirstKeyBits = std::uint64_t{kFirstNonWordByte} << 56;
  ScanStop stop;
  std::int64_t keys = 0;
  for (;;) {
    const std::uint64_t a = BigEndian64(record);
    const std::uint64_t b = BigEndian64(record + k);
    const std::uint64_t c = BigEndian64(record + 2 * k);
    const std::uint64_t d = BigEndian64(record + 3 * k);
    if (std::max(std::max(a, b), std::max(c, d)) < key.high) {
      if constexpr (kCountKeys) {
        // The 32 bit of a lower-case letter, which an upper-case one lacks.
        constexpr std::uint64_t kCaseBit = std::uint64_t{0x20} << 56;
        keys += static_cast<std::int64_t>(
            ((a & kCaseBit) + (b & kCaseBit) + (c & kCaseBit) + (d & kCaseBit)) >> 61);
        for (const std::uint64_t x : {a, b, c, d})
          if (x >= kFirstKeyBits) poll();
      }
      record += 4 * k;
      continue;
    }
    // One of the four is not below the key's first eight bytes: the records
    // one by one, exactly.
    for (int i = 0; i < 4; ++i, record += k) {
      const std::uint64_t x = BigEndian64(record);
      if constexpr (kCountKeys) {
        if (x >= kFirstKeyBits) {
          ++keys;
          poll();
        }
      }
      if (x < key.high) continue;
      stop.record = record;
      stop.keys = keys;
      if (!key.wide) {
        stop.order = ((x ^ key.high) & key.highMask) == 0 ? 0 : 1;
        return stop;
      }
      if (x > key.high) return stop;
      const std::uint64_t y = BigEndian64(record + 8);
      if (y >= key.low) {
        stop.order = ((y ^ key.low) & key.lowMask) == 0 ? 0 : 1;
        return stop;
      }
    }
  }
}

// The same, with the record length a constant for each length a search
// section has, so that the four records of a block are read at fixed
// offsets.
template <bool kCountKeys, typename Poll>
ScanStop ScanToKey(const char* record, std::ptrdiff_t k, const ScanKey& key, Poll& poll) {
  switch (k) {
    case 4:
      return ScanToKeyOf<kCountKeys, 4>(record, k, key, poll);
    case 5:
      return ScanToKeyOf<kCountKeys, 5>(record, k, key, poll);
    case 6:
      return ScanToKeyOf<kCountKeys, 6>(record, k, key, poll);
    case 7:
      return ScanToKeyOf<kCountKeys, 7>(record, k, key, poll);
    case 8:
      return ScanToKeyOf<kCountKeys, 8>(record, k, key, poll);
    case 9:
      return ScanToKeyOf<kCountKeys, 9>(record, k, key, poll);
    case 10:
      return ScanToKeyOf<kCountKeys, 10>(record, k, key, poll);
    default:
      return ScanToKeyOf<kCountKeys, 0>(record, k, key, poll);
  }
}

}  // namespace lexipond
