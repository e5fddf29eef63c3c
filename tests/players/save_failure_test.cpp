// The failure paths of the player files, reached through the headless
// machine's file calls: each failing step is told to the player, and the
// file that was there stays whole. The files live in a folder of the test's
// own; the working directory is not changed.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "players/history_file.h"
#include "players/history_format.h"
#include "players/player_registry.h"
#include "players/player_state.h"
#include "players_fixture.h"
#include "support/screen_text.h"

namespace lexipond {
namespace {

namespace fs = std::filesystem;
using testing::EmptyHistory;

class SaveFailureTest : public ::testing::Test {
 protected:
  SaveFailureTest() {
    p.machine.console.SetWidth(40);
    p.machine.console.SetColours(9, 7, 7);
  }
  void Write(const std::string& name, const std::string& bytes) {
    testing::WriteBytes(dir_.path() / name, bytes);
  }
  std::string Read(const std::string& name) { return testing::ReadBytes(dir_.path() / name); }
  // Everything in the folder but its lock file (made at the first lock, it
  // stays), by name.
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_.path()))
      if (entry.path().filename() != kFolderLockFile) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
  FaultyFileSystem& Faults() { return p.platform.FileFaults(); }
  // A key for a prompt that first discards the keys already waiting.
  void FreshKey(const std::string& key) { p.platform.Advance(0.1).Keys(key); }
  // Bob with one result not saved yet.
  void BobWithAResult() {
    players.PlayerName = "Bob";
    players.HistoryFile = "BOB.GAM";
    players.BestGames[1][0] = GameResult{"12/20/26", "ABSTAINS", 50, 7};
    players.Unsaved = true;
    players.UnsavedResults = 1;
  }

  testing::TempDir dir_;
  testing::HeadlessProgram p{DataFiles({"."}), dir_.path()};
  PlayerState players;
};

using Names = std::vector<std::string>;

TEST_F(SaveFailureTest, ASaveWhoseNewCopyCannotBeWrittenOrSyncedOrPutInPlaceIsToldAndKeepsTheFile) {
  const struct {
    FileCall call;
    int error;
    const char* told;  // rows 3 to 5
  } cases[] = {
      {FileCall::Write, ENOSPC, R"(
  Your results could not be saved in
  BOB.GAM: its new copy cannot be
  written: No space left on device.)"},
      {FileCall::Sync, EIO, R"(
  Your results could not be saved in
  BOB.GAM: its new copy cannot be
  written: Input/output error.)"},
      {FileCall::Rename, EIO, R"(
  Your results could not be saved in
  BOB.GAM: Input/output error.
)"},
  };
  for (const auto& c : cases) {
    Write("BOB.GAM", EmptyHistory());
    BobWithAResult();
    Faults().FailCall(c.call, 1, c.error, true);
    p.platform.Then([&] {
      EXPECT_SCREEN_ROWS(p.Screen(), 3, 5, c.told);
      EXPECT_EQ(Read("BOB.GAM"), EmptyHistory());
      EXPECT_EQ(Entries(), Names{"BOB.GAM"});
    });
    FreshKey("G");
    FreshKey(" ");
    EXPECT_FALSE(SaveHistory(p.machine, players));
    Faults().ClearFault();
    EXPECT_TRUE(players.Unsaved);
    EXPECT_EQ(Read("BOB.GAM"), EmptyHistory());
    EXPECT_EQ(Entries(), Names{"BOB.GAM"});
    EXPECT_TRUE(p.platform.ScriptDone());
  }
}

TEST_F(SaveFailureTest, ADamagedFileThatCannotBeKeptAsideIsToldAndNothingIsWrittenOverIt) {
  std::string damaged = EmptyHistory();
  damaged.replace(0, 11, "garbage\r\n");
  Write("BOB.GAM", damaged);
  players.PlayerName = "Bob";
  players.HistoryFile = "BOB.GAM";
  Faults().FailCall(FileCall::Write, 1, ENOSPC);
  p.platform.Then([&] {
    EXPECT_SCREEN_ROWS(p.Screen(), 3, 9, R"(
  The history file BOB.GAM is damaged
  at line 1, and it cannot be kept
  aside as BOB.GAM.damaged: No space
  left on device.

  Play cannot start without it. Back
  to the title.)");
  });
  FreshKey(" ");
  EXPECT_FALSE(LoadHistory(p.machine, players));
  EXPECT_EQ(Read("BOB.GAM"), damaged);
  EXPECT_EQ(Entries(), Names{"BOB.GAM"});
}

TEST_F(SaveFailureTest, ANewPlayerWhoseFileCannotBeWrittenIsNotRegistered) {
  Write("Names", "Ann\r\n");
  p.platform.Keys("N").Keys("Zed\r");
  Faults().FailCall(FileCall::Write, 1, ENOSPC);
  p.platform.Then([&] {
    EXPECT_SCREEN_ROWS(p.Screen(), 3, 9, R"(
  The history file ZED.GAM cannot be
  written: its new copy cannot be
  written: No space left on device.

  Play cannot start without it. Back
  to the title.
)");
  });
  FreshKey(" ");
  EXPECT_FALSE(IdentifyPlayer(p.machine, players));
  EXPECT_EQ(Read("Names"), "Ann\r\n");
  EXPECT_EQ(Entries(), Names{"Names"});
}

TEST_F(SaveFailureTest, ANamesFileThatCannotBeAppendedToIsToldAndKeepsWhatItHeld) {
  Write("Names", "Ann\r\n");
  p.platform.Keys("N").Keys("Zed\r");
  // The new history file is written (write 1); the name's line is not.
  Faults().FailCall(FileCall::Write, 2, EIO);
  p.platform.Then([&] {
    EXPECT_SCREEN_ROWS(p.Screen(), 3, 8, R"(
  The names file Names cannot be
  written: Input/output error.

  Zed is not registered. Back to the
  title.
)");
  });
  FreshKey(" ");
  EXPECT_FALSE(IdentifyPlayer(p.machine, players));
  EXPECT_EQ(Read("Names"), "Ann\r\n");
  // The new history file is not put in place: nothing is left behind.
  EXPECT_EQ(Entries(), Names{"Names"});
}

// A history file that is a link is refused: not read, not copied aside,
// not replaced, and what it leads to is left as it was.
TEST_F(SaveFailureTest, AHistoryFileThatIsALinkIsRefusedAndNothingIsCopied) {
  testing::TempDir outside;
  const fs::path secret = outside.path() / "secret";
  const struct {
    const char* what;
    fs::path to;
    const char* told;  // rows 3 and 4
  } cases[] = {
      {"a link to a private file", secret, R"(  The history file BOB.GAM cannot be
  read: it is a symbolic link.)"},
      {"a link to nothing", outside.path() / "gone", R"(  The history file BOB.GAM cannot be
  read: it is a link to nothing.)"},
      {"a link to itself", "BOB.GAM", R"(  The history file BOB.GAM cannot be
  read: it is a loop of links.)"},
  };
  for (const auto& c : cases) {
    fs::remove_all(dir_.path());
    fs::create_directory(dir_.path());
    testing::WriteBytes(secret, "\"1/01/26\",\"PRIVATE\",9,9\r\n");
    fs::permissions(secret, fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink(c.to, dir_.path() / "BOB.GAM");
    players = PlayerState{};
    players.PlayerName = "Bob";
    players.HistoryFile = "BOB.GAM";
    p.platform.Then([&] { EXPECT_SCREEN_ROWS(p.Screen(), 3, 4, c.told) << c.what; });
    FreshKey(" ");
    EXPECT_FALSE(LoadHistory(p.machine, players)) << c.what;
    EXPECT_EQ(Entries(), Names{"BOB.GAM"}) << c.what;
    EXPECT_TRUE(fs::is_symlink(dir_.path() / "BOB.GAM")) << c.what;
    EXPECT_EQ(testing::ReadBytes(secret), "\"1/01/26\",\"PRIVATE\",9,9\r\n") << c.what;
    EXPECT_FALSE(fs::exists(outside.path() / "gone")) << c.what;
  }
}

// A save keeps the mode of the file it replaces; a file whose mode lets
// nobody write it is told, like a folder that cannot be written, and kept.
TEST_F(SaveFailureTest, ASaveKeepsTheFilesModeAndAReadOnlyFileIsTold) {
  for (const mode_t mode : {0600, 0640, 0604, 0666}) {
    Write("BOB.GAM", EmptyHistory());
    fs::permissions(dir_.path() / "BOB.GAM", static_cast<fs::perms>(mode));
    BobWithAResult();
    EXPECT_TRUE(SaveHistory(p.machine, players)) << std::oct << mode;
    EXPECT_EQ(fs::status(dir_.path() / "BOB.GAM").permissions(), static_cast<fs::perms>(mode))
        << std::oct << mode;
    EXPECT_EQ(Read("BOB.GAM"), HistoryText(players.BestGames));
  }
  Write("BOB.GAM", EmptyHistory());
  fs::permissions(dir_.path() / "BOB.GAM", static_cast<fs::perms>(0444));
  BobWithAResult();
  p.platform.Then([&] {
    EXPECT_SCREEN_ROWS(p.Screen(), 3, 5, R"(  Your results could not be saved in
  BOB.GAM: it is read-only for its
  mode (0444).)");
  });
  FreshKey("G");
  FreshKey(" ");
  EXPECT_FALSE(SaveHistory(p.machine, players));
  EXPECT_EQ(Read("BOB.GAM"), EmptyHistory());
  EXPECT_EQ(fs::status(dir_.path() / "BOB.GAM").permissions(), static_cast<fs::perms>(0444));
  EXPECT_EQ(Entries(), Names{"BOB.GAM"});
}

TEST_F(SaveFailureTest, ADamagedFileKeptAsideKeepsItsMode) {
  std::string damaged = EmptyHistory();
  damaged.replace(0, 11, "garbage\r\n");
  Write("BOB.GAM", damaged);
  fs::permissions(dir_.path() / "BOB.GAM", fs::perms::owner_read | fs::perms::owner_write);
  players.PlayerName = "Bob";
  players.HistoryFile = "BOB.GAM";
  FreshKey(" ");
  ASSERT_TRUE(LoadHistory(p.machine, players));
  EXPECT_EQ(Read("BOB.GAM.damaged"), damaged);
  EXPECT_EQ(fs::status(dir_.path() / "BOB.GAM.damaged").permissions(),
            fs::perms::owner_read | fs::perms::owner_write);
}

}  // namespace
}  // namespace lexipond
