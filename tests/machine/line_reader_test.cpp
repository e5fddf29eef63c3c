// The line reader: integers with "?Redo from start", strings, editing, and
// answers kept to the room their row has.
#include <gtest/gtest.h>

#include "machine/keys.h"
#include "support/headless_program.h"
#include "support/screen_text.h"

namespace lexipond {
namespace {

using testing::HeadlessProgram;

// Scripts keystrokes into a headless program, then checks what the console's prompts return, what
// the screen shows and where the cursor rests. Keys are queued before the call that reads them,
// and a Then callback between two batches looks at the screen while the prompt still waits. Locate
// decides where a prompt starts and so how much room its answer has. InputInteger and InputString
// give a plain value; AskInteger and AskString can also give nothing when the style lets Esc
// leave.
TEST(LineReader, NotANumberAsksAgainWithTheSamePrompt) {
  HeadlessProgram p;
  p.platform.Keys("abc\r").Keys("40000\r").Keys("7.4\r");
  const int value = p.machine.console.InputInteger("What word length do you want");
  EXPECT_EQ(value, 7);
  EXPECT_SCREEN(p.Screen(), R"(
What word length do you want? abc
?Redo from start
What word length do you want? 40000
?Redo from start
What word length do you want? 7.4)");
  EXPECT_EQ(p.machine.console.CursorRow(), 6);
  EXPECT_TRUE(p.platform.ScriptDone());
}

TEST(LineReader, RedoIsPrintedAtTheCursorWhenThePromptKeepsItsLine) {
  HeadlessProgram p;
  auto& con = p.machine.console;
  con.Locate(3, 5);
  p.platform.Keys("x\r").Keys("5\r");
  // The notice's line end puts the second prompt at column 1 of row 4, not back at column 5.
  // Prompt and question mark take 20 columns, so the 5 stands in column 21 and the cursor in 22.
  EXPECT_EQ(con.InputInteger("Delete which entry", {true, false}), 5);
  EXPECT_SCREEN(p.Screen(), R"(


    Delete which entry? x?Redo from start
Delete which entry? 5)");
  EXPECT_EQ(con.CursorRow(), 4);
  EXPECT_EQ(con.CursorColumn(), 22);
}

TEST(LineReader, RedoInPlaceOnTheStatusRowScrollsNothing) {
  HeadlessProgram p;
  auto& con = p.machine.console;
  p.LabelRows();
  con.Locate(25, 1);
  con.Print({"F1 help"});
  con.Locate(25, 32);
  std::string shownAfterTheBadAnswer;
  int cursorColumnAtTheNotice = 0;
  // The refused 12a is wiped and the notice stands in its place; the 4 then clears the notice.
  p.platform.Keys("12a\r")
      .Then([&] {
        shownAfterTheBadAnswer = testing::ScreenAsText(p.Screen(), 23, 25);
        cursorColumnAtTheNotice = con.CursorColumn();
      })
      .Keys("4\r");
  EXPECT_EQ(
      con.InputInteger("Delete which entry", {.questionMark = true, .lineEnd = false, .redoInPlace = true}),
      4);
  EXPECT_EQ(shownAfterTheBadAnswer,
            "row23\n"
            "row24\n"
            "F1 help                        Delete which entry? ?Redo from start");
  EXPECT_EQ(cursorColumnAtTheNotice, 52);  // where the answer starts
  EXPECT_SCREEN_ROWS(p.Screen(), 1, 2, R"(
row1
row2)");
  EXPECT_SCREEN_ROWS(p.Screen(), 23, 25, R"(
row23
row24
F1 help                        Delete which entry? 4)");
  EXPECT_EQ(con.CursorRow(), 25);
  EXPECT_EQ(con.CursorColumn(), 53);
}

TEST(LineReader, AnAnswerStopsShortOfTheLastColumnAndBackspaceStillWorks) {
  HeadlessProgram p;
  auto& con = p.machine.console;
  con.Locate(24, 1);
  con.Print({"row24"});
  con.Locate(25, 70);
  // The answer has columns 74 to 79, so g and h are dropped; two Backspaces leave abcd, X and Y
  // fill the room and Z is dropped.
  p.platform.Keys("abcdefgh\b\bXYZ\r");
  EXPECT_EQ(con.InputString("Name", {false, false}), "abcdXY");
  EXPECT_SCREEN_ROWS(p.Screen(), 24, 25, R"(
row24
                                                                     NameabcdXY)");
  EXPECT_EQ(con.CursorRow(), 25);
  EXPECT_EQ(con.CursorColumn(), 80);
}

TEST(LineReader, BackspaceDeletesAndExtendedKeysAreIgnored) {
  HeadlessProgram p;
  // The left arrow adds nothing to the answer, and the two leading spaces stay on the screen but
  // not in the result.
  p.platform.Keys("  jo").Extended(keys::kLeft).Keys("x\bhn\r");
  const std::string name = p.machine.console.InputString("Name", {false, false});
  EXPECT_EQ(name, "john");
  EXPECT_SCREEN_ROWS(p.Screen(), 1, 2, R"(
Name  john
)");
  EXPECT_EQ(p.machine.console.CursorRow(), 1);
  EXPECT_EQ(p.machine.console.CursorColumn(), 11);
}

// toLastColumn lets the answer reach column 80 without a wrap; Backspace
// puts back what the cell showed before the answer (a mark at column 78).
TEST(LineReader, AnAnswerToTheLastColumnAndBackspaceRestoresWhatWasUnder) {
  HeadlessProgram p;
  auto& con = p.machine.console;
  const PromptStyle toTheEnd{
      .questionMark = false, .lineEnd = false, .escapeLeaves = true, .toLastColumn = true};
  con.Locate(25, 78);
  con.Print({"<"});
  con.Locate(25, 70);
  std::string full;
  // Columns 74 to 80 take a to g, and h, i and j are dropped; three Backspaces take back g, f and
  // e, which uncovers the mark.
  p.platform.Keys("abcdefghij").Then([&] { full = testing::RowAsText(p.Screen(), 25); }).Keys("\b\b\b\r");
  EXPECT_EQ(con.AskString("Name", toTheEnd), "abcd");
  EXPECT_EQ(full, "                                                                     Nameabcdefg");
  EXPECT_SCREEN_ROWS(p.Screen(), 24, 25, R"(

                                                                     Nameabcd<)");

  con.Locate(25, 70);
  p.platform.Keys("12\x1b");
  // Leaving by Esc restores nothing: 12 stays over the old ab, and cd is still there.
  EXPECT_EQ(con.AskString("Name", toTheEnd), std::nullopt);
  EXPECT_SCREEN_ROWS(p.Screen(), 25, 25, R"(
                                                                     Name12cd<)");
}

TEST(LineReader, EscGivesTheAnswerUpOnlyWhenTheStyleSaysSo) {
  HeadlessProgram p;
  auto& con = p.machine.console;
  // The literal is split because a hex escape takes in the hex digits that follow it, so the 2
  // would join \x1b. Without escapeLeaves the Esc is skipped, and 1 and 2 make 12.
  p.platform
      .Keys(
          "1\x1b"
          "2\r")
      .Keys("3\x1b");
  EXPECT_EQ(con.InputInteger("Length"), 12);
  EXPECT_EQ(con.AskInteger("Length", {.escapeLeaves = true}), std::nullopt);
}

}  // namespace
}  // namespace lexipond
