// The poll step's clock, and the three phases of a game from the start key
// to the report: the search and the player's typing side by side.
#include <gtest/gtest.h>

#include "game_in_play.h"

namespace lexipond {
namespace {

using testing::GameFixture;
using testing::GameInPlay;
using testing::kEsc;

std::string ClockText(const testing::HeadlessProgram& p) { return p.Text(1, 47, 5); }

TEST(PollStep, TheClockCountsTheSecondsAndWrapsAfterFiftyNineFiftyNine) {
  GameInPlay g;
  std::vector<std::string> shown;
  // Each poll takes one step of the script: the clock moves between polls.
  for (double step : {1.0, 1.0, 57.0, 3540.0, 1.0, 0.0}) {
    g.p.platform.Advance(step);
    PollStep(g.play);
    shown.push_back(ClockText(g.p));
  }
  PollStep(g.play);
  shown.push_back(ClockText(g.p));
  EXPECT_EQ(shown, (std::vector<std::string>{"00:00", "00:01", "00:02", "00:59", "59:59", "00:00", "00:00"}));
}

TEST(PollStep, TheClockIsWrittenOnlyWhenItsSecondChanges) {
  GameInPlay g;
  PollStep(g.play);
  g.p.machine.console.StoreDirect(1, 47, 'X');
  g.p.platform.Advance(0.5);
  PollStep(g.play);
  PollStep(g.play);
  EXPECT_EQ(ClockText(g.p), "X0:00");
  g.p.platform.Advance(0.5);
  PollStep(g.play);
  PollStep(g.play);
  EXPECT_EQ(ClockText(g.p), "00:01");
}

TEST(PollStep, AChangeOfTheWallClockDoesNotMoveTheGameClock) {
  GameInPlay g;
  g.p.platform.Advance(65);
  PollStep(g.play);
  g.p.platform.SetTime(23, 0, 0);  // the wall clock jumps (a time sync, daylight saving)
  PollStep(g.play);
  EXPECT_EQ(ClockText(g.p), "01:05");
  g.Type(kEsc);
  const FinishedGame game = g.Finished();
  EXPECT_EQ(game.ElapsedMinutes, 1);
  EXPECT_EQ(game.TimeBonus, 16);
}

TEST(PollStep, InPlayerDoneItDoesNothingAtAll) {
  GameInPlay g;
  g.Game().GameState = GamePhase::PlayerDone;
  const std::string before = testing::ScreenAsText(g.p.Screen());
  g.p.platform.Advance(5).Keys("ab\r");
  for (int i = 0; i < 5; ++i) PollStep(g.play);
  EXPECT_EQ(testing::ScreenAsText(g.p.Screen()), before);
  EXPECT_EQ(g.Game().CurrentEntry, "");
  EXPECT_FALSE(g.p.platform.ScriptDone());
}

// The search's poll step: the first scan step and then one in 256 run the
// poll step, whose keys show which did; it answers whether the player plays
// on.
TEST(SearchPollStep, RunsThePollStepAtTheFirstScanStepAndThenOnceIn256) {
  GameInPlay g;
  g.Game().GameState = GamePhase::Playing;
  g.p.platform.Keys("abc").Keys(kEsc);
  SearchPollStep step(g.play);
  struct Case {
    int steps;
    std::string entry;  // what the poll steps have typed by then
  };
  const std::vector<Case> cases = {
      {1, "A"},  {254, "A"},  {1, "A"},  // 255 steps since the poll step
      {1, "AB"}, {255, "AB"}, {1, "ABC"},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    for (int n = 0; n < cases[i].steps; ++n) EXPECT_TRUE(step()) << "case " << i;
    EXPECT_EQ(g.Game().CurrentEntry, cases[i].entry) << "after case " << i;
  }
  // The 256th step after takes Esc: the player has ended the game.
  for (int n = 0; n < 255; ++n) EXPECT_TRUE(step());
  EXPECT_FALSE(step());
  EXPECT_EQ(g.Game().GameState, GamePhase::PlayerDone);
}

TEST(WaitLoop, WaitsForTheNextSecondOrAKeyAndEndsWhenThePlayerEndsTheGame) {
  GameInPlay g;
  std::vector<std::string> shown;
  const auto note = [&] { shown.push_back(ClockText(g.p)); };
  g.p.platform.Advance(0.4).Advance(0.4).Advance(0.4).Then(note).Advance(1).Then(note).Keys("a").Then(note);
  g.p.platform.Keys(kEsc);
  WaitLoop(g.play);
  // One wait took the clock steps up to the next second; a note runs before
  // the poll step that follows it, so the second note still sees 00:01.
  EXPECT_EQ(shown, (std::vector<std::string>{"00:01", "00:01", "00:02"}));
  EXPECT_EQ(g.Game().CurrentEntry, "A");
  EXPECT_TRUE(g.Game().PlayerEnded);
  EXPECT_EQ(g.Game().GameState, GamePhase::SearchDone);
  EXPECT_TRUE(g.p.platform.ScriptDone());
}

// The real word files: the search of an 11-letter target takes thousands of
// poll steps.
struct RealGame : GameFixture {
  RealGame() : GameFixture(testing::RealDataDir()) { p.program.shell.PrinterOn = false; }
  // The words the search alone finds for the target.
  static std::vector<std::string> SearchAlone(const std::string& target) {
    testing::TestProgram test(testing::RealDataDir());
    return test.Search(target, GamePhase::Playing, {});
  }
};

TEST(GamePhases, EscDuringTheSearchStopsTheClockAndTheGameEndsWithTheWholeSearch) {
  RealGame f;
  f.p.platform.Keys("11\r").Keys(" ").Advance(1).Advance(1).Advance(1).Keys("ab").Keys(kEsc);
  // Keys after Esc wait for the report; the clock is no longer written.
  f.p.platform.Advance(60).Keys("cd\r");
  const std::optional<FinishedGame> game = f.Play();
  ASSERT_TRUE(game.has_value());
  const std::string screen = testing::ScreenAsText(f.p.Screen());
  EXPECT_EQ(f.p.program.game.GameState, GamePhase::PlayerDone);
  EXPECT_EQ(f.p.program.game.CurrentEntry, "AB");
  EXPECT_TRUE(game->PlayerWords.empty());
  EXPECT_EQ(game->ElapsedMinutes, 0);
  EXPECT_EQ(game->TimeBonus, 27);
  EXPECT_EQ(game->Ending, GameEnd::Escape);
  EXPECT_EQ(game->TargetWord, f.p.program.game.TargetWord);
  EXPECT_EQ(game->WordLength, 11);
  EXPECT_EQ(screen.substr(0, screen.find('\n')),
            "                             Elapsed time  =  Terminated at 0 minute mark");
  const std::vector<std::string> alone = f.SearchAlone(game->TargetWord);
  EXPECT_EQ(game->ComputerWords, alone);
  EXPECT_FALSE(alone.empty());
  EXPECT_TRUE(f.p.program.game.ComputerWords.empty());  // moved into the finished game
  // "I found" with the full count on row 2.
  EXPECT_NE(screen.find("\nI found " + std::to_string(alone.size()) + " words"), std::string::npos);
  EXPECT_FALSE(f.p.platform.ScriptDone());  // "cd" and Enter were never read
}

TEST(GamePhases, EscAfterTheSearchEndsTheGameAtOnce) {
  GameFixture f;
  f.p.program.shell.PrinterOn = false;
  f.p.machine.random.Seed(testing::SeedDrawing(4, 9));  // ABSTAIN
  f.p.platform.Keys("7\r").Keys(" ");
  for (int i = 0; i < 200; ++i) f.p.platform.Advance(0.001);  // the search ends meanwhile
  f.p.platform.Keys("stain\rbasin\rbat\r").Keys(kEsc).Keys("later");
  const std::optional<FinishedGame> game = f.Play();
  ASSERT_TRUE(game.has_value());
  EXPECT_EQ(f.p.program.game.GameState, GamePhase::SearchDone);
  EXPECT_EQ(game->PlayerWords, (std::vector<std::string>{"STAIN", "BASIN", "BAT"}));
  EXPECT_EQ(game->ComputerWords, (std::vector<std::string>{"BASIN", "STAIN", "SATIN", "BAIT", "ANTI"}));
  EXPECT_EQ(game->EntryRow, 5);
  EXPECT_EQ(game->StartTimeOfDay, f.p.program.game.StartTimeOfDay);
  EXPECT_NE(testing::ScreenAsText(f.p.Screen()).find("\nI found 5 words"), std::string::npos);
  EXPECT_FALSE(f.p.platform.ScriptDone());  // the keys after Esc are left for the report
}

TEST(GamePhases, ASecondGameAfterOneEndedDuringTheSearchStartsPlayingAgain) {
  RealGame f;
  std::vector<GamePhase> phases;
  const auto note = [&] { phases.push_back(f.p.program.game.GameState); };
  f.p.platform.Keys("11\r").Keys(" ").Then(note).Keys("ab").Keys(kEsc);
  f.p.platform.Keys("11\r").Keys(" ").Then(note).Keys("xy").Keys(kEsc);
  ASSERT_TRUE(f.Play().has_value());
  EXPECT_EQ(f.p.program.game.CurrentEntry, "AB");
  const std::optional<FinishedGame> second = f.Play();
  ASSERT_TRUE(second.has_value());
  EXPECT_EQ(phases, (std::vector<GamePhase>{GamePhase::Playing, GamePhase::Playing}));
  // The partly typed entry of the first game is not carried into the second.
  EXPECT_EQ(f.p.program.game.CurrentEntry, "XY");
  EXPECT_EQ(second->ComputerWords, f.SearchAlone(second->TargetWord));
}

TEST(GameFailures, AfterThePlayerOnlyWritingFailuresEndTheProgram) {
  RealGame f;
  f.p.platform.Keys("11\r").Keys(" ").Keys(kEsc);
  ASSERT_TRUE(f.Play().has_value());
  ASSERT_EQ(f.p.program.game.GameState, GamePhase::PlayerDone);
  // The taker of PlayerDone is in force when the game returns.
  f.p.machine.failures.Report(Failure::FileNotFound, "Names");  // passed over
  f.p.machine.console.Locate(26, 1);                            // passed over
  f.p.platform.SetPrinter(PrinterStatus::Timeout);
  f.p.machine.printer.Print({"a line"}, LineEnd);  // passed over, without a beep
  EXPECT_EQ(f.p.platform.Beeps(), 0);
  try {
    f.p.machine.failures.Report(Failure::DiskFull, "TESTER.GAM");
    ADD_FAILURE() << "a writing failure was passed over";
  } catch (const ProgramEnded& e) {
    EXPECT_STREQ(e.what(), "Disk full: TESTER.GAM");
  }
}

}  // namespace
}  // namespace lexipond
