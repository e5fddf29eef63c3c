// Word files larger than two chunks of 32,760 bytes: keys and groups at the
// border between chunk 1 and chunk 2, and starts beyond chunk 1. Chunk 1 of
// a file &4 holds records 1 to 8190.
#include <gtest/gtest.h>

#include <algorithm>

#include "analysis/record_lookup.h"
#include "analysis/whole_file_lookup.h"
#include "analysis/word_file_format.h"
#include "analysis_fixtures.h"

namespace lexipond::testing {
namespace {

constexpr int kLastRecordOfChunk1 = 32760 / 4;

struct Group {
  std::string gapBefore;  // a key that is not in the file, just below this one
  std::string key;
  int keyRecord = 0;
  std::vector<std::string> words;  // upper case, in file order
};

// The four-letter key after this one, letters in ascending order.
void NextKey(std::string& key) {
  int j = 3;
  while (j >= 0 && key[static_cast<size_t>(j)] == 'z') --j;
  ++key[static_cast<size_t>(j)];
  for (int i = j + 1; i < 4; ++i) key[static_cast<size_t>(i)] = key[static_cast<size_t>(j)];
}

// A file &4 of groups with the given numbers of words. The keys are every
// other four-letter key (aaab, aaad, ...), so that a key not in the file
// lies just below each; the words are the key's first arrangements.
struct GroupFile {
  explicit GroupFile(const std::vector<int>& sizes) {
    std::vector<ListedWord> list;
    std::string key = "aaaa";
    int record = 3;
    for (int size : sizes) {
      Group group{key, {}, record, {}};
      NextKey(key);
      group.key = key;
      NextKey(key);
      std::string word = group.key;
      for (int i = 0; i < size; ++i) {
        list.push_back({word, 1});
        std::string upper = word;
        for (char& c : upper) c = static_cast<char>(c - 32);
        group.words.push_back(upper);
        if (!std::next_permutation(word.begin(), word.end())) break;
      }
      record += 1 + static_cast<int>(group.words.size());
      groups.push_back(group);
    }
    const BuiltWordFile built = BuildWordFile(4, list);
    if (!built.error.empty()) throw std::runtime_error(built.error);
    WriteBytes(dir.path() / "&4", built.bytes);
    bytes = built.bytes;
  }

  const Group& GroupAt(int keyRecord) const {
    const auto found =
        std::find_if(groups.begin(), groups.end(), [&](const Group& g) { return g.keyRecord == keyRecord; });
    if (found == groups.end()) throw std::runtime_error("no key at record " + std::to_string(keyRecord));
    return *found;
  }

  TempDir dir;
  std::vector<Group> groups;
  std::string bytes;
};

// Group sizes: 1 everywhere (or 2 for the first group, which moves the later
// keys to even records), with some groups made larger.
std::vector<int> Sizes(int first, std::initializer_list<std::pair<size_t, int>> larger) {
  std::vector<int> sizes(11000, 1);
  sizes[0] = first;
  for (const auto& [group, size] : larger) sizes[group] = size;
  return sizes;
}

struct Border {
  std::string name;
  std::vector<int> sizes;
  int keyRecord;  // the group at the border
  int scanFrom;   // the key the last pass of the scan starts at, before it
};

// Key 8190 ends chunk 1 and its words begin chunk 2; the scan meets it by
// the two-record step (from key 8188) or by passing over words (from key
// 8186, whose three words end at 8189). Key 8189's words cross the border.
const std::vector<Border> kBorders = {
    {"KeyEndsChunk1ByTwoRecordStep", Sizes(2, {{4093, 3}}), 8190, 8188},
    {"KeyEndsChunk1ByPassingWords", Sizes(2, {{4091, 3}, {4092, 3}}), 8190, 8186},
    {"GroupCrossesTheBorder", Sizes(1, {{4093, 3}}), 8189, 8187},
};

void PrintTo(const Border& border, std::ostream* out) { *out << border.name; }

class ChunkBorder : public ::testing::TestWithParam<Border> {};

TEST_P(ChunkBorder, BothLookupsFindTheBorderGroup) {
  const Border& border = GetParam();
  GroupFile file(border.sizes);
  ASSERT_GT(file.bytes.size(), 2u * 32760u);
  const Group& group = file.GroupAt(border.keyRecord);
  ASSERT_EQ(file.GroupAt(border.scanFrom).keyRecord, border.scanFrom);
  ASSERT_EQ(group.words.size(), 3u);
  ASSERT_EQ(file.bytes.substr(static_cast<size_t>((border.keyRecord - 1) * 4), 4), group.key);

  for (Lookup lookup : {Lookup::RecordByRecord, Lookup::WholeFile}) {
    SCOPED_TRACE(lookup == Lookup::WholeFile ? "whole-file" : "record-by-record");
    // From the start of the file, or from the key just before the border,
    // where a scan for a key that is not in the file stopped.
    for (bool fromStart : {true, false}) {
      const TestProgram test(file.dir.path());
      SearchSection section = test.Open(lookup, "aa", 4);
      std::vector<std::string> words;
      int polls = 0;
      if (!fromStart) {
        section.Candidate = file.GroupAt(border.scanFrom).gapBefore;
        LookUpCandidate(section, words, CountingPoll(polls));
        ASSERT_EQ(section.LastKey, file.GroupAt(border.scanFrom).key);
        polls = 0;
      }
      section.Candidate = group.key;
      LookUpCandidate(section, words, CountingPoll(polls));
      EXPECT_EQ(words, group.words) << (fromStart ? "from the start" : "from before");
      // From before: one pass at the key before, one at the border key or at
      // the second word of the group before it.
      if (!fromStart && lookup == Lookup::RecordByRecord) {
        EXPECT_EQ(polls, 2);
      }
      // The group's words are gathered up to the key after it.
      EXPECT_EQ(section.LastKey, file.GroupAt(border.keyRecord + 4).key);
    }
  }
}

TEST_P(ChunkBorder, OnePassOverEveryKeyFindsEveryWord) {
  GroupFile file(GetParam().sizes);
  std::vector<std::string> expected;
  for (const Group& group : file.groups)
    expected.insert(expected.end(), group.words.begin(), group.words.end());
  for (Lookup lookup : {Lookup::RecordByRecord, Lookup::WholeFile}) {
    const TestProgram test(file.dir.path());
    SearchSection section = test.Open(lookup, "aa", 4);
    ASSERT_GT(file.bytes.size(), 2u * 32760u);
    std::vector<std::string> words;
    for (size_t g = 0; g < file.groups.size(); ++g) {
      section.Candidate = file.groups[g].key;
      LookUpCandidate(section, words, {});
      if (g > 0) {  // a repeat of an earlier key is dismissed
        section.Candidate = file.groups[g - 1].key;
        LookUpCandidate(section, words, {});
      }
    }
    EXPECT_EQ(words, expected);
    EXPECT_EQ(section.LastKey, "~~~~");
  }
}

INSTANTIATE_TEST_SUITE_P(WholeFile, ChunkBorder, ::testing::ValuesIn(kBorders),
                         [](const auto& param) { return param.param.name; });

TEST(WholeFileOpen, StartBeyondChunk1IsTheStartRecordsPosition) {
  GroupFile file(std::vector<int>(6000, 2));
  // Keys that begin with c follow the 3,100 groups of keys beginning with a or b.
  const auto first =
      std::find_if(file.groups.begin(), file.groups.end(), [](const Group& g) { return g.key[0] == 'c'; });
  ASSERT_GT(first->keyRecord, kLastRecordOfChunk1);
  const TestProgram test(file.dir.path());
  SearchSection section = test.Open(Lookup::WholeFile, "cx", 4);
  EXPECT_EQ(section.ScanPosition, (first->keyRecord - 1) * 4 + 1);
  EXPECT_EQ(section.ScanLimit, static_cast<int>(file.bytes.size()));
  section.Candidate = first->key;
  std::vector<std::string> words;
  LookUpCandidate(section, words, {});
  EXPECT_EQ(words, first->words);
}

TEST(WholeFileScan, CandidateAboveEveryKeyEndsAtTheEndOfTheData) {
  // A file of one chunk with no end record: the scan stops at its end.
  TempDir dir;
  BuildWithTool(dir.path(), {"beat", "beta", "belt"});
  std::string bytes = ReadBytes(dir.path() / "&4");
  WriteBytes(dir.path() / "&4", bytes.substr(0, bytes.size() - 4));
  const TestProgram test(dir.path());
  SearchSection section = test.Open(Lookup::WholeFile, "bb", 4);
  std::vector<std::string> words;
  for (const std::string candidate : {"belt", "bzzz", "zzzz"}) {
    section.Candidate = candidate;
    LookUpCandidate(section, words, {});
  }
  EXPECT_EQ(words, std::vector<std::string>{"BELT"});
  // Past the data the gathering met the end record that the file lacks.
  EXPECT_EQ(section.LastKey, "~~~~");
}

}  // namespace
}  // namespace lexipond::testing
