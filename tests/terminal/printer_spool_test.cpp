// The spool file that stands in for the printer.
#include "terminal/printer_spool.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace lexipond {
namespace {

namespace fs = std::filesystem;

class PrinterSpool : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("lexipond-spool-" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  fs::path dir_;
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

}  // namespace
}  // namespace lexipond
