// The keys of a held word file as numbers: they compare as the keys do, a
// byte that is no letter a to z has no number, and a file with more
// records than the numbers hold has no held keys (it is scanned record by
// record).
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "analysis/held_keys.h"
#include "analysis/word_file_format.h"

namespace lexipond {
namespace {

// A word file of length k in the format's shape: two index records, each
// key followed by one word (the key in upper case), the end record.
std::string FileOf(int k, const std::vector<std::string>& keys) {
  std::string bytes(static_cast<size_t>(2 * k), '\0');
  for (const std::string& key : keys) {
    bytes += key;
    std::string word = key;
    for (char& c : word) c = static_cast<char>(c - 'a' + 'A');
    bytes += word;
  }
  bytes += EndRecord(k);
  return bytes;
}

// Keys of k letters in ascending order: k - 4 a's, then every sorted choice
// of four letters, as many as asked for.
std::vector<std::string> AscendingKeys(int k, size_t count) {
  std::vector<std::string> keys;
  std::string key(static_cast<size_t>(k), 'a');
  const size_t tail = static_cast<size_t>(k) - 4;
  for (char a = 'a'; a <= 'z'; ++a)
    for (char b = a; b <= 'z'; ++b)
      for (char c = b; c <= 'z'; ++c)
        for (char d = c; d <= 'z'; ++d) {
          if (keys.size() == count) return keys;
          key[tail] = a;
          key[tail + 1] = b;
          key[tail + 2] = c;
          key[tail + 3] = d;
          keys.push_back(key);
        }
  return keys;
}

TEST(HeldKeys, NumbersCompareAsTheKeysDo) {
  std::mt19937 random(7);
  for (int k = kShortestWord; k < kLongestWord; ++k) {
    const std::optional<HeldKeys> held = HeldKeys::Of(k, FileOf(k, AscendingKeys(k, 3)));
    ASSERT_TRUE(held.has_value()) << k;
    std::vector<std::string> keys;
    for (int i = 0; i < 400; ++i) {
      std::string key;
      for (int j = 0; j < k; ++j) key += static_cast<char>('a' + random() % (i < 200 ? 26 : 3));
      keys.push_back(key);
    }
    keys.push_back(std::string(static_cast<size_t>(k), 'a'));
    keys.push_back(std::string(static_cast<size_t>(k), 'z'));
    for (size_t i = 0; i + 1 < keys.size(); ++i) {
      const std::uint64_t a = *held->Number(keys[i]);
      const std::uint64_t b = *held->Number(keys[i + 1]);
      EXPECT_EQ(a < b, keys[i] < keys[i + 1]) << keys[i] << " " << keys[i + 1];
      EXPECT_EQ(a == b, keys[i] == keys[i + 1]) << keys[i] << " " << keys[i + 1];
    }
  }
}

TEST(HeldKeys, AByteThatIsNoLetterHasNoNumber) {
  for (int k = kShortestWord; k < kLongestWord; ++k) {
    const std::optional<HeldKeys> held = HeldKeys::Of(k, FileOf(k, AscendingKeys(k, 3)));
    ASSERT_TRUE(held.has_value()) << k;
    EXPECT_TRUE(held->Number(std::string(static_cast<size_t>(k), 'm')).has_value());
    EXPECT_FALSE(held->Number(std::string(static_cast<size_t>(k - 1), 'm')).has_value());
    // Just below a, just above z, upper case, a with the top bit set.
    for (const char other : {'`', '{', 'A', 'Z', ' ', '\0', '\xE1', '\xFA'}) {
      for (size_t at = 0; at < static_cast<size_t>(k); ++at) {
        std::string candidate(static_cast<size_t>(k), 'm');
        candidate[at] = other;
        EXPECT_FALSE(held->Number(candidate).has_value())
            << k << " letters, byte " << static_cast<int>(static_cast<unsigned char>(other)) << " at " << at;
      }
    }
  }
}

// Keys of 10 letters leave 14 bits of their numbers for the record: a file
// of 16,383 records has held keys, one of 16,385 has none.
TEST(HeldKeys, AFileWithMoreRecordsThanTheNumbersHoldHasNoHeldKeys) {
  const int k = 10;
  const std::vector<std::string> fits = AscendingKeys(k, (16383 - 3) / 2);
  const std::optional<HeldKeys> held = HeldKeys::Of(k, FileOf(k, fits));
  ASSERT_TRUE(held.has_value());
  EXPECT_EQ(held->Records(), 16383);
  // The last key's record and the candidate equal to it.
  const std::size_t last = held->FirstFrom(16381);
  EXPECT_EQ(held->Record(last), 16381);
  EXPECT_TRUE(held->Matches(last, *held->Number(fits.back())));
  EXPECT_EQ(held->Find(0, *held->Number(fits.back())), last);
  EXPECT_TRUE(held->IsEnd(held->Find(0, *held->Number(std::string(k, 'z')))));

  EXPECT_FALSE(HeldKeys::Of(k, FileOf(k, AscendingKeys(k, (16385 - 3) / 2))).has_value());
  // Nine letters leave 15 bits, as many as any word file's records need.
  EXPECT_TRUE(HeldKeys::Of(9, FileOf(9, AscendingKeys(9, (16385 - 3) / 2))).has_value());
}

}  // namespace
}  // namespace lexipond
