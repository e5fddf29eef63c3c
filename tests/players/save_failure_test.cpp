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
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_.path())) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
  FaultyFileSystem& Faults() { return p.platform.FileFaults(); }
  // A key for a prompt that first discards the keys already waiting.
  void FreshKey(const std::string& key) { p.platform.Advance(0.1).Key(key); }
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

}  // namespace
}  // namespace lexipond
