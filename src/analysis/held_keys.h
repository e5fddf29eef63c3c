// The keys of a held word file (&4 to &10) in the order they stand, each
// with its record, so that both lookups compare a candidate with key after
// key without stepping over the word records between them: the number of
// keys a scan compares, and the records it would have read, follow from
// where it starts and where it stops.
//
// Each key is held as one number: its letters a to z as 1 to 26, five bits
// each, the first letter the most significant. All keys of a file have the
// same length, so the numbers compare as the keys do. The end record stands
// after the last key as the largest number, which no candidate reaches.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace lexipond {

class HeldKeys {
 public:
  // The keys of a word file of record length k (4 to 10) that the word-file
  // check found sound, or nothing when a scan over them would not stop
  // where the record scan stops: an end record whose first byte sorts below
  // the letters.
  static std::optional<HeldKeys> Of(int k, std::string_view bytes);

  // A key or candidate of lower-case letters a to z as its number, or
  // nothing for any other byte or a length other than 1 to 12.
  static std::optional<std::uint64_t> Number(std::string_view key);

  // The first key (or the end record) at record r or after it, for r from
  // the first key's record to the end record.
  std::size_t FirstFrom(std::int64_t r) const { return firstFrom_[static_cast<std::size_t>(r)]; }
  std::int64_t Record(std::size_t key) const { return record_[key]; }
  std::uint64_t Key(std::size_t key) const { return numbers_[key]; }
  // The records of the file, whose last is the end record.
  std::int64_t Records() const { return static_cast<std::int64_t>(firstFrom_.size()) - 1; }

  // From key `from` on, the first key that is not below the candidate's
  // number (the end record at the latest), found without counting passes:
  // a run of keys whose last one is below the candidate lies below it
  // whole, since the keys ascend, and is stepped over at once.
  std::size_t Find(std::size_t from, std::uint64_t candidate) const {
    const std::uint64_t* keys = numbers_.data();
    std::size_t at = from;
    while (keys[at + kPassRun - 1] < candidate) at += kPassRun;
    while (keys[at + 7] < candidate) at += 8;
    unsigned below = 0;
    for (std::size_t i = 0; i < 8; ++i) below += keys[at + i] < candidate ? 1U : 0U;
    return at + below;
  }

  // From key `from` on, compares each key with the candidate's number to the
  // first that is not below it, and returns that one (at the end record at
  // the latest). passes(n) is called after each run of n keys compared, the
  // runs at most kPassRun keys long and their sum the keys compared, the one
  // stopped at included.
  static constexpr std::size_t kPassRun = 64;
  template <typename Passes>
  std::size_t Scan(std::size_t from, std::uint64_t candidate, Passes&& passes) const {
    const std::uint64_t* keys = numbers_.data();
    std::size_t runEnd = from + kPassRun;
    // Every key of a block of eight is compared; since the keys ascend, the
    // ones below the candidate are the block's first ones, and the scan
    // goes on to the next block only when all eight are.
    for (std::size_t at = from;; at += 8) {
      unsigned below = 0;
      for (std::size_t i = 0; i < 8; ++i) below += keys[at + i] < candidate ? 1U : 0U;
      if (below < 8) {
        passes(at + below - from + 1);
        return at + below;
      }
      if (at + 8 == runEnd) {
        passes(kPassRun);
        from = runEnd;
        runEnd += kPassRun;
      }
    }
  }

 private:
  HeldKeys() = default;

  // The keys' numbers, the end record's after them, and then padding, so
  // that a run read from any key up to the end record stays inside.
  std::vector<std::uint64_t> numbers_;
  std::vector<std::int32_t> record_;
  // For each record from 0 to the end record: the first key at it or after.
  std::vector<std::uint16_t> firstFrom_;
};

}  // namespace lexipond
