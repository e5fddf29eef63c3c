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
  ExampleFile() { BuildWithTool(dir_.path(), kExampleWords); }

  void Open(Lookup lookup, const std::string& smallestLetters, int k = 4) {
    test_.SetTarget(smallestLetters);
    mutableSearch().CandidateLength = k;
    mutableSearch().LookupMethod = Lookup::RecordByRecord;
    OpenWith(test_, lookup, k);
  }

  void LookUp(const std::string& candidate) {
    mutableSearch().Candidate = candidate;
    LookUpCandidate(test_.search, [this] { ++polls_; });
  }

  SearchState& mutableSearch() { return test_.search; }
  const SearchState& search() { return test_.search; }
  // Where a record starts, as the lookup counts ScanPosition.
  int PositionOf(Lookup lookup, int record, int k = 4) {
    return lookup == Lookup::WholeFile ? (record - 1) * k + 1 : record;
  }

  TempDir dir_;
  TestProgram test_{dir_.path()};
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
    int reads;   // records read so far, record by record (the index record first)
  };
  const std::vector<Step> steps = {
      {"abel", {}, "abet", 3, 1, 2},                          // record 3
      {"abet", {"BEAT", "BETA"}, "aelp", 6, 1, 5},            // records 4, 5, 6
      {"abet", {"BEAT", "BETA"}, "aelp", 6, 1, 5},            // nothing
      {"aelt", {"BEAT", "BETA"}, "belt", 11, 3, 10},          // 6, then 8 to 11
      {"belt", {"BEAT", "BETA", "BELT"}, "~~~~", 13, 3, 12},  // 12, 13
  };
  if (lookup == Lookup::RecordByRecord) {
    EXPECT_EQ(search().wordFile.RecordReads(), 1);
  }
  for (const Step& step : steps) {
    SCOPED_TRACE(step.candidate);
    LookUp(step.candidate);
    EXPECT_EQ(search().ComputerWords, step.words);
    EXPECT_EQ(search().LastKey, step.lastKey);
    EXPECT_EQ(search().ScanPosition, PositionOf(lookup, step.record));
    if (lookup == Lookup::RecordByRecord) {
      EXPECT_EQ(polls_, step.polls);
      EXPECT_EQ(search().wordFile.RecordReads(), step.reads);
    } else {
      EXPECT_EQ(polls_, 0);
    }
  }
  // A file of one chunk is loaded once in the whole pass (the
  // record-by-record open reads the file whole).
  if (lookup == Lookup::WholeFile) {
    EXPECT_EQ(search().wordFile.ChunkLoads(1), 1);
  }
  // Past the end record every candidate is dismissed.
  LookUp("lmno");
  EXPECT_EQ(search().ComputerWords.size(), 3u);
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
    if (lookup == Lookup::RecordByRecord) {  // a-a reads no index record
      EXPECT_EQ(search().wordFile.RecordReads(), c.letters == "aa" ? 0 : 1) << c.letters;
    }
  }
}

TEST_P(ExampleFileLookups, StartAtTheEndRecordFindsNothing) {
  Open(GetParam(), "cd");
  LookUp("celt");
  LookUp("dent");
  EXPECT_TRUE(search().ComputerWords.empty());
  EXPECT_EQ(search().LastKey, "~~~~");
  EXPECT_EQ(polls_, GetParam() == Lookup::RecordByRecord ? 1 : 0);
}

TEST_P(ExampleFileLookups, ShortLengthUsesTheHighestEntryThatFits) {
  // &5 with keys bnorw (record 3), cprty (5) and dmors (7): a target whose
  // smallest letter is d starts at entry 2 of record 2, the entry for c.
  TempDir dir;
  BuildWithTool(dir.path(), {"brown", "crypt", "dorms"});
  TestProgram test(dir.path());
  test.SetTarget("dm");
  const Lookup lookup = GetParam();
  OpenWith(test, lookup, 5);
  EXPECT_EQ(test.search.ScanPosition, PositionOf(lookup, 5, 5));
  test.search.CandidateLength = 5;
  test.search.Candidate = "dmors";
  LookUpCandidate(test.search, {});
  EXPECT_EQ(test.search.ComputerWords, std::vector<std::string>{"DORMS"});
}

TEST_P(ExampleFileLookups, ScanPastTheLastRecordKeepsLastKey) {
  // An end record that sorts below the letters ("[[[["): the two-record step
  // goes past the last record.
  std::string bytes = ReadBytes(dir_.path() / "&4");
  bytes.replace(48, 4, "[[[[");
  WriteBytes(dir_.path() / "&4", bytes);
  const Lookup lookup = GetParam();
  Open(lookup, "bb");
  LookUp("belu");
  EXPECT_TRUE(search().ComputerWords.empty());
  const std::string lastKey = search().LastKey;
  const std::int64_t reads = search().wordFile.RecordReads();
  const int polls = polls_;
  EXPECT_EQ(polls, lookup == Lookup::RecordByRecord ? 2 : 0);
  if (lookup == Lookup::RecordByRecord) {
    EXPECT_EQ(lastKey, "    ");
  }
  // Every later candidate returns at once without a read, or is dismissed.
  for (const std::string candidate : {"bemx", "belt", "zzzz"}) {
    LookUp(candidate);
    EXPECT_EQ(search().LastKey, lastKey);
    EXPECT_EQ(search().wordFile.RecordReads(), reads);
    EXPECT_EQ(polls_, polls);
  }
  EXPECT_TRUE(search().ComputerWords.empty());
}

INSTANTIATE_TEST_SUITE_P(BothLookups, ExampleFileLookups,
                         ::testing::Values(Lookup::RecordByRecord, Lookup::WholeFile), [](const auto& param) {
                           return param.param == Lookup::WholeFile ? "WholeFile" : "RecordByRecord";
                         });

TEST_F(ExampleFile, RecordOpenKeepsTheLookupMethod) {
  mutableSearch().LookupMethod = Lookup::WholeFile;
  test_.SetTarget("ab");
  OpenWordFileByRecords(test_.machine, test_.search, 4);
  EXPECT_EQ(search().LookupMethod, Lookup::WholeFile);
}

TEST_F(ExampleFile, RecordReadsAsAFixedRecordFile) {
  // The target draw of a game reads records through the open file.
  test_.SetTarget("ab");
  OpenWordFileByRecords(test_.machine, test_.search, 4);
  EXPECT_EQ(ReadWordRecord(test_.search, 7), "LEAP");
  EXPECT_EQ(ReadWordRecord(test_.search, 13), "~~~~");
  EXPECT_EQ(ReadWordRecord(test_.search, 14), std::string(4, '\0'));
  EXPECT_THROW(ReadWordRecord(test_.search, 0), ProgramEnded);
  // A short last record: the bytes the file has, then zeros.
  WriteBytes(dir_.path() / "&4", ReadBytes(dir_.path() / "&4") + "AB");
  OpenWordFileByRecords(test_.machine, test_.search, 4);
  EXPECT_EQ(ReadWordRecord(test_.search, 13), "~~~~");
  EXPECT_EQ(ReadWordRecord(test_.search, 14), std::string("AB\0\0", 4));
  EXPECT_EQ(ReadWordRecord(test_.search, 15), std::string(4, '\0'));
}

TEST(MissingWordFile, IsReportedWithItsName) {
  TempDir dir;
  TestProgram test(dir.path());
  test.SetTarget("ab");
  try {
    OpenWordFileByRecords(test.machine, test.search, 6);
    FAIL() << "no failure reported";
  } catch (const ProgramEnded& ended) {
    EXPECT_STREQ(ended.what(), "File not found: &6");
  }
  // Taken, the file reads as empty and both lookups find nothing.
  Failure taken{};
  test.machine.failures.Install([&](Failure failure) {
    taken = failure;
    return true;
  });
  for (Lookup lookup : {Lookup::RecordByRecord, Lookup::WholeFile}) {
    OpenWith(test, lookup, 6);
    test.search.Candidate = "abcdef";
    LookUpCandidate(test.search, {});
    test.search.Candidate = "abcdef";
    LookUpCandidate(test.search, {});
    EXPECT_EQ(taken, Failure::FileNotFound);
    EXPECT_TRUE(test.search.ComputerWords.empty());
  }
}

}  // namespace
}  // namespace lexipond::testing
