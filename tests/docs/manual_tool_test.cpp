// lexipond-manual reads and writes through the file service: whatever
// stands in the place of an input or of OUT that is not a regular file, and
// a folder that is not there, make it exit 1 with a message and change
// nothing.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "support/test_files.h"

namespace lexipond {
namespace {

namespace fs = std::filesystem;

class ManualToolTest : public ::testing::Test {
 protected:
  // Runs lexipond-manual; its output lands in output_.
  int Run(const std::string& what, const fs::path& out) {
    const std::string command = "'" + std::string(LEXIPOND_MANUAL_TOOL) + "' " + what + " '" +
                                std::string(LEXIPOND_SOURCE_DIR) + "/data/manual.txt' '" + out.string() +
                                "' > '" + (scratch_.path() / "said").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    output_ = testing::ReadBytes(scratch_.path() / "said");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // Runs lexipond-manual with `arguments` as they stand (quoted by the
  // caller), at most ten seconds.
  int RunWith(const std::string& arguments) {
    const std::string command = "timeout 10 '" + std::string(LEXIPOND_MANUAL_TOOL) + "' " + arguments +
                                " > '" + (scratch_.path() / "said").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    output_ = testing::ReadBytes(scratch_.path() / "said");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  fs::path At(const std::string& name) const { return dir_.path() / name; }

  testing::TempDir dir_;
  testing::TempDir outside_;
  testing::TempDir scratch_;
  std::string output_;
};

TEST_F(ManualToolTest, OutputsThatAreNotRegularFilesAreRefusedAndLeftAlone) {
  testing::WriteBytes(outside_.path() / "private", "keep");
  const struct {
    const char* what;
    std::function<bool(const fs::path&)> make;  // false: cannot be made here
    const char* message;
  } cases[] = {
      {"a device", [](const fs::path& p) { return ::mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0; },
       "it is a device"},
      {"a FIFO", [](const fs::path& p) { return ::mkfifo(p.c_str(), 0644) == 0; }, "it is a FIFO"},
      {"a link to a file",
       [&](const fs::path& p) {
         fs::create_symlink(outside_.path() / "private", p);
         return true;
       },
       "it is a symbolic link"},
      {"a link to a device",
       [](const fs::path& p) {
         fs::create_symlink("/dev/full", p);
         return true;
       },
       "it is a symbolic link"},
      {"a directory",
       [](const fs::path& p) {
         fs::create_directory(p);
         return true;
       },
       "Is a directory"},
  };
  for (const char* what : {"build", "man"}) {
    for (const auto& c : cases) {
      // Starts each case with an empty folder: an OUT left by the case before would make mknod and
      // mkfifo fail, and the case would be skipped unnoticed.
      fs::remove_all(dir_.path());
      fs::create_directory(dir_.path());
      if (!c.make(At("OUT"))) continue;  // a device node needs the superuser
      // symlink_status does not follow links, so a link replaced by a regular file shows as a
      // changed type below.
      const auto type = fs::symlink_status(At("OUT")).type();
      EXPECT_EQ(Run(what, At("OUT")), 1) << what << " to " << c.what;
      EXPECT_EQ(output_, "lexipond-manual: cannot write " + At("OUT").string() + ": " + c.message + "\n")
          << what << " to " << c.what;
      EXPECT_EQ(fs::symlink_status(At("OUT")).type(), type) << what << " to " << c.what;
      // Only OUT itself may be there: a temporary copy left behind would make it 2.
      EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path()), {}), 1) << what << " to " << c.what;
    }
    EXPECT_EQ(testing::ReadBytes(outside_.path() / "private"), "keep");
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
  }
}

// What is read, the source or a documentation file to check, is a regular
// file: anything else is refused at once, without reading it (a device
// gives bytes without end, a FIFO blocks), and a file that cannot be opened
// is told by the system's reason.
TEST_F(ManualToolTest, InputsThatAreNotRegularFilesAreRefusedAtOnce) {
  testing::WriteBytes(outside_.path() / "source.txt", "%page Start\n");
  ASSERT_EQ(::mkfifo(At("fifo").c_str(), 0644), 0);
  fs::create_directory(At("folder"));
  fs::create_symlink(outside_.path() / "source.txt", At("link"));
  const struct {
    fs::path input;
    std::string reason;
  } cases[] = {
      {"/dev/zero", "it is a device"},
      {"/dev/full", "it is a device"},
      {At("fifo"), "it is a FIFO"},
      {At("folder"), "Is a directory"},
      {At("folder").string() + "/", "Is a directory"},
      {At("link"), "it is a symbolic link"},
      {At("missing"), "No such file or directory"},
  };
  for (const auto& c : cases) {
    const std::string input = c.input.string();
    EXPECT_EQ(RunWith("check '" + input + "'"), 1) << input;
    EXPECT_EQ(output_, "lexipond-manual: " + input + ": cannot read it: " + c.reason + "\n");
    for (const char* what : {"build", "man"}) {
      EXPECT_EQ(RunWith(std::string(what) + " '" + input + "' '" + At("OUT").string() + "'"), 1)
          << what << " " << input;
      EXPECT_EQ(output_, "lexipond-manual: cannot read " + input + ": " + c.reason + "\n");
      EXPECT_FALSE(fs::exists(At("OUT")));
    }
  }
  EXPECT_EQ(fs::symlink_status(At("fifo")).type(), fs::file_type::fifo);
}

// A file larger than any documentation file (or manual source) is refused
// after reading what one can hold, not read to its end.
TEST_F(ManualToolTest, AFileLargerThanAManualIsRefused) {
  testing::WriteBytes(At("big.urn"), "");
  fs::resize_file(At("big.urn"), 3'000'000);
  EXPECT_EQ(RunWith("check '" + At("big.urn").string() + "'"), 1);
  EXPECT_EQ(output_, "lexipond-manual: " + At("big.urn").string() +
                         ": larger than a documentation file can be (2623200 bytes)\n");
  testing::WriteBytes(At("big.txt"), "");
  fs::resize_file(At("big.txt"), 16'000'000);
  EXPECT_EQ(RunWith("build '" + At("big.txt").string() + "' '" + At("OUT").string() + "'"), 1);
  EXPECT_EQ(output_, "lexipond-manual: " + At("big.txt").string() +
                         ": larger than the source of a manual can be (15804780 bytes)\n");
  EXPECT_FALSE(fs::exists(At("OUT")));
}

// A source of fewer than 24 lines makes no documentation file: the game's
// pager needs 25 records.
TEST_F(ManualToolTest, AManualTooShortIsNotBuilt) {
  testing::WriteBytes(At("empty.txt"), "");
  EXPECT_EQ(RunWith("build '" + At("empty.txt").string() + "' '" + At("OUT").string() + "'"), 1);
  EXPECT_EQ(
      output_,
      "lexipond-manual: the built file breaks its format at record 1: the last text record is 1, a manual's "
      "is 25 or more\n");
  EXPECT_FALSE(fs::exists(At("OUT")));
}

TEST_F(ManualToolTest, AnOptionOfAnotherCommandIsNamedAsTyped) {
  for (const char* option : {"--date x", "--date=x", "--data-dir /usr"}) {
    EXPECT_EQ(RunWith(std::string("build ") + option + " S O"), 2) << option;
    EXPECT_EQ(output_, "lexipond-manual: unrecognized option '" +
                           std::string(option).substr(0, std::string(option).find_first_of(" =")) +
                           "' for build (try 'lexipond-manual --help')\n");
  }
}

TEST_F(ManualToolTest, AMissingFolderIsNotMade) {
  for (const char* what : {"build", "man"}) {
    EXPECT_EQ(Run(what, At("no/such/OUT")), 1) << what;
    EXPECT_EQ(output_, "lexipond-manual: cannot write " + At("no/such/OUT").string() +
                           ": its new copy cannot be written: No such file or directory\n")
        << what;
    // Looks at the topmost missing folder, so a path made only in part is caught too.
    EXPECT_FALSE(fs::exists(At("no")));
  }
}

TEST_F(ManualToolTest, AnOutputIsReplacedWholeWithItsModeKept) {
  for (const char* what : {"build", "man"}) {
    // Written anew for each command, so the man pass does not start from the output of build.
    testing::WriteBytes(At("OUT"), "old");
    fs::permissions(At("OUT"), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(Run(what, At("OUT")), 0) << what << ": " << output_;
    EXPECT_NE(testing::ReadBytes(At("OUT")), "old");
    EXPECT_EQ(fs::status(At("OUT")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path()), {}), 1);
  }
}

}  // namespace
}  // namespace lexipond
