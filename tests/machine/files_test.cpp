// Fixed-record files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

#include "machine/files/record_file.h"
#include "support/test_files.h"

namespace lexipond {
namespace {

// These tests write small files into a temporary directory, open them through RecordFile and
// compare the records, the reported failures and the bytes left on disk. File creates the input
// and returns its path, and Slurp reads a file back without going through RecordFile. With no
// handler installed in Failures, a failure surfaces as a ProgramEnded exception whose text names
// the file. Once a handler that returns true is installed, the same call returns and the test can
// look at what follows. The member temp_ must stay declared before dir_, which is a reference
// bound to its path.
class FilesTest : public ::testing::Test {
 protected:
  std::filesystem::path File(const std::string& name, const std::string& content) {
    auto path = dir_ / name;
    testing::WriteBytes(path, content);
    return path;
  }
  static std::string Slurp(const std::filesystem::path& path) { return testing::ReadBytes(path); }
  testing::TempDir temp_;
  const std::filesystem::path& dir_ = temp_.path();
};

TEST_F(FilesTest, RecordsAreNumberedFromOneAndPastTheEndReadAsZeroBytes) {
  Failures failures;
  auto file = RecordFile::Open(File("&4", "abcdBEATxy"), 4, failures);
  EXPECT_EQ(file.LengthInBytes(), 10);
  EXPECT_EQ(file.RecordCount(), 3);  // 2.5 rounds to the nearest integer
  EXPECT_EQ(file.Read(2), "BEAT");
  EXPECT_EQ(file.Read(1), "abcd");
  // The explicit length matters: built from the literal alone, the view would stop at the first
  // zero byte and miss the padding of the short last record.
  EXPECT_EQ(file.Read(3), std::string_view("xy\0\0", 4));
  EXPECT_EQ(file.Read(4), std::string_view("\0\0\0\0", 4));
}

TEST_F(FilesTest, RecordZeroAndNegativeRecordsAreFailures) {
  Failures failures;
  auto file = RecordFile::Open(File("&4", "abcd"), 4, failures);
  // The inner catch checks the text and then rethrows, so that EXPECT_THROW still sees the
  // exception.
  EXPECT_THROW(
      {
        try {
          file.Read(0);
        } catch (const ProgramEnded& e) {
          EXPECT_STREQ(e.what(), "Bad record number: &4");
          throw;
        }
      },
      ProgramEnded);
  std::vector<Failure> seen;
  failures.Install([&](Failure f) {
    seen.push_back(f);
    return true;
  });
  // Loads "abcd" into the buffer, which gives the failing read below known content to leave in
  // place.
  file.Read(1);
  EXPECT_EQ(file.Read(-1), "abcd");  // the buffer keeps its content
  EXPECT_EQ(seen, std::vector<Failure>{Failure::IllegalFunctionCall});
}

TEST_F(FilesTest, OpenCreatesAMissingFileButOpenExistingNamesIt) {
  Failures failures;
  auto created = RecordFile::Open(dir_ / "new", 8, failures);
  EXPECT_TRUE(std::filesystem::exists(dir_ / "new"));
  created.Write(2, "ABCDEFGH");
  EXPECT_EQ(created.RecordCount(), 2);
  // Record 2 of 8 bytes starts at offset (2 - 1) * 8 = 8, so the skipped first 8 bytes are the
  // record that was never written.
  EXPECT_EQ(Slurp(dir_ / "new").substr(8), "ABCDEFGH");
  try {
    RecordFile::OpenExisting(dir_ / "&7", 7, failures);
    FAIL() << "a missing file opened";
  } catch (const ProgramEnded& e) {
    EXPECT_STREQ(e.what(), "File not found: &7");
  }
  EXPECT_FALSE(std::filesystem::exists(dir_ / "&7"));
}

// The word files and the manual are opened for reading only, even by a
// user who may write them: a write through such a file fails and leaves it
// as it was.
TEST_F(FilesTest, OpenExistingNeverOpensForWritingEvenAWritableFile) {
  const auto path = File("&4", "abcdBEAT");
  // Sets owner write permission whatever the umask, so the failing write below cannot be blamed on
  // the file's mode.
  ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
  Failures failures;
  std::vector<Failure> seen;
  failures.Install([&](Failure f) {
    seen.push_back(f);
    return true;
  });
  auto file = RecordFile::OpenExisting(path, 4, failures);
  ASSERT_TRUE(file.IsOpen());
  EXPECT_EQ(file.Read(2), "BEAT");
  file.Write(1, "XXXX");
  EXPECT_EQ(seen, std::vector<Failure>{Failure::DeviceIOError});
  EXPECT_EQ(Slurp(path), "abcdBEAT");
}

// Whatever stands where a file should be, every open returns at once with a
// failure that names the file and says what is there; nothing is created,
// replaced or left behind.
TEST_F(FilesTest, OddFilesWhereAFileShouldBeGiveAClearFailure) {
  // The lambdas capture nothing, which lets them convert to the plain function pointers in these
  // tables.
  const struct {
    const char* what;
    void (*make)(const std::filesystem::path&);
    const char* detail;
  } odd[] = {
      {"FIFO", [](const std::filesystem::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }, "(a FIFO)"},
      {"directory", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); },
       "(a directory)"},
      {"device", [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/zero", p); },
       "(a device)"},
      {"link to nothing", [](const std::filesystem::path& p) { std::filesystem::create_symlink("gone", p); },
       "(a link to nothing)"},
      {"loop of links",
       [](const std::filesystem::path& p) { std::filesystem::create_symlink(p.filename(), p); },
       "(a loop of links)"},
  };
  const struct {
    const char* what;
    void (*open)(const std::filesystem::path&, Failures&);
  } services[] = {
      {"record file", [](const std::filesystem::path& p, Failures& f) { RecordFile::Open(p, 8, f); }},
      {"existing record file",
       [](const std::filesystem::path& p, Failures& f) { RecordFile::OpenExisting(p, 8, f); }},
  };
  for (const auto& kind : odd) {
    for (const auto& service : services) {
      // Each pairing starts from an empty directory, as the entry count at the end depends on it.
      std::filesystem::remove_all(dir_);
      std::filesystem::create_directories(dir_);
      const auto path = dir_ / "Names";
      kind.make(path);
      Failures failures;
      // Stays empty if the open does not throw, and the comparison below then fails.
      std::string message;
      try {
        service.open(path, failures);
      } catch (const ProgramEnded& ended) {
        message = ended.what();
      }
      EXPECT_EQ(message, std::string("Bad file name: Names ") + kind.detail)
          << service.what << ", " << kind.what;
      // Taken, the service goes on as with an unopened file.
      failures.Install([](Failure) { return true; });
      service.open(path, failures);
      // The one entry is the odd file itself. Had an open created the target of the dangling link,
      // "gone" would make it two.
      EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1)
          << service.what << " left a file beside a " << kind.what;
    }
  }
}

}  // namespace
}  // namespace lexipond
