// The rules of the print statement, on the screen and on the printer.
#include <gtest/gtest.h>

#include "machine/print_writer.h"
#include "support/headless_program.h"
#include "support/screen_text.h"

namespace lexipond {
namespace {

using testing::HeadlessProgram;

// Checks how a list of print items (text, numbers, column moves, zones, runs of spaces) turns into
// screen cells or printer bytes. The column carries over from one statement to the next unless a
// line end is asked for, so the order of the Print calls in a test matters. Screen tests read back
// cells, attributes and the cursor; printer tests compare the whole byte stream, once against a
// plain character-by-character sink that is fed the same statements. Failures go to an installed
// handler and, where none is installed, surface as ProgramEnded.
struct NumberCase {
  Number number;
  const char* form;
};

// The leading place holds a minus or a space, the zero before a decimal point is dropped, and a
// third is cut to seven digits. NumberText is the same form without the trailing space.
TEST(NumberForm, SignOrSpaceDigitsAndOneTrailingSpace) {
  const NumberCase cases[] = {
      {Number(12), " 12 "},        {Number(-3), "-3 "},
      {Number(0), " 0 "},          {Number(32767), " 32767 "},
      {Number(-32768), "-32768 "}, {Number(12.5), " 12.5 "},
      {Number(0.5), " .5 "},       {Number(-0.25), "-.25 "},
      {Number(2.0), " 2 "},        {Number(1.0 / 3.0), " .3333333 "},
  };
  for (const auto& c : cases) EXPECT_EQ(NumberForm(c.number), c.form) << c.form;
  EXPECT_EQ(NumberText(Number(7)), " 7");
  EXPECT_EQ(NumberText(Number(-12)), "-12");
}

TEST(ScreenPrint, NumberFollowedByTextHasItsOwnSpaces) {
  HeadlessProgram p;
  p.machine.console.Print({"I found", Number(12), "words"}, LineEnd);
  // No line end here, so the cursor stays just behind the eight characters, in column 9.
  p.machine.console.Print({Number(5), "words"});
  EXPECT_EQ(p.Text(1, 1, 16), "I found 12 words");
  EXPECT_EQ(p.Text(2, 1, 8), " 5 words");
  EXPECT_EQ(p.machine.console.CursorRow(), 2);
  EXPECT_EQ(p.machine.console.CursorColumn(), 9);
}

TEST(ScreenPrint, ItemLongerThanTheRestOfTheLineStartsANewLine) {
  HeadlessProgram p;
  auto& con = p.machine.console;
  con.SetWidth(40);
  con.Locate(3, 20);
  // From column 20 of 40 there are 21 columns left, too few for 30 characters, so the item moves
  // whole to row 4 and leaves the rest of row 3 blank.
  con.Print({std::string(30, 'x')});
  EXPECT_EQ(p.Text(3, 20, 21), std::string(21, ' '));
  EXPECT_EQ(p.Text(4, 1, 31), std::string(30, 'x') + " ");
  // An item that just fits stays on the line.
  con.Locate(6, 31);
  con.Print({"0123456789"});
  EXPECT_EQ(p.Text(6, 31, 10), "0123456789");
}

TEST(ScreenPrint, FallingColumnMovesBreakTheLineEachTime) {
  HeadlessProgram p;
  auto& con = p.machine.console;
  con.Locate(1, 1);
  con.Print({std::string(33, 'a')});
  // The cursor is in column 34, so going to 14 needs a new line, and so does each smaller column
  // after it: row 2 column 14, row 3 column 13, row 4 column 12.
  con.Print({Column(14), Column(13), Column(12)});
  EXPECT_EQ(con.CursorRow(), 4);
  EXPECT_EQ(con.CursorColumn(), 12);
  con.Print({Column(5), "x", Column(9), "y"});
  EXPECT_EQ(p.Text(5, 1, 10), "    x   y ");
}

TEST(ScreenPrint, ZonesAreFourteenColumnsWide) {
  HeadlessProgram p;
  auto& con = p.machine.console;
  // Zones start at columns 1, 15, 29, 43 and 57. The 14 c's end in column 42, which leaves the
  // cursor already on the zone start 43, and the next Zone moves on from there to 57.
  con.Print({"a", Zone{}, "b", Zone{}, std::string(14, 'c'), Zone{}, "d"});
  EXPECT_EQ(p.Text(1, 1, 1), "a");
  EXPECT_EQ(p.Text(1, 15, 1), "b");
  EXPECT_EQ(p.Text(1, 29, 14), std::string(14, 'c'));
  EXPECT_EQ(p.Text(1, 43, 14), std::string(14, ' '));  // a full zone pushes on to the next
  EXPECT_EQ(p.Text(1, 57, 1), "d");
  con.Locate(2, 75);
  // The next zone would start at column 85, past the 80 columns, so the move goes to column 1 of
  // the next row.
  con.Print({Zone{}, "e"});
  EXPECT_EQ(p.Text(3, 1, 1), "e");
}

TEST(ScreenPrint, TextWrapsPastTheLastColumn) {
  HeadlessProgram p;
  auto& con = p.machine.console;
  con.SetWidth(40);
  con.Locate(1, 35);
  // Three spaces and abc fill columns 35 to 40 exactly, so the cursor is already on row 2 when the
  // five spaces of the next statement come.
  con.Print({Spaces(3), "abc"});
  con.Print({Spaces(5)});
  EXPECT_EQ(p.Text(1, 38, 3), "abc");
  EXPECT_EQ(p.Text(2, 1, 5), "     ");
  EXPECT_EQ(con.CursorRow(), 2);
  EXPECT_EQ(con.CursorColumn(), 6);
}

// One width and starting row, with the rows expected afterwards. The window runs from row 1 to the
// marker on row 18 when nothing scrolls, and from row 11 down when the marker has moved up.
struct FullRowCase {
  int width;
  int row;    // the row the full row is written on
  int first;  // the rows shown
  int last;
  const char* screen;
};

// Each full row is followed by one of a line end, a zone, a column move and
// more text. A full row wraps at once, so a line end after it leaves an
// empty row; a wrap on row 24 or 25 scrolls rows 1-24 and row 25 stays.
TEST(ScreenPrint, AFullRowWrapsAtOnce) {
  const FullRowCase cases[] = {
      {40, 1, 1, 18, R"(
aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa

bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb
              z
cccccccccccccccccccccccccccccccccccccccc
    y
dddddddddddddddddddddddddddddddddddddddd
end









mid)"},
      {40, 24, 11, 25, R"(
mid





aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa

bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb
              z
cccccccccccccccccccccccccccccccccccccccc
    y
dddddddddddddddddddddddddddddddddddddddd
end
status)"},
      {40, 25, 11, 25, R"(
mid







bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb
              z
cccccccccccccccccccccccccccccccccccccccc
    y
dddddddddddddddddddddddddddddddddddddddd
end
aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa)"},
      {80, 1, 1, 18, R"(
aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa

bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb
              z
cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc
    y
dddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddd
end









mid)"},
      {80, 24, 11, 25, R"(
mid





aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa

bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb
              z
cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc
    y
dddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddd
end
status)"},
      {80, 25, 11, 25, R"(
mid







bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb
              z
cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc
    y
dddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddd
end
aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "width " << c.width << ", row " << c.row);
    HeadlessProgram p;
    auto& con = p.machine.console;
    con.SetWidth(c.width);
    // The marker shows how far the screen scrolled: starting on row 24 or 25, four wraps and three
    // line ends scroll seven times, which takes it from row 18 to 11. The status text shows that
    // row 25 stays, except where the a's are written over it.
    con.Locate(18, 1);
    con.Print({"mid"});
    con.Locate(25, 1);
    con.Print({"status"});
    con.Locate(c.row, 1);
    const auto full = [&](char ch) { return std::string(static_cast<size_t>(c.width), ch); };
    con.Print({full('a')}, LineEnd);
    // The wrap has already put the cursor in column 1, so the zone leads to column 15 of the new
    // row and adds no further line. Column(5) below works the same way.
    con.Print({full('b'), Zone{}, "z"}, LineEnd);
    con.Print({full('c'), Column(5), "y"}, LineEnd);
    con.Print({full('d'), "end"});
    EXPECT_SCREEN_ROWS(p.Screen(), c.first, c.last, c.screen);
  }
}

TEST(ScreenPrint, LineBreaksOnRows24And25ScrollRows1To24Only) {
  HeadlessProgram p;
  auto& con = p.machine.console;
  p.LabelRows();
  con.Locate(25, 1);
  // The line end scrolls row 1 away and leaves the cursor on row 24, not 25, so the next statement
  // prints above the status row.
  con.Print({"status"}, LineEnd);
  EXPECT_EQ(p.Text(25, 1, 6), "status");
  EXPECT_EQ(p.Text(1, 1, 4), "row2");
  EXPECT_EQ(p.Text(23, 1, 5), "row24");
  EXPECT_EQ(p.Text(24, 1, 5), "     ");
  EXPECT_EQ(con.CursorRow(), 24);
  EXPECT_EQ(con.CursorColumn(), 1);
  con.Print({"last"}, LineEnd);
  EXPECT_EQ(p.Text(23, 1, 4), "last");
  EXPECT_EQ(p.Text(25, 1, 6), "status");
}

// A screen of 23 rows, once cleared: row 23 is the status row that never
// scrolls, rows 1-22 scroll, and a row below 23 is off the screen.
TEST(ScreenPrint, OnTwentyThreeRowsTheLastRowIsTheOneThatNeverScrolls) {
  HeadlessProgram p;
  auto& con = p.machine.console;
  p.platform.SetScreenRows(23);
  EXPECT_EQ(con.StatusRow(), 25);  // until the screen is cleared
  con.Clear();
  EXPECT_EQ(con.StatusRow(), 23);
  for (int row = 1; row <= 22; ++row) {
    con.Locate(row, 1);
    con.Print({"row" + std::to_string(row)});
  }
  con.Locate(23, 1);
  // A line end on the status row moves rows 1 to 22 up by one, so the label row22 lands on row 21
  // and the cursor on the emptied row 22.
  con.Print({"status"}, LineEnd);
  EXPECT_SCREEN_ROWS(p.Screen(), 20, 23, R"(
row21
row22

status)");
  EXPECT_EQ(p.Text(1, 1, 4), "row2");
  EXPECT_EQ(con.CursorRow(), 22);
  EXPECT_EQ(p.Screen().Rows().size(), 23u);
  EXPECT_THROW(con.Locate(24, 1), ProgramEnded);
}

TEST(ScreenPrint, ControlCodesBeepAndClear) {
  HeadlessProgram p;
  auto& con = p.machine.console;
  con.Print({"before"});
  // The bell sounds without touching the text already shown.
  con.Print({"\a"});
  EXPECT_EQ(p.platform.Beeps(), 1);
  EXPECT_EQ(p.Text(1, 1, 6), "before");
  // The form feed clears the screen and goes to the top left. The sixth cell read back is blank,
  // so nothing of "before" is left.
  con.Print(
      {"\f"
       "after"});
  EXPECT_EQ(p.Text(1, 1, 6), "after ");
}

TEST(ScreenColours, ForegroundAboveFifteenBlinksAndHighBackgroundBitsGoToTheBorder) {
  HeadlessProgram p;
  auto& con = p.machine.console;
  // Foreground 30 is colour 14 with blinking. Background 9 keeps its low three bits, giving 1, and
  // its bit of 8 shows up in the border.
  con.SetColours(16 + 14, 9, std::nullopt);
  con.Print({"x"});
  EXPECT_EQ(p.Attr(1, 1), (Attribute{14, true, 1}));
  EXPECT_EQ(p.Screen().Border() & 8, 8);
  // An empty argument keeps the colour set before; the border is given in full this time and
  // becomes exactly 13.
  con.SetColours(std::nullopt, std::nullopt, 13);
  con.Print({"y"});
  EXPECT_EQ(p.Attr(1, 2), (Attribute{14, true, 1}));
  EXPECT_EQ(p.Screen().Border(), 13);
}

TEST(ScreenPosition, OffTheScreenIsIllegalFunctionCall) {
  HeadlessProgram p;
  auto& con = p.machine.console;
  con.SetWidth(40);
  for (auto [row, column] : {std::pair{0, 1}, {26, 1}, {1, 0}, {1, 41}}) {
    EXPECT_THROW(con.Locate(row, column), ProgramEnded) << row << "," << column;
  }
  int taken = 0;
  // Returning true lets the program go on after the failure, so the refused Locate returns and
  // must leave the cursor where it was, at row 3, column 5.
  p.machine.failures.Install([&](Failure f) {
    taken += f == Failure::IllegalFunctionCall;
    return true;
  });
  con.Locate(3, 5);
  con.Locate(1, 41);
  EXPECT_EQ(taken, 1);
  EXPECT_EQ(con.CursorRow(), 3);
  EXPECT_EQ(con.CursorColumn(), 5);
}

TEST(PrinterPrint, UsesThePrintersOwnLineWidth) {
  HeadlessProgram p;
  auto& printer = p.machine.printer;
  printer.SetWidth(10);
  // After abcdef only four columns are left, so ghijkl starts a new line; it is not split.
  printer.Print({"abcdef", "ghijkl"}, LineEnd);
  printer.Print({"I found", Number(3)}, LineEnd);
  printer.Print({Column(4), "x"}, LineEnd);
  printer.FormFeed();
  // "I found 3 " fills the line: it wraps at once, and the line end after it
  // gives an empty line.
  EXPECT_EQ(p.platform.PrinterOutput(), "abcdef\nghijkl\nI found 3 \n\n   x\n\f");
}

TEST(PrinterPrint, AFullLineWrapsAtOnceAtThePrintersWidth) {
  HeadlessProgram p;
  auto& printer = p.machine.printer;
  printer.SetWidth(20);
  printer.Print({"aaaaaaaaaaaaaaaaaaaa"}, LineEnd);
  // As on the screen, the full line has already wrapped: the zone gives 14 spaces before the z,
  // with no empty line between.
  printer.Print({"bbbbbbbbbbbbbbbbbbbb", Zone{}, "z"}, LineEnd);
  printer.Print({"cccccccccccccccccccc", Column(5), "y"}, LineEnd);
  printer.Print({"dddddddddddddddddddd", "end"}, LineEnd);
  EXPECT_EQ(p.platform.PrinterOutput(),
            "aaaaaaaaaaaaaaaaaaaa\n"
            "\n"
            "bbbbbbbbbbbbbbbbbbbb\n"
            "              z\n"
            "cccccccccccccccccccc\n"
            "    y\n"
            "dddddddddddddddddddd\n"
            "end\n");
}

// The printer's rule, one character at a time: a form feed starts the next
// sheet at column 1, the last column wraps at once.
class CharacterPrinter : public LineSink {
 public:
  explicit CharacterPrinter(int width) : width_(width) {}
  int Column() const override { return column_; }
  int Width() const override { return width_; }
  // The character is stored before the wrap, so a full line keeps its last character in front of
  // the newline. At width 7 the seventh character moves the column from 7 to 8, which is past the
  // width and breaks the line at once.
  void Put(std::uint8_t ch) override {
    bytes += static_cast<char>(ch);
    if (ch == '\f') {
      column_ = 1;
    } else if (++column_ > width_) {
      LineBreak();
    }
  }
  void LineBreak() override {
    bytes += '\n';
    column_ = 1;
  }
  std::string bytes;

 private:
  int width_;
  // The column the next character will take; it stays between 1 and the width between calls.
  int column_ = 1;
};

// The printer takes words and runs of spaces whole; whatever their length,
// wherever a form feed stands in them and wherever they meet the last
// column, the bytes are those of printing them character by character.
TEST(PrinterPrint, RunsOfEveryLengthGiveTheBytesOfPrintingThemCharacterByCharacter) {
  for (const int width : {7, 16, 17, 80}) {
    HeadlessProgram p;
    p.machine.printer.SetWidth(width);
    CharacterPrinter expected(width);
    // Both sinks get the same statements and are not reset within a width, so a column that goes
    // wrong in one statement also shifts what follows.
    const auto print = [&](const std::vector<PrintItem>& items, Ending ending) {
      p.machine.printer.Print(items, ending);
      WriteStatement(expected, items, ending);
    };
    // Lengths from 0 to 40 cover empty runs, runs that fit and, at the three smaller widths, runs
    // longer than a line.
    for (std::size_t length = 0; length <= 40; ++length) {
      std::string word;
      for (std::size_t i = 0; i < length; ++i) word += static_cast<char>('a' + i % 26);
      print({word, Spaces(static_cast<int>(length)), word}, Stay);
      // A line end at every third length only, so the other statements start from whatever column
      // the last one left.
      print({Column(static_cast<int>(length)), word, Zone{}}, length % 3 == 0 ? LineEnd : Stay);
      // Puts a form feed in place of each character in turn, first and last included, so the
      // column restarts in the middle of a word.
      for (std::size_t at = 0; at < length; ++at) {
        std::string fed = word;
        fed[at] = '\f';
        print({fed, Spaces(3)}, Stay);
      }
    }
    // 200 spaces run over more than one line even at width 80.
    print({Number(-12), Number(3.5), Spaces(200)}, LineEnd);
    EXPECT_EQ(p.platform.PrinterOutput(), expected.bytes) << width;
  }
}

TEST(PrinterPrint, AFailedStatementSendsNothingAndReportsItsFailure) {
  struct Case {
    PrinterStatus status;
    Failure failure;
  };
  for (auto c : {Case{PrinterStatus::Timeout, Failure::DeviceTimeout},
                 Case{PrinterStatus::OutOfPaper, Failure::OutOfPaper},
                 Case{PrinterStatus::Fault, Failure::DeviceFault}}) {
    HeadlessProgram p;
    p.platform.SetPrinter(c.status);
    std::vector<Failure> reported;
    p.machine.failures.Install([&](Failure f) {
      reported.push_back(f);
      return true;
    });
    // The statement holds both text and a line end, yet the handler must hear of one failure only.
    p.machine.printer.Print({"lost"}, LineEnd);
    EXPECT_EQ(p.platform.PrinterOutput(), "");
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0], c.failure);
    p.machine.failures.Uninstall();
    // Without a handler the same failure throws, even for a statement that holds nothing but its
    // line end.
    EXPECT_THROW(p.machine.printer.Print({}, LineEnd), ProgramEnded);
  }
}

}  // namespace
}  // namespace lexipond
