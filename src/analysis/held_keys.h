// The keys of a held word file (&4 to &10) in the order they stand, each
// with its record, so that both lookups compare a candidate with key after
// key without stepping over the word records between them: the number of
// keys a scan compares, and the records it would have read, follow from
// where it starts and where it stops.
//
// Each key is held as one number: its letters a to z as 0 to 25, five bits
// each, the first letter the most significant, above the bits that hold the
// key's record (15, or 14 for keys of 10 letters, so that the number fits
// in 64 bits). All keys of a file have the same length, so the numbers
// compare as the keys do, and a candidate's number (its letters above zero
// bits) is above exactly the keys that are below the candidate. The end
// record stands after the last key as the largest number, which no
// candidate reaches.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lexipond {

// The candidate's letters a to z as 0 to 25, five bits each, the first the
// most significant, when the caller has them at hand (the search driver);
// kNoLetterBits when it has not.
inline constexpr std::uint64_t kNoLetterBits = ~std::uint64_t{0};

class HeldKeys {
 public:
  // The keys of a word file of record length k (4 to 10) that the word-file
  // check found sound, or nothing when a scan over them would not stop
  // where the record scan stops (an end record whose first byte sorts below
  // the letters), or with more records than the numbers hold.
  static std::optional<HeldKeys> Of(int k, std::string_view bytes);

  // A candidate of k lower-case letters a to z as its number, or nothing
  // for any other byte or length.
  std::optional<std::uint64_t> Number(std::string_view candidate) const;
  // The same from the candidate's letters as 0 to 25, five bits each, the
  // first the most significant.
  std::uint64_t NumberOfLetterBits(std::uint64_t bits) const { return bits << recordBitCount_; }
  // The candidate's number from its letter bits when the caller has them
  // (not kNoLetterBits), from its letters otherwise.
  std::optional<std::uint64_t> NumberOf(std::string_view candidate, std::uint64_t letterBits) const {
    if (letterBits != kNoLetterBits) return NumberOfLetterBits(letterBits);
    return Number(candidate);
  }

  // The first key (or the end record) at record r or after it, for r from
  // the first key's record to the end record. The records where the index
  // entries start a scan are looked up in a list of their own, which stays
  // at hand, rather than in the table of every record.
  std::size_t FirstFrom(std::int64_t r) const {
    for (const Start& start : starts_)
      if (start.record == r) return start.key;
    return firstFrom_[static_cast<std::size_t>(r)];
  }
  std::int64_t Record(std::size_t key) const {
    return key == end_ ? static_cast<std::int64_t>(firstFrom_.size()) - 1
                       : static_cast<std::int64_t>(numbers_[key] & recordBits_);
  }
  // Whether key `key` is the candidate's own.
  bool Matches(std::size_t key, std::uint64_t candidate) const {
    return numbers_[key] >> recordBitCount_ == candidate >> recordBitCount_;
  }
  // Whether it is the end record, whose bytes the keys do not hold.
  bool IsEnd(std::size_t key) const { return key == end_; }
  // Sets `to` to key `key`: its letters, or the end record's bytes as the
  // file holds them (`bytes`, the file's whole records).
  void CopyKey(std::size_t key, std::string_view bytes, std::string& to) const;
  // The records of the file, whose last is the end record.
  std::int64_t Records() const { return static_cast<std::int64_t>(firstFrom_.size()) - 1; }

  // From key `from` on, the first key that is not below the candidate's
  // number (the end record at the latest), found without counting passes:
  // the keys ascend, so a block of eight keys whose last one is below the
  // candidate lies below it whole, and is stepped over by that one.
  std::size_t Find(std::size_t from, std::uint64_t candidate) const {
    const std::uint64_t* keys = numbers_.data();
    std::size_t at = from;
    while (keys[at + 7] < candidate) at += 8;
    return at + BelowIn(keys + at, candidate);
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
      const std::size_t below = BelowIn(keys + at, candidate);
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

  // How many of the eight numbers from `numbers` on are below the candidate.
  static std::size_t BelowIn(const std::uint64_t* numbers, std::uint64_t candidate) {
    std::size_t below = 0;
    for (std::size_t i = 0; i < 8; ++i) below += numbers[i] < candidate ? 1U : 0U;
    return below;
  }

  int k_ = 0;
  int recordBitCount_ = 15;
  std::uint64_t recordBits_ = 0;
  // The keys' numbers, the end record's after them, and then padding, so
  // that a run read from any key up to the end record stays inside.
  std::vector<std::uint64_t> numbers_;
  std::size_t end_ = 0;
  // For each record from 0 to the end record: the first key at it or after.
  std::vector<std::uint16_t> firstFrom_;
  // The same for record 3 and the records the index entries name.
  struct Start {
    std::int64_t record = 0;
    std::size_t key = 0;
  };
  std::vector<Start> starts_;
};

}  // namespace lexipond
