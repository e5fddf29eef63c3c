// The word-file format as lexipond-words writes and checks it, and the
// index rule that finds where a lookup starts.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "analysis/word_file_format.h"
#include "analysis_fixtures.h"

namespace lexipond::testing {
namespace {

// Words go through BuildWordFile, directly or by way of the tool, and the bytes that come back are
// held against bytes spelled out by hand. Records joins such pieces as std::string, so zero bytes
// inside an index record survive. Built bytes then go to CheckWordFile, first unchanged and then
// with one fault planted. The index tests need no file: they choose an entry by letter and decode
// its two bytes. Record numbers count from 1 throughout, so record r of length k starts at byte (r
// - 1) * k.
std::string Records(std::initializer_list<std::string> records) {
  std::string bytes;
  for (const std::string& r : records) bytes += r;
  return bytes;
}

// The seven words of the worked example file &4: 13 records.
const std::vector<std::string> kExampleWords = {"beat", "beta", "leap", "pale", "peal", "plea", "belt"};

// Two index records lead, then each lower-case key is followed by its words in capitals, and a
// record of tildes ends the file. Index record 1 holds 3 and 6, the records of abet and aelp
// (first keys from ab and from ac). Index record 2 holds 11 for belt (from b) and 13, the end
// record, because no key starts at c or later.
TEST(WordFileBuild, WritesTheExampleFileByteForByte) {
  TempDir dir;
  BuildWithTool(dir.path(), kExampleWords);
  // The explicit length 4 is needed: built from the bare literal, the string would stop at its
  // first zero byte.
  const std::string expected =
      Records({std::string("\x03\x00\x06\x00", 4), std::string("\x0B\x00\x0D\x00", 4), "abet", "BEAT", "BETA",
               "aelp", "LEAP", "PALE", "PEAL", "PLEA", "belt", "BELT", "~~~~"});
  EXPECT_EQ(ReadBytes(dir.path() / "&4"), expected);
  // The other lengths have no words: the index entries all name the end record 3.
  EXPECT_EQ(ReadBytes(dir.path() / "&5"), Records({std::string("\x03\x00\x03\x00\x00", 5),
                                                   std::string("\x03\x00\x03\x00\x00", 5), "~~~~~"}));
  // Length 11 has neither index nor end record: its three leading records are 3 * 11 = 33 tildes
  // even when no word follows.
  EXPECT_EQ(ReadBytes(dir.path() / "&11"), std::string(33, '~'));
}

TEST(WordFileBuild, PutsTheMostCommonWordFirstInEachGroup) {
  // Sizes: smaller is more common; a word listed twice keeps its smaller size.
  const std::vector<ListedWord> words = {{"plea", 35}, {"peal", 20}, {"leap", 50}, {"pale", 10},
                                         {"leap", 5},  {"beta", 20}, {"beat", 20}};
  // In the group aelp the sizes are leap 5 (not 50), pale 10, peal 20, plea 35, which gives the
  // order below. BEAT and BETA tie at 20 and come out alphabetically, although beta is listed
  // first.
  const BuiltWordFile built = BuildWordFile(4, words);
  ASSERT_EQ(built.error, "");
  EXPECT_EQ(built.bytes.substr(8), "abetBEATBETAaelpLEAPPALEPEALPLEA~~~~");
}

TEST(WordFileBuild, IndexEntriesFollowTheKeysForEveryLength) {
  // Keys beginning ab (record 3), ad, b, d and f: each entry names the first
  // key not smaller than its prefix, or the end record.
  const std::vector<std::string> stems = {"ab", "ad", "bb", "dd", "ff"};
  // Length 11 is left out because its file has no index. The z padding keeps each stem's letters
  // sorted, so every word is its own key and each group takes two records, key and word.
  for (int k = 4; k <= 10; ++k) {
    std::vector<ListedWord> words;
    for (const std::string& stem : stems)
      words.push_back({stem + std::string(static_cast<size_t>(k - 2), 'z'), 1});
    const BuiltWordFile built = BuildWordFile(k, words);
    ASSERT_EQ(built.error, "");
    // Keys at records 3, 5, 7, 9, 11; the end record is 13.
    const std::vector<int> record1 = {3, 5, 5, 7, 7};    // ab ac ad ae af
    const std::vector<int> record2 = {7, 9, 9, 11, 11};  // b c d e f
    // An entry takes two bytes, so a record of k bytes holds k / 2 of them: two for k = 4 or 5,
    // five for k = 10. The expected lists are written for five, and shorter lengths use only their
    // front.
    for (int e = 1; e <= k / 2; ++e) {
      SCOPED_TRACE("k=" + std::to_string(k) + " entry " + std::to_string(e));
      EXPECT_EQ(IndexEntryValue(std::string_view(built.bytes).substr(0, static_cast<size_t>(k)), e),
                record1[static_cast<size_t>(e - 1)]);
      EXPECT_EQ(IndexEntryValue(
                    std::string_view(built.bytes).substr(static_cast<size_t>(k), static_cast<size_t>(k)), e),
                record2[static_cast<size_t>(e - 1)]);
    }
    EXPECT_EQ(CheckWordFile(k, built.bytes), std::nullopt);
  }
}

TEST(WordFileBuild, PoolFileHasThreeLeadingRecordsThenTheWords) {
  // The pool is in alphabetical order whatever the sizes: abbreviated (40) precedes programming
  // (10). leap is passed over because its length is not 11.
  const BuiltWordFile built = BuildWordFile(11, {{"programming", 10}, {"abbreviated", 40}, {"leap", 1}});
  ASSERT_EQ(built.error, "");
  EXPECT_EQ(built.bytes, std::string(33, '~') + "ABBREVIATEDPROGRAMMING");
  EXPECT_EQ(CheckWordFile(11, built.bytes), std::nullopt);
}

TEST(WordFileBuild, ToolRefusesAListNeedingMoreThan32767Records) {
  TempDir dir;
  // 33,000 different four-letter words need at least 33,003 records in &4.
  std::vector<std::string> lines;
  // The counter is written in base 26 with the first letter changing fastest: 0 gives aaaa, 1
  // baaa, 26 abaa. Four letters allow 456,976 words, so none of the 33,000 repeats.
  for (int i = 0; static_cast<int>(lines.size()) < 33000; ++i) {
    std::string word(4, 'a');
    int n = i;
    for (char& c : word) {
      c = static_cast<char>('a' + n % 26);
      n /= 26;
    }
    lines.push_back(word);
  }
  const fs::path list = dir.path() / "list.txt";
  {
    std::ofstream out(list);
    for (const std::string& line : lines) out << line << "\n";
  }
  fs::create_directory(dir.path() / "out");
  std::string output;
  // A plain build refuses a list that lacks words of 7 to 11 letters, and this one has only
  // four-letter words. The option keeps that refusal from hiding the one under test.
  const int status = RunWordsTool("build --any-lengths " + Quoted(list) + " " + Quoted(dir.path() / "out"),
                                  &output, dir.path() / "build.out");
  EXPECT_EQ(status, 1);
  const BuiltWordFile built = BuildWordFile(4, [&] {
    std::vector<ListedWord> words;
    for (const std::string& w : lines) words.push_back({w, 1});
    return words;
  }());
  // This must hold before the search below, since find succeeds at once for an empty string.
  ASSERT_NE(built.error, "");
  EXPECT_NE(output.find(built.error), std::string::npos) << output;
  EXPECT_NE(built.error.find("length 4"), std::string::npos) << built.error;
  EXPECT_NE(built.error.find("more than 32767"), std::string::npos) << built.error;
  EXPECT_FALSE(fs::exists(dir.path() / "out" / "&4"));
}

TEST(WordList, NamesTheFirstBadLine) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"abet 10\n# note\n\nbeta\n", ""}, {"abet 10\nBeta 20\n", "line 2"},      {"abet 10\nabc\n", "line 2"},
      {"abet ten\n", "line 1"},          {"abet 10\nabracadabras\n", "line 2"},
  };
  for (const auto& [text, fault] : cases) {
    std::istringstream in(text);
    std::vector<ListedWord> words;
    const auto error = ReadWordList(in, words);
    if (fault.empty()) {
      EXPECT_EQ(error, std::nullopt) << text;
      EXPECT_EQ(words.size(), 2u);
    } else {
      ASSERT_NE(error, std::nullopt) << text;
      // rfind with position 0 can match only at the start, so this asks whether the message begins
      // with the expected text.
      EXPECT_EQ(error->rfind(fault, 0), 0u) << *error;
    }
  }
}

// The entry is the letter's distance from a, capped at the k / 2 entries a record has. For k = 4,
// c gives 2 and d would give 3 but stays at 2; for k = 10, z is capped at 5.
TEST(IndexRule, EntryChosenByLetterUsesTheHighestThatFits) {
  struct Case {
    int k;
    char letter;
    int entry;
  };
  const std::vector<Case> cases = {
      {4, 'b', 1}, {4, 'c', 2}, {4, 'd', 2}, {5, 'd', 2},  {5, 'z', 2},  {6, 'd', 3},  {7, 'e', 3},
      {7, 'q', 3}, {8, 'e', 4}, {9, 'f', 4}, {10, 'd', 3}, {10, 'e', 4}, {10, 'f', 5}, {10, 'z', 5},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IndexEntryForLetter(c.k, c.letter), c.entry) << "k=" << c.k << " letter " << c.letter;
}

// With a as the smallest letter, index record 1 is used and the second letter picks the entry;
// otherwise record 2 is used and the first letter picks it. So a, e at k = 8 gives {1, 4}, and d,
// k at k = 5 gives {2, 2}. For a, a no entry applies, shown as {0, 0}.
TEST(IndexRule, RecordChosenByTheTwoSmallestLetters) {
  struct Case {
    int k;
    char x1, x2;
    IndexChoice choice;
  };
  const std::vector<Case> cases = {
      {4, 'a', 'a', {0, 0}}, {10, 'a', 'a', {0, 0}}, {4, 'a', 'b', {1, 1}},  {4, 'a', 'z', {1, 2}},
      {8, 'a', 'e', {1, 4}}, {5, 'd', 'k', {2, 2}},  {10, 'e', 'e', {2, 4}}, {6, 'b', 'b', {2, 1}},
  };
  for (const Case& c : cases) {
    const IndexChoice choice = ChooseIndexEntry(c.k, c.x1, c.x2);
    EXPECT_EQ(choice.indexRecord, c.choice.indexRecord) << c.k << c.x1 << c.x2;
    EXPECT_EQ(choice.entry, c.choice.entry) << c.k << c.x1 << c.x2;
  }
}

TEST(IndexRule, EntriesAreSignedLittleEndian) {
  EXPECT_EQ(IndexEntryValue(std::string("\x0B\x00\x0D\x00", 4), 1), 11);
  EXPECT_EQ(IndexEntryValue(std::string("\x0B\x00\x0D\x00", 4), 2), 13);
  EXPECT_EQ(IndexEntryValue(std::string("\x34\x12", 2), 1), 0x1234);
  EXPECT_EQ(IndexEntryValue(std::string("\xFF\x7F", 2), 1), 32767);
  EXPECT_EQ(IndexEntryValue(std::string("\xFE\xFF", 2), 1), -2);
  EXPECT_EQ(IndexEntryValue(std::string("\x05", 1), 1), 5);  // a short record's missing byte is 0
}

TEST(WordFileFormat, NamesAndKinds) {
  EXPECT_EQ(WordFileName(4), "&4");
  EXPECT_EQ(WordFileName(11), "&11");
  EXPECT_TRUE(IsWordRecord("ZEST"));
  EXPECT_TRUE(IsWordRecord(std::string(4, '\0')));
  // '[' is the code right after 'Z', so this case and ZEST pin the upper bound of a word's first
  // byte.
  EXPECT_FALSE(IsWordRecord("[abc"));
  EXPECT_FALSE(IsWordRecord("abet"));
  EXPECT_FALSE(IsWordRecord(""));
}

// Faults planted in the example file, each named by its first broken record.
TEST(WordFileCheck, FindsEachPlantedFault) {
  const BuiltWordFile built = BuildWordFile(4, [] {
    std::vector<ListedWord> words;
    for (const std::string& w : kExampleWords) words.push_back({w, 1});
    return words;
  }());
  ASSERT_EQ(CheckWordFile(4, built.bytes), std::nullopt);
  // The text put in must be 4 bytes long, or every later record would shift and other faults would
  // appear.
  const auto replaced = [&](int record, const std::string& text) {
    std::string bytes = built.bytes;
    bytes.replace(static_cast<size_t>((record - 1) * 4), 4, text);
    return bytes;
  };
  struct Case {
    std::string name;
    std::string bytes;
    std::string fault;
  };
  // The record named is where the check notices the fault, not always the one changed. With bett
  // put at 12, the key belt at 11 has no word, so 11 is named. Dropping the end record leaves 12
  // records, and the index entry 13 is noticed first. Two extra bytes after 13 whole records count
  // as a broken record 14.
  const std::vector<Case> cases = {
      {"length not a multiple", built.bytes + "ab", "record 14:"},
      {"no end record", built.bytes.substr(0, 48),
       "record 2: entry 2 (keys from c) is 13, past the last record 12"},
      {"index entry", replaced(2, std::string("\x0B\x00\x0C\x00", 4)), "record 2: entry 2"},
      {"key out of order", replaced(11, "aaaa"), "record 11:"},
      {"key letters unsorted", replaced(6, "ealp"), "record 6:"},
      {"word under the wrong key", replaced(8, "PELT"), "record 8:"},
      {"word twice", replaced(9, "PALE"), "record 9:"},
      {"word in lower case", replaced(5, "B3TA"), "record 5:"},
      {"key without words", replaced(12, "bett"), "record 11:"},
      {"end record in the middle", replaced(6, "~~~~"), "record 6:"},
      {"too short", built.bytes.substr(0, 8), "the file has 2 records"},
  };
  for (const Case& c : cases) {
    const auto fault = CheckWordFile(4, c.bytes);
    ASSERT_NE(fault, std::nullopt) << c.name;
    EXPECT_EQ(WordFileFaultText(*fault).rfind(c.fault, 0), 0u) << c.name << ": " << WordFileFaultText(*fault);
  }
}

TEST(WordFileCheck, ToolPassesTheBuiltFilesAndFailsAPlantedFault) {
  std::string files;
  for (int k = 4; k <= 11; ++k) files += " " + Quoted(RealDataDir() / WordFileName(k));
  TempDir dir;
  std::string output;
  EXPECT_EQ(RunWordsTool("check" + files, &output, dir.path() / "out"), 0) << output;

  // A copy of &7 with the first word of a group in the middle replaced by
  // a word of other letters.
  std::string bytes = ReadBytes(RealDataDir() / "&7");
  // The search starts at the middle record and moves on past words until it stands on a key.
  int key = static_cast<int>(bytes.size() / 7 / 2);
  while (IsWordRecord(std::string_view(bytes).substr(static_cast<size_t>((key - 1) * 7), 7))) ++key;
  // Counted from 0, offset key * 7 is the start of record key + 1, the first word under that key.
  // The message is therefore expected to name key + 1.
  bytes.replace(static_cast<size_t>(key * 7), 7, "QQQQQQQ");
  WriteBytes(dir.path() / "&7", bytes);
  EXPECT_EQ(RunWordsTool("check " + Quoted(dir.path() / "&7"), &output, dir.path() / "out"), 1);
  EXPECT_NE(output.find("record " + std::to_string(key + 1) + ":"), std::string::npos) << output;
}

}  // namespace
}  // namespace lexipond::testing
