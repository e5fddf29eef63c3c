// The manual reader on the headless machine, with small documentation files
// made by the builder: the introductory screens, the pages and their
// alignment to page start marks, and every key of the pager.
#include <gtest/gtest.h>

#include <optional>

#include "app/run_program.h"
#include "docs/documentation_check.h"
#include "docs_fixtures.h"
#include "machine/keys.h"
#include "support/screen_text.h"
#include "support/test_files.h"

namespace lexipond {
namespace {

using testing::NumberedLines;
using testing::PagerProgram;

const char* const kStatus = " Active:   CR    PgDn   Ctrl-PgDn    PgUp   Ctrl-PgUp    Alt-P=Print    ESC=End";

// Rows showing "record first" to "record last", as the fixture's numbered
// lines read, each row ended.
std::string Records(int first, int last) {
  std::string rows;
  for (int r = first; r <= last; ++r) rows += "record " + std::to_string(r) + "\n";
  return rows;
}

// `count` empty rows.
std::string EmptyRows(int count) { return std::string(static_cast<size_t>(count), '\n'); }

// Records after the last text record, "extra N" from record `first` on.
std::string ExtraRecords(int first, int count) {
  std::vector<ManualLine> lines;
  for (int r = first; r < first + count; ++r) {
    ManualLine line;
    line.text = "extra " + std::to_string(r);
    lines.push_back(line);
  }
  return DocumentationFileBytes(lines).substr(80);
}

// Puts a mark on the screen before the next key: a redraw would wipe it.
void MarkScreen(PagerProgram& p, int row, int column) {
  p.Script().Then([&p, row, column] { p.program.machine.console.StoreDirect(row, column, '#'); });
}

TEST(PagerIntroduction, TitleAndOptionsScreens) {
  testing::TempDir dir;
  testing::WriteBytes(dir.path() / "Lexipond.URN", DocumentationFileBytes(NumberedLines(30)));
  testing::HeadlessProgram p(DataFiles({dir.path()}));
  p.platform.Keys("2");
  EXPECT_THROW(RunProgram(p.program), ScriptExhausted);
  EXPECT_SCREEN(p.Screen(), R"(




          This is the LEXIPOND

     Machine Readable Documentation





       Strike any key to continue)");
  EXPECT_EQ(p.Screen().Width(), 40);
  EXPECT_FALSE(p.Screen().CursorShown());
  EXPECT_EQ(p.Screen().Border(), 13);
  EXPECT_EQ(p.Attr(5, 11), (Attribute{15, false, 0}));

  testing::HeadlessProgram q(DataFiles({dir.path()}));
  q.platform.Keys("2").Advance(0).Keys("x");
  EXPECT_THROW(RunProgram(q.program), ScriptExhausted);
  EXPECT_SCREEN(q.Screen(), R"(

         Options available are:


Carriage Return = Advance display 1 line

  PgDn = Advance display to next page

     Ctrl-PgDn = Go to end of text

  PgUp = Display previous screen page

   Ctrl-PgUp = Display start of text

      Alt-P = Print Documentation

           ESC = End routine.







       Strike any key to continue)");
  EXPECT_EQ(q.Screen().CursorRow(), 25);
}

// On entry the first page shows records 2 to 25 without alignment: a mark
// on row 1 changes nothing, one on rows 2 to 23 ends the page before it.
TEST(Pager, FirstPageEndsBeforeAMark) {
  PagerProgram p(NumberedLines(40, {{2, LineMark::PageStart}, {10, LineMark::PageStart}}));
  EXPECT_FALSE(p.Run());
  EXPECT_SCREEN(p.Screen(), Records(2, 9) + EmptyRows(16) + kStatus);
  EXPECT_EQ(p.Screen().Width(), 80);
  EXPECT_EQ(p.program.Attr(1, 1), (Attribute{15, false, 0}));
  EXPECT_EQ(p.program.Attr(25, 2), (Attribute{14, false, 0}));
  EXPECT_FALSE(p.Screen().CursorShown());
  EXPECT_EQ(p.Docs().TopRecord, 1);
  EXPECT_EQ(p.program.machine.printer.Width(), 90);
}

// A mark on row 24 is shown there on entry and after Ctrl-PgUp.
TEST(Pager, MarkOnRow24ShownOnEntryAndAfterCtrlPgUp) {
  for (const bool viaCtrlPgUp : {false, true}) {
    PagerProgram p(NumberedLines(60, {{25, LineMark::PageStart}}));
    if (viaCtrlPgUp) p.Script().Extended(keys::kPageDown).Extended(keys::kCtrlPageUp);
    EXPECT_FALSE(p.Run());
    EXPECT_SCREEN_ROWS(p.Screen(), 20, 25, Records(21, 25) + kStatus);
    EXPECT_EQ(p.program.Row(1).substr(0, 9), "record 2 ");
  }
}

// After PgDn a mark on row 6 leaves rows 6 to 24 empty; the next PgDn shows
// the marked record on row 1.
TEST(Pager, PgDnStopsAtAMarkAndTheNextPgDnStartsThere) {
  PagerProgram p(NumberedLines(80, {{31, LineMark::PageStart}}));
  p.Script().Extended(keys::kPageDown);
  EXPECT_FALSE(p.Run());
  EXPECT_SCREEN(p.Screen(), Records(26, 30) + EmptyRows(19) + kStatus);

  PagerProgram q(NumberedLines(80, {{31, LineMark::PageStart}}));
  q.Script().Extended(keys::kPageDown).Extended(keys::kPageDown);
  EXPECT_FALSE(q.Run());
  EXPECT_EQ(q.program.Row(1).substr(0, 10), "record 31 ");
  EXPECT_EQ(q.program.Row(24).substr(0, 10), "record 54 ");
  EXPECT_EQ(q.Docs().TopRecord, 30);
}

// After PgDn a mark on row 24 leaves that row empty; the next PgDn starts
// the page there.
TEST(Pager, PgDnLeavesAMarkOnRow24ForTheNextPage) {
  PagerProgram p(NumberedLines(80, {{49, LineMark::PageStart}}));
  p.Script().Extended(keys::kPageDown);
  EXPECT_FALSE(p.Run());
  EXPECT_SCREEN_ROWS(p.Screen(), 22, 25, R"(
record 47
record 48

 Active:   CR    PgDn   Ctrl-PgDn    PgUp   Ctrl-PgUp    Alt-P=Print    ESC=End)");
  EXPECT_EQ(p.program.Row(1).substr(0, 10), "record 26 ");

  PagerProgram q(NumberedLines(80, {{49, LineMark::PageStart}}));
  q.Script().Extended(keys::kPageDown).Extended(keys::kPageDown);
  EXPECT_FALSE(q.Run());
  EXPECT_EQ(q.program.Row(1).substr(0, 10), "record 49 ");
}

// PgUp when the record on row 24 starts a page: the 23 records before it
// stay in view (the end of the previous page), row 24 stays empty, and PgDn
// then shows the marked page from its start.
TEST(Pager, PgUpOntoAMarkOnRow24ShowsThePageBeforeIt) {
  PagerProgram p(NumberedLines(80, {{49, LineMark::PageStart}}));
  // To the page at the mark, one line on (the mark scrolls off), then back.
  p.Script().Extended(keys::kPageDown).Extended(keys::kPageDown).Keys("\r").Extended(keys::kPageUp);
  EXPECT_FALSE(p.Run());
  EXPECT_SCREEN(p.Screen(), Records(26, 48) + EmptyRows(1) + kStatus);

  PagerProgram q(NumberedLines(80, {{49, LineMark::PageStart}}));
  q.Script()
      .Extended(keys::kPageDown)
      .Extended(keys::kPageDown)
      .Keys("\r")
      .Extended(keys::kPageUp)
      .Extended(keys::kPageDown);
  EXPECT_FALSE(q.Run());
  EXPECT_EQ(q.program.Row(1).substr(0, 10), "record 49 ");
}

// PgUp from a page that starts at a mark: the previous page from its own
// mark when it is short, its last 24 records when it is long.
TEST(Pager, PgUpSnapsToThePreviousPageStart) {
  PagerProgram p(NumberedLines(90, {{30, LineMark::PageStart}, {40, LineMark::PageStart}}));
  p.Script().Extended(keys::kPageDown).Extended(keys::kPageDown).Extended(keys::kPageDown);
  p.Script().Then([&p] { EXPECT_EQ(p.program.Row(1).substr(0, 10), "record 40 "); });
  p.Script().Extended(keys::kPageUp);
  EXPECT_FALSE(p.Run());
  EXPECT_SCREEN(p.Screen(), Records(30, 39) + EmptyRows(14) + kStatus);

  PagerProgram q(NumberedLines(90, {{70, LineMark::PageStart}}));
  q.Script().Extended(keys::kCtrlPageDown);  // the last page: from the mark at record 70
  q.Script().Then([&q] { EXPECT_EQ(q.program.Row(1).substr(0, 10), "record 70 "); });
  q.Script().Extended(keys::kPageUp);
  EXPECT_FALSE(q.Run());
  EXPECT_EQ(q.program.Row(1).substr(0, 10), "record 46 ");
  EXPECT_EQ(q.program.Row(24).substr(0, 10), "record 69 ");
}

// On 24 rows a page is 23 rows of text above the status row: PgDn moves on
// by 23, a mark ends the page before it and starts the next, Enter scrolls
// the text by one and shows the next record on row 23, End shows the last
// 23 records.
TEST(Pager, OnTwentyFourRowsAPageHoldsTwentyThreeLines) {
  PagerProgram p(NumberedLines(70, {{40, LineMark::PageStart}}));
  p.program.platform.SetScreenRows(24);
  std::vector<std::string> screens;
  const auto capture = [&] { screens.push_back(testing::ScreenAsText(p.Screen())); };
  p.Script().Then(capture).Extended(keys::kPageDown).Then(capture).Extended(keys::kPageDown).Then(capture);
  p.Script().Keys("\r").Then(capture).Extended(keys::kEnd).Then(capture);
  EXPECT_FALSE(p.Run());
  ASSERT_EQ(screens.size(), 5u);
  EXPECT_EQ(screens[0], R"(record 2
record 3
record 4
record 5
record 6
record 7
record 8
record 9
record 10
record 11
record 12
record 13
record 14
record 15
record 16
record 17
record 18
record 19
record 20
record 21
record 22
record 23
record 24
 Active:   CR    PgDn   Ctrl-PgDn    PgUp   Ctrl-PgUp    Alt-P=Print    ESC=End)");
  EXPECT_EQ(screens[1], Records(25, 39) + EmptyRows(8) + kStatus);
  EXPECT_EQ(screens[2], Records(40, 62) + kStatus);
  EXPECT_EQ(screens[3], Records(41, 63) + kStatus);
  EXPECT_EQ(screens[4], Records(48, 70) + kStatus);
  EXPECT_EQ(p.program.Attr(24, 2), (Attribute{14, false, 0}));
}

// On 23 rows, 22 rows of text: a mark on row 22 is left for the next PgDn.
TEST(Pager, OnTwentyThreeRowsAMarkOnTheLastRowOfTextStartsTheNextPage) {
  PagerProgram p(NumberedLines(80, {{45, LineMark::PageStart}}));
  p.program.platform.SetScreenRows(23);
  std::vector<std::string> screens;
  const auto capture = [&] { screens.push_back(testing::ScreenAsText(p.Screen())); };
  p.Script().Extended(keys::kPageDown).Then(capture).Extended(keys::kPageDown).Then(capture);
  EXPECT_FALSE(p.Run());
  ASSERT_EQ(screens.size(), 2u);
  EXPECT_EQ(screens[0], Records(24, 44) + EmptyRows(1) + kStatus);
  EXPECT_EQ(screens[1], Records(45, 66) + kStatus);
}

// At the top PgUp, Ctrl-PgUp and Home change nothing: no redraw.
TEST(Pager, PgUpAndCtrlPgUpAtTheTopDoNothing) {
  PagerProgram p(NumberedLines(60));
  MarkScreen(p, 12, 40);
  p.Script().Extended(keys::kPageUp).Extended(keys::kCtrlPageUp).Extended(keys::kHome);
  EXPECT_FALSE(p.Run());
  EXPECT_EQ(p.program.Text(12, 40, 1), "#");
  EXPECT_EQ(p.Docs().TopRecord, 1);
  EXPECT_EQ(p.program.Row(1).substr(0, 9), "record 2 ");
}

// Ctrl-PgDn with no mark near the end shows the last 24 records; again it
// does nothing. End acts as Ctrl-PgDn, Home as Ctrl-PgUp.
TEST(Pager, CtrlPgDnGoesToTheEnd) {
  for (const int key : {keys::kCtrlPageDown, keys::kEnd}) {
    PagerProgram p(NumberedLines(60));
    p.Script().Extended(key);
    MarkScreen(p, 12, 40);
    p.Script().Extended(key);
    EXPECT_FALSE(p.Run());
    EXPECT_EQ(p.Docs().TopRecord, 36);
    EXPECT_EQ(p.program.Row(1).substr(0, 10), "record 37 ");
    EXPECT_EQ(p.program.Row(24).substr(0, 10), "record 60 ");
    EXPECT_EQ(p.program.Text(12, 40, 1), "#");
  }
  PagerProgram home(NumberedLines(60));
  home.Script().Extended(keys::kEnd).Extended(keys::kHome);
  EXPECT_FALSE(home.Run());
  EXPECT_EQ(home.Docs().TopRecord, 1);
  EXPECT_EQ(home.program.Row(1).substr(0, 9), "record 2 ");
}

// Ctrl-PgDn starts the last page at the first mark among the last 23
// records; a mark on the last record itself is shown on row 24.
TEST(Pager, CtrlPgDnAlignsToTheLastPageStart) {
  PagerProgram p(NumberedLines(60, {{45, LineMark::PageStart}, {50, LineMark::PageStart}}));
  p.Script().Extended(keys::kCtrlPageDown);
  EXPECT_FALSE(p.Run());
  EXPECT_SCREEN(p.Screen(), Records(45, 49) + EmptyRows(19) + kStatus);

  PagerProgram q(NumberedLines(60, {{60, LineMark::PageStart}}));
  q.Script().Extended(keys::kCtrlPageDown);
  EXPECT_FALSE(q.Run());
  EXPECT_EQ(q.program.Row(1).substr(0, 10), "record 37 ");
  EXPECT_EQ(q.program.Row(24).substr(0, 10), "record 60 ");
}

// PgDn is refused from TopRecord = LastTextRecord - 24 on; the last page it
// reaches shows the records past the text, and empty rows past the file.
TEST(Pager, PgDnStopsAtTheLastPage) {
  PagerProgram p(NumberedLines(50), ExtraRecords(51, 2));
  p.Script().Extended(keys::kPageDown).Extended(keys::kPageDown);  // TopRecord 25, then 49
  MarkScreen(p, 12, 40);
  p.Script().Extended(keys::kPageDown);  // 26 > 49 fails: refused
  EXPECT_FALSE(p.Run());
  EXPECT_EQ(p.Docs().TopRecord, 49);
  EXPECT_SCREEN(p.Screen(), R"(
record 50
extra 51
extra 52








                                       #












 Active:   CR    PgDn   Ctrl-PgDn    PgUp   Ctrl-PgUp    Alt-P=Print    ESC=End)");
}

// Enter scrolls one line: past the last text record it shows the records
// after it, and empty rows past the end of the file, while TopRecord stops
// at LastTextRecord; the status row stays without being redrawn.
TEST(Pager, EnterScrollsPastTheText) {
  PagerProgram p(NumberedLines(26), ExtraRecords(27, 2));
  p.Script().Keys("\r\r\r\r\r");
  EXPECT_FALSE(p.Run());
  EXPECT_SCREEN(p.Screen(), Records(7, 26) + "extra 27\nextra 28\n" + EmptyRows(2) + kStatus);
  EXPECT_EQ(p.Docs().TopRecord, 6);
  EXPECT_EQ(p.Docs().PagerKey, 0);

  PagerProgram q(NumberedLines(26));
  q.Script().Keys(std::string(30, '\r'));
  MarkScreen(q, 25, 1);
  q.Script().Keys("\r");
  EXPECT_FALSE(q.Run());
  EXPECT_EQ(q.Docs().TopRecord, 26);
  EXPECT_SCREEN_ROWS(q.Screen(), 1, 24, "");
  EXPECT_EQ(q.program.Row(25).substr(0, 10), "#Active:  ");
}

// After a page that ended before a mark, Enter shows the record after the
// mark on row 24: the marked record itself is not shown.
TEST(Pager, EnterAfterAPageEndedAtAMark) {
  PagerProgram p(NumberedLines(40, {{10, LineMark::PageStart}}));
  p.Script().Keys("\r");
  EXPECT_FALSE(p.Run());
  EXPECT_SCREEN(p.Screen(), Records(3, 9) + EmptyRows(16) + "record 11\n" + kStatus);
}

// A full 80-character line on row 24 shows all 80 characters and nothing
// above it moves, on the page and after Enter; one on a row above wraps to
// the next row by itself.
TEST(Pager, FullLines) {
  const std::string full = "Full line " + std::string(60, '=') + "0123456789";
  auto lines = NumberedLines(40);
  lines[25 - 2].text = full;
  lines[4 - 2].text = full;
  PagerProgram p(lines);
  EXPECT_FALSE(p.Run());
  EXPECT_SCREEN_ROWS(p.Screen(), 1, 5, R"(
record 2
record 3
Full line ============================================================0123456789
record 5
record 6)");
  EXPECT_SCREEN_ROWS(p.Screen(), 23, 25, R"(
record 24
Full line ============================================================0123456789
 Active:   CR    PgDn   Ctrl-PgDn    PgUp   Ctrl-PgUp    Alt-P=Print    ESC=End)");

  PagerProgram q(lines);
  q.Script().Keys("\r");
  EXPECT_FALSE(q.Run());
  EXPECT_SCREEN_ROWS(q.Screen(), 1, 3, R"(
record 3
Full line ============================================================0123456789
record 5)");
  EXPECT_SCREEN_ROWS(q.Screen(), 22, 25, R"(
record 24
Full line ============================================================0123456789
record 26
 Active:   CR    PgDn   Ctrl-PgDn    PgUp   Ctrl-PgUp    Alt-P=Print    ESC=End)");

  // Enter with the full line coming onto row 24.
  PagerProgram r(lines);
  r.Script().Extended(keys::kPageDown).Extended(keys::kCtrlPageUp);
  EXPECT_FALSE(r.Run());
  EXPECT_EQ(r.program.Row(24), full);
  EXPECT_EQ(r.program.Row(1).substr(0, 9), "record 2 ");
}

// A full line ends its row: the cursor is on the next row at once, so the
// blank record after it is a row of its own.
TEST(Pager, FullLineThenBlankLine) {
  auto lines = NumberedLines(40);
  lines[4 - 2].text = "Full line " + std::string(60, '=') + "0123456789";
  lines[5 - 2].text.clear();
  PagerProgram p(lines);
  EXPECT_FALSE(p.Run());
  EXPECT_SCREEN_ROWS(p.Screen(), 1, 6, R"(
record 2
record 3
Full line ============================================================0123456789

record 6
record 7)");
  EXPECT_EQ(p.program.Row(24).substr(0, 10), "record 25 ");
}

// Keys that are not the pager's: an ordinary one does nothing, an extended
// one redraws the status row only.
TEST(Pager, OtherKeys) {
  PagerProgram p(NumberedLines(60));
  MarkScreen(p, 12, 40);
  MarkScreen(p, 25, 1);
  p.Script().Keys("a 1\b\t").Extended(keys::kF1);
  EXPECT_FALSE(p.Run());
  EXPECT_EQ(p.program.Text(12, 40, 1), "#");
  EXPECT_EQ(p.program.Row(25).substr(0, 79), kStatus);
  EXPECT_EQ(p.Docs().PagerKey, keys::kF1);
  EXPECT_EQ(p.Docs().TopRecord, 1);
}

// Esc leaves with the printer's line width back at 80; the title sequence
// follows.
TEST(Pager, EscLeavesForTheTitle) {
  PagerProgram p(NumberedLines(60));
  p.Script().Extended(keys::kPageDown).Keys("\x1b");
  EXPECT_TRUE(p.Run());
  EXPECT_EQ(p.program.machine.printer.Width(), 80);

  testing::TempDir dir;
  testing::WriteBytes(dir.path() / "Lexipond.URN", DocumentationFileBytes(NumberedLines(30)));
  testing::HeadlessProgram whole(DataFiles({dir.path()}));
  whole.platform.Keys("2").Advance(0).Keys("x").Advance(0).Keys("y").Keys("\x1b");
  EXPECT_THROW(RunProgram(whole.program), ScriptExhausted);
  EXPECT_EQ(whole.Screen().Width(), 40);
  EXPECT_EQ(whole.Row(2).substr(10, 19), "Welcome to Lexipond");
}

// A manual shorter than a screen: nothing asks for a record below 1, and
// Ctrl-PgDn goes to the first page.
TEST(Pager, ShortManual) {
  PagerProgram p(NumberedLines(10));
  p.Script().Keys("\r\r\r").Extended(keys::kCtrlPageDown);
  EXPECT_FALSE(p.Run());
  EXPECT_EQ(p.Docs().TopRecord, 1);
  EXPECT_SCREEN(p.Screen(), Records(2, 10) + EmptyRows(15) + kStatus);

  PagerProgram q(NumberedLines(10, {{6, LineMark::PageStart}}));
  q.Script()
      .Keys("\r")
      .Extended(keys::kCtrlPageDown)
      .Extended(keys::kPageDown)
      .Extended(keys::kPageUp)
      .Extended(keys::kCtrlPageUp);
  EXPECT_FALSE(q.Run());
  EXPECT_EQ(q.Docs().TopRecord, 1);
  EXPECT_SCREEN_ROWS(q.Screen(), 1, 5, R"(
record 2
record 3
record 4
record 5
)");
}

// A missing documentation file is not created: the message names it and
// the folders it was looked for in, and a key goes back to the title.
TEST(PagerTrouble, MissingFile) {
  testing::TempDir dir;
  const auto first = dir.path() / "first";
  const auto second = dir.path() / "second";
  std::filesystem::create_directories(first);
  testing::HeadlessProgram p(DataFiles({first, second}));
  p.platform.Keys("2");
  EXPECT_THROW(RunProgram(p.program), ScriptExhausted);
  std::string expected = R"(

The manual cannot be shown: its file Lexipond.URN was not found.

It was looked for in these folders, in this order:
  DIR/first
  DIR/second

The file comes with the game, beside its word files: install the game again,
or start it from a folder that holds Lexipond.URN.















Strike any key to continue)";
  for (size_t at; (at = expected.find("DIR")) != std::string::npos;)
    expected.replace(at, 3, dir.path().string());
  EXPECT_SCREEN(p.Screen(), expected);
  EXPECT_FALSE(std::filesystem::exists(first / "Lexipond.URN"));
  EXPECT_FALSE(std::filesystem::exists(second / "Lexipond.URN"));

  p.platform.Advance(0).Keys("x");
  EXPECT_THROW(RunProgram(p.program), ScriptExhausted);  // started again: the title's menu
  EXPECT_EQ(p.Row(15).substr(11, 17), "1 - Play Lexipond");
}

TEST(PagerTrouble, DamagedCountRecord) {
  struct Case {
    std::string countRecord;
    std::string why;
  };
  const std::string lines = DocumentationFileBytes(NumberedLines(30)).substr(80);
  const std::vector<Case> cases = {
      {"many lines", "Its first record does not begin with the number of its last line.\n"},
      {"0", "Its first record does not begin with the number of its last line.\n"},
      {"40000", "Its first record does not begin with the number of its last line.\n"},
      {"  31",
       "Its first record gives 31 as the number of its last line, but the file\n"
       "holds only 30 records.\n"},
  };
  for (const Case& c : cases) {
    std::string count = c.countRecord + "\x04";
    count.resize(80, ' ');
    PagerProgram p(count + lines);
    EXPECT_TRUE(p.Run());  // the first key after the message leaves
    std::string expected = "\n\nThe manual cannot be shown: its file is damaged.\n\n  " +
                           (p.dir.path() / "Lexipond.URN").string() + "\n\n" + c.why +
                           "\nThe file comes with the game: install the game again to mend it.\n";
    EXPECT_SCREEN_ROWS(p.Screen(), 1, 12, expected) << c.countRecord;
    EXPECT_EQ(p.program.machine.printer.Width(), 80);
  }
}

// A manual that is there but cannot be opened (no right to read it) is told
// with its path, and a key goes back to the title; the program goes on.
TEST(PagerTrouble, FileThatCannotBeOpened) {
  testing::TempDir dir;
  testing::WriteBytes(dir.path() / "Lexipond.URN", DocumentationFileBytes(NumberedLines(30)));
  testing::HeadlessProgram p(DataFiles({dir.path()}));
  // No file can be opened from the menu key to the message's wait; the
  // sanitizers' run-time opens files of its own around the exception that
  // ends the script, so the limit is lifted at that wait.
  std::optional<testing::NoFileOpens> noFileOpens;
  p.platform.Then([&] { noFileOpens.emplace(); }).Keys("2").Then([&] { noFileOpens.reset(); });
  EXPECT_THROW(RunProgram(p.program), ScriptExhausted);
  std::string expected = R"(

The manual cannot be shown: its file cannot be read.

  DIR/Lexipond.URN

Check that you may read it, or start the game from a folder that holds a copy
you may read.

















Strike any key to continue)";
  expected.replace(expected.find("DIR"), 3, dir.path().string());
  EXPECT_SCREEN(p.Screen(), expected);

  p.platform.Advance(0).Keys("x");
  EXPECT_THROW(RunProgram(p.program), ScriptExhausted);  // started again: the title's menu
  EXPECT_EQ(p.Row(15).substr(11, 17), "1 - Play Lexipond");
}

// A damaged copy in the first folder searched (where the game was started)
// hides the one the game came with: the message says to remove it.
TEST(PagerTrouble, DamagedCopyReadFirst) {
  testing::TempDir dir;
  const auto first = dir.path() / "first";
  const auto second = dir.path() / "second";
  std::filesystem::create_directories(first);
  std::filesystem::create_directories(second);
  testing::WriteBytes(first / "Lexipond.URN", "hello world");
  testing::WriteBytes(second / "Lexipond.URN", DocumentationFileBytes(NumberedLines(30)));
  testing::HeadlessProgram p(DataFiles({first, second}));
  p.platform.Keys("2");
  EXPECT_THROW(RunProgram(p.program), ScriptExhausted);
  std::string expected = R"(

The manual cannot be shown: its file is damaged.

  DIR/first/Lexipond.URN

Its first record does not begin with the number of its last line.

This copy is read before the one that comes with the game: remove it, or put
a sound copy in its place.















Strike any key to continue)";
  expected.replace(expected.find("DIR"), 3, dir.path().string());
  EXPECT_SCREEN(p.Screen(), expected);
}

// The count record is read as a number and rounded.
TEST(DocumentationFile, CountRecordNumber) {
  const std::vector<std::pair<std::string, std::optional<int>>> cases = {
      {"173\x04   ", 173}, {"  25 lines", 25},   {"30.5", 31},        {"30.49", 30},
      {"+7", 7},           {"-2.5", -3},         {"32767", 32767},    {"32768", std::nullopt},
      {"", std::nullopt},  {" x", std::nullopt}, {".", std::nullopt}, {"3e1", 30},
  };
  for (const auto& [text, number] : cases) EXPECT_EQ(CountRecordNumber(text), number) << text;
}

}  // namespace
}  // namespace lexipond
