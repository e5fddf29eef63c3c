// The report of a game on the headless machine: the scoring, the word
// lists on the screen and the printer, the point summary, the result into
// BestGames and the history file, and the choice that ends the report.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

#include "game/finished_game.h"
#include "machine/keys.h"
#include "machine/machine.h"
#include "players/game_report.h"
#include "players/game_scoring.h"
#include "players/history_file.h"
#include "players/history_format.h"
#include "players/player_state.h"
#include "players/report_review.h"
#include "players_fixture.h"
#include "shell/printer_switch.h"
#include "shell/shell_state.h"
#include "support/screen_text.h"
#include "terminal/printer_spool.h"
#include "terminal/terminal_platform.h"

namespace lexipond {
namespace {

using testing::EmptyHistory;

// Plays finished games through ReportGame and checks what reaches the screen, the printer, the
// table of best games and the history file. A report runs to its end in one call, so a test first
// queues keys, clock steps and checks on the platform's script, and the report works through them
// whenever it waits for a key. A queued check therefore sees the screen and the file as they stand
// at that wait. The number of keys must fit the screens shown: the word lists, the point summary
// and, for a result that qualifies, the table of best games. The scores and the lines of the
// review are also tested directly, without a machine.
const std::vector<std::string> kProgramWords = {"SAINT", "BAIT", "STAIN", "BASIN", "SATIN", "TAINS", "ANTS"};
// Against kProgramWords these give 5 found words (STAIN, BAIT, ANTS, SAINT, TAINS), 4 that cost
// one point (BASS, BATS, NABS, ABSTAIN) and ZOO, which costs two: 5 - 4 - 2 = -1. With the
// fixture's bonus of 12 the score is 11, and 5 of 7 words is 71 percent. Changing a word here
// changes the expected scores, printouts and saved rows further down.
const std::vector<std::string> kTenEntries = {"STAIN", "BAIT",  "ZOO",  "ANTS", "SAINT",
                                              "BASS",  "TAINS", "BATS", "NABS", "ABSTAIN"};

// Holds one finished game, its player and a headless program that share the test's own folder. A
// test adjusts the game, queues the script and then calls Report. ReportGame works on the members
// themselves, so the table and the run's tally stay in players for the checks afterwards and for a
// second report in the same test.
class ReportTest : public testing::InOwnFolder {
 protected:
  // The defaults describe a five-minute game on ABSTAIN that brings a bonus of 12. The entries are
  // left empty, so a test that sets none scores 12 points.
  ReportTest() {
    auto& con = p.machine.console;
    con.SetWidth(80);
    con.SetColours(15, 0, 13);
    game.WordLength = 7;
    game.TargetWord = "ABSTAIN";
    // The start of the game and the game clock together give the time of day the report puts back:
    // 10:00:00 plus 5 minutes 10 seconds is 10:05:10, shown on the summary as 10:05 am.
    game.StartTimeOfDay = std::chrono::hours(10);
    game.ElapsedMinutes = 5;
    game.TimeBonus = 12;
    p.machine.clock.SetTimeOfDay(std::chrono::minutes(5) + std::chrono::seconds(10));  // the game clock
    game.ComputerWords = kProgramWords;
    players.PlayerName = "Ann";
    players.HistoryFile = "ANN.GAM";
  }
  // Puts an empty history in place for each test, so that a later comparison tells a file the
  // report left alone from one it has written.
  void SetUp() override { Write("ANN.GAM", EmptyHistory()); }
  // The entry row decides where the separator above the word lists is drawn, so it matters to a
  // test that compares rows of that screen.
  void Entries(const std::vector<std::string>& words, int entryRow) {
    game.PlayerWords = words;
    game.EntryRow = entryRow;
  }
  // A key for a prompt that first discards the keys already waiting.
  void FreshKey(const std::string& key) { p.platform.Advance(0.1).Keys(key); }
  ReportOutcome Report() { return ReportGame(p.machine, p.program.shell, players, game); }

  testing::HeadlessProgram p{FolderData(), Folder()};
  FinishedGame game;
  PlayerState players;
};

// Each entry is judged by itself. One in the program's list gains a point, one outside it loses a
// point if the target word has all its letters, and otherwise it loses two. A repeated word scores
// again and also counts again in FoundCount.
TEST(ScoreGame, FoundWordsGainAndOthersLoseByTheirLetters) {
  struct Case {
    const char* what;
    std::vector<std::string> entries;
    int points, found;
  };
  const Case cases[] = {
      {"no entries", {}, 0, 0},
      {"the target word itself", {"ABSTAIN"}, -1, 0},
      {"BASS uses only the target's letters", {"BASS"}, -1, 0},
      {"BOAT has an O", {"BOAT"}, -2, 0},
      {"a found word", {"SAINT"}, 1, 1},
      {"a found word twice", {"SAINT", "SAINT"}, 2, 2},
      {"ten entries", kTenEntries, 5 - 4 - 2, 5},
  };
  for (const auto& c : cases) {
    FinishedGame game;
    game.TargetWord = "ABSTAIN";
    // A bonus other than zero shows that GameScore is the bonus plus the points: for the ten
    // entries 7 - 1 = 6.
    game.TimeBonus = 7;
    game.PlayerWords = c.entries;
    game.ComputerWords = kProgramWords;
    const GameScoring scoring = ScoreGame(game);
    EXPECT_EQ(scoring.FoundCount, c.found) << c.what;
    EXPECT_EQ(scoring.GameScore, 7 + c.points) << c.what;
    EXPECT_EQ(scoring.GamePercent, GamePercent(c.found, 7)) << c.what;
  }
}

// 1 of 8 is 12.5 and becomes 13, while 1 of 3 is 33.3 and becomes 33. A count of zero gives 0 even
// with found words, so there is no division by zero, and results above 100 are not cut off.
TEST(GamePercent, RoundsHalvesUpAndIsZeroWhenNothingWasFound) {
  struct Case {
    int found, count, percent;
  };
  for (const auto& c : {Case{1, 8, 13}, Case{1, 3, 33}, Case{2, 3, 67}, Case{0, 9, 0}, Case{2, 1, 200},
                        Case{0, 0, 0}, Case{3, 0, 0}, Case{300, 1, 30000}}) {
    EXPECT_EQ(GamePercent(c.found, c.count), c.percent) << c.found << " of " << c.count;
  }
}

TEST_F(ReportTest, TheSeparatorStandsBelowTheEntriesButNeverBelowRow23) {
  struct Case {
    int entryRow;
    // Where the separator and the entries' row stand once the first list
    // line has been printed (row 24's line end scrolls the screen by one).
    int separatorRow, entriesRow;
  };
  // For an entry row of 5 the separator takes row 6 and the entries stay. For 23 it may not go
  // below row 23, so it overwrites the entries' own row; the heading then ends on row 24 and the
  // scroll lifts the separator to row 22. An entriesRow of 0 matches no row, which says that the
  // entry text must be gone.
  for (const auto& c : {Case{5, 6, 5}, Case{21, 22, 21}, Case{23, 22, 0}}) {
    testing::HeadlessProgram q{FolderData(), Folder()};
    FinishedGame finished = game;
    finished.EntryRow = c.entryRow;
    q.machine.console.SetWidth(80);
    q.machine.console.Locate(c.entryRow, 1);
    q.machine.console.Print({"  1 ENTRY"});
    std::vector<std::string> rows;
    // Only the first send takes the snapshot. Later list lines could scroll the screen further and
    // move the separator away from the expected row.
    q.platform.OnPrinterSend([&] {
      if (rows.empty()) rows = q.Screen().Rows();
    });
    // No key is queued, so the report stops with ScriptExhausted at its first wait. By then the
    // snapshot has been taken, and the rest of the report is not needed here.
    EXPECT_THROW(ReportGame(q.machine, q.program.shell, players, finished), ScriptExhausted);
    ASSERT_EQ(rows.size(), 25U);
    const int separator = c.separatorRow;
    // The rows count from 0 in the vector but from 1 on the screen, so separator - 1 is the
    // separator's own row and separator the heading below it. The byte DF is the upper half block
    // in the screen's character set.
    EXPECT_EQ(rows[separator - 1], std::string(80, '\xDF')) << c.entryRow;
    EXPECT_EQ(rows[separator].substr(0, 44), "The following words may be found in ABSTAIN:") << c.entryRow;
    for (int row = 1; row <= 25; ++row) {
      EXPECT_EQ(rows[row - 1].substr(0, 9) == "  1 ENTRY", row == c.entriesRow)
          << c.entryRow << " row " << row;
    }
  }
}

// Follows one qualifying game through its three screens. The expected numbers come from
// kTenEntries: 12 - 1 = 11 points and 5 of 7 words, 71 percent.
TEST_F(ReportTest, AWholeReportOnTheScreenAndThePrinter) {
  Entries(kTenEntries, 7);
  p.platform.Advance(0.1);
  p.platform.Then([&] {
    // With the entries on row 7 the separator stands on row 8. The words are sorted and run down
    // the columns, not across: ANTS and BAIT fill the first, BASIN and SAINT the second.
    EXPECT_SCREEN_ROWS(p.Screen(), 8, 25, R"(
▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀
The following words may be found in ABSTAIN:

ANTS            BASIN           SATIN           TAINS
BAIT            SAINT           STAIN












 ↑↓ PgUp PgDn: review      Press any key for SUMMARY)");
    EXPECT_EQ(p.Attr(9, 1), (Attribute{15, false, 0}));
    EXPECT_EQ(p.Attr(25, 28), (Attribute{15, false, 0}));
  });
  p.platform.Keys("k");
  p.platform.Then([&] {
    EXPECT_SCREEN(p.Screen(), R"(


        Point SUMMARY for ABSTAIN




   On this word you scored 11 points.

     Your time bonus was 12 points.







        The time is now 10:05 am.






        Strike any key to continue)");
    EXPECT_EQ(p.Screen().Width(), 40);
    EXPECT_FALSE(p.Screen().CursorShown());
    // The result is already in the table in memory here, but the file is written only when the
    // table's screen comes up, as the next check shows.
    EXPECT_EQ(Read("ANN.GAM"), EmptyHistory());
  });
  FreshKey(" ");
  p.platform.Then([&] {
    EXPECT_EQ(p.Text(1, 8, 27), "SUMMARY of Ann's best games");
    EXPECT_EQ(p.Text(5, 1, 37), "12/20/26     ABSTAIN      71      11 ");
    EXPECT_TRUE(p.Attr(5, 1).blink);
    // Saved as soon as it entered the table.
    EXPECT_EQ(Read("ANN.GAM"), "\"12/20/26\",\"ABSTAIN\",71,11\r\n" + EmptyHistory().substr(11));
  });
  FreshKey("n");
  EXPECT_EQ(Report(), ReportOutcome::NextGame);

  // The printer's grid has four columns of 16 characters, each padded to its full width, so a line
  // is 64 characters long. Ten entries therefore need three lines, sorted down the columns. Unlike
  // the screen, the paper also gets the player's own words and the length of the game.
  EXPECT_EQ(p.platform.PrinterOutput(),
            "The following words may be found in ABSTAIN:\n"
            "\n"
            "ANTS            BASIN           SATIN           TAINS           \n"
            "BAIT            SAINT           STAIN                           \n"
            "\n"
            "While you found the following words in ABSTAIN:\n"
            "\n"
            "ABSTAIN         BASS            SAINT           ZOO             \n"
            "ANTS            BATS            STAIN                           \n"
            "BAIT            NABS            TAINS                           \n"
            "  \n"
            "On this word you scored 11 points in 5 minutes.\r\r\r\r\n");
  EXPECT_EQ(p.machine.clock.TimeOfDay(), "10:05:10");
  EXPECT_EQ(players.BestGames[0][0], (GameResult{"12/20/26", "ABSTAIN", 71, 11}));
  EXPECT_FALSE(players.Unsaved);
  // The next game: a cleared 80-column screen, bright white on black.
  EXPECT_EQ(p.Screen().Width(), 80);
  EXPECT_EQ(p.Screen().Foreground(), 15);
  EXPECT_EQ(p.Screen().Background(), 0);
  EXPECT_EQ(p.Screen().Border(), 13);
  EXPECT_SCREEN(p.Screen(), "");
  // A check inside Then runs only if the script gets that far. An empty script at the end proves
  // that none of them was passed over and that no key was left unused.
  EXPECT_TRUE(p.platform.ScriptDone());
}

// With both lists empty the percentage is 0 of 0, which counts as 0, and the bonus of 12 alone is
// enough to enter an empty table.
TEST_F(ReportTest, NoEntriesScoreTheBonusAloneAndPrintOneEmptyLine) {
  Entries({}, 5);
  game.ComputerWords.clear();
  p.platform.Advance(0.1).Keys("k");
  p.platform.Then([&] { EXPECT_EQ(p.Text(8, 4, 34), "On this word you scored 12 points."); });
  FreshKey(" ");
  FreshKey("n");
  EXPECT_EQ(Report(), ReportOutcome::NextGame);
  EXPECT_EQ(players.BestGames[0][0], (GameResult{"12/20/26", "ABSTAIN", 0, 12}));
  const std::string& printed = p.platform.PrinterOutput();
  // An empty list still prints one grid line: four blank columns of 16 characters.
  const std::string grids = std::string(64, ' ');
  // The cut is made at the line of exactly two spaces that follows the lists. The 64 blanks of an
  // empty grid line cannot match it, because the search wants a line end right after two spaces.
  EXPECT_EQ(printed.substr(0, printed.find("\n  \n")),
            "The following words may be found in ABSTAIN:\n\n" + grids +
                "\n\nWhile you found the following words in ABSTAIN:\n\n" + grids);
}

// Three times ZOO at two points each with no bonus gives -6, so repeated entries lose points each
// time. A positive number has a space where the minus stands, which is why the text and the sign
// touch here.
TEST_F(ReportTest, ANegativeScoreIsShownWithItsSignRightAfterTheText) {
  Entries({"ZOO", "ZOO", "ZOO"}, 5);
  game.TimeBonus = 0;
  p.platform.Advance(0.1).Keys("k");
  p.platform.Then([&] {
    EXPECT_EQ(p.Text(8, 4, 34), "On this word you scored-6 points. ");
    EXPECT_EQ(p.Text(10, 6, 30), "Your time bonus was 0 points. ");
    // A negative score does not enter a table of empty results.
    EXPECT_EQ(p.Text(25, 1, 39), "Press ESC to end or any key to continue");
  });
  FreshKey("n");
  EXPECT_EQ(Report(), ReportOutcome::NextGame);
  EXPECT_EQ(players.BestGames, BestGamesTable{});
}

TEST_F(ReportTest, ADailyGameSaysWhoseDayItsWordIs) {
  Entries({"SAINT"}, 5);
  game.DailyDate = "2027-01-04";
  std::string summary;
  p.platform.Advance(0.1).Keys("k");
  p.platform.Then([&] { summary = testing::ScreenAsText(p.Screen(), 1, 10); });
  FreshKey(" ");
  FreshKey("n");
  EXPECT_EQ(Report(), ReportOutcome::NextGame);
  // ScreenAsText is compared directly, so the literal's first line end closes the blank row 1 and
  // the title falls on row 3. The day's line is on row 5, which stays blank for an ordinary game.
  EXPECT_EQ(summary, R"(

        Point SUMMARY for ABSTAIN

        Daily word of 2027-01-04


   On this word you scored 13 points.

     Your time bonus was 12 points.)");
}

TEST_F(ReportTest, AResultThatDoesNotQualifyShowsNoTable) {
  Entries({"SAINT"}, 5);
  // Fills the whole table for 7-letter words with 50 points, so that the game's 12 + 1 = 13 finds
  // no place in it.
  for (auto& result : players.BestGames[0]) result = GameResult{"1/01/26", "BASTION", 100, 50};
  const BestGamesTable before = players.BestGames;
  p.platform.Advance(0.1).Keys("k");
  p.platform.Then([&] {
    EXPECT_EQ(p.Text(3, 9, 25), "Point SUMMARY for ABSTAIN");
    EXPECT_EQ(p.Text(25, 1, 39), "Press ESC to end or any key to continue");
  });
  FreshKey("n");
  EXPECT_EQ(Report(), ReportOutcome::NextGame);
  EXPECT_EQ(players.BestGames, before);
  // The table in memory differs from the file here, so an unchanged file shows that the report did
  // not save at all.
  EXPECT_EQ(Read("ANN.GAM"), EmptyHistory());
}

// SAINT alone is 1 of 7 words, 14 percent, and 13 points. The script holds the keys for both
// calls: three for the report and five more for the tables that EndPlay shows.
TEST_F(ReportTest, EscAtTheLastPromptEndsPlayThenTheFiveTablesAndTheFile) {
  Entries({"SAINT"}, 5);
  p.platform.Advance(0.1).Keys("k");
  FreshKey(" ");
  FreshKey("\x1b");
  std::vector<std::string> titles;
  for (int i = 0; i < 5; ++i) {
    p.platform.Then([&] {
      titles.push_back(testing::RowAsText(p.Screen(), 1));
      // The title is added first, so the size runs from 1 to 5 and the expected background falls
      // from 5 for the 7-letter table to 1 for the 11-letter one.
      EXPECT_EQ(p.Attr(3, 3).background, 5 - static_cast<int>(titles.size()) + 1);
      EXPECT_EQ(p.Text(25, 9, 26), "Strike any key to continue");
      EXPECT_EQ(p.Attr(25, 9).foreground, 14);
    });
    FreshKey(" ");
  }
  EXPECT_EQ(Report(), ReportOutcome::EndPlay);
  // The report leaves the end of play to its caller.
  EXPECT_EQ(p.Text(1, 8, 27), "SUMMARY of Ann's best games");
  EndPlay(p.machine, players);
  EXPECT_EQ(titles, (std::vector<std::string>{
                        "     Ann's best 7 letter word games", "     Ann's best 8 letter word games",
                        "     Ann's best 9 letter word games", "     Ann's best 10 letter word games",
                        "     Ann's best 11 letter word games"}));
  EXPECT_EQ(Read("ANN.GAM"), "\"12/20/26\",\"ABSTAIN\",14,13\r\n" + EmptyHistory().substr(11));
  EXPECT_TRUE(p.platform.ScriptDone());
}

TEST_F(ReportTest, AResultIsWonAsSoonAsItIsScoredAndASignalDuringTheScreensLosesNothing) {
  // The exception leaves ReportGame from inside its first wait, before the summary or the table is
  // shown. The result must therefore enter players before any screen waits, so that
  // SaveHistoryAtExit still finds it.
  Entries({"SAINT"}, 5);
  // The terminal closes while the word lists wait for their key.
  p.platform.Advance(0.1).Then([] { throw SignalReceived(SIGHUP); });
  EXPECT_THROW(Report(), SignalReceived);
  EXPECT_EQ(players.BestGames[0][0], (GameResult{"12/20/26", "ABSTAIN", 14, 13}));
  EXPECT_EQ(SaveHistoryAtExit(p.machine, players), "");
  EXPECT_EQ(Read("ANN.GAM"), "\"12/20/26\",\"ABSTAIN\",14,13\r\n" + EmptyHistory().substr(11));
}

TEST_F(ReportTest, APrinterThatIsNotReadySwitchesTheEchoOffAndTheReportGoesOn) {
  // Each status gets a new program and a copy of the player. Otherwise the echo switched off in
  // one round, or the result entered in it, would carry over into the next.
  for (const auto status : {PrinterStatus::Timeout, PrinterStatus::OutOfPaper, PrinterStatus::Fault}) {
    testing::HeadlessProgram q{FolderData(), Folder()};
    q.platform.SetPrinter(status);
    int sends = 0;
    q.platform.OnPrinterSend([&] { ++sends; });
    q.platform.Advance(0.1).Keys("k").Advance(0.1).Keys(" ").Advance(0.1).Keys("n");
    PlayerState someone = players;
    EXPECT_EQ(ReportGame(q.machine, q.program.shell, someone, game), ReportOutcome::NextGame);
    // The report goes on through its three screens, but the first refused send is also the last.
    // That is why there is one beep and not one for each line.
    EXPECT_EQ(sends, 1);  // nothing more of the report is sent
    EXPECT_EQ(q.platform.Beeps(), 1);
    EXPECT_FALSE(q.program.shell.PrinterOn);
    EXPECT_EQ(someone.BestGames[0][0].word, "ABSTAIN");
  }
}

// The headless machine with the terminal's printer: the real spool file in
// the test's folder, through the file calls a test can make fail, closed
// at every wait as on the terminal.
class SpoolingPlatform : public HeadlessPlatform {
 public:
  // The base class is constructed before the member, so FileFaults() can already be handed to the
  // spool here.
  explicit SpoolingPlatform(const std::filesystem::path& folder) : spool(FileFaults(), folder) {}
  PrinterStatus SendToPrinter(std::string_view bytes) override { return spool.Send(bytes); }
  PrinterStatus FlushPrinter() override { return spool.Flush(); }
  // The spool is closed before the wait begins, so a check that the script runs during the wait
  // reads a file that is complete up to that point.
  void AwaitKey(std::optional<double> deadline) override {
    spool.Close();
    HeadlessPlatform::AwaitKey(deadline);
  }
  void SleepUntil(double deadline) override {
    spool.Close();
    HeadlessPlatform::SleepUntil(deadline);
  }
  PrinterSpool spool;
};

// The report on the spool file: the bytes the printer is sent, written by
// the time the word lists wait for their key; a spool that cannot take
// them is a printer that is not ready, found on that screen: one beep,
// the echo off, nothing more of the report printed, the result kept.
TEST_F(ReportTest, TheSpoolHoldsTheReportOnceItsScreenWaitsAndAFailureThereBeepsOnThatScreen) {
  Entries(kTenEntries, 7);
  p.platform.Advance(0.1).Keys("k").Advance(0.1).Keys(" ").Advance(0.1).Keys("n");
  PlayerState someone = players;
  ASSERT_EQ(ReportGame(p.machine, p.program.shell, someone, game), ReportOutcome::NextGame);
  const std::string printed = p.platform.PrinterOutput();
  // Splits the printout at what comes after the wait on the word lists. The line end of the last
  // grid line belongs to this second part, so at the wait the spool stops at that line's padding.
  const std::string summaryLine = "\n  \nOn this word you scored 11 points in 5 minutes.\r\r\r\r\n";
  ASSERT_EQ(printed.substr(printed.size() - summaryLine.size()), summaryLine);
  const std::string wordLists = printed.substr(0, printed.size() - summaryLine.size());

  const struct {
    const char* what;
    std::function<void(SpoolingPlatform&)> make;
    std::string atTheWait;  // the spool while the word lists wait
    int beeps;
  } cases[] = {
      {"a spool that takes it", [](SpoolingPlatform&) {}, wordLists, 0},
      {"a full disk",
       [](SpoolingPlatform& platform) { platform.FileFaults().FailCall(FileCall::Write, 1, ENOSPC); }, "", 1},
      {"a directory", [&](SpoolingPlatform&) { std::filesystem::create_directory(At(kSpoolFileName)); },
       "(a directory)", 1},
  };
  for (const auto& c : cases) {
    // The round before may have left a file or a directory under the spool's name. Both must go,
    // or this round would start with old bytes or a failure it did not ask for.
    std::filesystem::remove_all(At(kSpoolFileName));
    Write("ANN.GAM", EmptyHistory());
    SpoolingPlatform platform(Folder());
    // The failure has to be in place before the report prints: the disk case fails the first
    // write, and the directory case occupies the name the spool file needs.
    c.make(platform);
    Machine machine(platform, FolderData(), Folder());
    machine.console.SetWidth(80);
    machine.console.SetColours(15, 0, 13);
    machine.clock.SetTimeOfDay(std::chrono::minutes(5) + std::chrono::seconds(10));
    ShellState shell;
    shell.PrinterOn = true;
    // The machine is built by hand here, without the HeadlessProgram of the other tests, so the
    // taker that acts on a printer failure has to be installed as well.
    InstallPrinterFailureTaker(machine, shell);
    const auto spoolText = [&] {
      if (std::filesystem::is_directory(At(kSpoolFileName))) return std::string("(a directory)");
      return Exists(kSpoolFileName) ? Read(kSpoolFileName) : std::string();
    };
    platform.Advance(0.1).Then([&] {
      EXPECT_EQ(spoolText(), c.atTheWait) << c.what;
      EXPECT_EQ(platform.Beeps(), c.beeps) << c.what;
      EXPECT_EQ(shell.PrinterOn, c.beeps == 0) << c.what;
    });
    platform.Keys("k").Advance(0.1).Keys(" ").Advance(0.1).Keys("n");
    PlayerState player = players;
    EXPECT_EQ(ReportGame(machine, shell, player, game), ReportOutcome::NextGame) << c.what;
    // A working spool goes on to the whole printout. After a failure it stays as it was at the
    // wait, since the echo is off when the summary line's turn comes.
    EXPECT_EQ(spoolText(), c.beeps == 0 ? printed : c.atTheWait) << c.what;
    EXPECT_EQ(platform.Beeps(), c.beeps) << c.what;
    EXPECT_EQ(player.BestGames[0][0], (GameResult{"12/20/26", "ABSTAIN", 71, 11})) << c.what;
    EXPECT_EQ(Read("ANN.GAM"), "\"12/20/26\",\"ABSTAIN\",71,11\r\n" + EmptyHistory().substr(11)) << c.what;
    EXPECT_TRUE(platform.ScriptDone()) << c.what;
  }
}

TEST_F(ReportTest, WithThePrinterOffNothingIsPrinted) {
  p.program.shell.PrinterOn = false;
  Entries(kTenEntries, 7);
  p.platform.Advance(0.1).Keys("k");
  FreshKey(" ");
  FreshKey("n");
  EXPECT_EQ(Report(), ReportOutcome::NextGame);
  EXPECT_EQ(p.platform.PrinterOutput(), "");
}

TEST_F(ReportTest, TheEndOfPlayWithoutAGameShowsTheTablesAndSaves) {
  // Index 2 is the table for 9-letter words, as the tables start at 7 letters.
  players.BestGames[2][0] = GameResult{"1/01/26", "BASTIONED", 50, 4};
  // Marks the table as changed since the last save. EndPlay writes the file and clears the mark.
  players.Unsaved = true;
  p.machine.console.SetWidth(80);
  for (int i = 0; i < 5; ++i) FreshKey(" ");
  EndPlay(p.machine, players);
  EXPECT_EQ(p.Screen().Width(), 40);
  EXPECT_EQ(Read("ANN.GAM"), HistoryText(players.BestGames));
  EXPECT_FALSE(players.Unsaved);
  EXPECT_TRUE(p.platform.ScriptDone());
}

// Sixty words of four letters, SAAA, SAAB, ... from the letters ABINST.
std::vector<std::string> SixtyWords() {
  const std::string letters = "ABINST";
  std::vector<std::string> words;
  for (char a : letters)
    for (char b : letters)
      for (char c : letters)
        if (words.size() < 60) words.push_back(std::string("S") + a + b + c);
  return words;
}

// More words than a screen holds: 60 of the program's (12 lines) and 30
// entries (6 lines), 26 lines in all.
TEST_F(ReportTest, TheReviewScrollsThroughEveryWordWithItsMarks) {
  game.ComputerWords = SixtyWords();
  std::vector<std::string> entries;
  // Enters every second word from index 0 to 52. In the grid found and missed words alternate down
  // each column until SBNA at index 54, from where all are missed. 27 of 60 is 45 percent.
  for (size_t i = 0; i < 54; i += 2) entries.push_back(game.ComputerWords[i]);  // 27 found
  entries.insert(entries.end(), {"TINS", "BASS", "ZOO"});                       // -1, -1, -2
  Entries(entries, 23);
  game.ElapsedMinutes = 5;
  std::vector<std::string> screens;
  std::vector<int> colours;
  const auto capture = [&] { screens.push_back(testing::ScreenAsText(p.Screen())); };
  // The colours of SAAA + (found), SAAB (missed), BASS -1, SABS +1, the
  // review's keys and "Any other key"; then of TINS -1 and ZOO -2.
  p.platform.Advance(0.1).Then(capture).Extended(keys::kDown).Then([&] {
    capture();
    // The grid's columns are 16 wide, so they start at 1, 17, 33, 49 and 65. A change in the
    // layout moves the cells sampled here.
    for (const auto& [row, column] : {std::pair{6, 1}, {7, 1}, {21, 1}, {21, 17}, {25, 2}, {25, 35}})
      colours.push_back(p.Attr(row, column).foreground);
  });
  p.platform.Extended(keys::kPageDown).Then([&] {
    capture();
    colours.push_back(p.Attr(11, 65).foreground);
    colours.push_back(p.Attr(12, 65).foreground);
  });
  p.platform.Extended(keys::kUp).Then(capture).Extended(keys::kHome).Then(capture).Keys("\r");
  p.platform.Then([&] { EXPECT_EQ(p.Text(3, 9, 25), "Point SUMMARY for ABSTAIN"); });
  FreshKey(" ");
  FreshKey("n");
  EXPECT_EQ(Report(), ReportOutcome::NextGame);
  // Stops the test here if a capture is missing, because the checks below index the vector up to
  // 4.
  ASSERT_EQ(screens.size(), 5u);
  // The prompt as the report draws it, with the review's keys beside it.
  EXPECT_EQ(screens[0].substr(screens[0].rfind('\n') + 1),
            " ↑↓ PgUp PgDn: review      Press any key for SUMMARY");
  // Down opens the review at its top.
  EXPECT_EQ(screens[1], R"(Terminated at 5 minute mark
I found 60 words

The following words may be found in ABSTAIN:  + you found it

SAAA +          SAIA +          SASA +          SBAA +          SBIA +
SAAB            SAIB            SASB            SBAB            SBIB
SAAI +          SAII +          SASI +          SBAI +          SBII +
SAAN            SAIN            SASN            SBAN            SBIN
SAAS +          SAIS +          SASS +          SBAS +          SBIS +
SAAT            SAIT            SAST            SBAT            SBIT
SABA +          SANA +          SATA +          SBBA +          SBNA
SABB            SANB            SATB            SBBB            SBNB
SABI +          SANI +          SATI +          SBBI +          SBNI
SABN            SANN            SATN            SBBN            SBNN
SABS +          SANS +          SATS +          SBBS +          SBNS
SABT            SANT            SATT            SBBT            SBNT

Your entries:   +1 found  -1 not found  -2 a letter not in ABSTAIN

BASS -1         SABS +1         SANS +1         SATS +1         SBBS +1
SAAA +1         SAIA +1         SASA +1         SBAA +1         SBIA +1
SAAI +1         SAII +1         SASI +1         SBAI +1         SBII +1
SAAS +1         SAIS +1         SASS +1         SBAS +1         SBIS +1
 ↑↓ PgUp PgDn Home End: scroll    Any other key: SUMMARY   lines 1-24 of 38)");
  // PgDn: the last page: the last entries, the words missed in the order
  // found, and the run so far.
  EXPECT_EQ(screens[2], R"(SABN            SANN            SATN            SBBN            SBNN
SABS +          SANS +          SATS +          SBBS +          SBNS
SABT            SANT            SATT            SBBT            SBNT

Your entries:   +1 found  -1 not found  -2 a letter not in ABSTAIN

BASS -1         SABS +1         SANS +1         SATS +1         SBBS +1
SAAA +1         SAIA +1         SASA +1         SBAA +1         SBIA +1
SAAI +1         SAII +1         SASI +1         SBAI +1         SBII +1
SAAS +1         SAIS +1         SASS +1         SBAS +1         SBIS +1
SABA +1         SANA +1         SATA +1         SBBA +1         TINS -1
SABI +1         SANI +1         SATI +1         SBBI +1         ZOO -2

Words you missed: in the order I found them

SAAB            SAIN            SAST            SBBB            SBNB
SAAN            SAIT            SATB            SBBN            SBNI
SAAT            SANB            SATN            SBBT            SBNN
SABB            SANN            SATT            SBIB            SBNS
SABN            SANT            SBAB            SBIN            SBNT
SABT            SASB            SBAN            SBIT
SAIB            SASN            SBAT            SBNA

This run: 1 game, you found 27 of my 60 words (45%)
 ↑↓ PgUp PgDn Home End: scroll    Any other key: SUMMARY   lines 15-38 of 38)");
  // Up: one line back; Home: the top again.
  EXPECT_EQ(screens[3].substr(0, screens[3].find('\n')),
            "SABI +          SANI +          SATI +          SBBI +          SBNI");
  EXPECT_NE(screens[3].find("lines 14-37 of 38"), std::string::npos);
  EXPECT_EQ(screens[4], screens[1]);
  // Found words and scoring entries in light green, missed words in white,
  // the entries that cost 1 in yellow and 2 in light red; the keys in grey.
  EXPECT_EQ(colours, (std::vector<int>{10, 15, 14, 10, 7, 15, 14, 12}));
}

// On 23 rows the lists scroll above row 23, where the prompt stands, and
// the review shows 22 lines a screen: Down opens it at the top, PgDn goes
// on to the last 22 lines.
TEST_F(ReportTest, OnTwentyThreeRowsTheReviewShowsTwentyTwoLines) {
  p.platform.SetScreenRows(23);
  p.machine.console.SetWidth(80);
  game.ComputerWords = SixtyWords();
  std::vector<std::string> entries;
  for (size_t i = 0; i < 54; i += 2) entries.push_back(game.ComputerWords[i]);
  entries.insert(entries.end(), {"TINS", "BASS", "ZOO"});
  Entries(entries, 21);
  std::vector<std::string> screens;
  const auto capture = [&] { screens.push_back(testing::ScreenAsText(p.Screen())); };
  p.platform.Advance(0.1).Then(capture).Extended(keys::kDown).Then(capture);
  p.platform.Extended(keys::kPageDown).Then(capture).Keys("\r");
  FreshKey(" ");
  FreshKey("n");
  EXPECT_EQ(Report(), ReportOutcome::NextGame);
  ASSERT_EQ(screens.size(), 3u);
  EXPECT_EQ(screens[0], R"(




▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀
The following words may be found in ABSTAIN:

SAAA            SAIA            SASA            SBAA            SBIA
SAAB            SAIB            SASB            SBAB            SBIB
SAAI            SAII            SASI            SBAI            SBII
SAAN            SAIN            SASN            SBAN            SBIN
SAAS            SAIS            SASS            SBAS            SBIS
SAAT            SAIT            SAST            SBAT            SBIT
SABA            SANA            SATA            SBBA            SBNA
SABB            SANB            SATB            SBBB            SBNB
SABI            SANI            SATI            SBBI            SBNI
SABN            SANN            SATN            SBBN            SBNN
SABS            SANS            SATS            SBBS            SBNS
SABT            SANT            SATT            SBBT            SBNT


 ↑↓ PgUp PgDn: review      Press any key for SUMMARY)");
  EXPECT_EQ(screens[1], R"(Terminated at 5 minute mark
I found 60 words

The following words may be found in ABSTAIN:  + you found it

SAAA +          SAIA +          SASA +          SBAA +          SBIA +
SAAB            SAIB            SASB            SBAB            SBIB
SAAI +          SAII +          SASI +          SBAI +          SBII +
SAAN            SAIN            SASN            SBAN            SBIN
SAAS +          SAIS +          SASS +          SBAS +          SBIS +
SAAT            SAIT            SAST            SBAT            SBIT
SABA +          SANA +          SATA +          SBBA +          SBNA
SABB            SANB            SATB            SBBB            SBNB
SABI +          SANI +          SATI +          SBBI +          SBNI
SABN            SANN            SATN            SBBN            SBNN
SABS +          SANS +          SATS +          SBBS +          SBNS
SABT            SANT            SATT            SBBT            SBNT

Your entries:   +1 found  -1 not found  -2 a letter not in ABSTAIN

BASS -1         SABS +1         SANS +1         SATS +1         SBBS +1
SAAA +1         SAIA +1         SASA +1         SBAA +1         SBIA +1
 ↑↓ PgUp PgDn Home End: scroll    Any other key: SUMMARY   lines 1-22 of 38)");
  EXPECT_NE(screens[2].find("lines 17-38 of 38"), std::string::npos) << screens[2];
  EXPECT_EQ(screens[2].substr(0, screens[2].find('\n')),
            "SABT            SANT            SATT            SBBT            SBNT");
  EXPECT_EQ(p.Screen().RowCount(), 23);
}

TEST_F(ReportTest, TheWordsMissedComeInTheOrderFoundAndTheRunCountsEveryGame) {
  // A full table of better results keeps both games out of it, so each report takes just two keys,
  // one for the lists and one for the summary.
  for (auto& result : players.BestGames[0]) result = GameResult{"1/01/26", "BASTION", 100, 50};
  // The first game: 2 of the 7 words found; no review.
  Entries({"STAIN", "BAIT"}, 5);
  p.platform.Advance(0.1).Keys("k");
  FreshKey("n");
  ASSERT_EQ(Report(), ReportOutcome::NextGame);
  // The second: ANTS twice counts once in the run, ZOO not at all.
  Entries({"ANTS", "ANTS", "ZOO"}, 5);
  std::string review;
  p.platform.Advance(0.1).Extended(keys::kEnd).Then([&] { review = testing::ScreenAsText(p.Screen()); });
  p.platform.Keys("k");
  FreshKey("n");
  ASSERT_EQ(Report(), ReportOutcome::NextGame);
  EXPECT_EQ(review, R"(Terminated at 5 minute mark
I found 7 words

The following words may be found in ABSTAIN:  + you found it

ANTS +          BASIN           SATIN           TAINS
BAIT            SAINT           STAIN

Your entries:   +1 found  -1 not found  -2 a letter not in ABSTAIN

ANTS +1         ANTS +1         ZOO -2

Words you missed: in the order I found them

SAINT           STAIN           SATIN
BAIT            BASIN           TAINS

This run: 2 games, you found 3 of my 14 words (21%)






 ↑↓ PgUp PgDn Home End: scroll    Any other key: SUMMARY   lines 1-18 of 18)");
  EXPECT_EQ(players.Session.Games, 2);
}

// Without entries the word "none" stands on the heading's own line and no grid follows it, which
// makes the review 16 lines long. All 7 words are missed and keep the order of ComputerWords,
// reading down the columns.
TEST_F(ReportTest, TheReviewOfAGameWithoutEntriesSaysThereWereNone) {
  Entries({}, 5);
  std::string review;
  p.platform.Advance(0.1).Extended(keys::kDown).Then([&] { review = testing::ScreenAsText(p.Screen()); });
  p.platform.Keys("\r");
  FreshKey(" ");
  FreshKey("n");
  EXPECT_EQ(Report(), ReportOutcome::NextGame);
  EXPECT_EQ(review, R"(Terminated at 5 minute mark
I found 7 words

The following words may be found in ABSTAIN:  + you found it

ANTS            BASIN           SATIN           TAINS
BAIT            SAINT           STAIN

Your entries:   none

Words you missed: in the order I found them

SAINT           STAIN           SATIN           ANTS
BAIT            BASIN           TAINS

This run: 1 game, you found 0 of my 7 words (0%)








 ↑↓ PgUp PgDn Home End: scroll    Any other key: SUMMARY   lines 1-16 of 16)");
}

TEST(ReviewLines, TheTopLineSaysHowTheGameEnded) {
  FinishedGame game;
  game.TargetWord = "ABSTAIN";
  game.ElapsedMinutes = 12;
  // Builds the lines anew at each call and sees the game by reference, so the change of Ending
  // below shows in the second result.
  const auto top = [&] { return ReviewLines(game, SessionTally{}).front().front().text; };
  EXPECT_EQ(top(), "Terminated at 12 minute mark");
  game.Ending = GameEnd::FullList;
  // The game has no entries here, so the 300 in this text does not come from counting PlayerWords.
  EXPECT_EQ(top(), "Game terminated with 300 entries at 12 minute mark");
  // No words on either side: one empty grid line for the words found, a
  // line that says there were no entries.
  EXPECT_EQ(ReviewLines(game, SessionTally{}).size(), 12u);
}

}  // namespace
}  // namespace lexipond
