// The history file on disk: saved whole or not at all, a failed save told
// and tried again, a damaged file kept aside, the save when the program ends.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "players/history_file.h"
#include "players/history_format.h"
#include "players/player_state.h"
#include "players_fixture.h"
#include "support/screen_text.h"

namespace lexipond {
namespace {

using testing::EmptyHistory;

class HistoryFileTest : public testing::InFreshFolder {
 protected:
  HistoryFileTest() {
    players.PlayerName = "Bob";
    players.HistoryFile = "BOB.GAM";
    players.BestGames[1][0] = GameResult{"12/20/26", "ABSTAINS", 50, 7};
    players.Unsaved = true;
    players.UnsavedResults = 1;
  }
  // A key for a prompt that first discards the keys already waiting.
  void FreshKey(const std::string& key) { p.platform.Advance(0.1).Key(key); }

  testing::HeadlessProgram p;
  PlayerState players;
};

TEST_F(HistoryFileTest, ASaveReplacesTheFileWholeAndLeavesNothingBeside) {
  Write("BOB.GAM", EmptyHistory());
  EXPECT_TRUE(SaveHistory(p.machine, players));
  EXPECT_EQ(Read("BOB.GAM"), HistoryText(players.BestGames));
  EXPECT_FALSE(players.Unsaved);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 1);
  EXPECT_TRUE(p.platform.ScriptDone());
}

TEST_F(HistoryFileTest, AFailedSaveIsToldLeavesTheOldFileWholeAndIsTriedAgain) {
  Write("BOB.GAM", EmptyHistory());
  // The disk is full until the second try.
  p.platform.FileFaults().FailCall(FileCall::Write, 1, ENOSPC, true);
  p.platform.Then([&] {
    EXPECT_SCREEN(p.Screen(), R"(


  Your results could not be saved in
  BOB.GAM: its new copy cannot be
  written: No space left on device.

  They are kept while the program
  runs, and the file keeps what it
  held before.

  R - try again

  G - give up saving them)");
    EXPECT_EQ(p.Attr(3, 3), (Attribute{15, false, 4}));
    EXPECT_EQ(Read("BOB.GAM"), EmptyHistory());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 1);
  });
  FreshKey("x");
  FreshKey("r");  // still failing
  p.platform.Then([&] { p.platform.FileFaults().ClearFault(); });
  FreshKey("R");
  EXPECT_TRUE(SaveHistory(p.machine, players));
  EXPECT_EQ(Read("BOB.GAM"), HistoryText(players.BestGames));
  EXPECT_FALSE(players.Unsaved);
  EXPECT_TRUE(p.platform.ScriptDone());
}

TEST_F(HistoryFileTest, GivingUpASaveTellsWhatIsNotSavedAndKeepsTheResults) {
  // A directory where the file should be: the rename over it fails.
  std::filesystem::create_directories("BOB.GAM/inside");
  FreshKey("G");
  p.platform.Then([&] {
    EXPECT_SCREEN(p.Screen(), R"(


  Not saved in BOB.GAM: the result of
  your last game.

  They are tried again at the next
  save; if the program ends first,
  they are lost.
















       Strike any key to continue)");
  });
  FreshKey(" ");
  EXPECT_FALSE(SaveHistory(p.machine, players));
  EXPECT_TRUE(players.Unsaved);
  EXPECT_EQ(players.BestGames[1][0].word, "ABSTAINS");
  EXPECT_TRUE(std::filesystem::is_directory("BOB.GAM/inside"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 1);
  EXPECT_TRUE(p.platform.ScriptDone());
}

TEST_F(HistoryFileTest, ASaveWritesNothingThroughWhatStandsBesideTheFile) {
  std::filesystem::create_directory("elsewhere");
  Write("elsewhere/precious", "keep me");
  for (const char* left : {"a link", "a FIFO"}) {
    Write("BOB.GAM", EmptyHistory());
    std::filesystem::remove("BOB.GAM.new");
    if (std::string(left) == "a link") {
      std::filesystem::create_symlink("elsewhere/precious", "BOB.GAM.new");
    } else {
      ASSERT_EQ(::mkfifo("BOB.GAM.new", 0644), 0);
    }
    EXPECT_TRUE(SaveHistory(p.machine, players)) << left;
    EXPECT_EQ(Read("BOB.GAM"), HistoryText(players.BestGames)) << left;
    EXPECT_EQ(Read("elsewhere/precious"), "keep me") << left;
  }
}

TEST_F(HistoryFileTest, GivingUpASaveThatOnlyRepeatsTheFileTellsThatNothingIsLost) {
  players.Unsaved = false;
  players.UnsavedResults = 0;
  Write("BOB.GAM", HistoryText(players.BestGames));
  p.platform.FileFaults().FailCall(FileCall::Rename, 1, EIO, true);
  FreshKey("G");
  p.platform.Then([&] {
    EXPECT_SCREEN_ROWS(p.Screen(), 1, 6, R"(


  Nothing is lost: BOB.GAM already
  holds all your results.)");
  });
  FreshKey(" ");
  EXPECT_FALSE(SaveHistory(p.machine, players));
  EXPECT_EQ(Read("BOB.GAM"), HistoryText(players.BestGames));
  EXPECT_TRUE(p.platform.ScriptDone());
}

TEST_F(HistoryFileTest, AReadOnlyFolderFailsTheSaveAndKeepsTheOldFile) {
  if (::geteuid() == 0) GTEST_SKIP() << "a read-only folder does not stop the superuser";
  Write("BOB.GAM", EmptyHistory());
  std::filesystem::permissions(".", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  FreshKey("G");
  FreshKey(" ");
  const bool saved = SaveHistory(p.machine, players);
  std::filesystem::permissions(".", std::filesystem::perms::owner_all);
  EXPECT_FALSE(saved);
  EXPECT_EQ(Read("BOB.GAM"), EmptyHistory());
}

TEST_F(HistoryFileTest, ADamagedFileIsKeptAsideAndWhatCanBeReadIsKept) {
  std::string damaged = HistoryText(players.BestGames);
  damaged.replace(damaged.find("\"\",\"\",0,0\r\n"), 11, "garbage\r\n");  // line 1
  Write("BOB.GAM", damaged);
  p.platform.Then([&] {
    EXPECT_SCREEN(p.Screen(), R"(


  The history file BOB.GAM is damaged
  at line 1: it is not two texts and
  two numbers.

  The results that could be read are
  kept. The file as it was is kept as
  BOB.GAM.damaged.















       Strike any key to continue)");
  });
  FreshKey(" ");
  players = PlayerState{};
  players.PlayerName = "Bob";
  players.HistoryFile = "BOB.GAM";
  ASSERT_TRUE(LoadHistory(p.machine, players));
  EXPECT_EQ(Read("BOB.GAM.damaged"), damaged);
  EXPECT_EQ(Read("BOB.GAM"), damaged);  // not written over yet
  EXPECT_EQ(players.BestGames[1][0].word, "ABSTAINS");
  EXPECT_TRUE(players.Unsaved);
  // Damaged again: the first copy stays, the second goes beside it.
  FreshKey(" ");
  ASSERT_TRUE(LoadHistory(p.machine, players));
  EXPECT_EQ(Read("BOB.GAM.damaged2"), damaged);
  EXPECT_EQ(Read("BOB.GAM.damaged"), damaged);
}

TEST_F(HistoryFileTest, ACutFileIsDamageAtTheLineThatIsMissing) {
  const std::string cut = EmptyHistory().substr(0, 44 * 11);
  Write("BOB.GAM", cut);
  p.platform.Then([&] { EXPECT_NE(p.Row(4).find("line 45"), std::string::npos) << p.Row(4); });
  FreshKey(" ");
  ASSERT_TRUE(LoadHistory(p.machine, players));
  EXPECT_EQ(Read("BOB.GAM.damaged"), cut);
  EXPECT_EQ(players.BestGames, BestGamesTable{});
}

TEST_F(HistoryFileTest, TheSaveAtTheProgramsEndWritesWhatIsUnsavedOrTellsWhatIsLost) {
  EXPECT_EQ(SaveHistoryAtExit(p.machine, players), "");
  EXPECT_EQ(Read("BOB.GAM"), HistoryText(players.BestGames));
  EXPECT_FALSE(players.Unsaved);

  std::filesystem::remove("BOB.GAM");
  EXPECT_EQ(SaveHistoryAtExit(p.machine, players), "");  // nothing unsaved: nothing written
  EXPECT_FALSE(Exists("BOB.GAM"));

  players.Unsaved = true;
  players.UnsavedResults = 2;
  p.platform.FileFaults().FailCall(FileCall::Rename, 1, EIO);
  EXPECT_EQ(SaveHistoryAtExit(p.machine, players),
            "Not saved in BOB.GAM: the results of your last 2 games. (Input/output error)");
  EXPECT_FALSE(Exists("BOB.GAM"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 0);
  EXPECT_TRUE(players.Unsaved);
}

TEST(HistoryFileName, FoldsOnlyTheLettersAToZ) {
  EXPECT_EQ(HistoryFileName("bob"), "BOB.GAM");
  EXPECT_EQ(HistoryFileName("O'Neil-2"), "O'NEIL-2.GAM");
  EXPECT_EQ(HistoryFileName("Al Bo"), "AL BO.GAM");
}

class HistoryFileForTest : public testing::InFreshFolder {
 protected:
  std::string HistoryFileFor(const std::string& name) {
    return lexipond::HistoryFileFor(p.machine.files, name);
  }
  testing::HeadlessProgram p;
};

TEST_F(HistoryFileForTest, FindsTheExistingFileWhateverItsLetterCase) {
  EXPECT_EQ(HistoryFileFor("bob"), "BOB.GAM");
  Write("Bob.gam", "");
  EXPECT_EQ(HistoryFileFor("bob"), "Bob.gam");
  EXPECT_EQ(HistoryFileFor("BOB"), "Bob.gam");
  Write("BOB.GAM", "");
  EXPECT_EQ(HistoryFileFor("bOb"), "BOB.GAM");  // the exact folded name first
  EXPECT_EQ(HistoryFileFor("Bobby"), "BOBBY.GAM");
}

}  // namespace
}  // namespace lexipond
