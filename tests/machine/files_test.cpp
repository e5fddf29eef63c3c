// Fixed-record files and text files in item form.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

#include "machine/files/record_file.h"
#include "machine/files/text_file.h"
#include "support/test_files.h"

namespace lexipond {
namespace {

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
  EXPECT_EQ(file.Read(3), std::string_view("xy\0\0", 4));
  EXPECT_EQ(file.Read(4), std::string_view("\0\0\0\0", 4));
}

TEST_F(FilesTest, RecordZeroAndNegativeRecordsAreFailures) {
  Failures failures;
  auto file = RecordFile::Open(File("&4", "abcd"), 4, failures);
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
  EXPECT_EQ(Slurp(dir_ / "new").substr(8), "ABCDEFGH");
  try {
    RecordFile::OpenExisting(dir_ / "&7", 7, failures);
    FAIL() << "a missing file opened";
  } catch (const ProgramEnded& e) {
    EXPECT_STREQ(e.what(), "File not found: &7");
  }
  EXPECT_FALSE(std::filesystem::exists(dir_ / "&7"));
}

TEST_F(FilesTest, ItemFormWritesQuotedStringsAndBareNumbers) {
  EXPECT_EQ(ItemLine({"12-20-2026", "LANTERN", 87, -5}), R"("12-20-2026","LANTERN",87,-5)");
  Failures failures;
  {
    auto writer = TextFileWriter::Open(dir_ / "ANN.GAM", TextFileWriter::Mode::Output, failures);
    writer.WriteItems({"01-02-2026", "ABCDEFG", 50, 12});
    writer.WriteItems({"", "", 0, 0});
    writer.Commit();
  }
  EXPECT_EQ(Slurp(dir_ / "ANN.GAM"), "\"01-02-2026\",\"ABCDEFG\",50,12\r\n\"\",\"\",0,0\r\n");
  auto reader = TextFileReader::Open(dir_ / "ANN.GAM", failures);
  EXPECT_EQ(reader.ReadItem(), "01-02-2026");
  EXPECT_EQ(reader.ReadItem(), "ABCDEFG");
  EXPECT_EQ(reader.ReadNumber(), 50);
  EXPECT_EQ(reader.ReadNumber(), 12);
  EXPECT_FALSE(reader.AtEnd());
  EXPECT_EQ(reader.ReadItem(), "");
  EXPECT_EQ(reader.ReadItem(), "");
  EXPECT_EQ(reader.ReadNumber(), 0);
  EXPECT_EQ(reader.ReadNumber(), 0);
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_THROW(reader.ReadItem(), ProgramEnded);
}

TEST_F(FilesTest, ItemsEndAtCommasQuotesAndLineEnds) {
  Failures failures;
  auto reader = TextFileReader::Open(File("mixed", "\"a,b\",  plain text ,7x\nNEXT LINE\n"), failures);
  EXPECT_EQ(reader.ReadItem(), "a,b");
  EXPECT_EQ(reader.ReadItem(), "plain text");
  EXPECT_EQ(reader.ReadNumber(), 7);
  EXPECT_EQ(reader.ReadLine(), "NEXT LINE");
  EXPECT_TRUE(reader.AtEnd());
}

TEST_F(FilesTest, AnUncommittedOutputFileLeavesTheOldContent) {
  Failures failures;
  File("BOB.GAM", "old\r\n");
  {
    auto writer = TextFileWriter::Open(dir_ / "BOB.GAM", TextFileWriter::Mode::Output, failures);
    writer.WriteLine("new");
  }
  EXPECT_EQ(Slurp(dir_ / "BOB.GAM"), "old\r\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1);
  auto appender = TextFileWriter::Open(dir_ / "BOB.GAM", TextFileWriter::Mode::Append, failures);
  appender.WriteLine("more");
  appender.Commit();
  EXPECT_EQ(Slurp(dir_ / "BOB.GAM"), "old\r\nmore\r\n");
}

// Whatever stands where a file should be, every open returns at once with a
// failure that names the file and says what is there; nothing is created,
// replaced or left behind.
TEST_F(FilesTest, OddFilesWhereAFileShouldBeGiveAClearFailure) {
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
      {"text reader", [](const std::filesystem::path& p, Failures& f) { TextFileReader::Open(p, f); }},
      {"text output",
       [](const std::filesystem::path& p, Failures& f) {
         auto writer = TextFileWriter::Open(p, TextFileWriter::Mode::Output, f);
         writer.WriteLine("x");
         writer.Commit();
       }},
      {"text append",
       [](const std::filesystem::path& p, Failures& f) {
         auto writer = TextFileWriter::Open(p, TextFileWriter::Mode::Append, f);
         writer.WriteLine("x");
         writer.Commit();
       }},
  };
  for (const auto& kind : odd) {
    for (const auto& service : services) {
      std::filesystem::remove_all(dir_);
      std::filesystem::create_directories(dir_);
      const auto path = dir_ / "Names";
      kind.make(path);
      Failures failures;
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
      EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1)
          << service.what << " left a file beside a " << kind.what;
    }
  }
}

TEST_F(FilesTest, ALeftOverTemporaryFileDoesNotStopAWrite) {
  Failures failures;
  const auto target = dir_ / "ANN.GAM";
  auto temporary = target;
  temporary += ".tmp" + std::to_string(::getpid());
  ASSERT_EQ(mkfifo(temporary.c_str(), 0644), 0);
  {
    auto writer = TextFileWriter::Open(target, TextFileWriter::Mode::Output, failures);
    writer.WriteLine("new");
    writer.Commit();
  }
  EXPECT_EQ(Slurp(target), "new\r\n");
  EXPECT_FALSE(std::filesystem::exists(temporary));
}

TEST(TextToNumber, LeadingNumberOrZero) {
  EXPECT_EQ(TextToNumber("12-20-2026"), 12);
  EXPECT_EQ(TextToNumber("09:30:00"), 9);
  EXPECT_EQ(TextToNumber("  -42abc"), -42);
  EXPECT_EQ(TextToNumber("abc"), 0);
}

}  // namespace
}  // namespace lexipond
