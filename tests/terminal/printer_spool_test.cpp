// The spool file that stands in for the printer.
#include "terminal/printer_spool.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/test_files.h"

namespace lexipond {
namespace {

namespace fs = std::filesystem;

class PrinterSpool : public ::testing::Test {
 protected:
  static std::string Read(const fs::path& path) { return lexipond::testing::ReadBytes(path); }
  lexipond::testing::TempDir temp_;
  const fs::path& dir_ = temp_.path();
};

TEST_F(PrinterSpool, SendsAccumulateInTheFile) {
  const fs::path spool = dir_ / "LPT1.PRN";
  {
    std::ofstream earlier(spool, std::ios::binary);
    earlier << "earlier run\r\n";
  }
  EXPECT_EQ(AppendToSpool(spool.string(), "\r\n"), PrinterStatus::Ready);
  EXPECT_EQ(AppendToSpool(spool.string(), std::string("WORDS\0\x0c", 7)), PrinterStatus::Ready);
  EXPECT_EQ(Read(spool), std::string("earlier run\r\n\r\nWORDS\0\x0c", 22));
}

TEST_F(PrinterSpool, AFileThatCannotBeWrittenIsAPrinterNotReady) {
  fs::create_directory(dir_ / "LPT1.PRN");
  EXPECT_EQ(AppendToSpool((dir_ / "LPT1.PRN").string(), "\r\n"), PrinterStatus::Timeout);
  EXPECT_EQ(AppendToSpool((dir_ / "missing" / "LPT1.PRN").string(), "\r\n"), PrinterStatus::Timeout);
  if (fs::exists("/dev/full")) {
    EXPECT_EQ(AppendToSpool("/dev/full", "\r\n"), PrinterStatus::Timeout);
  }
}

// Whatever stands where the spool file should be, a send returns at once:
// ready when the bytes went in, not ready otherwise.
TEST_F(PrinterSpool, OddFilesInThePlaceOfTheSpoolNeverBlock) {
  const fs::path spool = dir_ / "LPT1.PRN";
  const struct {
    const char* what;
    void (*make)(const fs::path&);
    PrinterStatus status;
  } cases[] = {
      {"a FIFO without a reader", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); },
       PrinterStatus::Timeout},
      {"a directory", [](const fs::path& p) { fs::create_directory(p); }, PrinterStatus::Timeout},
      {"a link to itself", [](const fs::path& p) { fs::create_symlink(p.filename(), p); },
       PrinterStatus::Timeout},
      {"a link into a missing folder", [](const fs::path& p) { fs::create_symlink("nowhere/file", p); },
       PrinterStatus::Timeout},
      {"a link to a file not yet made", [](const fs::path& p) { fs::create_symlink("made", p); },
       PrinterStatus::Ready},
      {"a link to the null device", [](const fs::path& p) { fs::create_symlink("/dev/null", p); },
       PrinterStatus::Ready},
  };
  for (const auto& c : cases) {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    c.make(spool);
    EXPECT_EQ(AppendToSpool(spool.string(), "\r\n"), c.status) << c.what;
  }
}

TEST_F(PrinterSpool, AFifoTakesWhatFitsAtOnceAndIsNotReadyWhenFull) {
  const fs::path spool = dir_ / "LPT1.PRN";
  ASSERT_EQ(mkfifo(spool.c_str(), 0644), 0);
  const int reader = open(spool.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  EXPECT_EQ(AppendToSpool(spool.string(), "\r\n"), PrinterStatus::Ready);
  // A pipe holds some tens of kilobytes; more than that cannot go in at once.
  EXPECT_EQ(AppendToSpool(spool.string(), std::string(4 << 20, 'x')), PrinterStatus::Timeout);
  close(reader);
}

}  // namespace
}  // namespace lexipond
