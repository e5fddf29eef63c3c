// The history file on disk: saved whole or not at all, a failed save told
// and tried again, a damaged file kept aside, the save when the program ends.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <utility>
#include <vector>

#include "players/best_games.h"
#include "players/history_file.h"
#include "players/history_format.h"
#include "players/player_state.h"
#include "players_fixture.h"
#include "support/screen_text.h"

namespace lexipond {
namespace {

using testing::EmptyHistory;

// Google Test builds a new fixture for each test, so each starts with its own program and player.
// Keys and checks are queued before SaveHistory or LoadHistory is called, because the prompts are
// answered inside those calls.
class HistoryFileTest : public testing::InOwnFolder {
 protected:
  // ABSTAINS has eight letters and so stands at length index 1; index 0 is for seven. Unsaved
  // decides whether a save writes at all, and UnsavedResults is the number of games the failure
  // messages speak of.
  HistoryFileTest() {
    players.PlayerName = "Bob";
    players.HistoryFile = "BOB.GAM";
    players.BestGames[1][0] = GameResult{"12/20/26", "ABSTAINS", 50, 7};
    players.Unsaved = true;
    players.UnsavedResults = 1;
  }
  // A key for a prompt that first discards the keys already waiting.
  void FreshKey(const std::string& key) { p.platform.Advance(0.1).Keys(key); }

  testing::HeadlessProgram p{FolderData(), Folder()};
  PlayerState players;
};

TEST_F(HistoryFileTest, ASaveReplacesTheFileWholeAndLeavesNothingBeside) {
  Write("BOB.GAM", EmptyHistory());
  EXPECT_TRUE(SaveHistory(p.machine, players));
  EXPECT_EQ(Read("BOB.GAM"), HistoryText(players.BestGames));
  EXPECT_FALSE(players.Unsaved);
  EXPECT_EQ(EntryCount(), 1);
  EXPECT_TRUE(p.platform.ScriptDone());
}

TEST_F(HistoryFileTest, AFailedSaveIsToldLeavesTheOldFileWholeAndIsTriedAgain) {
  Write("BOB.GAM", EmptyHistory());
  // The disk is full until the second try.
  p.platform.FileFaults().FailCall(FileCall::Write, 1, ENOSPC, true);
  // These checks run while the prompt is up, inside SaveHistory, so they see what a failed try
  // leaves behind: the old bytes, and no half-written copy beside them.
  p.platform.Then([&] {
    EXPECT_SCREEN(p.Screen(), R"(


  Your results could not be saved in
  BOB.GAM: its new copy cannot be
  written: No space left on device.

  They are kept while the program
  runs; the file was not changed.

  R - try again

  G - give up saving them)");
    EXPECT_EQ(p.Attr(3, 3), (Attribute{15, false, 4}));
    EXPECT_EQ(Read("BOB.GAM"), EmptyHistory());
    EXPECT_EQ(EntryCount(), 1);
  });
  // x is not one of the letters offered and leaves the prompt up; r tries again and fails. The
  // fault is cleared by a queued step because one SaveHistory call takes the whole script.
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
  std::filesystem::create_directories(At("BOB.GAM/inside"));
  // G gives up, and the notice that follows waits for a key of its own, the space queued below.
  // UnsavedResults of 1 gives "the result of your last game" here.
  FreshKey("G");
  p.platform.Then([&] {
    EXPECT_SCREEN(p.Screen(), R"(


  Not saved in BOB.GAM: the result of
  your last game.

  They are kept while the program runs
  and tried again at the next save and
  at the program's end.
















       Strike any key to continue)");
  });
  FreshKey(" ");
  EXPECT_FALSE(SaveHistory(p.machine, players));
  // Unsaved stays true so that a later save tries again. EntryCount takes BOB.GAM as one entry
  // whatever is inside it, so 1 also means that no new copy was left.
  EXPECT_TRUE(players.Unsaved);
  EXPECT_EQ(players.BestGames[1][0].word, "ABSTAINS");
  EXPECT_TRUE(std::filesystem::is_directory(At("BOB.GAM/inside")));
  EXPECT_EQ(EntryCount(), 1);
  EXPECT_TRUE(p.platform.ScriptDone());
}

TEST_F(HistoryFileTest, ASaveWritesNothingThroughWhatStandsBesideTheFile) {
  std::filesystem::create_directory(At("elsewhere"));
  Write("elsewhere/precious", "keep me");
  // Both stand under the name the save uses for its new copy. Writing through the link would
  // overwrite elsewhere/precious, and opening the FIFO to write would wait for a reader.
  for (const char* left : {"a link", "a FIFO"}) {
    Write("BOB.GAM", EmptyHistory());
    std::filesystem::remove(At("BOB.GAM.new"));
    players.FileGames = BestGamesTable{};
    players.Unsaved = true;
    if (std::string(left) == "a link") {
      std::filesystem::create_symlink("elsewhere/precious", At("BOB.GAM.new"));
    } else {
      ASSERT_EQ(::mkfifo(At("BOB.GAM.new").c_str(), 0644), 0);
    }
    EXPECT_TRUE(SaveHistory(p.machine, players)) << left;
    EXPECT_EQ(Read("BOB.GAM"), HistoryText(players.BestGames)) << left;
    EXPECT_EQ(Read("elsewhere/precious"), "keep me") << left;
  }
}

TEST_F(HistoryFileTest, NothingIsWrittenWhenTheFileHoldsEveryResult) {
  // The table holds ABSTAINS and the file does not, yet nothing is written: the flag decides.
  // Counting write calls also rules out a rewrite with the same bytes.
  players.Unsaved = false;
  players.UnsavedResults = 0;
  Write("BOB.GAM", EmptyHistory());
  EXPECT_TRUE(SaveHistory(p.machine, players));
  EXPECT_EQ(Read("BOB.GAM"), EmptyHistory());
  EXPECT_EQ(p.platform.FileFaults().Calls(FileCall::Write), 0);
  EXPECT_TRUE(p.platform.ScriptDone());
}

TEST_F(HistoryFileTest, AReadOnlyFolderFailsTheSaveAndKeepsTheOldFile) {
  if (::geteuid() == 0) GTEST_SKIP() << "a read-only folder does not stop the superuser";
  Write("BOB.GAM", EmptyHistory());
  std::filesystem::permissions(Folder(),
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  FreshKey("G");
  FreshKey(" ");
  // Kept in a variable so that the folder is writable again before the first check; while it is
  // read-only, nothing in it can be removed.
  const bool saved = SaveHistory(p.machine, players);
  std::filesystem::permissions(Folder(), std::filesystem::perms::owner_all);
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
  // A blank state, since the fixture's own ABSTAINS would otherwise satisfy the check after the
  // load.
  players = PlayerState{};
  players.PlayerName = "Bob";
  players.HistoryFile = "BOB.GAM";
  ASSERT_TRUE(LoadHistory(p.machine, players));
  EXPECT_EQ(Read("BOB.GAM.damaged"), damaged);
  EXPECT_EQ(Read("BOB.GAM"), damaged);  // not written over yet
  EXPECT_EQ(players.BestGames[1][0].word, "ABSTAINS");
  // Damage raises Unsaved with no game played, so the next save writes the readable results back
  // in good form.
  EXPECT_TRUE(players.Unsaved);
  // Read again, by this game or another: the same bytes are kept aside
  // once, however often the file cannot be replaced.
  for (int time = 0; time < 2; ++time) {
    // A new program and a new state remember nothing of the first load, so only the copy on disk
    // can tell that these bytes are already kept.
    testing::HeadlessProgram q{FolderData(), Folder()};
    PlayerState again;
    again.PlayerName = "Bob";
    again.HistoryFile = "BOB.GAM";
    q.platform.Advance(0.1).Keys(" ");
    ASSERT_TRUE(LoadHistory(q.machine, again));
    EXPECT_EQ(again.BestGames[1][0].word, "ABSTAINS");
  }
  EXPECT_FALSE(Exists("BOB.GAM.damaged2"));
  // Damaged otherwise: the first copy stays, the second goes beside it.
  damaged += "more";
  Write("BOB.GAM", damaged);
  FreshKey(" ");
  ASSERT_TRUE(LoadHistory(p.machine, players));
  EXPECT_EQ(Read("BOB.GAM.damaged2"), damaged);
  EXPECT_NE(Read("BOB.GAM.damaged"), damaged);
  EXPECT_FALSE(Exists("BOB.GAM.damaged3"));
}

// Another user of a shared folder plants a program with the set-user-id bit
// as the player's history file: the copy kept aside is the player's own,
// readable and writable by the player alone, never a program that runs as
// the player.
TEST_F(HistoryFileTest, ADamagedFileIsKeptAsideReadableByItsOwnerAloneWhateverItsMode) {
  // Each result is the planted mode masked with 0600: 04755 loses the set-user-id and execute bits
  // and what group and others had, while 0400 gains no write bit.
  const struct {
    mode_t planted;
    mode_t aside;
  } cases[] = {{04755, 0600}, {06777, 0600}, {0644, 0600}, {0400, 0400}};
  for (const auto& c : cases) {
    // The planted bytes are the same on each pass. If the earlier copy stayed, or DamagedSeen
    // still knew them, the first copy's mode could be checked again instead of a new one's.
    std::filesystem::remove(At("BOB.GAM.damaged"));
    players.DamagedSeen.clear();
    // Split because E is a hexadecimal digit and would be read as part of the escape.
    Write("BOB.GAM",
          "\x7f"
          "ELF planted program\r\n");
    // Set after the write, which can itself clear the set-user-id and set-group-id bits.
    ASSERT_EQ(::chmod(At("BOB.GAM").c_str(), c.planted), 0);
    FreshKey(" ");
    ASSERT_TRUE(LoadHistory(p.machine, players)) << std::oct << c.planted;
    struct stat status {};
    ASSERT_EQ(::lstat(At("BOB.GAM.damaged").c_str(), &status), 0) << std::oct << c.planted;
    EXPECT_EQ(status.st_mode & 07777, c.aside) << std::oct << c.planted;
    EXPECT_EQ(status.st_uid, ::geteuid());
  }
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
  // This save asks nothing; it returns the text to tell, empty when there is none. BOB.GAM does
  // not exist yet and is created.
  EXPECT_EQ(SaveHistoryAtExit(p.machine, players), "");
  EXPECT_EQ(Read("BOB.GAM"), HistoryText(players.BestGames));
  EXPECT_FALSE(players.Unsaved);

  std::filesystem::remove(At("BOB.GAM"));
  EXPECT_EQ(SaveHistoryAtExit(p.machine, players), "");  // nothing unsaved: nothing written
  EXPECT_FALSE(Exists("BOB.GAM"));

  players.Unsaved = true;
  players.UnsavedResults = 2;
  // The new copy is already written when the rename fails, so the EntryCount of 0 below shows that
  // it is taken away again.
  p.platform.FileFaults().FailCall(FileCall::Rename, 1, EIO);
  EXPECT_EQ(SaveHistoryAtExit(p.machine, players),
            "Not saved in BOB.GAM: the results of your last 2 games. (Input/output error)");
  EXPECT_FALSE(Exists("BOB.GAM"));
  EXPECT_EQ(EntryCount(), 0);
  EXPECT_TRUE(players.Unsaved);
}

TEST(HistoryFileName, FoldsOnlyTheLettersAToZ) {
  EXPECT_EQ(HistoryFileName("bob"), "BOB.GAM");
  EXPECT_EQ(HistoryFileName("O'Neil-2"), "O'NEIL-2.GAM");
  EXPECT_EQ(HistoryFileName("Al Bo"), "AL BO.GAM");
}

class HistoryFileForTest : public testing::InOwnFolder {
 protected:
  std::string HistoryFileFor(const std::string& name) {
    // Qualified because the member of the same name hides the free function.
    return lexipond::HistoryFileFor(p.machine.files, name);
  }
  testing::HeadlessProgram p{FolderData(), Folder()};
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

// A player state as identification leaves it for BOB.GAM.
PlayerState Loaded(testing::HeadlessProgram& program) {
  PlayerState state;
  state.PlayerName = "Bob";
  state.HistoryFile = "BOB.GAM";
  // EXPECT and not ASSERT, which returns without a value and so cannot stand in a function that
  // returns one.
  EXPECT_TRUE(LoadHistory(program.machine, state));
  return state;
}

// Enters a result and marks and counts it as unsaved; without the flag SaveHistory would write
// nothing.
void Win(PlayerState& state, int lengthIndex, const GameResult& result) {
  EnterResult(state.BestGames, lengthIndex, result);
  state.Unsaved = true;
  ++state.UnsavedResults;
}

TEST_F(HistoryFileTest, TwoGamesOfOnePlayerSavingInTurnLoseNoResult) {
  BestGamesTable start{};
  start[0][0] = GameResult{"1/01/26", "ABSTAIN", 50, 9};
  Write("BOB.GAM", HistoryText(start));
  testing::HeadlessProgram other{FolderData(), Folder()};
  // Both games read the file before either saves, so the second save must add its results to the
  // file as it is then; writing its own table would lose a and b. Index 0 ends as c (score 12, 70
  // percent), a (12, 60 percent), ABSTAIN (9), d (1).
  PlayerState here = Loaded(p);
  PlayerState there = Loaded(other);
  const GameResult a{"1/02/26", "BASTION", 60, 12}, b{"1/02/26", "CONTAINS", 40, 3},
      c{"1/02/26", "SALTINE", 70, 12}, d{"1/02/26", "ANTLERS", 10, 1};
  Win(here, 0, a);
  Win(here, 1, b);
  Win(there, 0, c);
  Win(there, 0, d);
  ASSERT_TRUE(SaveHistory(p.machine, here));
  ASSERT_TRUE(SaveHistory(other.machine, there));
  BestGamesTable all = start;
  for (const auto& [li, result] : std::vector<std::pair<int, GameResult>>{{0, a}, {1, b}, {0, c}, {0, d}})
    EnterResult(all, li, result);
  EXPECT_EQ(Read("BOB.GAM"), HistoryText(all));
  EXPECT_EQ(there.BestGames, all);  // the table shows what the file holds
  EXPECT_FALSE(there.Unsaved);
  // The first game's next save keeps the second's results too.
  const GameResult e{"1/03/26", "TANGLES", 20, 2};
  Win(here, 0, e);
  ASSERT_TRUE(SaveHistory(p.machine, here));
  EnterResult(all, 0, e);
  EXPECT_EQ(Read("BOB.GAM"), HistoryText(all));
  EXPECT_TRUE(p.platform.ScriptDone());
  EXPECT_TRUE(other.platform.ScriptDone());
}

TEST_F(HistoryFileTest, AnEmptyFileIsToldAndNotWrittenOverWithATableThatNeverHeldIt) {
  Write("BOB.GAM", "");
  p.platform.Then([&] {
    EXPECT_SCREEN(p.Screen(), R"(


  The history file BOB.GAM is empty.

  A new table of best games is started
  for Bob; your results are added to
  whatever the file holds when they
  are saved.
















       Strike any key to continue)");
  });
  FreshKey(" ");
  // An empty file gets a notice but is not damage: Unsaved stays false, so with no game won it
  // would be left as it is.
  PlayerState state = Loaded(p);
  EXPECT_EQ(state.BestGames, BestGamesTable{});
  EXPECT_FALSE(state.Unsaved);
  EXPECT_EQ(Read("BOB.GAM"), "");
  EXPECT_FALSE(Exists("BOB.GAM.damaged"));  // nothing to keep aside
  // Meanwhile the file holds results again: the save adds to them.
  BestGamesTable meanwhile{};
  meanwhile[2][0] = GameResult{"1/01/26", "BASTIONED", 50, 30};
  Write("BOB.GAM", HistoryText(meanwhile));
  const GameResult won{"1/02/26", "ABSTAIN", 60, 12};
  Win(state, 0, won);
  ASSERT_TRUE(SaveHistory(p.machine, state));
  EnterResult(meanwhile, 0, won);
  EXPECT_EQ(Read("BOB.GAM"), HistoryText(meanwhile));
  EXPECT_TRUE(p.platform.ScriptDone());
}

TEST_F(HistoryFileTest, AFileEmptiedOrRemovedAfterItWasReadGetsBackWhatWasReadWithTheNewResults) {
  // Unlike in the test before, the state has read ABSTAIN with score 9, so that result goes back
  // into the file below BASTION's 12.
  for (const bool removed : {false, true}) {
    BestGamesTable start{};
    start[0][0] = GameResult{"1/01/26", "ABSTAIN", 50, 9};
    Write("BOB.GAM", HistoryText(start));
    PlayerState state = Loaded(p);
    const GameResult won{"1/02/26", "BASTION", 60, 12};
    Win(state, 0, won);
    if (removed) {
      std::filesystem::remove(At("BOB.GAM"));
    } else {
      Write("BOB.GAM", "");
    }
    ASSERT_TRUE(SaveHistory(p.machine, state)) << removed;
    EnterResult(start, 0, won);
    EXPECT_EQ(Read("BOB.GAM"), HistoryText(start)) << removed;
  }
}

TEST_F(HistoryFileTest, AFileDamagedAfterItWasReadIsKeptAsideBeforeTheSave) {
  Write("BOB.GAM", EmptyHistory());
  PlayerState state = Loaded(p);
  const GameResult won{"1/02/26", "BASTION", 60, 12};
  Win(state, 0, won);
  std::string damaged = EmptyHistory();
  damaged.replace(0, 11, "\"1/01/26\",\"ABSTAIN\",50,9\r\nbroken\r\n");
  Write("BOB.GAM", damaged);
  ASSERT_TRUE(SaveHistory(p.machine, state));
  EXPECT_EQ(Read("BOB.GAM.damaged"), damaged);
  BestGamesTable expected{};
  expected[0][0] = GameResult{"1/01/26", "ABSTAIN", 50, 9};
  EnterResult(expected, 0, won);
  EXPECT_EQ(Read("BOB.GAM"), HistoryText(expected));
}

TEST_F(HistoryFileTest, ADamagedFileKeptAsideByAFailedSaveIsNotKeptAsideAgainByTheNextTry) {
  Write("BOB.GAM", EmptyHistory());
  PlayerState state = Loaded(p);
  Win(state, 0, GameResult{"1/02/26", "BASTION", 60, 12});
  const std::string damaged = "broken\r\n" + EmptyHistory().substr(11);
  Write("BOB.GAM", damaged);
  // The first try keeps the bytes aside, then fails to rename, so the second try after R meets the
  // same damaged file.
  p.platform.FileFaults().FailCall(FileCall::Rename, 1, EIO);
  FreshKey("R");
  ASSERT_TRUE(SaveHistory(p.machine, state));
  EXPECT_EQ(Read("BOB.GAM.damaged"), damaged);
  EXPECT_FALSE(Exists("BOB.GAM.damaged2"));
  EXPECT_EQ(ParseHistory(Read("BOB.GAM")).table, state.BestGames);
  EXPECT_TRUE(p.platform.ScriptDone());
}

// However long the file, what is read and kept aside of it is at most what
// a history file can hold, with room to spare.
TEST_F(HistoryFileTest, AHugeFileIsReadAndKeptAsideOnlyUpToItsBound) {
  // The file has 220502 bytes (495 + 20000 * 11 + 7); the first 8192 end partway through a line,
  // as 744 lines make 8184.
  std::string huge = EmptyHistory();
  for (int i = 0; i < 20000; ++i) huge += testing::kEmptyLine;
  huge += "the end";
  Write("BOB.GAM", huge);
  p.platform.Then([&] {
    EXPECT_SCREEN_ROWS(p.Screen(), 3, 11, R"(  The history file BOB.GAM is damaged
  at line 46: the file goes on past
  what a history file can hold.

  The results that could be read are
  kept. The first 8192 bytes of the
  file as it was are kept as
  BOB.GAM.damaged.)");
  });
  FreshKey(" ");
  PlayerState state = Loaded(p);
  EXPECT_EQ(Read("BOB.GAM.damaged"), huge.substr(0, 8192));
  EXPECT_TRUE(state.Unsaved);
  ASSERT_TRUE(SaveHistory(p.machine, state));
  EXPECT_EQ(Read("BOB.GAM"), EmptyHistory());
  EXPECT_FALSE(Exists("BOB.GAM.damaged2"));
}

// A table out of order (edited by hand, or by another program) would let a
// new game in above a better one, which could later fall off: it is told
// and kept aside as other damage, and saved in order.
TEST_F(HistoryFileTest, AnOutOfOrderFileIsToldKeptAsideAndSavedInOrder) {
  BestGamesTable table{};
  table[0][0] = GameResult{"1/01/26", "ABSTAIN", 50, 9};
  table[0][1] = GameResult{"1/02/26", "BASTION", 60, 12};
  const std::string outOfOrder = HistoryText(table);
  Write("BOB.GAM", outOfOrder);
  p.platform.Then([&] {
    EXPECT_SCREEN_ROWS(p.Screen(), 3, 5, R"(  The history file BOB.GAM is damaged
  at line 2: its result ranks above
  the one on the line before it.)");
  });
  FreshKey(" ");
  PlayerState state = Loaded(p);
  EXPECT_EQ(Read("BOB.GAM.damaged"), outOfOrder);
  ASSERT_TRUE(SaveHistory(p.machine, state));
  std::swap(table[0][0], table[0][1]);
  EXPECT_EQ(Read("BOB.GAM"), HistoryText(table));
}

TEST_F(HistoryFileTest, ResultsGivenUpAreHeldForTheRunAndSavedAtItsEnd) {
  Write("BOB.GAM", EmptyHistory());
  PlayerState state = Loaded(p);
  const GameResult won{"1/02/26", "BASTION", 60, 12};
  Win(state, 0, won);
  // A held entry must carry its own file name: the state points to ANN.GAM at the end, yet the
  // result goes to BOB.GAM.
  HoldUnsaved(state);  // as the next identification does after a save given up
  EXPECT_FALSE(state.Unsaved);
  ASSERT_EQ(state.HeldBack.size(), 1U);
  // Someone else plays; the run ends: the held result is saved.
  state.PlayerName = "Ann";
  state.HistoryFile = "ANN.GAM";
  Write("ANN.GAM", EmptyHistory());
  EXPECT_EQ(SaveHistoryAtExit(p.machine, state), "");
  BestGamesTable expected{};
  expected[0][0] = won;
  EXPECT_EQ(Read("BOB.GAM"), HistoryText(expected));
  EXPECT_TRUE(state.HeldBack.empty());
}

TEST_F(HistoryFileTest, HeldResultsThatCannotBeSavedAtTheEndAreTold) {
  Write("BOB.GAM", EmptyHistory());
  PlayerState state = Loaded(p);
  Win(state, 0, GameResult{"1/02/26", "BASTION", 60, 12});
  Win(state, 1, GameResult{"1/02/26", "CONTAINS", 60, 12});
  HoldUnsaved(state);
  std::filesystem::remove(At("BOB.GAM"));
  // A directory of that name fails the save at the reading, before a write. The two results share
  // one held entry, which stays after the failure.
  std::filesystem::create_directory(At("BOB.GAM"));
  EXPECT_EQ(SaveHistoryAtExit(p.machine, state),
            "Not saved in BOB.GAM: the results of 2 games of earlier plays. (it cannot be read: Is a "
            "directory)");
  EXPECT_EQ(state.HeldBack.size(), 1U);
}

}  // namespace
}  // namespace lexipond
