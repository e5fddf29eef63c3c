// Menu key 1 in the whole program: the dialog, the games with their
// reports, and the results already won saved when a signal or a failure
// ends the program in play.
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <functional>
#include <stdexcept>

#include "analysis/analysis_fixtures.h"
#include "app/run_program.h"
#include "players/history_format.h"
#include "players_fixture.h"
#include "support/screen_text.h"
#include "terminal/terminal_platform.h"

namespace lexipond {
namespace {

using testing::EmptyHistory;

class PlayTest : public testing::InOwnFolder {
 protected:
  // Bob is registered; his file breaks at line 2, so that the recovered
  // table is not saved yet when play starts.
  void SetUp() override {
    recovered[0][0] = GameResult{"12/01/26", "ABSTAIN", 71, 11};
    damaged = HistoryText(recovered);
    damaged.replace(damaged.find("\r\n") + 2, 11, "broken\r\n");
    Write("Names", "Bob\r\n");
    Write("BOB.GAM", damaged);
    // Menu key 1, Bob on file and taken, the damage notice answered.
    p.platform.Keys("1YY").Advance(0.1).Keys(" ");
  }
  // Ends the program at the next wait in play, as a signal or a failure does.
  template <typename Ending>
  void EndInPlay(Ending ending) {
    p.platform.Then([ending] { throw ending; });
  }

  testing::HeadlessProgram p{FolderData(), Folder()};
  BestGamesTable recovered{};
  std::string damaged;
};

TEST_F(PlayTest, EscInTheDialogGoesBackToTheTitle) {
  testing::HeadlessProgram q{FolderData(), Folder()};
  q.platform.Keys("1N").Keys("\x1b");
  EXPECT_THROW(RunProgram(q.program), ScriptExhausted);
  EXPECT_EQ(q.Text(15, 12, 17), "1 - Play Lexipond");
  EXPECT_EQ(Read("Names"), "Bob\r\n");
}

TEST_F(PlayTest, AFailureEndingTheProgramInPlaySavesTheResultsFirst) {
  EndInPlay(ProgramEnded("Device Fault"));
  try {
    RunProgram(p.program);
    FAIL() << "the program did not end";
  } catch (const ProgramEnded& ended) {
    EXPECT_STREQ(ended.what(), "Device Fault");
  }
  EXPECT_EQ(Read("BOB.GAM"), HistoryText(recovered));
  EXPECT_EQ(Read("BOB.GAM.damaged"), damaged);
}

TEST_F(PlayTest, ASignalEndingTheProgramInPlaySavesTheResultsAndStaysASignal) {
  EndInPlay(SignalReceived(SIGTERM));
  EXPECT_THROW(RunProgram(p.program), SignalReceived);
  EXPECT_EQ(Read("BOB.GAM"), HistoryText(recovered));
}

TEST_F(PlayTest, AFaultOfTheProgramInPlayStillSavesTheResults) {
  EndInPlay(std::out_of_range("slot"));
  EXPECT_THROW(RunProgram(p.program), std::out_of_range);
  EXPECT_EQ(Read("BOB.GAM"), HistoryText(recovered));
}

// Word files in which every 7-letter target is ABSTAIN, and the program
// finds seven words in it: BAIT, ANTI, NABS, STAIN, SATIN, BASIN, ABATIS.
const std::filesystem::path& AbstainWordFiles() {
  static const testing::TempDir dir;
  static const bool built = [] {
    testing::BuildWithTool(dir.path(),
                           {"bait", "anti", "nabs", "stain", "satin", "basin", "abatis", "abstain"});
    return true;
  }();
  (void)built;
  return dir.path();
}

class WholePlayTest : public testing::InOwnFolder {};

// Two whole games of a new player, keys in and the history file's bytes
// out, through the real game, report and save.
TEST_F(WholePlayTest, TwoWholeGamesEndInTheHistoryFile) {
  testing::HeadlessProgram q{DataFiles({AbstainWordFiles()}), Folder()};
  const auto freshKey = [&q](const std::string& key) { q.platform.Advance(0.1).Keys(key); };
  std::string afterFirstGame;
  std::string firstReport;
  // Menu key 1; no names file yet, so the name prompt comes first.
  q.platform.Keys("1").Keys("Ann\r");
  // Game 1 ends at once: the whole bonus of 17, two words found (+2), ZOO
  // has letters ABSTAIN lacks (-2): 17 points, 2 of 7 words, 29 percent.
  q.platform.Keys("7\r").Keys(" ").Keys("stain\rbait\rzoo\r").Keys("\x1b");
  q.platform.Advance(0.1).Then([&] { firstReport = testing::ScreenAsText(q.Screen()); }).Keys(" ");
  freshKey(" ");  // "Strike any key to continue"; the result is saved
  q.platform.Then([&] { afterFirstGame = Read("ANN.GAM"); });
  freshKey("n");  // not Esc: the next game
  // Game 2 ends at 3 minutes: a bonus of 14, four words found: 18 points,
  // 4 of 7 words, 57 percent.
  q.platform.Keys("7\r").Keys(" ").Keys("satin\rbasin\rnabs\ranti\r").Advance(180).Keys("\x1b");
  freshKey(" ");
  freshKey(" ");
  freshKey("\x1b");                                      // the end of play
  for (int i = 0; i < 5; ++i) freshKey(" ");             // the five tables
  EXPECT_THROW(RunProgram(q.program), ScriptExhausted);  // back at the menu

  EXPECT_EQ(testing::RowAsText(q.Screen(), 15).substr(11, 17), "1 - Play Lexipond");
  EXPECT_EQ(Read("Names"), "Ann\r\n");
  const std::string second = "\"12/20/26\",\"ABSTAIN\",29,17\r\n";
  EXPECT_EQ(afterFirstGame, second + EmptyHistory().substr(11));
  EXPECT_EQ(Read("ANN.GAM"), "\"12/20/26\",\"ABSTAIN\",57,18\r\n" + second + EmptyHistory().substr(22));
  EXPECT_EQ(firstReport, R"(                             Elapsed time  =  Terminated at 0 minute mark
I found 7 words                                            17 minute bonus limit
                              Your word is ABSTAIN

 1  STAIN        2  BAIT         3  ZOO          4
▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀
The following words may be found in ABSTAIN:

ABATIS          BAIT            NABS            STAIN
ANTI            BASIN           SATIN














 ↑↓ PgUp PgDn: review      Press any key for SUMMARY)");
  // The echo was on: both reports reached the printer.
  const std::string& printed = q.platform.PrinterOutput();
  EXPECT_NE(printed.find("On this word you scored 17 points in 0 minutes."), std::string::npos) << printed;
  EXPECT_NE(printed.find("On this word you scored 18 points in 3 minutes."), std::string::npos) << printed;
}

// With a round limit of one minute, the game ends by itself at 1:00 as Esc
// ends it: the time left beside the clock until then, then the report,
// the result in the table and the history file.
TEST_F(WholePlayTest, AGameWithARoundLimitEndsByItselfAndIsSaved) {
  testing::HeadlessProgram q{DataFiles({AbstainWordFiles()}), Folder()};
  q.program.options.game.Minutes = 1;
  const auto freshKey = [&q](const std::string& key) { q.platform.Advance(0.1).Keys(key); };
  std::string atFiftyNine;
  std::string ended;
  q.platform.Keys("1").Keys("Ann\r").Keys("7\r").Keys(" ").Keys("stain\r");
  q.platform.Advance(59.5).Then([&] { atFiftyNine = q.Row(1); });
  // No key: the clock passes the limit.
  q.platform.Advance(0.5).Advance(1).Then([&] { ended = q.Row(1); }).Keys(" ");
  freshKey(" ");  // "Strike any key to continue"; the result is saved
  freshKey("\x1b");
  for (int i = 0; i < 5; ++i) freshKey(" ");
  EXPECT_THROW(RunProgram(q.program), ScriptExhausted);

  EXPECT_EQ(atFiftyNine, "                             Elapsed time  =  00:59   Time left  = 00:01        ");
  // The bonus of 17 less the minute played, and STAIN: 17 points, 1 of 7
  // words, 14 percent.
  EXPECT_EQ(Read("ANN.GAM"), "\"12/20/26\",\"ABSTAIN\",14,17\r\n" + EmptyHistory().substr(11));
  EXPECT_EQ(ended, "                             Elapsed time  =  Terminated at 1 minute mark       ");
}

// What a failed last save could not keep goes with the ending, failure or
// signal, to be told once the terminal is given back.
constexpr const char* kLost =
    "Not saved in BOB.GAM: the results read back from the damaged file. (its new copy cannot be "
    "written: No space left on device)";

TEST_F(PlayTest, WhenTheLastSaveFailsAFailureSaysWhatIsLost) {
  // The disk is full once the damaged file is kept aside.
  p.platform.FileFaults().FailCall(FileCall::Write, 2, ENOSPC, true);
  EndInPlay(ProgramEnded("Device Fault"));
  try {
    RunProgram(p.program);
    FAIL() << "the program did not end";
  } catch (const SignalReceived&) {
    FAIL() << "a failure came out as a signal";
  } catch (const ProgramEnded& ended) {
    EXPECT_STREQ(ended.what(), "Device Fault");
    EXPECT_EQ(ended.Note(), kLost);
  }
  EXPECT_EQ(Read("BOB.GAM"), damaged);
  EXPECT_EQ(Read("BOB.GAM.damaged"), damaged);
}

TEST_F(PlayTest, WhenTheLastSaveFailsASignalSaysWhatIsLost) {
  // The disk is full once the damaged file is kept aside.
  p.platform.FileFaults().FailCall(FileCall::Write, 2, ENOSPC, true);
  EndInPlay(SignalReceived(SIGHUP));
  try {
    RunProgram(p.program);
    FAIL() << "the program did not end";
  } catch (const SignalReceived& ended) {
    EXPECT_EQ(ended.signal, SIGHUP);
    EXPECT_EQ(ended.Note(), kLost);
  }
  EXPECT_EQ(Read("BOB.GAM"), damaged);
}

// Results given up at a failed save get their last try at the program's
// end, however it ends; what still cannot be saved is told.
class EndOfRunTest : public testing::InOwnFolder {
 protected:
  EndOfRunTest() {
    won[0][0] = GameResult{"12/01/26", "ABSTAIN", 71, 11};
    p.program.players.HeldBack.push_back(HeldResults{"BOB.GAM", ResultsSince(BestGamesTable{}, won)});
  }
  // Esc at the menu, and the closing notice waited out.
  void EscAtTheMenu() {
    p.platform.Keys("\x1b");
    for (int i = 0; i < 160; ++i) p.platform.Advance(0.1);
  }

  testing::HeadlessProgram p{FolderData(), Folder()};
  BestGamesTable won{};
};

TEST_F(EndOfRunTest, EscAtTheMenuSavesWhatWasGivenUp) {
  EscAtTheMenu();
  EXPECT_EQ(RunProgram(p.program), "");
  EXPECT_EQ(Read("BOB.GAM"), HistoryText(won));
  EXPECT_TRUE(p.program.players.HeldBack.empty());
}

TEST_F(EndOfRunTest, WhatTheEndCannotSaveIsTold) {
  const struct {
    const char* what;
    std::function<void()> before;
    const char* why;
  } cases[] = {
      {"a read-only file",
       [&] {
         Write("BOB.GAM", EmptyHistory());
         std::filesystem::permissions(At("BOB.GAM"), std::filesystem::perms::owner_read);
       },
       "it is read-only for its mode (0400)"},
      {"the folder removed", [&] { std::filesystem::remove_all(Folder()); },
       "the folder cannot be locked: No such file or directory"},
  };
  for (const auto& c : cases) {
    testing::HeadlessProgram q{FolderData(), Folder()};
    q.program.players = p.program.players;
    c.before();
    q.platform.Keys("\x1b");
    for (int i = 0; i < 160; ++i) q.platform.Advance(0.1);
    EXPECT_EQ(RunProgram(q.program),
              std::string("Not saved in BOB.GAM: the result of an earlier play. (") + c.why + ")")
        << c.what;
    EXPECT_EQ(q.program.players.HeldBack.size(), 1u) << c.what;
    std::filesystem::create_directories(Folder());
    std::filesystem::remove(At("BOB.GAM"));
  }
}

TEST_F(EndOfRunTest, ASignalAtTheMenuSavesWhatWasGivenUpOrSaysWhatIsLost) {
  p.platform.Then([] { throw SignalReceived(SIGTERM); });
  EXPECT_THROW(RunProgram(p.program), SignalReceived);
  EXPECT_EQ(Read("BOB.GAM"), HistoryText(won));

  testing::HeadlessProgram q{FolderData(), Folder()};
  q.program.players.HeldBack.push_back(HeldResults{"ANN.GAM", ResultsSince(BestGamesTable{}, won)});
  q.platform.FileFaults().FailCall(FileCall::Rename, 1, EROFS, true);
  q.platform.Then([] { throw SignalReceived(SIGTERM); });
  try {
    RunProgram(q.program);
    FAIL() << "the program did not end";
  } catch (const SignalReceived& ended) {
    EXPECT_EQ(ended.signal, SIGTERM);
    EXPECT_EQ(ended.Note(), "Not saved in ANN.GAM: the result of an earlier play. (Read-only file system)");
  }
  EXPECT_FALSE(Exists("ANN.GAM"));
}

}  // namespace
}  // namespace lexipond
