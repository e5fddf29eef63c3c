// The one installed failure taker, and a taker installed for a while.
#include "machine/failures.h"

#include <gtest/gtest.h>

#include <vector>

namespace lexipond {
namespace {

TEST(ScopedFailureTaker, PutsThePreviousTakerBackHoweverTheScopeEnds) {
  Failures failures;
  std::vector<const char*> takenBy;
  failures.Install([&](Failure) {
    takenBy.push_back("outer");
    return true;
  });
  {
    const ScopedFailureTaker inner(failures, [&](Failure) {
      takenBy.push_back("inner");
      return true;
    });
    failures.Report(Failure::DeviceTimeout);
  }
  failures.Report(Failure::DeviceTimeout);
  // A declined failure throws out of the scope: the outer taker is back.
  try {
    const ScopedFailureTaker declining(failures, [](Failure) { return false; });
    failures.Report(Failure::BadRecordNumber, "&4");
    FAIL() << "the failure was not declined";
  } catch (const ProgramEnded& ended) {
    EXPECT_STREQ(ended.what(), "Bad record number: &4");
  }
  failures.Report(Failure::DeviceTimeout);
  EXPECT_EQ(takenBy, (std::vector<const char*>{"inner", "outer", "outer"}));
}

TEST(ScopedFailureTaker, WithNoTakerBeforeItNoneIsLeftAfterIt) {
  Failures failures;
  {
    const ScopedFailureTaker taker(failures, [](Failure) { return true; });
    failures.Report(Failure::DiskFull);
  }
  EXPECT_THROW(failures.Report(Failure::DiskFull), ProgramEnded);
}

}  // namespace
}  // namespace lexipond
