// The spool file that stands in for the printer: sends append to it, it is
// opened once while a screen prints, what the screen sends is written in
// one go at the wait, and nothing is written through a link unless it
// leads to a device.
#include "terminal/printer_spool.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "headless/faulty_file_system.h"
#include "support/test_files.h"

namespace lexipond {
namespace {

namespace fs = std::filesystem;

class PrinterSpoolTest : public ::testing::Test {
 protected:
  static std::string Read(const fs::path& path) { return lexipond::testing::ReadBytes(path); }
  fs::path Spool() const { return dir_ / "LPT1.PRN"; }
  lexipond::testing::TempDir temp_;
  lexipond::testing::TempDir outside_;
  const fs::path& dir_ = temp_.path();
  FaultyFileSystem system_;
  PrinterSpool spool_{system_, dir_};
};

TEST_F(PrinterSpoolTest, SendsAreGatheredAndWrittenInOneGoAtTheWaitWithTheFileOpenedOnce) {
  {
    std::ofstream earlier(Spool(), std::ios::binary);
    earlier << "earlier run\r\n";
  }
  const int opens = system_.Calls(FileCall::Open);
  const int writes = system_.Calls(FileCall::Write);
  EXPECT_EQ(spool_.Send("\r\n"), PrinterStatus::Ready);
  for (int line = 0; line < 100; ++line) EXPECT_EQ(spool_.Send("WORDS\r\n"), PrinterStatus::Ready);
  EXPECT_EQ(spool_.Send(std::string("\0\x0c", 2)), PrinterStatus::Ready);
  EXPECT_EQ(system_.Calls(FileCall::Open) - opens, 1);
  EXPECT_TRUE(spool_.IsOpen());
  EXPECT_EQ(Read(Spool()), "earlier run\r\n");  // nothing written while the screen prints
  spool_.Close();
  EXPECT_FALSE(spool_.IsOpen());
  EXPECT_EQ(system_.Calls(FileCall::Write) - writes, 1);
  std::string expected = "earlier run\r\n\r\n";
  for (int line = 0; line < 100; ++line) expected += "WORDS\r\n";
  EXPECT_EQ(Read(Spool()), expected + std::string("\0\x0c", 2));
  // The next screen opens it again; a flush writes without closing.
  EXPECT_EQ(spool_.Send("more"), PrinterStatus::Ready);
  EXPECT_EQ(system_.Calls(FileCall::Open) - opens, 2);
  EXPECT_EQ(spool_.Flush(), PrinterStatus::Ready);
  EXPECT_TRUE(spool_.IsOpen());
  EXPECT_EQ(Read(Spool()), expected + std::string("\0\x0c", 2) + "more");
}

TEST_F(PrinterSpoolTest, WhatAScreenPrintsBeyondTheGatheringRoomIsWrittenAsItComes) {
  const std::string line(80, 'w');
  const std::size_t lines = PrinterSpool::kGatherBytes / line.size() + 1;
  for (std::size_t i = 0; i < lines; ++i) ASSERT_EQ(spool_.Send(line), PrinterStatus::Ready);
  EXPECT_EQ(fs::file_size(Spool()), lines * line.size());
  EXPECT_EQ(spool_.Gathered(), 0u);
  EXPECT_EQ(spool_.Send("x"), PrinterStatus::Ready);
  EXPECT_EQ(spool_.Gathered(), 1u);
}

// A write that fails drops what had gathered: at a flush (or when the room
// is full) the send or flush answers not ready; at the wait, where nobody
// can be answered, the next send does, and sends nothing. Each time the
// spool is opened afresh after, and may find the printer ready.
TEST_F(PrinterSpoolTest, AFailedWriteIsAPrinterNotReadyAndTheNextSendTriesAgain) {
  EXPECT_EQ(spool_.Send("one\r\n"), PrinterStatus::Ready);
  EXPECT_EQ(spool_.Flush(), PrinterStatus::Ready);
  EXPECT_EQ(spool_.Send("lost\r\n"), PrinterStatus::Ready);
  system_.FailCall(FileCall::Write, 1, ENOSPC);
  EXPECT_EQ(spool_.Flush(), PrinterStatus::Timeout);
  EXPECT_FALSE(spool_.IsOpen());
  EXPECT_EQ(spool_.Send("two\r\n"), PrinterStatus::Ready);
  EXPECT_EQ(spool_.Send("lost at the wait\r\n"), PrinterStatus::Ready);
  system_.FailCall(FileCall::Write, 1, ENOSPC);
  spool_.Close();
  EXPECT_EQ(Read(Spool()), "one\r\n");
  EXPECT_EQ(spool_.Send("answered\r\n"), PrinterStatus::Timeout);
  EXPECT_FALSE(spool_.IsOpen());
  EXPECT_EQ(spool_.Send("three\r\n"), PrinterStatus::Ready);
  spool_.Close();
  EXPECT_EQ(Read(Spool()), "one\r\nthree\r\n");
  if (fs::exists("/dev/full")) {
    fs::remove(Spool());
    fs::create_symlink("/dev/full", Spool());
    EXPECT_EQ(spool_.Send("\r\n"), PrinterStatus::Timeout);  // a device is written at every send
  }
}

// Whatever stands where the spool file should be, a send returns at once:
// ready when the bytes went in, not ready otherwise; nothing goes through a
// link unless it leads to a device, and nothing is made at a link's end.
TEST_F(PrinterSpoolTest, WhatStandsInThePlaceOfTheSpoolDecidesWhetherThePrinterIsReady) {
  const fs::path elsewhere = outside_.path() / "elsewhere";
  const struct {
    const char* what;
    std::function<void(const fs::path&)> make;
    PrinterStatus status;
  } cases[] = {
      {"nothing", [](const fs::path&) {}, PrinterStatus::Ready},
      {"a file", [](const fs::path& p) { lexipond::testing::WriteBytes(p, "x"); }, PrinterStatus::Ready},
      {"a FIFO without a reader", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); },
       PrinterStatus::Timeout},
      {"a directory", [](const fs::path& p) { fs::create_directory(p); }, PrinterStatus::Timeout},
      {"a link to itself", [](const fs::path& p) { fs::create_symlink(p.filename(), p); },
       PrinterStatus::Timeout},
      {"a link into a missing folder", [](const fs::path& p) { fs::create_symlink("nowhere/file", p); },
       PrinterStatus::Timeout},
      {"a link to a file not yet made", [&](const fs::path& p) { fs::create_symlink(elsewhere, p); },
       PrinterStatus::Timeout},
      {"a link to a file elsewhere",
       [&](const fs::path& p) {
         lexipond::testing::WriteBytes(elsewhere, "private");
         fs::create_symlink(elsewhere, p);
       },
       PrinterStatus::Timeout},
      {"a link to the null device", [](const fs::path& p) { fs::create_symlink("/dev/null", p); },
       PrinterStatus::Ready},
  };
  for (const auto& c : cases) {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    fs::remove(elsewhere);
    c.make(Spool());
    PrinterSpool spool(system_, dir_);
    PrinterStatus status = spool.Send("\r\n");
    if (status == PrinterStatus::Ready) status = spool.Flush();
    EXPECT_EQ(status, c.status) << c.what;
    spool.Close();
    EXPECT_EQ(fs::exists(elsewhere) ? Read(elsewhere) : "none",
              std::string(c.what) == "a link to a file elsewhere" ? "private" : "none")
        << c.what;
  }
}

TEST_F(PrinterSpoolTest, AFifoTakesWhatFitsAtOnceAndIsNotReadyWhenFull) {
  ASSERT_EQ(mkfifo(Spool().c_str(), 0644), 0);
  const int reader = open(Spool().c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  EXPECT_EQ(spool_.Send("\r\n"), PrinterStatus::Ready);
  char taken[4] = {};  // written at once, as a pipe is
  EXPECT_EQ(read(reader, taken, sizeof taken), 2);
  // A pipe holds some tens of kilobytes; more than that cannot go in at once.
  EXPECT_EQ(spool_.Send(std::string(4 << 20, 'x')), PrinterStatus::Timeout);
  spool_.Close();
  close(reader);
}

}  // namespace
}  // namespace lexipond
