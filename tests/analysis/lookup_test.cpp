// Both lookups, step by step, on the example file &4 (keys abet at record 3,
// aelp at 6, belt at 11, the end record at 13) and other small files.
#include <gtest/gtest.h>

#include "analysis/record_lookup.h"
#include "analysis/whole_file_lookup.h"
#include "analysis/word_file_format.h"
#include "analysis_fixtures.h"

namespace lexipond::testing {
namespace {

const std::vector<std::string> kExampleWords = {"beat", "beta", "leap", "pale", "peal", "plea", "belt"};

class ExampleFile : public ::testing::Test {
 protected:
  void Open(Lookup lookup, const std::string& smallestLetters, int k = 4) {
    section_ = test_.Open(lookup, smallestLetters, k);
  }

  void LookUp(const std::string& candidate) {
    section_.Candidate = candidate;
    LookUpCandidate(section_, words_, CountingPoll(polls_));
  }

  const SearchSection& search() { return section_; }
  // Where a record starts, as the lookup counts ScanPosition.
  int PositionOf(Lookup lookup, int record, int k = 4) {
    return lookup == Lookup::WholeFile ? (record - 1) * k + 1 : record;
  }

  TempDir dir_;
  bool built_ = (BuildWithTool(dir_.path(), kExampleWords), true);
  TestProgram test_{dir_.path()};
  SearchSection section_;
  std::vector<std::string> words_;
  int polls_ = 0;
};

class ExampleFileLookups : public ExampleFile, public ::testing::WithParamInterface<Lookup> {};

TEST_P(ExampleFileLookups, WorkedExampleStepByStep) {
  const Lookup lookup = GetParam();
  Open(lookup, "ab");
  EXPECT_EQ(search().ScanPosition, PositionOf(lookup, 3));
  EXPECT_EQ(search().LastKey, "    ");
  EXPECT_EQ(search().LookupMethod, lookup);
  if (lookup == Lookup::RecordByRecord) {
    EXPECT_EQ(search().ScanLimit, 13);
  }

  struct Step {
    std::string candidate;
    std::vector<std::string> words;  // ComputerWords after the step
    std::string lastKey;
    int record;  // where ScanPosition stands
    int polls;   // poll steps so far, record by record
  };
  const std::vector<Step> steps = {
      {"abel", {}, "abet", 3, 1},                         // record 3
      {"abet", {"BEAT", "BETA"}, "aelp", 6, 1},           // records 4, 5, 6
      {"abet", {"BEAT", "BETA"}, "aelp", 6, 1},           // nothing
      {"aelt", {"BEAT", "BETA"}, "belt", 11, 3},          // 6, then 8 to 11
      {"belt", {"BEAT", "BETA", "BELT"}, "~~~~", 13, 3},  // 12, 13
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.candidate);
    LookUp(step.candidate);
    EXPECT_EQ(words_, step.words);
    EXPECT_EQ(search().LastKey, step.lastKey);
    EXPECT_EQ(search().ScanPosition, PositionOf(lookup, step.record));
    EXPECT_EQ(polls_, lookup == Lookup::RecordByRecord ? step.polls : 0);
  }
  // Past the end record every candidate is dismissed.
  LookUp("lmno");
  EXPECT_EQ(words_.size(), 3u);
  EXPECT_EQ(polls_, lookup == Lookup::RecordByRecord ? 3 : 0);
}

TEST_P(ExampleFileLookups, StartRecordsFromTheIndex) {
  const Lookup lookup = GetParam();
  struct Case {
    std::string letters;
    int start;
  };
  const std::vector<Case> cases = {{"aa", 3},  {"ab", 3},  {"ac", 6},  {"ae", 6}, {"az", 6},
                                   {"bb", 11}, {"bz", 11}, {"cc", 13}, {"zz", 13}};
  for (const Case& c : cases) {
    Open(lookup, c.letters);
    EXPECT_EQ(search().ScanPosition, PositionOf(lookup, c.start)) << c.letters;
    EXPECT_EQ(search().LastKey, "    ");
  }
}

TEST_P(ExampleFileLookups, StartAtTheEndRecordFindsNothing) {
  Open(GetParam(), "cd");
  LookUp("celt");
  LookUp("dent");
  EXPECT_TRUE(words_.empty());
  EXPECT_EQ(search().LastKey, "~~~~");
  EXPECT_EQ(polls_, GetParam() == Lookup::RecordByRecord ? 1 : 0);
}

TEST_P(ExampleFileLookups, ShortLengthUsesTheHighestEntryThatFits) {
  // &5 with keys bnorw (record 3), cprty (5) and dmors (7): a target whose
  // smallest letter is d starts at entry 2 of record 2, the entry for c.
  TempDir dir;
  BuildWithTool(dir.path(), {"brown", "crypt", "dorms"});
  TestProgram test(dir.path());
  const Lookup lookup = GetParam();
  SearchSection section = test.Open(lookup, "dm", 5);
  EXPECT_EQ(section.ScanPosition, PositionOf(lookup, 5, 5));
  section.Candidate = "dmors";
  std::vector<std::string> words;
  LookUpCandidate(section, words, {});
  EXPECT_EQ(words, std::vector<std::string>{"DORMS"});
}

TEST_P(ExampleFileLookups, ScanPastTheLastRecordKeepsLastKey) {
  // An end record that sorts below the letters ("[[[["): the two-record step
  // goes past the last record.
  std::string bytes = ReadBytes(dir_.path() / "&4");
  bytes.replace(48, 4, "[[[[");
  WriteBytes(dir_.path() / "&4", bytes);
  const TestProgram test(dir_.path());
  const Lookup lookup = GetParam();
  section_ = test.Open(lookup, "bb", 4);
  LookUp("belu");
  EXPECT_TRUE(words_.empty());
  const std::string lastKey(search().LastKey);
  const int polls = polls_;
  EXPECT_EQ(polls, lookup == Lookup::RecordByRecord ? 2 : 0);
  if (lookup == Lookup::RecordByRecord) {
    EXPECT_EQ(lastKey, "    ");
  }
  // Every later candidate returns at once without a pass, or is dismissed.
  for (const std::string candidate : {"bemx", "belt", "zzzz"}) {
    LookUp(candidate);
    EXPECT_EQ(search().LastKey, lastKey);
    EXPECT_EQ(polls_, polls);
  }
  EXPECT_TRUE(words_.empty());
}

INSTANTIATE_TEST_SUITE_P(BothLookups, ExampleFileLookups,
                         ::testing::Values(Lookup::RecordByRecord, Lookup::WholeFile), [](const auto& param) {
                           return param.param == Lookup::WholeFile ? "WholeFile" : "RecordByRecord";
                         });

TEST_F(ExampleFile, RecordReadsAsAFixedRecordFile) {
  // The target draw of a game reads records as a fixed-record file does.
  const WordFile file = test_.files.File(4);
  EXPECT_EQ(file.RecordCount(), 13);
  EXPECT_EQ(file.ReadRecord(7), "LEAP");
  EXPECT_EQ(file.ReadRecord(13), "~~~~");
  EXPECT_EQ(file.ReadRecord(14), std::string(4, '\0'));
  // A short last record: the bytes the file has, then zeros.
  const std::string shortLast = ReadBytes(dir_.path() / "&4") + "AB";
  const WordFile longer(4, shortLast);
  EXPECT_EQ(longer.ReadRecord(13), "~~~~");
  EXPECT_EQ(longer.ReadRecord(14), std::string("AB\0\0", 4));
  EXPECT_EQ(longer.ReadRecord(15), std::string(4, '\0'));
}

TEST(MissingWordFile, IsReportedWithItsName) {
  TempDir dir;
  TestProgram test(dir.path());
  try {
    ReadAndHoldWordFiles(test.files, test.machine.dataFiles, test.machine.failures, 6, 6);
    FAIL() << "no failure reported";
  } catch (const ProgramEnded& ended) {
    EXPECT_STREQ(ended.what(), "File not found: &6");
  }
  // Taken, nothing is held, and both lookups find nothing.
  Failure taken{};
  test.machine.failures.Install([&](Failure failure) {
    taken = failure;
    return true;
  });
  ReadAndHoldWordFiles(test.files, test.machine.dataFiles, test.machine.failures, 6, 6);
  EXPECT_EQ(taken, Failure::FileNotFound);
  for (Lookup lookup : {Lookup::RecordByRecord, Lookup::WholeFile}) {
    SearchSection section = test.Open(lookup, "ab", 6);
    std::vector<std::string> words;
    section.Candidate = "abcdef";
    LookUpCandidate(section, words, {});
    LookUpCandidate(section, words, {});
    EXPECT_TRUE(words.empty());
  }
}

}  // namespace
}  // namespace lexipond::testing
