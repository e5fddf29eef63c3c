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
  g.Game().GameScore = 0;
  g.p.platform.Advance(65);
  PollStep(g.play);
  g.p.platform.SetTime(23, 0, 0);  // the wall clock jumps (a time sync, daylight saving)
  PollStep(g.play);
  EXPECT_EQ(ClockText(g.p), "01:05");
  g.Type(kEsc);
  ASSERT_EQ(g.reports.size(), 1u);
  EXPECT_EQ(g.reports[0].elapsedMinutes, 1);
  EXPECT_EQ(g.reports[0].timeBonus, 16);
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

TEST(WaitLoop, WaitsForTheNextSecondOrAKeyAndEndsWithTheReport) {
  GameInPlay g;
  std::vector<std::string> shown;
  const auto note = [&] { shown.push_back(ClockText(g.p)); };
  g.p.platform.Advance(0.4).Advance(0.4).Advance(0.4).Then(note).Advance(1).Then(note).Key("a").Then(note);
  g.p.platform.Key(kEsc);
  WaitLoop(g.play);
  // One wait took the clock steps up to the next second; a note runs before
  // the poll step that follows it, so the second note still sees 00:01.
  EXPECT_EQ(shown, (std::vector<std::string>{"00:01", "00:01", "00:02"}));
  EXPECT_EQ(g.Game().CurrentEntry, "A");
  ASSERT_EQ(g.reports.size(), 1u);
  EXPECT_EQ(g.reports[0].state, GamePhase::SearchDone);
}

// The real word files: the search of an 11-letter target takes thousands of
// poll steps.
struct RealGame : GameFixture {
  RealGame() : GameFixture(testing::RealDataDir()) { p.program.shell.PrinterOn = 0; }
  // The words the search alone finds for the target.
  static std::vector<std::string> SearchAlone(const std::string& target) {
    testing::TestProgram test(testing::RealDataDir());
    return test.Search(target, GamePhase::Playing, {});
  }
};

TEST(GamePhases, EscDuringTheSearchStopsTheClockAndTheReportFollowsTheWholeSearch) {
  RealGame f;
  f.p.platform.Keys("11\r").Key(" ").Advance(1).Advance(1).Advance(1).Keys("ab").Key(kEsc);
  // Keys after Esc wait for the report; the clock is no longer written.
  f.p.platform.Advance(60).Keys("cd\r");
  f.Play();
  ASSERT_EQ(f.reports.size(), 1u);
  const auto& seen = f.reports[0];
  EXPECT_EQ(seen.state, GamePhase::PlayerDone);
  EXPECT_EQ(seen.currentEntry, "AB");
  EXPECT_TRUE(seen.entries.empty());
  EXPECT_EQ(seen.elapsedMinutes, 0);
  EXPECT_EQ(seen.timeBonus, 27);
  EXPECT_EQ(seen.screen.substr(0, seen.screen.find('\n')),
            "                             Elapsed time  =  Terminated at 0 minute mark");
  const std::vector<std::string> alone = f.SearchAlone(f.p.program.game.TargetWord);
  EXPECT_EQ(seen.computerCount, static_cast<int>(alone.size()));
  EXPECT_GT(seen.computerCount, 0);
  // "I found" with the full count on row 2.
  EXPECT_NE(seen.screen.find("\nI found " + std::to_string(alone.size()) + " words"), std::string::npos);
  EXPECT_FALSE(f.p.platform.ScriptDone());  // "cd" and Enter were never read
  EXPECT_EQ(f.p.program.search.LookupMethod, Lookup::WholeFile);
}

TEST(GamePhases, EscAfterTheSearchRunsTheReportAtOnce) {
  GameFixture f;
  f.p.program.shell.PrinterOn = 0;
  f.p.machine.random.Seed(testing::SeedDrawing(4, 9));  // ABSTAIN
  f.p.platform.Keys("7\r").Key(" ");
  for (int i = 0; i < 200; ++i) f.p.platform.Advance(0.001);  // the search ends meanwhile
  f.p.platform.Keys("stain\rbasin\rbat\r").Key(kEsc);
  f.Play();
  ASSERT_EQ(f.reports.size(), 1u);
  const auto& seen = f.reports[0];
  EXPECT_EQ(seen.state, GamePhase::SearchDone);
  EXPECT_EQ(seen.entries, (std::vector<std::string>{"STAIN", "BASIN", "BAT"}));
  // stain, satin, basin, bait, anti.
  EXPECT_EQ(seen.computerCount, 5);
  EXPECT_NE(seen.screen.find("\nI found 5 words"), std::string::npos);
}

TEST(GamePhases, ASecondGameAfterOneEndedDuringTheSearchSearchesRecordByRecordAgain) {
  RealGame f;
  f.outcomes = {ReportOutcome::NextGame};
  std::vector<Lookup> lookups;
  std::vector<GamePhase> phases;
  const auto note = [&] {
    lookups.push_back(f.p.program.search.LookupMethod);
    phases.push_back(f.p.program.game.GameState);
  };
  f.p.platform.Keys("11\r").Key(" ").Then(note).Keys("ab").Key(kEsc);
  f.p.platform.Keys("11\r").Key(" ").Then(note).Keys("xy").Key(kEsc);
  f.Play();
  ASSERT_EQ(f.reports.size(), 2u);
  EXPECT_EQ(lookups, (std::vector<Lookup>{Lookup::RecordByRecord, Lookup::RecordByRecord}));
  EXPECT_EQ(phases, (std::vector<GamePhase>{GamePhase::Playing, GamePhase::Playing}));
  // The partly typed entry of the first game is not carried into the second.
  EXPECT_EQ(f.reports[0].currentEntry, "AB");
  EXPECT_EQ(f.reports[1].currentEntry, "XY");
  EXPECT_EQ(f.reports[1].computerCount, static_cast<int>(f.SearchAlone(f.p.program.game.TargetWord).size()));
}

TEST(GameFailures, APrinterNotReadyDuringTheReportIsTakenAsTheGameStands) {
  struct Case {
    bool duringTheSearch;  // Esc while the search runs (PlayerDone) or after it (SearchDone)
    int beeps;
    int printerOnAfter;
  };
  for (const Case c : {Case{true, 0, 1}, Case{false, 1, 0}}) {
    RealGame f;
    f.p.program.shell.PrinterOn = 1;
    bool reportWentOn = false;
    f.duringReport = [&] {
      f.p.platform.SetPrinter(PrinterStatus::Timeout);
      f.p.machine.printer.Print({"a line of the report"}, LineEnd);
      reportWentOn = true;
    };
    f.p.platform.Keys("11\r").Key(" ");
    if (!c.duringTheSearch)
      for (int i = 0; i < 20000; ++i) f.p.platform.Advance(0.0001);  // the search ends meanwhile
    f.p.platform.Key(kEsc);
    f.Play();
    ASSERT_EQ(f.reports.size(), 1u);
    EXPECT_EQ(f.reports[0].state, c.duringTheSearch ? GamePhase::PlayerDone : GamePhase::SearchDone);
    EXPECT_TRUE(reportWentOn);
    EXPECT_EQ(f.p.platform.Beeps(), c.beeps);
    EXPECT_EQ(f.p.program.shell.PrinterOn, c.printerOnAfter);
  }
}

TEST(GameFailures, AfterThePlayerOnlyWritingFailuresEndTheProgram) {
  RealGame f;
  std::string ended;
  f.duringReport = [&] {
    f.p.machine.failures.Report(Failure::FileNotFound, "Names");  // passed over
    f.p.machine.console.Locate(26, 1);                            // passed over
    try {
      f.p.machine.failures.Report(Failure::DiskFull, "TESTER.GAM");
    } catch (const ProgramEnded& e) {
      ended = e.what();
    }
  };
  f.p.platform.Keys("11\r").Key(" ").Key(kEsc);
  f.Play();
  ASSERT_EQ(f.reports.size(), 1u);
  EXPECT_EQ(f.reports[0].state, GamePhase::PlayerDone);
  EXPECT_EQ(ended, "Disk full: TESTER.GAM");
}

}  // namespace
}  // namespace lexipond
