// The rules every fixed-record file keeps, whatever holds its bytes: the
// record count, the record numbers, where a record lies.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "machine/failures.h"
#include "machine/files/record_file.h"

namespace lexipond {
namespace {

TEST(RecordRules, TheRecordCountRoundsToTheNearestWithHalvesUp) {
  struct Case {
    std::int64_t length;
    int recordLength;
    std::int64_t count;
  };
  for (const auto& c : {Case{0, 4, 0}, Case{1, 4, 0}, Case{2, 4, 1}, Case{52, 4, 13}, Case{53, 4, 13},
                        Case{54, 4, 14}, Case{55, 4, 14}, Case{57, 5, 11}, Case{58, 5, 12},
                        Case{65520, 32760, 2}, Case{98279, 32760, 3}, Case{10, 0, 0}}) {
    EXPECT_EQ(RecordCountOf(c.length, c.recordLength), c.count) << c.length << " / " << c.recordLength;
  }
}

TEST(RecordRules, ARecordLiesWhereItsNumberSaysAndPastTheEndHoldsNothing) {
  struct Case {
    std::int64_t record;
    std::int64_t offset;
    std::int64_t count;
  };
  // Records of 4 bytes in a file of 10: the third is short, the fourth past the end.
  for (const auto& c : {Case{1, 0, 4}, Case{2, 4, 4}, Case{3, 8, 2}, Case{4, 12, 0}, Case{100, 396, 0}}) {
    const RecordExtent extent = RecordExtentOf(c.record, 4, 10);
    EXPECT_EQ(extent.offset, c.offset) << "record " << c.record;
    EXPECT_EQ(extent.count, c.count) << "record " << c.record;
  }
}

TEST(RecordRules, RecordZeroAndNegativeNumbersAreFailuresWithTheFilesName) {
  Failures failures;
  std::vector<Failure> seen;
  failures.Install([&](Failure failure) {
    seen.push_back(failure);
    return true;
  });
  EXPECT_TRUE(CheckRecordNumber(failures, 1, "&4"));
  EXPECT_FALSE(CheckRecordNumber(failures, 0, "&4"));
  EXPECT_FALSE(CheckRecordNumber(failures, -1, "&4"));
  EXPECT_EQ(seen, (std::vector<Failure>{Failure::BadRecordNumber, Failure::IllegalFunctionCall}));
  failures.Uninstall();
  try {
    EXPECT_FALSE(CheckRecordNumber(failures, 0, "Lexipond.URN"));
    FAIL() << "record 0 was accepted";
  } catch (const ProgramEnded& ended) {
    EXPECT_STREQ(ended.what(), "Bad record number: Lexipond.URN");
  }
}

}  // namespace
}  // namespace lexipond
