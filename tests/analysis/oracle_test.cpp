// The built word files against the dictionary list, read independently of
// the program's code, and the search against a brute-force oracle.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <random>
#include <sstream>

#include "analysis/word_file_format.h"
#include "analysis_fixtures.h"

namespace lexipond::testing {
namespace {

// Takes lower-case a to z only: subtracting 32 turns 'a' (97) into 'A' (65), but would garble
// other bytes.
std::string Upper(std::string word) {
  for (char& c : word) c = static_cast<char>(c - 32);
  return word;
}

// Sorting the letters gives anagrams one shared key: beat and beta both become abet.
std::string Key(std::string word) {
  std::sort(word.begin(), word.end());
  return word;
}

// The dictionary's words of length k, grouped by key in ascending order,
// each group by size and then alphabetically.
std::map<std::string, std::vector<std::pair<int, std::string>>> Groups(int k) {
  std::map<std::string, std::vector<std::pair<int, std::string>>> groups;
  for (const ListedWord& w : Dictionary())
    if (static_cast<int>(w.word.size()) == k) groups[Key(w.word)].emplace_back(w.size, Upper(w.word));
  for (auto& [key, words] : groups) std::sort(words.begin(), words.end());
  return groups;
}

// Takes each file apart from its raw bytes, so that a mistake shared by the writer and the lookups
// would still show up against the list.
TEST(BuiltWordFiles, HoldExactlyTheDictionaryInTheirFormat) {
  for (int k = 4; k <= 10; ++k) {
    SCOPED_TRACE("&" + std::to_string(k));
    const std::string bytes = ReadBytes(RealDataDir() / ("&" + std::to_string(k)));
    ASSERT_EQ(bytes.size() % static_cast<size_t>(k), 0u);
    std::vector<std::string> records;
    for (size_t at = 0; at < bytes.size(); at += static_cast<size_t>(k))
      records.push_back(bytes.substr(at, static_cast<size_t>(k)));
    // Records 3 to n-1 rebuilt as the groups they hold; the last is the end record.
    std::vector<std::pair<std::string, std::vector<std::string>>> read;
    std::map<std::string, size_t> keyRecord;  // key -> record number
    // Record numbers count from 1, as the index entries do, hence the r - 1 below. The loop skips
    // the two index records and stops before the end record.
    for (size_t r = 3; r < records.size(); ++r) {
      const std::string& text = records[r - 1];
      // A lower-case first byte marks a key; any other record is a word of the key read last, so a
      // word ahead of the first key fails the test.
      if (text[0] >= 'a' && text[0] <= 'z') {
        read.push_back({text, {}});
        keyRecord[text] = r;
      } else {
        ASSERT_FALSE(read.empty());
        read.back().second.push_back(text);
      }
    }
    // 91 is the byte just after 'Z', so the end record cannot pass for a word.
    ASSERT_GE(static_cast<unsigned char>(records.back()[0]), 91);
    const auto groups = Groups(k);
    // Equal sizes also keep `expected` from running past the last group in the loop below.
    ASSERT_EQ(read.size(), groups.size());
    auto expected = groups.begin();
    for (const auto& [key, words] : read) {
      ASSERT_EQ(key, expected->first);
      std::vector<std::string> expectedWords;
      for (const auto& [size, word] : expected->second) expectedWords.push_back(word);
      ASSERT_EQ(words, expectedWords) << key;
      ++expected;
    }
    // Index entries: the first key from the prefix on, or the end record.
    for (int e = 1; e <= k / 2; ++e) {
      // Entry 1 stands for b, entry 2 for c and so on; a file of length 4 has just these two.
      const char letter = static_cast<char>('a' + e);
      // An entry is a two-byte record number, low byte first: entry 2 lies in bytes 2 and 3 of its
      // index record. Record 1 serves prefixes of a and the letter, record 2 the letter alone.
      const auto entry = [&](int record) {
        const auto& text = records[static_cast<size_t>(record - 1)];
        return static_cast<int>(static_cast<unsigned char>(text[static_cast<size_t>(2 * e - 2)])) |
               static_cast<int>(static_cast<unsigned char>(text[static_cast<size_t>(2 * e - 1)])) << 8;
      };
      // With keys abet at record 3, aelp at 6, belt at 11 and the end record at 13, the prefix ac
      // gives 6 and c gives 13.
      const auto from = [&](const std::string& prefix) {
        const auto found = keyRecord.lower_bound(prefix);
        return static_cast<int>(found == keyRecord.end() ? records.size() : found->second);
      };
      EXPECT_EQ(entry(1), from(std::string{'a', letter})) << e;
      EXPECT_EQ(entry(2), from(std::string{letter})) << e;
    }
  }
  const std::string pool = ReadBytes(RealDataDir() / "&11");
  std::vector<std::string> expected;
  for (const ListedWord& w : Dictionary())
    if (w.word.size() == 11) expected.push_back(Upper(w.word));
  std::sort(expected.begin(), expected.end());
  std::vector<std::string> read;
  // &11 has no keys: from byte 33, after three records' worth of bytes, it is a plain alphabetical
  // list. Anything after the last word would be read as one more word and fail the comparison.
  for (size_t at = 33; at < pool.size(); at += 11) read.push_back(pool.substr(at, 11));
  EXPECT_EQ(read, expected);
}

// Every listed word of each length from L-1 down to 4 whose letters the
// target holds, grouped by key in ascending order, each group by size and
// then alphabetically.
std::vector<std::string> Oracle(const std::string& target) {
  std::array<int, 26> have{};
  for (char c : target) ++have[static_cast<size_t>(c - 'a')];
  std::vector<std::string> found;
  // Starting one below the target's length leaves out the target and its anagrams; the solve test
  // adds those itself.
  for (int k = static_cast<int>(target.size()) - 1; k >= 4; --k) {
    std::vector<std::tuple<std::string, int, std::string>> words;
    for (const ListedWord& w : Dictionary()) {
      if (static_cast<int>(w.word.size()) != k) continue;
      std::array<int, 26> need{};
      // Each letter is counted as it is met, and the word fails once it needs more than the target
      // has: for beat, the second e of beet makes 2 against 1.
      bool fits = true;
      for (char c : w.word)
        fits = fits && ++need[static_cast<size_t>(c - 'a')] <= have[static_cast<size_t>(c - 'a')];
      if (fits) words.emplace_back(Key(w.word), w.size, Upper(w.word));
    }
    std::sort(words.begin(), words.end());
    for (const auto& word : words) found.push_back(std::get<2>(word));
  }
  return found;
}

// Targets of each length: words of the list and letter strings that are not.
std::vector<std::string> RandomTargets(int perLength, unsigned seed) {
  // A fixed seed gives the same targets on every run, so a failure can be repeated.
  std::mt19937 random(seed);
  std::map<size_t, std::vector<std::string>> byLength;
  for (const ListedWord& w : Dictionary()) byLength[w.word.size()].push_back(w.word);
  std::vector<std::string> targets;
  for (size_t L = 7; L <= 11; ++L) {
    // The list must hold words of each length from 7 to 11, or the modulo below divides by zero.
    const auto& words = byLength[L];
    for (int i = 0; i < perLength; ++i) targets.push_back(words[random() % words.size()]);
    std::string letters(L, 'a');
    for (char& c : letters) c = static_cast<char>('a' + random() % 26);
    targets.push_back(letters);
  }
  return targets;
}

TEST(Oracle, SearchFindsWhatBruteForceFinds) {
  TestProgram test(RealDataDir());
  for (const std::string& target : RandomTargets(12, 20261220)) {
    const std::vector<std::string> expected = Oracle(target);
    EXPECT_EQ(test.Search(target, GamePhase::Playing, {}), expected) << target;
    // With the player done from the start, the search must still find the same words in the same
    // order.
    EXPECT_EQ(test.Search(target, GamePhase::PlayerDone, {}), expected) << target;
  }
}

TEST(Oracle, SolveListsTheLetterGroupThenTheSearch) {
  TempDir dir;
  std::vector<std::string> targets = RandomTargets(2, 7);
  // Put in by hand because the random targets may have no anagrams, which would leave the letter
  // group untested.
  targets.insert(targets.begin(), {"parties", "discounter"});  // targets with anagrams
  for (const std::string& target : targets) {
    std::vector<std::string> expected;
    // Targets of 11 letters get no letter group, as &11 stores no keys to find one by.
    if (target.size() < 11) {
      const auto groups = Groups(static_cast<int>(target.size()));
      const auto group = groups.find(Key(target));
      if (group != groups.end())
        for (const auto& [size, word] : group->second)
          if (word != Upper(target)) expected.push_back(word);
    }
    // Makes sure that at least one target really has a group to list.
    if (target == "parties") {
      EXPECT_GE(expected.size(), 3u);
    }
    const std::vector<std::string> found = Oracle(target);
    expected.insert(expected.end(), found.begin(), found.end());
    for (const std::string option : {"", "--whole-file "}) {
      std::string output;
      ASSERT_EQ(RunWordsTool("solve " + option + Upper(target) + " " + Quoted(RealDataDir()), &output,
                             dir.path() / "out"),
                0)
          << output;
      std::vector<std::string> lines;
      std::istringstream in(output);
      // The output holds standard error too, so a stray message would also break the comparison.
      for (std::string line; std::getline(in, line);) lines.push_back(line);
      EXPECT_EQ(lines, expected) << target << " " << option;
    }
  }
}

TEST(Oracle, SolveNamesAMissingWordFile) {
  // The folder holds no word files, and the eight letters of stampede call for &8, which the
  // message must name with its full path.
  TempDir dir;
  std::string output;
  EXPECT_EQ(RunWordsTool("solve stampede " + Quoted(dir.path()), &output, dir.path() / "out"), 1);
  EXPECT_NE(output.find("File not found: " + (dir.path() / "&8").string()), std::string::npos) << output;
}

}  // namespace
}  // namespace lexipond::testing
