// Menu key 1 in the whole program: the dialog, the play, and the results
// already won saved when a signal or a failure ends the program in play.
#include <gtest/gtest.h>

#include <csignal>
#include <stdexcept>

#include "app/run_program.h"
#include "players/history_format.h"
#include "players_fixture.h"
#include "terminal/terminal_platform.h"

namespace lexipond {
namespace {

class PlayTest : public testing::InFreshFolder {
 protected:
  // Bob is registered; his file breaks at line 2, so that the recovered
  // table is not saved yet when play starts.
  void SetUp() override {
    InFreshFolder::SetUp();
    recovered[0][0] = GameResult{"12/01/26", "ABSTAIN", 71, 11};
    damaged = HistoryText(recovered);
    damaged.replace(damaged.find("\r\n") + 2, 11, "broken\r\n");
    Write("Names", "Bob\r\n");
    Write("BOB.GAM", damaged);
    // Menu key 1, Bob on file and taken, the damage notice answered.
    p.platform.Keys("1YY").Advance(0.1).Key(" ");
  }
  // Ends the program at the next wait in play, as a signal or a failure does.
  template <typename Ending>
  void EndInPlay(Ending ending) {
    p.platform.Then([ending] { throw ending; });
  }

  testing::HeadlessProgram p;
  BestGamesTable recovered{};
  std::string damaged;
};

TEST_F(PlayTest, EscInTheDialogGoesBackToTheTitle) {
  testing::HeadlessProgram q;
  q.platform.Keys("1N").Key("\x1b");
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

// What a failed last save could not keep goes with the ending, failure or
// signal, to be told once the terminal is given back.
constexpr const char* kLost =
    "Not saved in BOB.GAM: the results read back from the damaged file. (its new copy "
    "BOB.GAM.new cannot be made: Is a directory)";

TEST_F(PlayTest, WhenTheLastSaveFailsAFailureSaysWhatIsLost) {
  std::filesystem::create_directory("BOB.GAM.new");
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
  std::filesystem::create_directory("BOB.GAM.new");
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

}  // namespace
}  // namespace lexipond
